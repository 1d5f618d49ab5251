#include "formats/jcamp/jcamp_reader.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/mapped_file.h"
#include "base/text/array_pages.h"
#include "base/text/number_scan.h"
#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/jcamp/jcamp_abscissae.h"
#include "formats/jcamp/jcamp_labels.h"
#include "formats/jcamp/jcamp_lines.h"
#include "formats/jcamp/jcamp_lines_ahead.h"
#include "formats/jcamp/jcamp_points_ahead.h"
#include "formats/jcamp/jcamp_table.h"
#include "formats/reading/axis_units.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

using namespace jcamp;

// The room set aside for the values of a table line: the abscissa and the usual line's ordinates
// (32 at the most), and one more, which tells a longer line. A longer line's values are read into
// a list of their own.
constexpr size_t kLineRoom = 34;
const QString kContext = QStringLiteral("at Read Data JCAMP");

enum class Outcome { kRead, kRefused, kFailed };

// What one read gathers before it touches the record: of a LINK file, what the block read gives.
struct JcampFile {
    QString comment;
    QString dateText;
    bool linked = false;  // a LINK file: its first block of a spectrum with a table is read
    bool hasDeltaX = false;
    double deltaX = 0;
    double xFactor = 1;
    double yFactor = 1;
    bool hasFirstX = false, hasLastX = false;
    double firstX = 0, lastX = 0;
    int32_t nPoints = -1;
    bool decimalComma = false;  // its numeric labels are written with a decimal comma: its tables too
    AxisUnit xUnit = AxisUnit::kNanometre;  // a length or a wavenumber
    std::string unreadXUnits;               // an XUNITS whose unit is none of those, as written
    bool transmittance = false;
    bool percentDeclared = false;
    bool fluorescence = false;
    bool infrared = false;  // of the infrared kind: infrared and Raman spectra
    bool kindKnown = true;  // else the spectrum is of no kind
    bool tableSeen = false;
    PointArray points;
    AbscissaOrder order;  // of the points, watched as the table writes them
    bool ordinatesFinite = true;  // every y written is a finite number
    JcampHeaderVerdict verdict;  // what the table is to its header
    int64_t pastNPoints = 0;     // ordinates the table writes past NPOINTS, not kept
    bool commaBetweenDigits = false;  // a line of a table read with the point holds "digit,digit"
    JcampPointsAhead ahead;  // of the "(X++(Y..Y))" table
};

// The most points a table keeps: NPOINTS, and never more than one past what a spectrum holds, so
// that a table that holds more (with or without NPOINTS) is seen and refused whole.
qsizetype TableRoom(const JcampFile& f) {
    constexpr auto kPastMost = static_cast<qsizetype>(kMostTextPoints + 1);
    return f.nPoints > 0 ? std::min<qsizetype>(f.nPoints, kPastMost) : kPastMost;
}
bool HoldsTooManyPoints(const JcampFile& f) {
    return static_cast<int64_t>(f.points.size()) > kMostTextPoints;
}

// A table line's bytes as text, one character a byte.
QString Latin1Text(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class JcampParser {
public:
    // `commaTables`: the tables are read with the decimal comma whatever the numeric labels say.
    explicit JcampParser(LineFile& file, bool commaTables = false) : file_(file), commaTables_(commaTables) {}

    Outcome Run(JcampFile& out) {
        QString line;
        NextLine(line);
        // Characters that are none before the title's "##" stay, at the front of the title.
        const BeforeTag before = NoCharactersBeforeTag(line);
        QString label, value;
        ParseJcampTagText(TrimBlanks(WithoutComment(line.mid(before.at))), label, value);
        if (LabelKey(label) != QLatin1String("##TITLE")) return Outcome::kRefused;
        out.comment = TrimBlanks(line.left(before.at)) + value;

        // A LINK file holds blocks, each from its TITLE to its END, whose DATA TYPE says what each
        // holds. The first block of a spectrum with a table is the file's spectrum; a block of any
        // other data, or of a spectrum without a table, is passed over whole.
        bool passingOver = false;  // inside a block of a LINK file that is not read
        while (NextLine(line)) {
            const QString trimmed = TrimBlanks(WithoutComment(FromLabel(line)));
            const TagLine tag(trimmed);
            if (tag.label.isEmpty()) continue;  // unlabelled lines and continuation lines
            const QString key = LabelKey(tag.label);
            if (key == QLatin1String("##END")) {
                if (!out.linked || out.tableSeen) break;
                passingOver = false;  // a block without a spectrum ends; the next may hold one
                continue;
            }
            if (key == QLatin1String("##TITLE")) {
                // A block of a LINK file starts: it is read on its own, under its own title. (A
                // block read whose END is missing ends at the next block.)
                if (out.linked && out.tableSeen) break;
                if (out.linked) StartBlock(out, tag.Text());
                passingOver = false;
                continue;
            }
            if (passingOver) continue;
            if (key == QLatin1String("##DATATYPE")) {
                value = tag.Text();
                if (value == QLatin1String("LINK") && !out.linked && !out.tableSeen) {
                    out.linked = true;
                } else {
                    const DataType type = DataTypeOf(value);
                    if (type == DataType::kOther) {
                        if (!out.linked) return Outcome::kRefused;
                        passingOver = true;
                        continue;
                    }
                    out.fluorescence = type == DataType::kFluorescence;
                    out.infrared = type == DataType::kInfrared || type == DataType::kRaman;
                    out.kindKnown = type != DataType::kUnknown;
                }
            } else if (key == QLatin1String("##DATE")) {
                value = tag.Text();
                out.dateText = value;
            } else if (key == QLatin1String("##TIME")) {
                value = tag.Text();
                out.dateText = TrimBlanks(out.dateText + QLatin1Char(' ') + value);
            } else if (key == QLatin1String("##DELTAX")) {
                if (!LabelNumber(tag, out, out.deltaX)) return Outcome::kFailed;
                out.hasDeltaX = true;
            } else if (key == QLatin1String("##XFACTOR")) {
                if (!LabelNumber(tag, out, out.xFactor)) return Outcome::kFailed;
            } else if (key == QLatin1String("##YFACTOR")) {
                if (!LabelNumber(tag, out, out.yFactor)) return Outcome::kFailed;
            } else if (key == QLatin1String("##FIRSTX")) {
                if (!LabelNumber(tag, out, out.firstX)) return Outcome::kFailed;
                out.hasFirstX = true;
            } else if (key == QLatin1String("##LASTX")) {
                if (!LabelNumber(tag, out, out.lastX)) return Outcome::kFailed;
                out.hasLastX = true;
            } else if (key == QLatin1String("##FIRSTY") || key == QLatin1String("##MINX") ||
                       key == QLatin1String("##MAXX") || key == QLatin1String("##MINY") ||
                       key == QLatin1String("##MAXY")) {
                // Not used, but written as the file writes its numbers.
                double unused = 0;
                if (DecimalCommaNumber(tag.FirstField(), unused)) out.decimalComma = true;
            } else if (key == QLatin1String("##NPOINTS")) {
                if (!ParseInt32(tag.FirstValue(), out.nPoints)) return LabelFailure(tag);
            } else if (key == QLatin1String("##XUNITS")) {
                SetXUnits(ValueBytes(lineBytes_), out);
            } else if (key == QLatin1String("##YUNITS")) {
                value = tag.Text();
                SetYUnits(value, out);
            } else if (key == QLatin1String("##XYDATA") || key == QLatin1String("##XYPOINTS")) {
                // The first table of the file is read; a table of another form is passed over.
                value = tag.Text();
                value.remove(QLatin1Char(' '));
                if (!out.tableSeen) {
                    Outcome o = Outcome::kRead;
                    if (key == QLatin1String("##XYDATA") && value == QLatin1String("(X++(Y..Y))")) {
                        o = ReadTable(out);
                    } else if (value == QLatin1String("(XY..XY)")) {
                        o = ReadPairTable(out);
                    }
                    // The table's lines are gone with it: no cell is named from them after this.
                    line_ = nullptr;
                    trimmed_ = {};
                    if (o != Outcome::kRead) return o;
                }
            }
        }
        return Outcome::kRead;
    }

    int Error() const { return error_; }
    // What the status line says of the characters that are none passed over before labels, or
    // nothing.
    QString BeforeLabelsNote() const { return beforeLabels_.Note(); }
    // What failed, for the status line: the labelled value, the table cell or the line, by the
    // file's line number.
    QString Failure() const { return failure_; }

private:
    // A block of a LINK file starts under `title`: nothing of the blocks before it is kept.
    static void StartBlock(JcampFile& out, const QString& title) {
        out = JcampFile{};
        out.linked = true;
        out.comment = title;
        FileXUnit = 0;
        FileSpectrumKind = 1;
    }

    // The next line, the one a table handed back first, and its bytes in lineBytes_. False at the
    // end of the file.
    bool NextLine(QString& line) {
        if (!pending_.isEmpty()) {
            line = pending_;
            lineBytes_ = pendingBytes_;
            pending_.clear();
            return true;
        }
        const qsizetype from = file_.Position();
        ReadLineBinary(line, file_);
        ++lineNumber_;
        lineBytes_ = std::string_view(file_.Bytes().constData() + from, static_cast<size_t>(file_.Position() - from));
        return !line.isEmpty();
    }

    // The line from its "##" on, where characters that are none stand before it (a label after them
    // is read, and they are said), else the line.
    QString FromLabel(const QString& line) {
        const BeforeTag before = NoCharactersBeforeTag(line);
        if (before.count == 0) return line;
        beforeLabels_.Add(before.count, [this] { return lineNumber_; });
        return line.mid(before.at);
    }

    // The value of a labelled line as the file writes it: its bytes from where SplitLabel finds
    // it, without the "$$" comment and the blanks and control bytes at both ends.
    static std::string_view ValueBytes(std::string_view line) {
        const size_t at = line.find_first_of("=\t", line.find("##"));
        if (at == std::string_view::npos) return {};
        std::string_view value =
            WithoutJcampComment(line.substr(static_cast<size_t>(ValueStart(line, static_cast<qsizetype>(at)))));
        while (!value.empty() && static_cast<uint8_t>(value.front()) <= 0x20) value.remove_prefix(1);
        while (!value.empty() && static_cast<uint8_t>(value.back()) <= 0x20) value.remove_suffix(1);
        return value;
    }

    // A run-time failure (a type mismatch) of what `failure` names.
    Outcome Fail(const QString& failure) {
        error_ = kFileTypeMismatch;
        failure_ = failure;
        return Outcome::kFailed;
    }
    Outcome LabelFailure(const TagLine& tag) {
        const QString value = tag.FirstValue();
        const QString where = QStringLiteral("%1行目の%2").arg(lineNumber_).arg(TrimBlanks(tag.label));
        if (value.isEmpty()) return Fail(where + QStringLiteral("に値がありません"));
        return Fail(where + QStringLiteral("の値「%1」が数値ではありません").arg(value));
    }
    // The failure of the table line's cell `index` (0 for its abscissa): missing, or not a number.
    Outcome CellFailure(size_t index, std::string_view cell) {
        const QString where = QStringLiteral("%1行目の%2番目の値").arg(lineNumber_).arg(index + 1);
        if (cell.empty()) return Fail(where + QStringLiteral("がありません"));
        return Fail(where + QStringLiteral("「%1」が数値ではありません").arg(CellText(cell)));
    }
    // A cell of the table line being read (line_), as the file writes it: its bytes, or where the
    // line is not plain ASCII, its characters, which the line's ASCII image holds one byte a
    // character. The cell views the image, or apart_, where ApartAtSigns put a blank before some
    // signs of the line's `trimmed` bytes.
    QString CellText(std::string_view cell) const {
        if (cell.empty() || line_ == nullptr || line_->inPlace) return Latin1Text(cell);
        const std::string& image = line_->image;
        const char* const begin = image.data();
        auto at = cell.data() - begin;
        if (at < 0 || at > static_cast<qsizetype>(image.size())) {
            const size_t inTrimmed =
                PlaceBeforeApart(trimmed_, static_cast<size_t>(cell.data() - apart_.data()));
            at = trimmed_.data() - begin + static_cast<qsizetype>(inTrimmed);
        }
        return line_->text.mid(at, static_cast<qsizetype>(cell.size()));
    }

    // A number written with a decimal comma ("176,36", "-0,5"): a "," between two digits and no
    // ".". False, `value` unchanged, for any other text.
    static bool DecimalCommaNumber(const QString& field, double& value) {
        if (!field.contains(u',') || field.contains(u'.')) return false;
        const QByteArray ascii = field.toLatin1();
        return ParseAsciiNumber(std::string_view(ascii.constData(), static_cast<size_t>(ascii.size())), value,
                                DecimalSign::kComma);
    }
    // The number of a numeric label: its first field as the file writes it. One written with a
    // decimal comma says that the file's tables are written so too.
    bool LabelNumber(const TagLine& tag, JcampFile& out, double& value) {
        if (DecimalCommaNumber(tag.FirstField(), value)) {
            out.decimalComma = true;
            return true;
        }
        if (ParseNumber(tag.FirstValue(), value)) return true;
        LabelFailure(tag);
        return false;
    }

    // The unit XUNITS writes ("1/CM", "NANOMETERS", "Wavenumber / cm-1", "RAMAN SHIFT (CM-1)"),
    // read from its bytes as an axis label is. Where it writes none (arbitrary units, or nothing)
    // the abscissa is in nm; a unit that is no length or wavenumber is kept to refuse the file by.
    static void SetXUnits(std::string_view value, JcampFile& out) {
        const AxisUnit unit = UnitOfAxisLabel(value);
        const bool read = IsWavenumberUnit(unit) || IsLengthUnit(unit);
        const bool none = unit == AxisUnit::kArbitrary || (unit == AxisUnit::kNone && value.empty());
        out.xUnit = read ? unit : AxisUnit::kNanometre;
        out.unreadXUnits = read || none ? std::string() : std::string(value);
        FileXUnit = IsWavenumberUnit(unit) ? 1 : 0;
    }

    static void SetYUnits(const QString& value, JcampFile& out) {
        out.transmittance = value.contains(QLatin1String("TRANSMITTANCE")) || value == QLatin1String("%T");
        out.percentDeclared =
            out.transmittance && (value.contains(u'%') || value.contains(QLatin1String("PERCENT")));
        FileSpectrumKind = out.transmittance ? 4 : 1;
    }

    // The "(X++(Y..Y))" table: each line holds an abscissa and its ordinates, the abscissa
    // stepping by DELTAX from one ordinate to the next. Ends at the next labelled line (handed back
    // to the caller) or at the end of the file. No more than NPOINTS points are kept. Lines of
    // plain numbers are read as such; from the first line in a compressed form on, every line is
    // read by the compressed table.
    Outcome ReadTable(JcampFile& out) {
        StartTable(out, file_.Size() / 2 + 1);
        const JcampHeaderX header = HeaderX(out);
        if (!out.hasDeltaX && out.hasFirstX && out.hasLastX && out.nPoints > 1) {
            out.deltaX = (out.lastX - out.firstX) / (out.nPoints - 1);
            out.hasDeltaX = true;
        }
        const qsizetype limit = TableRoom(out);
        JcampAbscissae checks(header, out.deltaX);
        compressedTable_ = JcampCompressedTable(sign_);
        // Lines are split and read as bytes in place; a line that is not plain ASCII is handled as
        // its ASCII image. The usual line of plain numbers is read by the quick form where the file
        // holds the bytes that it reads ahead (and the numbers are written with the point).
        const char* const fileEnd = file_.Bytes().constData() + file_.Size();
        const bool quickForm = sign_ == DecimalSign::kPoint;
        // The workers that read a large table's lines ahead, from its start where the usual lines
        // of plain numbers are read in one walk, and from the line after its first compressed line
        // on, stop with the table.
        struct StopAhead {
            std::unique_ptr<JcampLinesAhead>& ahead;
            ~StopAhead() { ahead.reset(); }
        } stopAhead{linesAhead_};
        bool digitsAhead = false, compressedAhead = false;
        LineBatch batch;
        TableLine line;
        std::array<std::string_view, LineBatch::kLines> bytes;  // of the usual lines read at once
        std::array<size_t, LineBatch::kLines> counts{};
        for (;;) {
            // The usual lines are found and read in one walk each, as many at a time as the batch
            // takes; any other line is found first, and read below.
            if (!compressed_ && quickForm && pending_.isEmpty()) {
                if (!digitsAhead) {
                    digitsAhead = true;
                    StartLinesAhead(JcampLinesAhead::Lines::kDigits,
                                    file_.Bytes().constData() + file_.Position(), fileEnd, out);
                }
                const size_t free = batch.Free();
                const DigitLineRows rows = {.values = batch.NextValues().data(),
                                            .room = kLineRoom,
                                            .lines = free,
                                            .bytes = bytes.data(),
                                            .counts = counts.data()};
                size_t read = DigitLinesAhead(rows);
                const bool ahead = read > 0;
                if (!ahead) read = NextDigitLines(file_, rows);
                for (size_t i = 0; i < read; ++i) {
                    ++lineNumber_;
                    if (counts[i] > 2 && !out.hasDeltaX) return Outcome::kRefused;
                    if (batch.AddInPlace(counts[i], bytes[i])) {
                        batch.Flush(out, checks, limit, sign_);
                        if (HoldsTooManyPoints(out)) return Outcome::kRefused;
                    }
                }
                if (read == free || ahead) continue;
            }
            if (compressed_ && pending_.isEmpty()) {
                if (!compressedAhead) {
                    compressedAhead = true;
                    StartLinesAhead(JcampLinesAhead::Lines::kCompressed,
                                    file_.Bytes().constData() + file_.Position(), fileEnd, out);
                }
                if (const std::optional<Outcome> o = CompressedLineAhead(out, checks)) {
                    if (*o != Outcome::kRead) return *o;
                    continue;
                }
            }
            std::span<double> values = batch.NextValues();
            size_t count = 0;
            if (!NextTableLine(line)) {
                break;
            } else if (!compressed_ && quickForm && line.inPlace &&
                       fileEnd - (line.bytes.data() + line.bytes.size()) >= 16) {
                count = SplitDigitFields(line.bytes, values);
                // A line that filled the room and may hold more (a field and its blank take two
                // bytes at the least) is split again into a list that holds it all.
                if (count == values.size() && line.bytes.size() / 2 + 1 > values.size()) {
                    longValues_.resize(line.bytes.size() / 2 + 1);
                    count = SplitDigitFields(line.bytes, longValues_);
                    values = std::span(longValues_).first(count);
                }
            }
            // In place where the line end after it lies in the file (the last line without one is
            // read from a copy).
            if (compressed_ && line.inPlace && line.bytes.data() + line.bytes.size() < fileEnd) {
                if (const std::optional<Outcome> o = QuickCompressedLine(line.bytes, fileEnd, out, checks)) {
                    if (*o != Outcome::kRead) return *o;
                    continue;
                }
            }
            if (count > 0) {
                if (count > 2 && !out.hasDeltaX) return Outcome::kRefused;
            } else {
                const std::string_view trimmed = TrimJcampBlanks(WithoutJcampComment(line.bytes));
                line_ = &line;
                trimmed_ = trimmed;
                if (EndsTable(trimmed, line)) break;
                if (trimmed.empty()) continue;
                if (!compressed_) {
                    const Outcome o = PlainLine(trimmed, out, values);
                    if (o != Outcome::kRead) return o;
                    count = values.size();
                }
                if (compressed_) {
                    batch.Flush(out, checks, limit, sign_);
                    const Outcome o = CompressedLine(trimmed, out, checks);
                    if (o != Outcome::kRead) return o;
                    continue;
                }
            }
            if (count > 0 && values.data() == longValues_.data()) {
                batch.AddLong(values, line, sign_);
                batch.Flush(out, checks, limit, sign_);
                if (HoldsTooManyPoints(out)) return Outcome::kRefused;
            } else if (batch.Add(count, line, sign_)) {
                batch.Flush(out, checks, limit, sign_);
                if (HoldsTooManyPoints(out)) return Outcome::kRefused;
            }
        }
        batch.Flush(out, checks, limit, sign_);
        Judge(out, checks);
        return Outcome::kRead;
    }

    // The "(XY..XY)" table: pairs of x and y, each value times its factor, in the file's order.
    // Ends at the next labelled line (handed back to the caller) or at the end of the file. No
    // more than NPOINTS points are kept; a table of more points than a spectrum holds is refused.
    // A line that is not made of whole pairs of numbers fails as a number of the other table does.
    Outcome ReadPairTable(JcampFile& out) {
        // A pair takes four bytes at the least ("1 2" and its line end).
        StartTable(out, file_.Remaining() / 4 + 1);
        const auto limit = static_cast<size_t>(TableRoom(out));
        TableLine line;
        while (NextTableLine(line)) {
            const std::string_view trimmed = TrimJcampBlanks(WithoutJcampComment(line.bytes));
            line_ = &line;
            trimmed_ = trimmed;
            if (EndsTable(trimmed, line)) break;
            const size_t before = out.points.size();
            std::string_view failed;
            if (!ReadJcampPairLine(trimmed, sign_, out.xFactor, out.yFactor, limit, out.points,
                                   out.pastNPoints, out.commaBetweenDigits, failed)) {
                if (failed.empty())
                    return Fail(QStringLiteral("%1行目のx、yの組が読めません").arg(lineNumber_));
                return Fail(QStringLiteral("%1行目の値「%2」が数値ではありません")
                                .arg(lineNumber_)
                                .arg(CellText(failed)));
            }
            for (size_t k = before; k < out.points.size(); ++k) {
                out.order.Add(out.points[k].X);
                out.ordinatesFinite &= std::fabs(out.points[k].Y) <= std::numeric_limits<float>::max();
            }
            if (HoldsTooManyPoints(out)) return Outcome::kRefused;
        }
        Judge(out, JcampAbscissae(HeaderX(out), out.deltaX));
        return Outcome::kRead;
    }

    // What the header gives of a table's abscissae, times XFACTOR.
    static JcampHeaderX HeaderX(const JcampFile& f) {
        return {.hasFirstX = f.hasFirstX,
                .hasLastX = f.hasLastX,
                .hasDeltaX = f.hasDeltaX,
                .firstX = f.firstX,
                .lastX = f.lastX,
                .deltaX = f.deltaX,
                .nPoints = f.nPoints};
    }
    // The table against its header, and its points onto the grid it lies on; points on a grid
    // run one way, and have a wavelength where both ends have one.
    static void Judge(JcampFile& out, const JcampAbscissae& checks) {
        bool placed = false;
        const int64_t written = CountSum(static_cast<int64_t>(out.points.size()), out.pastNPoints);
        // Points written ahead on the grid they end on stay there.
        const size_t onGridFrom = out.ahead.Settle(checks, out.points.data(), out.points.size(), out.deltaX, out.order);
        out.verdict = checks.Judge(out.points, written, out.order.OneWay(), placed, onGridFrom);
        if (!placed) return;
        out.order = AbscissaOrder();
        out.order.Add(out.points.front().X);
        out.order.Add(out.points.back().X);
    }

    // A table starts: its numbers are read with the decimal sign of the file's own numbers, and its
    // points get room for as many as it keeps, at most `bound`.
    void StartTable(JcampFile& out, qsizetype bound) {
        out.tableSeen = true;
        out.order = AbscissaOrder();
        out.ahead = JcampPointsAhead();
        sign_ = out.decimalComma || commaTables_ ? DecimalSign::kComma : DecimalSign::kPoint;
        const auto room = static_cast<size_t>(std::min<qsizetype>(TableRoom(out), bound));
        ReserveLargeArray(out.points, room);
        out.points.clear();
        // Pages are faulted in ahead only for a count the header gives: without one the room is a
        // bound from the file's size, most of which a small table never touches.
        if (out.nPoints > 0)
            FaultInAhead(out.points.data(), room * sizeof(SpectrumPoint), FillOrder::kSlowly);
    }

    // A line of a table as bytes: in place in the file when it is plain ASCII, else its ASCII
    // image (from its decoded text, kept beside it).
    struct TableLine {
        std::string_view bytes;
        bool inPlace = false;
        QString text;
        std::string image;
    };
    // The next line of a table. False at the end of the file.
    bool NextTableLine(TableLine& line) {
        AsciiLine got = AsciiLine::kOther;
        if (pending_.isEmpty()) got = NextAsciiLine(file_, line.bytes);
        if (got == AsciiLine::kEnd) return false;
        if (got == AsciiLine::kRead) ++lineNumber_;
        line.inPlace = got == AsciiLine::kRead;
        if (!line.inPlace) {
            if (!NextLine(line.text)) return false;
            AsciiImage(line.text, line.image);
            line.bytes = line.image;
        }
        return true;
    }
    // Whether the table line (`trimmed` of its comment and blanks) is a labelled line, which ends
    // the table: it is then handed back to the caller.
    bool EndsTable(std::string_view trimmed, const TableLine& line) {
        if (!line.inPlace && NoCharactersBeforeTag(line.text).count > 0) {
            pending_ = FromLabel(line.text);
            pendingBytes_ = lineBytes_;
            return true;
        }
        if (!trimmed.starts_with("##")) return false;
        pending_ = line.inPlace ? Latin1Text(line.bytes) : line.text;
        pendingBytes_ = line.inPlace ? line.bytes : lineBytes_;
        return true;
    }

    // Lines of plain numbers read but not yet turned into points, a few at a time. Each point's
    // abscissa is its line's own printed abscissa plus its index in the line times DELTAX,
    // computed afresh for each point: nothing of one point's rounding passes to the next, so no
    // error grows along a line, however long.
    class LineBatch {
    public:
        static constexpr int kLines = 8;

        // Where the next line's values go, unless it is longer than the usual line; the rooms of
        // the lines after it follow it (kLineRoom values each), as many as Free() says.
        std::span<double> NextValues() { return room_[static_cast<size_t>(lines_)]; }
        size_t Free() const { return static_cast<size_t>(kLines - lines_); }

        // Keeps the line whose `count` values (the abscissa included; 0 for none) went where
        // NextValues said. True when the batch is full.
        bool Add(size_t count, const TableLine& line, DecimalSign sign) {
            if (count == 0) return false;
            Keep(count, line.bytes, line.inPlace, sign);
            return ++lines_ == kLines;
        }
        // Add for a line of `count` values (one at the least) read in place as `bytes`.
        bool AddInPlace(size_t count, std::string_view bytes) {
            Keep(count, bytes, true, DecimalSign::kPoint);
            return ++lines_ == kLines;
        }
        // Keeps a line longer than the usual line, whose values are in a list of their own that
        // lasts until the next Flush. The batch is then to be flushed at once.
        void AddLong(std::span<const double> values, const TableLine& line, DecimalSign sign) {
            long_ = lines_;
            longValues_ = values.data();
            Keep(values.size(), line.bytes, line.inPlace, sign);
            ++lines_;
        }

        // Appends the points of the lines kept, in their order, and empties the batch. values[0] of
        // a line is the abscissa of values[1], each next ordinate one DELTAX further; no more points
        // than `limit` in all, the ordinates past it counted in out.pastNPoints.
        void Flush(JcampFile& out, JcampAbscissae& checks, qsizetype limit, DecimalSign sign) {
            if (lines_ == 0) return;  // (before each line of a compressed table)
            std::array<qsizetype, kLines> taken{};
            qsizetype size = static_cast<qsizetype>(out.points.size());
            int64_t past = 0;
            std::array<const double*, kLines> values{};
            for (size_t j = 0; j < static_cast<size_t>(lines_); ++j)
                values[j] = static_cast<int>(j) == long_ ? longValues_ : room_[j].data();
            for (size_t j = 0; j < static_cast<size_t>(lines_); ++j) {
                const auto ordinates = static_cast<qsizetype>(counts_[j] - 1);
                taken[j] = std::max<qsizetype>(0, std::min(ordinates, limit - size));
                past += ordinates - taken[j];
                checks.Line(static_cast<size_t>(size), counts_[j] - 1, values[j][0] * out.xFactor, [&] {
                    const double half = bytes_[j].empty() ? halfUnits_[j] : HalfUnitOfFirstNumber(bytes_[j], sign);
                    return half * std::fabs(out.xFactor);
                });
                size += taken[j];
            }
            out.pastNPoints = CountSum(out.pastNPoints, past);
            auto at = out.points.size();
            out.ahead.Look(checks, at, out.order);
            ResizeUnwritten(out.points, static_cast<size_t>(size));
            for (size_t j = 0; j < static_cast<size_t>(lines_); ++j) {
                out.ordinatesFinite &=
                    out.ahead.Write(out.points.data(), at, values[j] + 1, static_cast<size_t>(taken[j]),
                                    values[j][0] * out.xFactor, 0, out.deltaX, out.yFactor, out.order);
                at += static_cast<size_t>(taken[j]);
            }
            lines_ = 0;
            long_ = -1;
        }

    private:
        void Keep(size_t count, std::string_view bytes, bool inPlace, DecimalSign sign) {
            const auto j = static_cast<size_t>(lines_);
            counts_[j] = count;
            // The line's bytes, for the half unit of its abscissa's last digit should the checks
            // ask for it: in place they last, but an ASCII image gives way to the next line's.
            bytes_[j] = inPlace ? bytes : std::string_view();
            halfUnits_[j] = inPlace ? 0 : HalfUnitOfFirstNumber(bytes, sign);
        }

        // One line's room after the other, each of kLineRoom values (NextValues).
        std::array<std::array<double, kLineRoom>, kLines> room_;
        static_assert(sizeof(room_) == sizeof(double) * kLineRoom * kLines);
        std::array<size_t, kLines> counts_{};
        // The line of the batch longer than the usual line (-1 for none) and its values.
        int long_ = -1;
        const double* longValues_ = nullptr;
        std::array<std::string_view, kLines> bytes_{};
        std::array<double, kLines> halfUnits_{};
        int lines_ = 0;
    };

    // A line of plain numbers: the abscissa and its ordinates, as many as it writes, into
    // `values` (the room of the usual line, or a list of its own for a longer line; `values` then
    // views it), cut to their count. A value in a compressed form turns the table compressed
    // (`values` empty); anything else that is not a number is a run-time failure.
    Outcome PlainLine(std::string_view trimmed, JcampFile& out, std::span<double>& values) {
        if (sign_ == DecimalSign::kComma) return DecimalCommaLine(trimmed, out, values);
        out.commaBetweenDigits = out.commaBetweenDigits || HoldsCommaBetweenDigits(trimmed);
        const std::string_view apart = ApartAtSigns(trimmed, apart_);
        auto split = SplitNumberTokens(apart, tokens_);
        // A line of more tokens than the list holds: split again into a list that holds them all
        // (a token and its separator take a byte at the least).
        if (split == tokens_.size() && apart.size() + 1 > tokens_.size()) {
            tokens_.resize(apart.size() + 1);
            split = SplitNumberTokens(apart, tokens_);
        }
        const bool own = split > values.size();  // the values go into longValues_
        if (own) longValues_.clear();
        size_t count = 0;
        for (; count < split; ++count) {
            const NumberToken& token = tokens_[count];
            // An empty token ends the line where a separator ends it; a value missing between two
            // commas is no number.
            if (token.text.empty() && count > 0 && count + 1 == split) break;
            if (!token.isNumber) {
                values = {};
                if (LooksCompressed(token.text)) {
                    compressed_ = true;
                    return Outcome::kRead;
                }
                return CellFailure(count, token.text);
            }
            if (own) longValues_.push_back(token.value);
            else values[count] = token.value;
            if (count > 1 && !out.hasDeltaX) return Outcome::kRefused;
        }
        values = own ? std::span<double>(longValues_) : values.first(count);
        return Outcome::kRead;
    }

    // A line of plain numbers written with the decimal comma, read as PlainLine reads a line: its
    // values apart by blanks, or by ", " or ";" (JcampLineValues); a value missing between two
    // marks is a run-time failure.
    Outcome DecimalCommaLine(std::string_view trimmed, const JcampFile& out, std::span<double>& values) {
        JcampLineValues line(trimmed, sign_);
        bool own = false;  // the values went on into longValues_
        size_t count = 0;
        for (; !line.AtEnd(); ++count) {
            double v = 0;
            char mark = ' ';
            if (!line.Next(v, mark)) {
                values = {};
                if (LooksCompressed(line.Field())) {
                    compressed_ = true;
                    return Outcome::kRead;
                }
                return CellFailure(count, line.Field());
            }
            if (!own && count == values.size()) {
                longValues_.assign(values.begin(), values.end());
                own = true;
            }
            if (own) longValues_.push_back(v);
            else values[count] = v;
            if (count > 1 && !out.hasDeltaX) return Outcome::kRefused;
        }
        values = own ? std::span<double>(longValues_) : values.first(count);
        return Outcome::kRead;
    }

    // A line of the compressed table, its points appended. A compressed table needs NPOINTS, which
    // bounds what its repeat counts make: ordinates past it are surplus.
    Outcome CompressedLine(std::string_view trimmed, JcampFile& out, JcampAbscissae& checks) {
        if (out.nPoints <= 0) return Outcome::kRefused;
        JcampLine got;
        const JcampLineResult result =
            compressedTable_.Line(trimmed, CompressedRoom(out), compressedValues_, got);
        Tally(got, out);
        switch (result) {
            case JcampLineResult::kRead:
                return PlaceCompressedLine(trimmed, got, compressedValues_, out, checks);
            case JcampLineResult::kMalformed:
                // As a value that is not a number.
                return Fail(QStringLiteral("%1行目の「%2」が読めません")
                                .arg(lineNumber_)
                                .arg(CellText(got.failed)));
            case JcampLineResult::kCheckDisagrees:
                return Fail(QStringLiteral("%1行目のYチェック（最初の値%2）が前の行の最後の値%3と合いません")
                                .arg(lineNumber_)
                                .arg(GeneralText(got.check, kDoubleDigits),
                                     GeneralText(got.previous, kDoubleDigits)));
        }
        return Outcome::kRead;
    }
    // CompressedLine for a line read in place whose bytes (`bytes`, comment and blanks at the ends
    // included; the file's bytes end at `fileEnd`) read whole as a compressed line, as most do: the
    // line read, and what it gives. Nothing where they do not (a "$$" comment, a labelled line, a
    // token that fails, a Y check that disagrees): CompressedLine then reads the line, the table as
    // it was but for a "," between digits seen before the failure, which that read sees again.
    std::optional<Outcome> QuickCompressedLine(std::string_view bytes, const char* fileEnd, JcampFile& out,
                                               JcampAbscissae& checks) {
        if (out.nPoints <= 0) return std::nullopt;
        JcampLine got;
        if (compressedTable_.LineInPlace(bytes, fileEnd, CompressedRoom(out), compressedValues_, got) !=
            JcampLineResult::kRead)
            return std::nullopt;
        Tally(got, out);
        return PlaceCompressedLine(bytes, got, compressedValues_, out, checks);
    }
    // The next line, where the workers read it ahead as a compressed line and it is taken as they
    // read it: read, and what it gives, as NextTableLine and QuickCompressedLine would have read it.
    // Nothing for any other line, which is then read as usual.
    std::optional<Outcome> CompressedLineAhead(JcampFile& out, JcampAbscissae& checks) {
        if (out.nPoints <= 0) return std::nullopt;
        JcampLinesAhead::Line ahead;
        JcampLine got;
        std::span<const double> kept;
        if (!LineAheadHere(JcampLinesAhead::Lines::kCompressed, ahead) ||
            !compressedTable_.TakeLoneLine(ahead.read, ahead.values, CompressedRoom(out), got, kept))
            return std::nullopt;
        PassLineAhead(ahead);
        ++lineNumber_;
        Tally(got, out);
        return PlaceCompressedLine(ahead.bytes, got, kept, out, checks);
    }
    // Has workers read the lines of the kind from `from` to the file's end (`fileEnd`) ahead, where
    // the table is large enough to be worth them (and, for compressed lines, keeps points), in
    // place of those reading ahead before.
    void StartLinesAhead(JcampLinesAhead::Lines lines, const char* from, const char* fileEnd,
                         const JcampFile& out) {
        linesAhead_.reset();
        const int workers = JcampLinesAhead::WorkersFor(static_cast<size_t>(fileEnd - from));
        const bool compressed = lines == JcampLinesAhead::Lines::kCompressed;
        const int64_t room = compressed ? CompressedRoom(out) : static_cast<int64_t>(kLineRoom);
        if (workers == 0 || (compressed && out.nPoints <= 0) || room <= 0) return;
        linesAhead_ = std::make_unique<JcampLinesAhead>(
            lines, from, fileEnd, sign_, static_cast<size_t>(room), workers, JcampLinesAhead::kPieceBytes);
    }
    // The usual lines of plain numbers that the workers read ahead, from the position on, taken as
    // NextDigitLines reads them, into the rows; their count (0 where the workers read none there).
    size_t DigitLinesAhead(const DigitLineRows& rows) {
        size_t taken = 0;
        JcampLinesAhead::Line line;
        for (; taken < rows.lines && LineAheadHere(JcampLinesAhead::Lines::kDigits, line); ++taken) {
            std::copy_n(line.values, line.read.count, rows.values + taken * rows.room);
            rows.bytes[taken] = line.bytes;
            rows.counts[taken] = line.read.count;
            PassLineAhead(line);
        }
        return taken;
    }
    // The line of the kind that the workers read ahead where the reader stands; false where they
    // read none there.
    bool LineAheadHere(JcampLinesAhead::Lines lines, JcampLinesAhead::Line& line) {
        if (!linesAhead_ || linesAhead_->Kind() != lines) return false;
        const char* const data = file_.Bytes().constData();
        return linesAhead_->Find(data + LineStart(data, file_.Size(), file_.Position()), line);
    }
    // The position past the line end of a line read ahead, as the reader's line reading moves (the
    // workers read only lines that end in the file).
    void PassLineAhead(const JcampLinesAhead::Line& line) {
        const char* const at = file_.Bytes().constData() + file_.Position();
        file_.Advance(line.bytes.data() + line.bytes.size() + 1 - at);
    }
    // The ordinates the compressed table may still keep: NPOINTS (no more than a spectrum holds)
    // less the points kept.
    static int64_t CompressedRoom(const JcampFile& out) {
        return std::min<int64_t>(out.nPoints, kMostTextPoints) - static_cast<int64_t>(out.points.size());
    }
    // What a compressed line passed over, and whether it held "digit,digit".
    void Tally(const JcampLine& got, JcampFile& out) const {
        out.pastNPoints = CountSum(out.pastNPoints, got.passedOver);
        out.commaBetweenDigits = out.commaBetweenDigits || compressedTable_.CommaBetweenDigits();
    }
    // The points of a compressed line (`got`, its ordinates `ordinates`), appended; `line` its
    // bytes, for the half unit of its abscissa's last digit.
    Outcome PlaceCompressedLine(std::string_view line, const JcampLine& got,
                                std::span<const double> ordinates, JcampFile& out, JcampAbscissae& checks) {
        const auto kept = static_cast<int64_t>(out.points.size());
        const int64_t room = CompressedRoom(out);
        // The line's abscissa is that of its first ordinate, the check included.
        const auto made = static_cast<qsizetype>(ordinates.size());
        if (!out.hasDeltaX && (made > 1 || (made > 0 && got.checked))) return Outcome::kRefused;
        if (room > 0)
            checks.Line(static_cast<size_t>(kept - (got.checked ? 1 : 0)),
                        static_cast<size_t>(made) + got.checked, got.abscissa * out.xFactor,
                        [&] { return HalfUnitOfFirstNumber(line, sign_) * std::fabs(out.xFactor); });
        // Each abscissa from the line's own and the point's index in the line (the check is its
        // point 0), never by adding step to step.
        const size_t from = out.points.size();
        if (room > 0) out.ahead.Look(checks, from, out.order);
        ResizeUnwritten(out.points, from + static_cast<size_t>(made));
        out.ordinatesFinite &= out.ahead.Write(out.points.data(), from, ordinates.data(),
                                               static_cast<size_t>(made), got.abscissa * out.xFactor,
                                               got.checked ? 1 : 0, out.deltaX, out.yFactor, out.order);
        return Outcome::kRead;
    }

    LineFile& file_;
    const bool commaTables_;
    QString pending_;
    std::string_view lineBytes_;    // of the line NextLine gave last, as the file holds them
    std::string_view pendingBytes_;  // of pending_
    int error_ = 0;
    QString failure_;
    int64_t lineNumber_ = 0;                  // of the line read last (the title is line 1)
    DecimalSign sign_ = DecimalSign::kPoint;  // of the table being read
    std::vector<NumberToken> tokens_ = std::vector<NumberToken>(kLineRoom);  // of a line of plain numbers
    std::vector<double> longValues_;  // of a line longer than the usual line
    std::string apart_;
    const TableLine* line_ = nullptr;  // the table line being read (none after), its bytes without comment
    std::string_view trimmed_;         // and blanks at the ends
    // The characters that are none passed over before labels.
    BytesAtLineStarts beforeLabels_;
    bool compressed_ = false;
    JcampCompressedTable compressedTable_;
    JcampOrdinates compressedValues_;
    std::unique_ptr<JcampLinesAhead> linesAhead_;  // the lines of the table being read, read ahead
};

// The status text of a table shorter than its NPOINTS, which it cannot be read by.
QString ShortTableText(int32_t nPoints, int32_t count) {
    return QStringLiteral("ファイルが違います（NPOINTSは%1点ですが、データ表は%2点です）")
        .arg(nPoints)
        .arg(count);
}

// Turns the gathered table into nm and absorbance. Points whose abscissa is no wavelength (0 or
// below, a Raman shift of the anti-Stokes side) are left out, their count in `leftOut`. False
// when the values cannot make a spectrum (no point left, numbers out of range).
bool FinishPoints(JcampFile& f, int64_t& leftOut) {
    auto& pts = f.points;
    TableConversion c;
    c.wavenumbers = f.xUnit == AxisUnit::kWavenumber;
    if (!c.wavenumbers && f.xUnit != AxisUnit::kNanometre)
        for (auto& p : pts) p.X = NanometresOf(p.X, f.xUnit);
    leftOut = f.order.AnyWithoutWavelength() ? LeaveOutPointsWithoutWavelength(pts) : 0;
    if (pts.empty()) return false;
    // Points in nm of absorbance need nothing more, where their numbers are finite (watched as they
    // were written; the points left out took any infinite x with them).
    const bool xFinite = leftOut > 0 || !f.order.AnyInfinite();
    if (f.xUnit == AxisUnit::kNanometre && !f.fluorescence && !f.transmittance) return xFinite && f.ordinatesFinite;
    if (f.fluorescence) {
        bool finite = true;  // the intensities are checked below, with Z
        if (!ConvertTablePoints(pts, c, finite)) return false;
        // An intensity: per nm as the file holds it, or per wavenumber from a file in cm-1, where
        // the z channel keeps the stored value.
        for (auto& p : pts) SplitFluorescenceIntensity(p, IsWavenumberUnit(f.xUnit));
        for (const auto& p : pts)
            if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) return false;
        return true;
    }
    c.transmittance = f.transmittance;
    c.atZeroOrBelow = 10.0f;
    if (f.transmittance) {
        // Transmittance comes as a fraction (1 = all light through) or in percent. A fraction never
        // reaches 2, a percent transmittance spectrum practically always does.
        // (The largest value is above 2 when any one is: no running maximum is needed.)
        const bool above2 =
            std::any_of(pts.begin(), pts.end(), [](const SpectrumPoint& p) { return p.Y > 2.0f; });
        c.fullScale = (f.percentDeclared || above2) ? 100.0 : 1.0;
    }
    // Z was read as a copy of Y; the conversion keeps it one.
    bool finite = true;
    return ConvertTablePoints(pts, c, finite) && finite;
}

}  // namespace

int16_t ReadDataJCAMP(const QString& path, SpectrumRecord& record) {
    BusyCursorScope busy;
    MappedFile mapped;
    if (const int err = mapped.Open(path); err != 0) return ReaderErrorTail(err, kContext);
    LineFile file(mapped.Bytes());
    // Nothing of the previous file carries over: a file without units is nm and absorbance.
    FileXUnit = 0;
    FileSpectrumKind = 1;
    JcampFile f;
    JcampParser parser(file);
    switch (parser.Run(f)) {
        case Outcome::kFailed:
            // A table that "," between digits made fail, and that reads with "," as its decimal
            // sign: which the "," is, nothing in the file tells. Any other failure is a run-time
            // failure's box, and the status line names what failed.
            if (f.commaBetweenDigits && !f.decimalComma) {
                file.Rewind();
                JcampFile withComma;
                if (JcampParser(file, true).Run(withComma) == Outcome::kRead)
                    return RejectFile(kDecimalCommaUnknownText);
            }
            if (!parser.Failure().isEmpty()) ShowStatusText(parser.Failure());
            return ReaderErrorTail(parser.Error(), kContext);
        case Outcome::kRefused:
            return RejectFile();
        case Outcome::kRead:
            break;
    }
    if (!f.unreadXUnits.empty()) return RejectFile(UnreadUnitText(f.unreadXUnits));
    // The table must be there, whole.
    const auto count = static_cast<int32_t>(f.points.size());
    int64_t leftOut = 0;
    if (!f.tableSeen || count == 0 || HoldsTooManyPoints(f) || f.nPoints > kMostTextPoints)
        return RejectFile();
    // A table shorter than NPOINTS reads only where NPOINTS is the one header value off it.
    const bool nPointsOff =
        f.verdict.kind == JcampHeaderVerdict::Kind::kOneOff && f.verdict.label == std::string_view("NPOINTS");
    if (f.nPoints > 0 && count < f.nPoints && !nPointsOff)
        return RejectFile(ShortTableText(f.nPoints, count));
    if (f.verdict.kind == JcampHeaderVerdict::Kind::kOff || (f.commaBetweenDigits && !f.order.OneWay()))
        return RejectFile(f.commaBetweenDigits ? kDecimalCommaUnknownText : kOffTheHeaderText);
    if (!FinishPoints(f, leftOut)) return RejectFile();

    ClearReaderFields(record);
    record.PointCount = static_cast<int32_t>(f.points.size());
    record.Points = std::move(f.points);
    record.Comment = f.comment;
    record.DateText = f.dateText;
    record.WavenumberSource = IsWavenumberUnit(f.xUnit) ? 1 : 0;
    // The points are absorbances, whether the file held absorbance or transmittance, or intensities.
    // An infrared or Raman file is of the infrared kind, as the other infrared readers give it.
    record.DataKind = f.fluorescence ? kKindFluorescence
                      : f.infrared   ? kKindInfrared
                      : f.kindKnown  ? kKindAbsorption
                                     : 0;
    if (f.fluorescence) FileSpectrumKind = 2;
    XAxisMode = FileXUnit == 1 ? 1 : 0;
    YAxisMode = FileSpectrumKind == 4 ? 1 : 0;
    const int16_t result =
        FinishSpectrum(record, {.resetCursor = false, .path = &path, .oneWay = f.order.OneWay()});
    if (result != 0) return result;
    // What was read otherwise than the file says: a header value off its table, ordinates past
    // NPOINTS not kept, points left out.
    QStringList notes;
    if (const QString note = parser.BeforeLabelsNote(); !note.isEmpty()) notes << note;
    if (f.verdict.kind == JcampHeaderVerdict::Kind::kOneOff) notes << HeaderValueOffText(f.verdict);
    if (f.pastNPoints > 0)
        notes << QStringLiteral("NPOINTS（%1点）を超えるデータ表の%2点は読み込みませんでした")
                     .arg(f.nPoints)
                     .arg(f.pastNPoints);
    if (leftOut > 0) notes << PointsWithoutWavelengthText(leftOut, UnitSymbol(f.xUnit));
    if (!notes.isEmpty()) ShowStatusText(notes.join(QStringLiteral("。")));
    return 0;
}

}  // namespace lq
