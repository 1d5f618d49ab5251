#include "formats/text_tables/transient_reader.h"

#include <array>
#include <vector>

#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"
#include "formats/text_tables/table_reading.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kModeContext = QStringLiteral("at Read Mode Trans.");
const QString kDataContext = QStringLiteral("at Read Data Trans.");
constexpr int kListSize = 34;
constexpr int kDelayCount = static_cast<int>(std::tuple_size_v<decltype(TransientDelays)>);
constexpr uint8_t kBlockStart = 0x1A;

using TokenList = std::array<QString, kListSize>;

// The first run-time failure of a read: the error number for the file-error box. Once set, the
// read stops at its next step and ends in the error tail.
struct ReadFailure {
    int error = 0;
    void Set(int e) {
        if (error == 0) error = e;
    }
    explicit operator bool() const { return error != 0; }
};

// The next line; false at the end of the file.
bool NextLine(LineFile& file, QString& line) {
    ReadLineBinary(line, file);
    return !line.isEmpty();
}

// The next line, from its "##" on where bytes that are no character stand before it
// (NoCharactersBeforeTag), those bytes counted in `passed`; false at the end of the file.
bool NextTagLine(LineFile& file, QString& line, BytesAtLineStarts& passed) {
    if (!NextLine(file, line)) return false;
    if (const BeforeTag before = NoCharactersBeforeTag(line); before.count > 0) {
        // The line's end, just read, is the last byte before the position.
        passed.Add(before.count, [&file] { return LineNumberAt(file.Bytes(), file.Position() - 1); });
        line = line.mid(before.at);
    }
    return true;
}

bool IsTaggedFile(LineFile& file, BytesAtLineStarts& passed) {
    QString first;
    NextTagLine(file, first, passed);
    return TrimBlanks(first) == kTransientHeader;
}

float SingleOf(const QString& text, ReadFailure& failure) {
    float v = 0;
    if (!ParseSingle(text, v)) failure.Set(kFileTypeMismatch);
    return v;
}

int32_t WholeOf(const QString& text, ReadFailure& failure) {
    int32_t v = 0;
    if (!ParseInt32(text, v)) failure.Set(kFileTypeMismatch);
    return v;
}

// The text of a tag line after its "=" or TAB, as it stands in the file.
QString TagText(const QString& line) {
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u'=' || line[i] == u'\t') return line.mid(i + 1);
    return QString();
}

// Moves past the 0x1A that opens a binary block and past its `count` float32 values; returns the
// offset of the first value. A block that is missing or runs past the end of the file is a read
// failure (-1).
qsizetype BinaryBlock(LineFile& file, int64_t count, ReadFailure& failure) {
    if (count < 0 || !file.SkipPast(kBlockStart) || count > file.Remaining() / 4) {
        failure.Set(kFileDataError);
        return -1;
    }
    const qsizetype at = file.Position();
    file.Advance(static_cast<qsizetype>(count * 4));
    return at;
}

// Values of a y block: YDIM groups of a delay and XDIM ordinates; -1 when a count is missing.
int64_t GroupValues(int32_t xdim, int32_t ydim) {
    return xdim < 0 || ydim < 0 ? -1 : int64_t(ydim) * (int64_t(xdim) + 1);
}

// ---- Pre-pass ----

struct TransientSummary {
    int32_t pages = 0;
    float firstDelay = 0;
    float increment = 0;
};

void ScanTaggedFile(LineFile& file, TransientSummary& sum, ReadFailure& failure) {
    TransientDelays.fill(0);
    bool binary = false;
    int32_t xdim = -1, ydim = -1;
    TokenList values;
    QString line, tag;
    while (!failure && !file.AtEnd()) {
        ReadLineBinary(line, file);
        ParseTagLine(line, tag, values, 4);
        if (tag == QLatin1String("##TOTAL DATA")) {
            sum.pages = WholeOf(values[0], failure);
        } else if (tag == QLatin1String("##DELAY")) {
            sum.firstDelay = SingleOf(values[0], failure);
            TransientDelays[0] = sum.firstDelay;
        } else if (tag == QLatin1String("##DELAY INCREMENT")) {
            sum.increment = SingleOf(values[0], failure);
        } else if (tag == QLatin1String("##XDIM")) {
            xdim = WholeOf(values[0], failure);
        } else if (tag == QLatin1String("##YDIM")) {
            ydim = WholeOf(values[0], failure);
        } else if (tag == QLatin1String("##BINARY")) {
            binary = true;
        } else if (tag == QLatin1String("##ASCII")) {
            binary = false;
        } else if (tag == QLatin1String("##PAGE") && !binary) {
            // Page numbers outside the delay list (0, or beyond 1001) get no entry.
            const int32_t n = WholeOf(values[0], failure);
            if (n < 0) {
                TransientDelays[0] = sum.firstDelay;
            } else if (n >= 1 && n <= kDelayCount) {
                TransientDelays[static_cast<size_t>(n - 1)] =
                    values[1].isEmpty()
                        ? static_cast<float>(sum.firstDelay + static_cast<double>(n - 1) * sum.increment)
                        : SingleOf(values[1], failure);
            }
        } else if (tag == QLatin1String("##XDATA") && binary) {
            BinaryBlock(file, xdim, failure);
        } else if (tag == QLatin1String("##YDATA") && binary) {
            const qsizetype at = BinaryBlock(file, GroupValues(xdim, ydim), failure);
            if (at < 0) break;
            const ByteView view(file.Bytes());
            for (int32_t p = 0; p < ydim && p < kDelayCount; ++p)
                TransientDelays[static_cast<size_t>(p)] = ReadSingleLE(view, at + int64_t(p) * (int64_t(xdim) + 1) * 4);
        }
    }
}

// ---- Page reader ----

// What one page read gathers before it touches the record.
struct TransientPage {
    int16_t result = 0;
    PointArray points;
    QString comment;
    QString dateText;
    QString commonComment;       // the title and parameters of a tagged file
    BytesAtLineStarts passedOver;  // bytes that are no character before the "##" of tag lines
    bool setsCommonComment = false;
    int16_t kind = kKindAbsorption;
    ReadFailure failure;
};

enum class RowsEnd { kXyDataEnd, kPage, kEnd, kEndOfFile };

bool IsXyDataEnd(const TokenList& tk) {
    return tk[0].toUpper() == QLatin1String("##XYDATA") && tk[1].toUpper() == QLatin1String("END");
}

class TaggedPageReader {
public:
    TaggedPageReader(LineFile& file, int32_t page, TransientPage& out)
        : file_(file), page_(page), out_(out), failure_(out.failure) {}

    void Run() {
        out_.kind = kKindAbsorption;
        out_.commonComment = CommonComment;
        out_.setsCommonComment = SelectedSpectrum == 0;
        QString& common = out_.commonComment;
        TokenList values;
        QString line, tag;
        while (!failure_ && NextTagLine(file_, line, out_.passedOver)) {
            ParseTagLine(line, tag, values, 4);
            if (tag == QLatin1String("##END")) break;
            if (tag == QLatin1String("##TITLE")) {
                common = TagText(line);
            } else if (tag == QLatin1String("##DATE")) {
                out_.dateText = TrimBlanks(TagText(line));
                common += QStringLiteral(", Date:") + out_.dateText;
            } else if (tag == QLatin1String("##EXCITATION")) {
                common += QStringLiteral(", Excit=") + values[0] + QStringLiteral(" nm");
            } else if (tag == QLatin1String("##AMPLIFIER GAIN")) {
                common += QStringLiteral(", Amp Gain:") + values[0];
            } else if (tag == QLatin1String("##II GAIN")) {
                common += QStringLiteral(", II Gain=") + values[0];
            } else if (tag == QLatin1String("##AVERAGE")) {
                common += QStringLiteral(", Ns=") + values[0];
            } else if (tag == QLatin1String("##GATE WIDTH")) {
                common += QStringLiteral(", Gate Width=") + values[0] + QStringLiteral(" ns");
            } else if (tag == QLatin1String("##TEMPERATURE")) {
                common += QStringLiteral(", Temp=") + values[0] + QStringLiteral(" K");
            } else if (tag == QLatin1String("##LASER POWER")) {
                common += QStringLiteral(", LaserPw=") + values[0] + QStringLiteral(" mW");
            } else if (tag == QLatin1String("##MAGNETIC FIELD")) {
                common += QStringLiteral(", B=") + values[0] + QStringLiteral(" mT");
            } else if (tag == QLatin1String("##DELAY")) {
                firstDelay_ = SingleOf(values[0], failure_);
            } else if (tag == QLatin1String("##DELAY INCREMENT")) {
                increment_ = SingleOf(values[0], failure_);
            } else if (tag == QLatin1String("##NPOINTS")) {
                nPoints_ = WholeOf(values[0], failure_);
            } else if (tag == QLatin1String("##XDIM")) {
                xdim_ = WholeOf(values[0], failure_);
            } else if (tag == QLatin1String("##YDIM")) {
                ydim_ = WholeOf(values[0], failure_);
            } else if (tag == QLatin1String("##BINARY")) {
                binary_ = true;
            } else if (tag == QLatin1String("##ASCII")) {
                binary_ = false;
            } else if (tag == QLatin1String("##XYDATA") && !binary_) {
                if (!textFound_) out_.result = 2;
                if (!ReadTextBlock()) break;
            } else if (tag == QLatin1String("##XDATA") && binary_) {
                ReadXBlock();
            } else if (tag == QLatin1String("##YDATA") && binary_) {
                ReadYBlock();
            }
        }
        if (textFound_) {
            out_.points = std::move(rows_);
        } else if (haveX_ && haveY_ && xs_.size() == ys_.size()) {
            ResizeLargeArrayUnwritten(out_.points, xs_.size());
            for (size_t i = 0; i < xs_.size(); ++i) out_.points[i] = {xs_[i], ys_[i], ys_[i]};
        }
    }

private:
    // Points per page in the binary blocks: XDIM, or NPOINTS when the file gives no XDIM.
    int32_t BinaryDim() const { return xdim_ >= 0 ? xdim_ : nPoints_; }

    void ReadXBlock() {
        const int32_t dim = BinaryDim();
        const qsizetype at = BinaryBlock(file_, dim, failure_);
        if (at < 0) return;
        const ByteView view(file_.Bytes());
        xs_.resize(static_cast<size_t>(dim));
        for (int32_t i = 0; i < dim; ++i) xs_[static_cast<size_t>(i)] = ReadSingleLE(view, at + int64_t(i) * 4);
        haveX_ = true;
    }

    // The y block holds YDIM groups: the page's delay, then its ordinates.
    void ReadYBlock() {
        const int32_t dim = BinaryDim();
        const qsizetype at = BinaryBlock(file_, GroupValues(dim, ydim_), failure_);
        if (at < 0 || haveY_) return;
        if (page_ < 1 || page_ > ydim_) {
            out_.result = 2;
            return;
        }
        const ByteView view(file_.Bytes());
        const int64_t group = at + int64_t(page_ - 1) * (int64_t(dim) + 1) * 4;
        out_.comment = QStringLiteral("Delay=") + SingleText(ReadSingleLE(view, group)) + QStringLiteral(" ns");
        ys_.resize(static_cast<size_t>(dim));
        for (int32_t i = 0; i < dim; ++i) ys_[static_cast<size_t>(i)] = ReadSingleLE(view, group + 4 + int64_t(i) * 4);
        haveY_ = true;
        out_.result = 0;
    }

    // The text block after "##XYDATA": pages that each start with "##PAGE n [delay]", or one page of
    // rows after a heading line that is passed over. Ends at "##XYDATA=END" or "##END"; false when
    // the file ends first.
    bool ReadTextBlock() {
        bool pagesSeen = false;
        TokenList tk;
        QString line;
        while (!failure_ && NextTagLine(file_, line, out_.passedOver)) {
            SplitTokens(line, tk);
            const QString first = tk[0].toUpper();
            if (first == QLatin1String("##PAGE")) {
                pagesSeen = true;
                const int32_t n = WholeOf(tk[1], failure_);
                if (failure_ || n != page_ || textFound_) continue;
                const QString delay =
                    tk[2].isEmpty() ? DoubleText(firstDelay_ + (page_ - 1) * static_cast<double>(increment_)) : tk[2];
                out_.comment = QStringLiteral("Delay=") + delay + QStringLiteral(" ns");
                const RowsEnd end = ReadRows(true, &rows_);
                textFound_ = true;
                out_.result = 0;
                if (end == RowsEnd::kEndOfFile) return false;
                if (end != RowsEnd::kPage) return true;
            } else if (first == QLatin1String("##END") || IsXyDataEnd(tk)) {
                return true;
            } else if (!pagesSeen) {
                const RowsEnd end = ReadRows(false, textFound_ ? nullptr : &rows_);
                textFound_ = true;
                out_.result = 0;
                return end != RowsEnd::kEndOfFile;
            }
        }
        return false;
    }

    // Rows "x y" up to "##XYDATA=END", "##END", the next "##PAGE" (when pages are on) or the end of
    // the file, into `into` (when given). Blank rows are no rows; rows beyond NPOINTS are not kept.
    RowsEnd ReadRows(bool pagesOn, PointArray* into) {
        const size_t cap = nPoints_ > 0 ? static_cast<size_t>(nPoints_) : SIZE_MAX;
        TokenList tk;
        QString line;
        while (!failure_ && NextTagLine(file_, line, out_.passedOver)) {
            SplitTokens(line, tk);
            const QString first = tk[0].toUpper();
            if (IsXyDataEnd(tk)) return RowsEnd::kXyDataEnd;
            if (first == QLatin1String("##END")) return RowsEnd::kEnd;
            if (pagesOn && first == QLatin1String("##PAGE")) return RowsEnd::kPage;
            if (!into || into->size() >= cap) continue;
            if (std::all_of(tk.begin(), tk.end(), [](const QString& t) { return t.isEmpty(); })) continue;
            const float x = SingleOf(tk[0], failure_);
            const float y = SingleOf(tk[1], failure_);
            into->push_back({x, y, y});
        }
        return RowsEnd::kEndOfFile;
    }

    LineFile& file_;
    const int32_t page_;
    TransientPage& out_;
    ReadFailure& failure_;
    bool binary_ = false;
    float firstDelay_ = 0;
    float increment_ = 0;
    int32_t nPoints_ = -1;
    int32_t xdim_ = -1;
    int32_t ydim_ = -1;
    bool textFound_ = false;
    PointArray rows_;
    std::vector<float> xs_, ys_;
    bool haveX_ = false, haveY_ = false;
};

// The value of an older-layout header line "label,value": everything after the first comma outside
// double quotes, trimmed, without its quotes.
QString HeaderValue(const QString& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        if (line[i] == u',' && !quoted) {
            QString v = line.mid(i + 1).trimmed();
            if (v.startsWith(u'"')) {
                const qsizetype close = v.indexOf(u'"', 1);
                v = close < 0 ? v.mid(1) : v.mid(1, close - 1);
            }
            return v;
        }
    }
    return QString();
}

// The numbers of a data line of the older layout: fields separated by commas, blanks or TABs, a
// field possibly in double quotes.
void AppendNumbers(const QString& line, std::vector<float>& numbers, ReadFailure& failure) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    auto isGap = [](QChar c) { return c == u',' || c == u' ' || c == u'\t'; };
    while (i < n && !failure) {
        while (i < n && isGap(line[i])) ++i;
        if (i >= n) break;
        QString field;
        if (line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !isGap(line[i])) ++i;
            field = line.mid(start, i - start);
        }
        numbers.push_back(SingleOf(field, failure));
    }
}

// The older layout: seven header lines "label,value", then x, y pairs; an emission spectrum.
void ReadOlderLayout(LineFile& file, TransientPage& out) {
    ReadFailure& failure = out.failure;
    file.Rewind();
    std::array<QString, 7> header;
    for (QString& value : header) {
        QString line;
        if (!NextLine(file, line)) {
            failure.Set(kFileDataError);
            return;
        }
        value = HeaderValue(line);
    }
    QString& c = out.comment;
    c = header[0];
    out.dateText = header[1];
    c += QStringLiteral(", Date:") + header[1];
    c += QStringLiteral(", B=") + TrimBlanks(header[2]) + QStringLiteral(" mT");
    // "delay-gate", the delay in microseconds.
    if (const qsizetype q = header[3].indexOf(u'-'); q > 0) {
        const float delayUs = SingleOf(header[3].left(q), failure);
        c += QStringLiteral(", Delay=") + TrimBlanks(SingleText(delayUs * 1000.0f)) + QStringLiteral(" ns");
        if (q + 1 < header[3].size()) c += QStringLiteral(", GateWidth=") + header[3].mid(q + 1) + QStringLiteral(" ns");
    }
    c += QStringLiteral(", Excit=") + TrimBlanks(header[4]) + QStringLiteral(" nm");
    if (const qsizetype q = header[5].indexOf(u'-'); q > 0)
        c += QStringLiteral(", LaserPw=") + TrimBlanks(header[5].left(q)) + QStringLiteral(" mW");
    if (const qsizetype q = header[6].indexOf(u'-'); q > 0) {
        c += QStringLiteral(", Temp=") + TrimBlanks(header[6].left(q)) + QStringLiteral(" K");
        if (q + 1 < header[6].size()) c += QStringLiteral(", Ns=") + TrimBlanks(header[6].mid(q + 1));
    }
    std::vector<float> numbers;
    QString line;
    while (!failure && NextLine(file, line)) AppendNumbers(line, numbers, failure);
    if (numbers.size() % 2 != 0) failure.Set(kFileDataError);
    if (failure) return;
    ResizeLargeArrayUnwritten(out.points, numbers.size() / 2);
    for (size_t i = 0; i < out.points.size(); ++i) {
        const double x = numbers[2 * i];
        const float y = numbers[2 * i + 1];
        out.points[i] = {numbers[2 * i], y, static_cast<float>(x * x * y * 1e-7)};
    }
    out.kind = kKindFluorescence;
}

}  // namespace

int16_t ReadModeTrans(const QString& path, int32_t& pages, float& firstDelay, float& delayIncrement) {
    BusyCursorScope busy;
    LineFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kModeContext);
    // The data read that follows says the bytes passed over before tags.
    BytesAtLineStarts passedOver;
    if (!IsTaggedFile(file, passedOver)) return 1;
    TransientSummary sum;
    ReadFailure failure;
    ScanTaggedFile(file, sum, failure);
    if (failure) return ReaderErrorTail(failure.error, kModeContext);
    pages = sum.pages;
    firstDelay = sum.firstDelay;
    delayIncrement = sum.increment;
    return 0;
}

int16_t ReadDataTrans(const QString& path, SpectrumRecord& record, int32_t page) {
    BusyCursorScope busy;
    LineFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kDataContext);
    TransientPage read;
    if (IsTaggedFile(file, read.passedOver)) {
        TaggedPageReader(file, page, read).Run();
    } else {
        ReadOlderLayout(file, read);
    }
    if (read.failure) return ReaderErrorTail(read.failure.error, kDataContext);
    if (read.result == 2) {
        ResetCursor1();
        return 2;
    }
    if (read.points.empty()) return RejectFile();

    ClearReaderFields(record);
    record.Points = std::move(read.points);
    record.PointCount = static_cast<int32_t>(record.Points.size());
    record.Comment = read.comment;
    record.DateText = read.dateText;
    record.DataKind = read.kind;
    record.WavenumberSource = 0;
    // The title and the parameters reach the common comment only from a page that was read.
    if (read.setsCommonComment) CommonComment = read.commonComment;
    if (const int16_t result = FinishSpectrum(record); result != 0) return result;
    if (const QString note = read.passedOver.Note(); !note.isEmpty()) ShowStatusText(note);
    return 0;
}

}  // namespace lq
