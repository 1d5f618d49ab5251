#pragma once
// Fonts as the program names them. Texts, settings and stored files use the Windows face names
// ("ＭＳ ゴシック", "Arial", "Symbol"); each is mapped to an installed face. The screen font
// table lists those names beside the installed families, each with its character set.

#include <QByteArray>
#include <QChar>
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

namespace lq {

// Character-set numbers of fonts.
inline constexpr int16_t kAnsiCharset = 0;       // western code page 1252
inline constexpr int16_t kDefaultCharset = 1;    // whatever the system's code page is (932 here)
inline constexpr int16_t kSymbolCharset = 2;     // the Symbol font's own codes
inline constexpr int16_t kShiftJisCharset = 128;  // code page 932

// Registers the Windows face names as Qt font substitutions of the installed faces, so a widget
// given "ＭＳ Ｐゴシック" shows IPA P Gothic. Cheap after the first call.
void InstallFontSubstitutions();

// The installed family that draws a face name: the mapped face for the Windows names, else the
// name itself. Compared without regard to case.
QString PhysicalFamilyOf(const QString& face);

// A QFont for a face name with its point size (0: the default size). Its family() is the name
// given; the substitutions above choose the installed face that draws it.
QFont FontOfFace(const QString& face, double pointSize);

// True when the face name is one of the Windows names this platform maps.
bool IsMappedFaceName(const QString& face);

}  // namespace lq
