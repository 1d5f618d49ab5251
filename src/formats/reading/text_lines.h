#pragma once
// Lines and fields of the text-based spectrum files (ASCII tables, JCAMP-DX, transient-absorption
// files). Text is code page 932; CR LF, LF and a lone CR all end a line. The routines know no file
// format: they hand back texts, and each reader decides what they mean.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/text/text_trim.h"

namespace lq {

struct DigitLineRows;

// What NextAsciiLine found.
enum class AsciiLine {
    kEnd,    // no line is left
    kRead,   // the line is plain ASCII and read in place
    kOther,  // the line holds other bytes: the position is at its start, for ReadLineBinary
};

// A file held whole in memory and read from a position: line by line through ReadLineBinary, with
// raw byte blocks (the binary blocks of transient-absorption files) taken between the lines.
class LineFile {
public:
    LineFile() = default;
    explicit LineFile(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // Reads the whole file and starts at its first byte. Returns 0 or a file error number (then the
    // file holds no bytes).
    int Open(const QString& path);

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    qsizetype Position() const { return pos_; }
    qsizetype Size() const { return bytes_.size(); }
    qsizetype Remaining() const { return bytes_.size() - pos_; }
    void Rewind() { pos_ = 0; }
    const QByteArray& Bytes() const { return bytes_; }

    // Moves past the first byte `b` at or after the position. False (at the end) when there is none.
    bool SkipPast(uint8_t b);
    // Moves the position on by n bytes. False (position unchanged) when fewer than n bytes remain.
    bool Advance(qsizetype n);

private:
    friend int16_t ReadLineBinary(QString& line, LineFile& file);
    friend AsciiLine NextAsciiLine(LineFile& file, std::string_view& line);
    friend size_t NextDigitLines(LineFile& file, const DigitLineRows& rows);
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

// Whether the byte ends a line: NUL, LF or CR.
bool EndsLine(uint8_t b);

// Where the line at or after p of the `size` bytes from `data` starts: control bytes (CR, LF, TAB,
// NUL ...) never start a line, so a line is never empty but at the end of the file.
qsizetype LineStart(const char* data, qsizetype size, qsizetype p);

// Reads the next line. Bytes below 0x20 before it are skipped, so blank lines are never returned;
// the empty text therefore means the end of the file. The line starts at the first byte from 0x20
// on, whatever it is, and ends at NUL, LF or CR (used up). Its bytes are read as cp932::Decode
// reads them, every one kept, the first one too: a lead byte with its trail byte, a lead byte
// without one as a character of its own, the bytes that are no character (80, A0, FD..FF) as the
// characters that name them; TABs and other control bytes inside the line are kept. Returns 0 (a
// read of an in-memory file cannot fail).
int16_t ReadLineBinary(QString& line, LineFile& file);

// Reads the next line in place when it is plain ASCII (printable characters and TABs only): `line`
// then views its bytes in the file, and they are exactly the characters ReadLineBinary would
// return. Lines are found as ReadLineBinary finds them.
AsciiLine NextAsciiLine(LineFile& file, std::string_view& line);

// The line of `bytes` from `pos` up to its line end (NUL, LF or CR), whatever bytes it holds;
// `pos` moves past the line end. An empty view at the end of the bytes.
std::string_view NextRawLine(const QByteArray& bytes, qsizetype& pos);

// The bytes of a line before its first significant byte: control bytes, blanks and the bytes that
// are no character (cp932::IsStatedByte: 80, A0, FD..FF; A0 is the no-break space of code page
// 1252). `end` is the first significant byte's place (the line's size where it has none),
// `stated` how many of the bytes before it are no character, `afterStated` the place after the
// last of them (0 where there is none).
struct LineLead {
    size_t end = 0;
    int stated = 0;
    size_t afterStated = 0;
};
LineLead LeadOfLine(std::string_view line);

// The first byte of the line that is no control byte, no blank and none of the bytes that are no
// character (LeadOfLine), or 0 for a line of none: what tells a line of numbers from one of text.
uint8_t FirstSignificantByte(std::string_view line);

// A line as single bytes, for handling a decoded line with the byte routines: every ASCII character
// as itself, every other white-space character as VT (white space to the number readers, but no
// blank or separator) and every other character as the byte 0x80 (no digit, letter, blank or
// separator), so that fields and numbers fall where they fall in the text.
void AsciiImage(const QString& line, std::string& image);

// The bytes without blanks (" ") at both ends.
std::string_view TrimBlankBytes(std::string_view s);

// What parts the fields of a line of a table.
enum class FieldStyle : uint8_t {
    kPlain,         // blanks, TABs and ","
    kSemicolons,    // blanks, TABs, "," and ";"
    kDecimalComma,  // blanks, TABs, ";" and every "," but a decimal comma (IsDecimalComma), which
                    // stays in its field and is read as "."; tables of software that writes ","
                    // as its decimal sign and ";" or TAB between the fields
};

// Whether the character at i of s is a "," between two digits.
bool IsDecimalComma(QStringView s, qsizetype i);

// Where a line's "##" stands behind characters of the bytes that are no character (80, A0, FD, FE
// and FF, as cp932::Decode reads them), blanks among them: the position of its "##" and the count
// of those characters. {0, 0} for any other line: one that starts with "##", blanks or another
// character before its "##", or none.
struct BeforeTag {
    qsizetype at = 0;
    int count = 0;
};
BeforeTag NoCharactersBeforeTag(const QString& line);

// The bytes that are no character passed over at the start of lines, before the "##" of labelled
// lines (BeforeTag) or the first cell of a table's row (LineLead), as a reader meets them, and what
// the status line says of them.
class BytesAtLineStarts {
public:
    // Counts `count` such bytes at the start of a line; a count of 0 is no such line. The line's
    // number is asked of `lineOf` (a callable) only for the first one.
    template <class LineOf>
    void Add(int count, LineOf&& lineOf) {
        AddLines(count > 0 ? 1 : 0, count, lineOf);
    }
    // Counts `lines` lines that held `count` such bytes in all, the first of them asked of `lineOf`
    // where they are the first lines counted (lines come in the file's order).
    template <class LineOf>
    void AddLines(int64_t lines, int64_t count, LineOf&& lineOf) {
        if (lines <= 0 || count <= 0) return;
        if (lines_ == 0) firstLine_ = lineOf();
        lines_ += lines;
        bytes_ += count;
    }
    // "N行目（ほかM行）の行頭にある文字でないバイトK個は読み飛ばしました", or nothing where no line
    // had any.
    QString Note() const;

private:
    int64_t firstLine_ = 0, lines_ = 0, bytes_ = 0;
};

// A parameter line "##TAG= v1, v2 ...": the tag is the upper-cased text before the first "=" or TAB
// (trimmed, "##" kept), the values are the upper-cased fields after it, separated by any run of
// the style's separators. Empty fields are skipped. At most n values, and never more than the list
// holds, are stored; the other entries up to n are emptied. A line that does not start with "##"
// gives an empty tag and no values, but for one whose "##" only bytes that are no character stand
// before (NoCharactersBeforeTag): its tag is read after them, and their count returned (else 0).
int ParseTagLine(const QString& line, QString& tag, std::span<QString> values, int n,
                 FieldStyle style = FieldStyle::kPlain);

// A header line "NAME value ... value": the name is the upper-cased first field (up to a separator
// of the style), the value the last field of the line. Both stay empty unless the trimmed line
// starts with a single-byte character above "9" (a letter, ":", half-width katakana).
void ParseNameValueLine(const QString& line, QString& name, QString& value, FieldStyle style = FieldStyle::kPlain);

// Splits a data line at blanks, commas and "=" (TAB is an ordinary character), keeping the case.
// Blanks after a separator are absorbed, but two separators in a row give an empty token. Tokens
// 0..32 are emptied first; tokens beyond the list are dropped.
void SplitTokens(const QString& line, std::span<QString> tokens);
// The same on bytes: the tokens view the line. Every token of the list is emptied first.
void SplitTokens(std::string_view line, std::span<std::string_view> tokens);

// A token of a data line with its number.
struct NumberToken {
    std::string_view text;
    bool isNumber = false;  // text is a number (ParseAsciiNumber), held in value
    double value = 0;
};
// The tokens of a line of a JCAMP-DX table, each read as a number on the way, in one walk over the
// line. The separators are those of the standard's tables: blanks, TABs, "," (and "="), where one
// separator is a run of blanks and TABs with at most one "," or "=" among them ("1 , 2" and
// "1\t2" are two tokens); a second "," or "=" gives an empty token ("1,,2"), and so does a line
// that begins with a separator (token 0) or ends in one (the last token). Returns the count of
// tokens written (at most the list's size); the entries after them are left as they were.
size_t SplitNumberTokens(std::string_view line, std::span<NumberToken> tokens);

// The quick form of SplitNumberTokens for the usual table line: blanks or TABs and fields of digits
// with at most one ".", none longer than 15 characters. Writes the fields' values (the same as
// SplitNumberTokens reads; fields beyond the list are dropped) and returns their count, or returns 0
// when the line is not of that form or holds no field (`values` then holds nothing certain). The 16
// bytes after the line must be readable.
size_t SplitDigitFields(std::string_view line, std::span<double> values);

// Where NextDigitLines puts what it reads: for line i (below `lines`), its `room` values from
// values + i × room on, its bytes in bytes[i] and its count of values in counts[i].
struct DigitLineRows {
    double* values = nullptr;
    size_t room = 0;
    size_t lines = 0;
    std::string_view* bytes = nullptr;
    size_t* counts = nullptr;
};

// NextAsciiLine and SplitDigitFields in one walk over the bytes, for the usual lines of a table,
// up to rows.lines of them: as long as the next line is made of blanks, TABs, digits and "."s,
// SplitDigitFields reads its fields, the room has space for more, and the file holds 80 bytes from
// the start of the 64 bytes of the walk that hold its line end (the walk reads ahead), the line is
// read into its row and the position moves past its line end, as after NextAsciiLine. Returns the
// count of lines read; the position is then before the first line left: such a line (of other bytes,
// of as many fields as the room holds or more, near the file's end) is for those two.
size_t NextDigitLines(LineFile& file, const DigitLineRows& rows);

}  // namespace lq
