/*
 * Writes spectrum slots as comma-separated ASCII tables. One path writes a single slot's displayed
 * rows, and the other samples every ticked slot on a shared x grid, one column each, followed by
 * parameter lines. Both gather rows through RowBlock into a TextFileWriter, then add trailer lines
 * and call Commit. A nonzero Commit error goes through WriterErrorTail, which clears the busy
 * cursor and shows the error box. The two *Texts functions list the stored strings each writer
 * emits, paired with their places.
 */
#include "formats/text_tables/ascii_writers.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/files/files.h"
#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/file_error.h"
#include "core/primary_row.h"
#include "core/state.h"
#include "formats/reading/date_text.h"
#include "formats/reading/state.h"
#include "formats/reading/written_units.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kXPattern = QStringLiteral("###0.0#");
const QString kYPattern = QStringLiteral("####0.0####");
const QString kItemSeparator = QStringLiteral(",");
constexpr int32_t kOverflowError = 6;  // the file-error box's "overflow"

QString XText(float x) {
    return FormatSingle(x, kXPattern);
}
QString YText(float y) {
    return FormatSingle(y, kYPattern);
}

// A number item of a parameter line: the print form without the 0 before the point (" .5 ").
QString NumberItem(double v, int digits) {
    QString t = PrintText(v, digits);
    if (t.size() > 2 && t[1] == QLatin1Char('0') && t[2] == QLatin1Char('.')) t.remove(1, 1);
    return t + kItemSeparator;
}

// Data rows gathered into blocks of text, so that a table of a million rows is encoded in a few
// hundred pieces instead of one piece a row.
class RowBlock {
public:
    // Holds rows until about kBlock characters have gathered, then hands them to the file in one
    // Write; the destructor writes whatever remains.
    explicit RowBlock(TextFileWriter& file) : file_(file) { text_.reserve(kBlock + 1024); }
    ~RowBlock() { Flush(); }
    QString& Text() { return text_; }
    // Ends every row with CRLF and flushes once the text reaches 65536 characters, so every Write
    // but the last carries at least one full block.
    void EndRow() {
        text_ += QLatin1String("\r\n");
        if (text_.size() >= kBlock) Flush();
    }
    void Flush() {
        file_.Write(text_);
        text_.resize(0);  // keeps the buffer
    }

private:
    static constexpr qsizetype kBlock = 1 << 16;
    TextFileWriter& file_;
    QString text_;
};

// The slots ticked for the batch, in column order.
std::vector<int16_t> TickedSlots() {
    std::vector<int16_t> ticked;
    // Stops at MaxEditingSpectrum or at kSlotCount, whichever comes first; only a selection value
    // of exactly 1 counts as ticked.
    for (int32_t j = 0; j <= MaxEditingSpectrum && j < kSlotCount; ++j)
        if (BatchSelection[static_cast<size_t>(j)] == 1) ticked.push_back(static_cast<int16_t>(j));
    return ticked;
}

int16_t WriterErrorTail(int err, const QString& context) {
    SetBusyCursor(false);
    ShowFileError(err, context);
    return -1;
}

}  // namespace

int16_t WriteDataAscii(const QString& path, int16_t slot) {
    // An out-of-range slot returns -1 without showing the error box.
    if (slot < 0 || slot >= kSlotCount) return -1;
    BusyCursorScope busy;
    const SpectrumRecord& r = SpectrumSlots[slot];
    const int32_t n = DisplayPointCount(r);
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);

    TextFileWriter file(path);
    {
        // The braces end RowBlock's life here, so its destructor flushes the last rows before the
        // trailer lines follow them.
        RowBlock rows(file);
        for (int32_t i = 0; i < n; ++i) {
            const float x = row[i].X;
            // `!(x > 0)` skips zero, negative and NaN abscissae alike.
            if (!(x > 0)) continue;
            rows.Text() += XText(WrittenAbscissa(x));
            rows.Text() += QLatin1String(", ");
            rows.Text() += YText(WrittenOrdinate(x, row[i].Y, r.DataKind));
            rows.EndRow();
        }
    }
    // The reader's ClassifyTableLine takes a row whose first cell is not above 0 as the end line,
    // so this line closes the rows.
    file.WriteLine(QStringLiteral("0.0,  0.0"));
    file.WriteLine(r.Comment);
    file.WriteLine(r.DateText);
    file.WriteLine(WritesWavenumber() ? QStringLiteral("cm-1") : QStringLiteral("nm"));
    file.WriteLine(r.DataKind == kKindFluorescence ? QStringLiteral("EMISSION")
                                                   : QStringLiteral("ABSORPTION"));
    // Commit returns 0 on success, or an error code that is passed to the error box.
    if (const int err = file.Commit()) return WriterErrorTail(err, kAsciiWriterContext);
    return 0;
}

std::vector<StoredText> AsciiTexts(int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    const SpectrumRecord& r = SpectrumSlots[slot];
    return {{SpectrumTextPlace(slot, SpectrumText::Comment), r.Comment},
            {SpectrumTextPlace(slot, SpectrumText::Date), r.DateText}};
}

int64_t BatchGridPoints(float start, float end, float step) {
    // For example, start 200, end 1100 and step 0.5 give n = 900 / 0.5 = 1800, so 1801 points. The
    // guard keeps an infinite, NaN or too-large n from being cast to int64_t.
    const double n = RoundHalfEven((static_cast<double>(end) - start) / step);
    if (!std::isfinite(n) || n >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    return n < 0 ? 0 : static_cast<int64_t>(n) + 1;
}

int16_t WriteDataAsciiBatch(const QString& path) {
    // A NaN start fails this test. A negative step passes it but yields 0 points, so no rows are
    // written, only the trailer.
    if (!(BatchSaveStart < BatchSaveEnd) || BatchSaveStep == 0) return 0;
    const int64_t points = BatchGridPoints(BatchSaveStart, BatchSaveEnd, BatchSaveStep);
    // Refused before the busy cursor is set and before the file is opened.
    if (points > kMaxBatchGridPoints) return WriterErrorTail(kOverflowError, kAsciiBatchWriterContext);
    const int64_t last = points - 1;
    BusyCursorScope busy;

    const std::vector<int16_t> ticked = TickedSlots();

    TextFileWriter file(path);
    {
        RowBlock rows(file);
        for (int64_t i = 0; i <= last; ++i) {
            // Each x is computed from i in double rather than summed step by step, so float
            // rounding does not build up over up to a million points.
            const auto x = static_cast<float>(BatchSaveStart +
                                              static_cast<double>(BatchSaveStep) * static_cast<double>(i));
            if (!(x > 0)) continue;
            rows.Text() += XText(WrittenAbscissa(x));
            for (const int16_t j : ticked) {
                const SpectrumRecord& r = SpectrumSlots[j];
                rows.Text() += QLatin1String(", ");
                rows.Text() += YText(WrittenOrdinate(x, PrimaryRowValueAt(r, x), r.DataKind));
            }
            rows.EndRow();
        }
    }

    // The end line has one 0 for x and one for each ticked column; three ticked slots give "0, 0,
    // 0, 0".
    QString line = QStringLiteral("0");
    for (size_t k = 0; k < ticked.size(); ++k) line += QStringLiteral(", 0");
    file.WriteLine(line);
    for (const int16_t j : ticked) file.WriteLine(SpectrumSlots[j].Comment);

    struct Parameter {
        const char* tag;
        QString (*item)(const SpectrumRecord&);
    };
    // Each line is its tag followed by one item per ticked slot, every item ending in ",", for
    // example "##RESP= a,b,".
    static const Parameter parameters[] = {
        {"##SLITIN= ", [](const SpectrumRecord& r) { return NumberItem(r.SlitIn, kSingleDigits); }},
        {"##SLITOUT= ", [](const SpectrumRecord& r) { return NumberItem(r.SlitOut, kSingleDigits); }},
        {"##RESP= ", [](const SpectrumRecord& r) { return r.Response + kItemSeparator; }},
        {"##SCAN= ", [](const SpectrumRecord& r) { return r.ScanSpeed + kItemSeparator; }},
        {"##SENSE= ", [](const SpectrumRecord& r) { return r.Sensitivity + kItemSeparator; }},
        {"##DATE= ",
         [](const SpectrumRecord& r) {
             // ParseDateTimeText fills the shared ParsedDate and ParsedTime, whose sum is written
             // as one number.
             ParseDateTimeText(r.DateText, ParsedDate, ParsedTime);
             return NumberItem(static_cast<double>(ParsedDate) + static_cast<double>(ParsedTime),
                               kDoubleDigits);
         }},
        {"##SPECTYPE= ", [](const SpectrumRecord& r) { return NumberItem(r.DataKind, kDoubleDigits); }},
    };
    for (const Parameter& p : parameters) {
        line = QString::fromLatin1(p.tag);
        for (const int16_t j : ticked) line += p.item(SpectrumSlots[j]);
        file.WriteLine(line);
    }
    if (const int err = file.Commit()) return WriterErrorTail(err, kAsciiBatchWriterContext);
    return 0;
}

// Uses the same ticked order as WriteDataAsciiBatch and gives four texts per slot, in this fixed
// order.
std::vector<StoredText> AsciiBatchTexts() {
    std::vector<StoredText> texts;
    for (const int16_t j : TickedSlots()) {
        const SpectrumRecord& r = SpectrumSlots[j];
        texts.push_back({SpectrumTextPlace(j, SpectrumText::Comment), r.Comment});
        texts.push_back({SpectrumTextPlace(j, SpectrumText::Response), r.Response});
        texts.push_back({SpectrumTextPlace(j, SpectrumText::ScanSpeed), r.ScanSpeed});
        texts.push_back({SpectrumTextPlace(j, SpectrumText::Sensitivity), r.Sensitivity});
    }
    return texts;
}

}  // namespace lq
