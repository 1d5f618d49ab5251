#include "formats/text_tables/ascii_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/files/mapped_file.h"
#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"
#include "formats/text_tables/ascii_table.h"
#include "formats/text_tables/rows_ahead.h"
#include "formats/text_tables/table_reading.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kContext = QStringLiteral("at Read Data A M");

// "##DATE": a day serial with the time of day as its fraction.
QString DateOfSerial(double d) {
    const double whole = std::floor(d);
    return FormatDateSerial(whole, QStringLiteral("yyyy/mmm/dd")) + QLatin1Char(' ') +
           FormatDateSerial(d - whole, QStringLiteral("hh:nn:ss"));
}

// Applies one "##" parameter line to the spectra: value j goes to spectrum j. False (a value that
// is not a number) makes the read fail. `passedOver`: the count of the bytes that are no character
// before its "##" (ParseTagLine).
bool ApplyParameterLine(const QString& line, std::vector<SpectrumRecord>& spectra, FieldStyle style,
                        int& passedOver) {
    const int n = static_cast<int>(spectra.size());
    std::vector<QString> values(static_cast<size_t>(n) + 1);
    QString tag;
    passedOver = ParseTagLine(line, tag, values, n + 1, style);
    if (tag.isEmpty()) return true;
    for (int j = 0; j < n; ++j) {
        SpectrumRecord& s = spectra[static_cast<size_t>(j)];
        const QString& v = values[static_cast<size_t>(j)];
        if (tag == QLatin1String("##SLITOUT")) {
            if (!ParseSingle(v, s.SlitOut)) return false;
        } else if (tag == QLatin1String("##SLITIN")) {
            if (!ParseSingle(v, s.SlitIn)) return false;
        } else if (tag == QLatin1String("##RESP")) {
            s.Response = v;
        } else if (tag == QLatin1String("##SCAN")) {
            s.ScanSpeed = v;
        } else if (tag == QLatin1String("##SENSE")) {
            s.Sensitivity = v;
        } else if (tag == QLatin1String("##DATE")) {
            double d = 0;
            if (!ParseNumber(v, d)) return false;
            s.DateText = DateOfSerial(d);
        } else if (tag == QLatin1String("##SPECTYPE")) {
            if (!ParseInt16(v, s.DataKind)) return false;
        } else {
            return true;
        }
    }
    return true;
}

void FinishEntry(SpectrumRecord& s, const QString& path, bool fromWavenumbers) {
    // A fluorescence spectrum stored per wavenumber comes to per nm, unless the rows were already
    // read as emission.
    if (FileXUnit == 1 && s.DataKind == kKindFluorescence && FileSpectrumKind != 2) {
        for (auto& p : s.Points) {
            const double x = p.X;
            p.Y = static_cast<float>(static_cast<double>(p.Y) / (x * x * 1e-7));
        }
    }
    s.PointCount = static_cast<int32_t>(s.Points.size());
    s.WavenumberSource = fromWavenumbers ? 1 : 0;
    // The scans are split and each put in order before: x runs one way in each, so the check
    // cannot refuse.
    static_cast<void>(PostProcessPoints(s, true));
    MarkFreshlyLoaded(s, path);
    s.ScanMode = -1;
    s.Derivative = 0;
}

// The lines after the table: header lines up to an end line where the table did not end at one,
// then the comment lines, one for each spectrum in turn, then "##" parameter lines. Rows among them
// are a later table, which is not read: its first row is noted.
class LinesAfterTable {
public:
    LinesAfterTable(const QByteArray& bytes, const AsciiTable& table, std::vector<SpectrumRecord>& spectra,
                    TableNumbers& numbers)
        : bytes_(bytes), file_(bytes), table_(table), spectra_(spectra), numbers_(numbers) {
        // Those before the rows' first cells come first, and are said with them.
        lineStarts_.AddLines(table.leadRows, table.leadBytes,
                             [&] { return LineNumberAt(bytes, table.leadBytesAt); });
    }

    // False when a parameter value that should be a number is none.
    bool Read() {
        qsizetype pos = table_.after;
        bool comments = table_.endLine;
        while (pos < bytes_.size() || comments) {
            if (comments) {
                // The end line and the comment lines are no rows of the table: where they look
                // like rows, their numbers are said. Not the program's own end line of zeros
                // before comments of words ("0 0 / sample A"), which holds no data.
                bool firstRowLike = false;
                for (SpectrumRecord& s : spectra_) {
                    if (pos >= bytes_.size()) break;
                    // The comment is the next line with text: the lines it passes over hold none.
                    qsizetype line = pos;
                    s.Comment = TextLine(pos);
                    while (line < pos) {
                        const qsizetype start = line;
                        const int64_t values = NumbersOfRow(NextRawLine(bytes_, line));
                        // A line of zeros that no row follows holds no data, as the end line of
                        // zeros does ("5;6 / 0;9 / 0;0 / sample": after the end line at 0).
                        if (values == 0 || (AllZeros() && !NextLineIsRow(line))) continue;
                        firstRowLike = firstRowLike || &s == &spectra_.front();
                        if (commentRows_++ == 0) commentRowsAt_ = start;
                        commentNumbers_ += values;
                    }
                }
                const int64_t endValues = NumbersOfRow(endLine_);
                if (endValues > 0 && (firstRowLike || !AllZeros())) {
                    endLineNumbers_ = endValues;
                    endLineAt_ = endLine_.data() - bytes_.constData();
                }
                numbers_.read += commentNumbers_ + endLineNumbers_;
                numbers_.said += commentNumbers_ + endLineNumbers_;
                comments = false;
                parameters_ = true;
                continue;
            }
            const qsizetype start = pos;
            std::string_view line = NextRawLine(bytes_, pos);
            WithoutUtf8Mark(line);
            const LineDecision decision = DecideLine(line, cells_);
            const TableLine kind = ClassifyTableLine(decision, cells_);
            if (kind == TableLine::kBlank) continue;
            // A later table (a row with words too, where it starts one as the walk does).
            const bool laterRow =
                kind == TableLine::kRow || RowWithWordsStartsTable(bytes_, pos, decision, cells_);
            // The end line of the table, where it did not end at one; not a line after a later
            // table's first row (its row with words "311.0,<LOD,8.087", its own end line): that
            // table's.
            if (!laterRow && !parameters_ && laterTable_ < 0 && kind == TableLine::kEndLine) {
                endLine_ = line;
                comments = true;
                continue;
            }
            // A later table's row, and any other row (at or below 0, or with words among its
            // numbers) among the parameter or header lines: its numbers are said with the later
            // table's first line. Not a line of zeros that no row follows (an end line of the
            // program's own files, which holds no data).
            if (const int64_t values = NumbersOfRow(decision);
                laterRow || (values > 0 && (!AllZeros() || NextLineIsRow(pos)))) {
                if (laterTable_ < 0) laterTable_ = start;
                numbers_.read += values;
                numbers_.said += values;
                continue;
            }
            if (parameters_) {
                qsizetype at = start;
                int passedOver = 0;
                if (!ApplyParameterLine(TextLine(at), spectra_, ParameterFields(), passedOver)) return false;
                lineStarts_.Add(passedOver, [&] { return LineNumberAt(bytes_, start); });
            } else {
                ApplyHeaderKeyword(line);
            }
        }
        return true;
    }

    // The first byte of a later table's first row, or -1.
    qsizetype LaterTable() const { return laterTable_; }
    // The end line's numbers said (0 for none) and its first byte.
    int64_t EndLineNumbers() const { return endLineNumbers_; }
    qsizetype EndLineAt() const { return endLineAt_; }
    // The comment lines that look like rows: how many, the first one's byte.
    int64_t CommentRows() const { return commentRows_; }
    qsizetype CommentRowsAt() const { return commentRowsAt_; }
    // The bytes that are no character passed over before the rows' first cells and the "##" of
    // parameter lines.
    const BytesAtLineStarts& LineStarts() const { return lineStarts_; }

private:
    // Whether the last row NumbersOfRow found is a line of zeros: no word among its cells and every
    // number 0 (its empty cells and missing values hold none; a number beyond a single's range is no
    // 0: "0,5e38" holds data).
    bool AllZeros() const {
        return !rowWithWords_ &&
               std::all_of(cells_.begin(), cells_.end(), [](float v) { return !HoldsNumber(v) || v == 0; });
    }

    // Whether the next line from `pos` that is not blank is a row in some style.
    bool NextLineIsRow(qsizetype pos) {
        RowCells cells;
        while (pos < bytes_.size()) {
            const std::string_view line = NextRawLine(bytes_, pos);
            const LineKind kind = DecideLine(line, cells).kind;
            if (kind == LineKind::kBlank) continue;
            return kind == LineKind::kRow || kind == LineKind::kRowWithWords;
        }
        return false;
    }

    // The numbers of `line` where it is a row in some style (with words among its numbers or
    // not), else 0; its cells in cells_.
    int64_t NumbersOfRow(std::string_view line) {
        cells_.clear();
        WithoutUtf8Mark(line);
        if (line.empty()) return 0;
        return NumbersOfRow(DecideLine(line, cells_));
    }

    // The same from a line's decision `d` whose cells are in cells_; cells_ cleared where it is no row.
    int64_t NumbersOfRow(const LineDecision& d) {
        rowWithWords_ = d.kind == LineKind::kRowWithWords;
        if (d.kind != LineKind::kRow && !rowWithWords_) {
            cells_.clear();
            return 0;
        }
        return static_cast<int64_t>(std::count_if(cells_.begin(), cells_.end(), HoldsNumber));
    }

    // The next line from `pos` as ReadLineBinary finds it (control bytes before it passed over),
    // in the file's encoding; `pos` moves past it.
    QString TextLine(qsizetype& pos) {
        if (table_.encoding == TextEncoding::kCodePage932) {
            file_.Rewind();
            file_.Advance(pos);
            QString line;
            ReadLineBinary(line, file_);
            pos = file_.Position();
            return line;
        }
        while (pos < bytes_.size() && static_cast<unsigned char>(bytes_[pos]) < 0x20) ++pos;
        return DecodeText(NextRawLine(bytes_, pos), table_.encoding);
    }

    // How the values of a "##" line are apart: by blanks, TABs, "," and ";", and where the table's
    // cells showed "," as their decimal sign, by every "," but a decimal comma.
    FieldStyle ParameterFields() const {
        const bool commas = (table_.style.separator == CellSeparator::kTab ||
                             table_.style.separator == CellSeparator::kSemicolon) &&
                            table_.style.point == ',';
        return commas ? FieldStyle::kDecimalComma : FieldStyle::kSemicolons;
    }

    const QByteArray& bytes_;
    LineFile file_;
    const AsciiTable& table_;
    std::vector<SpectrumRecord>& spectra_;
    TableNumbers& numbers_;
    RowCells cells_;
    bool rowWithWords_ = false;  // the last row NumbersOfRow found holds words among its numbers
    bool parameters_ = false;
    std::string_view endLine_ = table_.endLineText;  // the end line, once found
    qsizetype laterTable_ = -1;
    int64_t endLineNumbers_ = 0;
    qsizetype endLineAt_ = 0;
    int64_t commentRows_ = 0;
    int64_t commentNumbers_ = 0;
    qsizetype commentRowsAt_ = 0;
    BytesAtLineStarts lineStarts_;
};

}  // namespace

TableReading ReadTableFile(const QByteArray& fileBytes, int most, bool& parameterFailed,
                           const DoneWithBytes& doneWith) {
    parameterFailed = false;
    TableReading reading = ReadTable(fileBytes, most, doneWith);
    if (!reading.refusal.isEmpty()) return reading;
    LinesAfterTable after(reading.text, reading.table, reading.spectra, reading.numbers);
    if (!after.Read()) {
        parameterFailed = true;
        return reading;
    }
    if (after.EndLineNumbers() > 0)
        reading.notes << EndLineNumbersText(LineNumberAt(reading.text, after.EndLineAt()),
                                            after.EndLineNumbers());
    if (after.CommentRows() > 0)
        reading.notes << CommentRowsText(after.CommentRows(),
                                         LineNumberAt(reading.text, after.CommentRowsAt()));
    if (after.LaterTable() >= 0)
        reading.notes << LaterTableText(LineNumberAt(reading.text, after.LaterTable()));
    if (const QString note = after.LineStarts().Note(); !note.isEmpty()) reading.notes << note;
    return reading;
}

int16_t ReadDataAsciiMulti(const QString& path) {
    BusyCursorScope busy;
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    MappedFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kContext);
    // Every spectrum of the table, not only as many as the slots take: the load chooses among them.
    bool parameterFailed = false;
    TableReading reading =
        ReadTableFile(file.Bytes(), kMostTableSpectra, parameterFailed,
                      [&file](qsizetype at, qsizetype length) { file.Forget(at, length); });
    if (!reading.refusal.isEmpty()) return RejectFile(reading.refusal);
    if (parameterFailed) return ReaderErrorTail(kFileTypeMismatch, kContext);
    std::vector<SpectrumRecord>& spectra = reading.spectra;
    for (auto& s : spectra) FinishEntry(s, path, reading.table.xUnit != 0);
    MultiReadCount = static_cast<int32_t>(spectra.size());
    MultiReadSpectra = std::move(spectra);
    ResetCursor1();

    // What was left out is said on the status line.
    if (!reading.notes.isEmpty()) ShowStatusText(reading.notes.join(QStringLiteral("。")));
    return 0;
}

}  // namespace lq
