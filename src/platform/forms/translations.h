#pragma once
// Qt's own dialogs (file, colour, print) speak the program's language: Japanese.

namespace lq {

// Installs Qt's Japanese translation once; without it the standard dialogs stay in English.
void InstallQtTranslations();

}  // namespace lq
