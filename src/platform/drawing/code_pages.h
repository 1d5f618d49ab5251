#pragma once
// The code page each Windows font character set writes its text in, and the bytes of a text in a
// code page. Fonts, RTF font entries and the drawing calls name a character set; the characters
// of its bytes are those of its code page:
//
//   0 → 1252   77 → 10000 (Macintosh)   128 → 932   129 → 949   130 → 1361 (Johab)
//   134 → 936   136 → 950   161 → 1253   162 → 1254   163 → 1258   177 → 1255   178 → 1256
//   186 → 1257   204 → 1251   222 → 874   238 → 1250   255 → 437 (OEM)
//
// 2, the symbol set, writes each byte as its own code: a face of that set (a TeX face, an icon
// face) draws its own glyph for the code typed, and U+0000..U+00FF stand for the codes. Only the
// "Symbol" face, in which the program draws Greek, shows its own layout (Greek letters at the Latin
// letters' codes) in any set. 1, the default set, and a set that is none of these take the code
// page the caller says (the system's, 932, unless a document names another). Code page 932 is the
// one of base/text/cp932.h, 1252 the one the Western fonts show (fonts.h); the others come from
// Qt's ICU-backed converters, except Johab, which ICU lacks: its Hangul syllables are built from
// their jamo bits and its other characters are those of code page 949 at the rows the Johab
// standard moves them to.
//
// A double-byte code page (932, 936, 949, 950, 1361) has its own lead-byte ranges: a lead byte
// and the byte after it are one character. A code page whose characters take other runs of bytes
// (65001, 54936, 51949, 1200, ...) is only read, through its converter, a run of bytes at a time
// (CodePageReader, DecodeCodePage); the functions below that go by single codes, and the writing
// ones, know single- and double-byte pages only (every character set names one).

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <QStringDecoder>
#include <cstdint>
#include <optional>
#include <span>

namespace lq {

// The codes of a face of the symbol set, as Windows numbers that code page: each byte is its own
// code, U+0000..U+00FF.
inline constexpr int kSymbolCodePage = 42;
// The "Symbol" face's layout (SymbolCharOfCode in fonts.h); no code page of Windows.
inline constexpr int kSymbolFaceCodePage = -42;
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
// The code page a face's text is in: kSymbolFaceCodePage for the "Symbol" face whatever its set,
// else CodePageOfCharset.
int CodePageOfFont(const QString& face, int charset, int otherwise = kSystemCodePage);

// Whether this machine reads the code page as text (the table's, 10000, 437, 850, the symbol pages
// and whatever other "windows-N" or "cpN" converter Qt has whose ASCII bytes are ASCII; not UTF-16
// or UTF-32).
bool HasCodePage(int codePage);

bool IsDoubleByteCodePage(int codePage);
// Whether a byte begins a double-byte character in the code page (never in a single-byte one).
bool IsLeadByteOf(int codePage, uint8_t byte);

// The character of one single byte or of a lead byte and its trail (lead * 256 + trail); U+FFFD
// when the code has none.
QChar CharOfCodeIn(int codePage, uint16_t code);
// The characters of bytes, read as CodePageReader reads them; a code without a character, and a
// character cut short by the end, give U+FFFD.
QString DecodeCodePage(QByteArrayView bytes, int codePage);
// The bytes of one character, or none when the code page has no code that reads back as that
// character.
QByteArray CodeOfCharIn(int codePage, QChar c);
// Whether every character of the text has a code of its own in the code page.
bool CodePageHolds(int codePage, QStringView text);
// The bytes of a text the code page holds (see CodePageHolds); characters it lacks become "?".
QByteArray EncodeCodePage(QStringView text, int codePage);

struct CodePageTable;

// Reads the bytes of a text in one code page as they come, a byte at a time. A byte that begins a
// character of more bytes waits for them: in a double-byte code page a lead byte takes the next
// byte as its trail; in a code page of longer characters the bytes go through its converter. A
// lead byte that makes no character with the byte after it gives U+FFFD, and that byte is read on
// its own. A single byte that is no character gives U+FFFD too, in code page 932 as well (whose
// file reading, DecodeCodePage, keeps such a byte as a stated character).
class CodePageReader {
public:
    explicit CodePageReader(int codePage);

    int CodePage() const { return codePage_; }
    // The characters the byte completes: none while a character waits for more bytes; U+FFFD for
    // a code without a character. They stay until the next call.
    QStringView Take(uint8_t byte);
    // Whether a character has begun and waits for more bytes.
    bool Waiting() const { return lead_ >= 0 || waiting_; }
    // Drops a character that has begun.
    void Drop();

private:
    QChar Char(uint16_t code) const;
    bool IsLead(uint8_t byte) const;

    int codePage_;
    const CodePageTable* table_ = nullptr;  // a single- or double-byte page's; null for the others
    std::optional<QStringDecoder> stream_;  // a page of longer characters
    int lead_ = -1;                         // a double-byte lead waiting for its trail
    bool waiting_ = false;                  // the converter holds a character begun
    QChar taken_[2];                        // what the last byte completed, in a table's page
    QString streamed_;                      // what the last byte completed, through the converter
};

}  // namespace lq
