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

#include "platform/drawing/surface.h"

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

// One entry of the screen font table.
struct ScreenFont {
    QString Name;
    int16_t Charset = 0;
};

// The screen fonts in a fixed order (by name, without regard to case): the installed families
// (each once, whatever its foundries, under ScreenFontName) and the Windows names mapped to
// installed faces, "Symbol" always among them. Charset 128 for a family that covers Japanese, 2
// for "Symbol" and for symbol fonts, else 0. The same table under every locale.
std::vector<ScreenFont> ScreenFonts();

// The name under which ScreenFonts lists the installed family that `face` names in any of its
// languages ("IPA明朝" and "IPAMincho" give "IPAMincho"): its English name where it has one.
// Any other face (a Windows name, a face not installed) is given back as it is. Compared
// without regard to case.
QString ScreenFontName(const QString& face);

// Starts building the screen font table on a worker thread: the font database's set-up takes a
// few milliseconds that the start-up spends on its first window meanwhile. The next ScreenFonts
// call takes that table, waiting for it if need be; it must come while the application object
// is there, which PrepareFonts needs too.
void PrepareFonts();

// The character the Symbol font shows for a code: Greek letters at the Latin letters' codes,
// "×" at B4h, "−" at 2Dh, "°" at B0h, "±" at B1h, and so on. A code with no character gives a blank.
QChar SymbolCharOfCode(uint8_t code);
// The Symbol font's code of a character, or -1 when it has none.
int SymbolCodeOfChar(QChar c);
// A text as the codes a Symbol font draws: a character of U+0000..U+00FF is a code itself (as RTF
// readers and markup hand the codes on: "a" is α), another character the font shows is its code,
// and any other goes as its code page 932 bytes (a half-width katakana is its single byte).
QByteArray SymbolCodesOf(const QString& text);

// The character code page 1252 shows for a byte (80h..9Fh hold the typographic signs).
QChar WesternCharOfCode(uint8_t code);
// The code page 1252 byte of a character, or -1 when it has none.
int WesternCodeOfChar(QChar c);

// True for the "Symbol" face (any letter case), in which the program draws Greek: in any character
// set it shows its own layout, the codes of SymbolCharOfCode. Any other face, of character set 2
// too, draws its own glyphs for the codes.
bool IsSymbolFace(const QString& face);

// The characters a font shows for text bytes: the Symbol layout in the "Symbol" face, else those
// of the code page of its character set (code_pages.h; 932 for charset 1 and for a set without a
// code page of its own; each byte its own code for charset 2).
QString TextOfBytes(const QByteArray& bytes, int16_t charset, const QString& face);

// A stretch of text as the bytes of one character set.
struct CharsetRun {
    QByteArray Bytes;
    int16_t Charset = kShiftJisCharset;
    QString Face;  // the face that shows these bytes in place of the font's own; empty: the font's
};

// A text as the runs of bytes that give its characters back through TextOfBytes in a face that is
// not "Symbol", for a font of `charset`: the whole text in the font's code page when that holds it,
// else in code page 932 (charset 128), else in code page 1252 (charset 0); a text that none of
// them holds whole goes character by character, each in the first of these that has it, then the
// "Symbol" face's layout (so "−" (U+2212) goes as the Symbol font's minus, in that face), then the
// code pages of the other character sets in the table's order (so Hangul in a Western font goes as
// code page 949 in charset 129), then, for a character that other systems' Shift-JIS tables read
// where code page 932 reads a look-alike (cp932::kOtherSystemsForms: "〜", "‖"), that look-alike in
// code page 932, as the saves write it. A space none of them has (an em space) goes as a blank, a
// joiner or a direction mark as nothing; any other character that none of them has (one beyond
// U+FFFF, a surrogate pair, among them) becomes one "?".
std::vector<CharsetRun> CharsetRunsOf(const QString& text, int16_t charset = kShiftJisCharset);
// The font a run is drawn in: `font` in the run's character set, and in its face where it names one.
LogicalFont InRun(LogicalFont font, const CharsetRun& run);

// The installed family that draws a face in a character set: the mapped face, the face itself
// when it is installed, else a family of the character set (as a font mapper would choose).
QString DrawingFamilyOf(const QString& face, int16_t charset);

}  // namespace lq
