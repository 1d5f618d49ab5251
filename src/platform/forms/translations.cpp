/*
 * Loads Qt's Japanese base translation from Qt's translations directory and installs it on the
 * application once; a failed load or install deletes the translator, so a later call tries again.
 */
#include "platform/forms/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lq {

void InstallQtTranslations() {
    static QTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance()) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        installed = translator;
    } else {
        delete translator;
    }
}

}  // namespace lq
