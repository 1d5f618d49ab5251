#pragma once
// The code page each Windows font character set writes its text in, and the bytes of a text in a
// code page. Fonts, RTF font entries and the drawing calls name a character set; the characters
// of its bytes are those of its code page:
//
//   0 → 1252   77 → 10000 (Macintosh)   128 → 932   129 → 949   130 → 1361 (Johab)
//   134 → 936   136 → 950   161 → 1253   162 → 1254   163 → 1258   177 → 1255   178 → 1256
//   186 → 1257   204 → 1251   222 → 874   238 → 1250   255 → 437 (OEM)
//
// 2 (and the "Symbol" face) shows the Symbol font's own codes; 1, the default set, and a set that
// is none of these take the code page the caller says (the system's, 932, unless a document names
// another). Code page 932 is the one of base/text/cp932.h, 1252 the one the Western fonts show
// (fonts.h); the others come from Qt's ICU-backed converters, except Johab, which ICU lacks: its
// Hangul syllables are built from their jamo bits and its other characters are those of code page
// 949 at the rows the Johab standard moves them to.
//
// A double-byte code page (932, 936, 949, 950, 1361) has its own lead-byte ranges: a lead byte
// and the byte after it are one character.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace lq {

// The Symbol font's codes, as Windows numbers that code page.
inline constexpr int kSymbolCodePage = 42;
// The code page of the default character set here, the system's.
inline constexpr int kSystemCodePage = 932;

// One row of the table above.
struct CharsetCodePage {
    int16_t Charset;
    int CodePage;
};
// The rows in their order: the order in which a character that its own font's code page lacks
// looks for a code page that has it.
std::span<const CharsetCodePage> CharsetCodePages();

// The code page of a character set: the table's row; kSymbolCodePage for 2; `otherwise` for 1
// and for a set that has no row.
int CodePageOfCharset(int charset, int otherwise = kSystemCodePage);
// The code page a font entry's text is in: the Symbol codes for the "Symbol" face whatever its
// set, else CodePageOfCharset.
int CodePageOfFont(const QString& face, int charset, int otherwise = kSystemCodePage);

// Whether this machine reads the code page (the table's, 10000, 437, 850 and whatever other
// "windows-N" or "cpN" converter Qt has).
bool HasCodePage(int codePage);

bool IsDoubleByteCodePage(int codePage);
// Whether a byte begins a double-byte character in the code page (never in a single-byte one).
bool IsLeadByteOf(int codePage, uint8_t byte);

// The character of one single byte or of a lead byte and its trail (lead * 256 + trail); U+FFFD
// when the code has none.
QChar CharOfCodeIn(int codePage, uint16_t code);
// The characters of bytes, each lead byte joined with the byte after it; a code without a
// character gives U+FFFD.
QString DecodeCodePage(QByteArrayView bytes, int codePage);
// The bytes of one character (one or two), or none when the code page has no code that reads
// back as that character.
QByteArray CodeOfCharIn(int codePage, QChar c);
// Whether every character of the text has a code of its own in the code page.
bool CodePageHolds(int codePage, QStringView text);
// The bytes of a text the code page holds (see CodePageHolds); characters it lacks become "?".
QByteArray EncodeCodePage(QStringView text, int codePage);

}  // namespace lq
