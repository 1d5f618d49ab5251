#include "formats/text_tables/ascii_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text/array_pages.h"
#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/text_tables/ascii_columns.h"
#include "formats/text_tables/ascii_table.h"
#include "formats/reading/date_text.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/reading/text_lines.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kContext = QStringLiteral("at Read Data A M");

// The abscissa unit and the ordinate kind the rows are read with.
struct Units {
    int16_t xUnit = 0;
    int16_t kind = 0;
};

// One point from an abscissa and an ordinate of the file, as the unit and the kind ask.
SpectrumPoint MakePoint(float x, float v, const Units& u) {
    const float xNm = u.xUnit != 0 ? WavenumberToNm(x) : x;
    SpectrumPoint p{xNm, v, v};
    const double xd = xNm;
    if (u.kind == 4) {
        p.Y = AbsorbanceFromTransmittance(v, 100.0, 10.0f);
        p.Z = p.Y;
    } else if (u.kind == 2 && u.xUnit == 0) {
        p.Z = static_cast<float>(xd * xd * static_cast<double>(p.Y) * 1e-7);
    } else if (u.kind == 2) {
        p.Y = static_cast<float>(static_cast<double>(p.Z) / (xd * xd) / 1e-7);
    }
    return p;
}

// The points of one spectrum of the table.
std::vector<SpectrumPoint> SpectrumPoints(const AsciiTable& t, const TableSpectrum& s, const Units& u) {
    std::vector<SpectrumPoint> points;
    ReserveLargeArray(points, static_cast<size_t>(s.end - s.first));
    const auto width = static_cast<size_t>(t.width);
    const float* row = t.cells.data() + static_cast<size_t>(s.first) * width;
    for (int64_t r = s.first; r < s.end; ++r, row += width) {
        const float y = row[s.yColumn];
        if (!IsEmptyCell(y)) points.push_back(MakePoint(row[s.xColumn], y, u));
    }
    return points;
}

// "##DATE": a day serial with the time of day as its fraction.
QString DateOfSerial(double d) {
    const double whole = std::floor(d);
    return FormatDateSerial(whole, QStringLiteral("yyyy/mmm/dd")) + QLatin1Char(' ') +
           FormatDateSerial(d - whole, QStringLiteral("hh:nn:ss"));
}

// Applies one "##" parameter line to the spectra: value j goes to spectrum j. False (a value that
// is not a number) makes the read fail.
bool ApplyParameterLine(const QString& line, std::vector<SpectrumRecord>& spectra, FieldStyle style) {
    const int n = static_cast<int>(spectra.size());
    std::vector<QString> values(static_cast<size_t>(n) + 1);
    QString tag;
    ParseTagLine(line, tag, values, n + 1, style);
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
    // The scans are split before: x runs one way in each, so the check cannot refuse.
    static_cast<void>(PostProcessPoints(s));
    MarkFreshlyLoaded(s, path);
    s.ScanMode = -1;
    s.Derivative = 0;
}

// The line of the file that holds byte `pos`, counted from 1 as an editor counts them.
int64_t LineNumberAt(const QByteArray& bytes, qsizetype pos) {
    int64_t line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    }
    return line;
}

// The lines after the table: header lines up to an end line where the table did not end at one,
// then the comment lines, one for each spectrum in turn, then "##" parameter lines. Rows among them
// are a later table, which is not read: its first row is noted.
class LinesAfterTable {
public:
    LinesAfterTable(LineFile& file, const AsciiTable& table, std::vector<SpectrumRecord>& spectra)
        : file_(file), table_(table), spectra_(spectra) {}

    // False when a parameter value that should be a number is none.
    bool Read() {
        qsizetype pos = table_.after;
        bool comments = table_.endLine;
        const QByteArray& bytes = file_.Bytes();
        while (pos < bytes.size() || comments) {
            if (comments) {
                file_.Rewind();
                file_.Advance(pos);
                QString line;
                for (SpectrumRecord& s : spectra_) {
                    if (file_.AtEnd()) break;
                    ReadLineBinary(line, file_);
                    s.Comment = line;
                }
                pos = file_.Position();
                comments = false;
                parameters_ = true;
                continue;
            }
            const qsizetype start = pos;
            const std::string_view line = NextRawLine(bytes, pos);
            RowStyle style;
            const TableLine kind = ClassifyTableLine(line, style, cells_);
            if (kind == TableLine::kBlank) continue;
            if (kind == TableLine::kRow) {
                if (laterTable_ < 0) laterTable_ = start;
                continue;
            }
            if (parameters_) {
                if (!TakeParameterLine(start)) return false;
            } else if (kind == TableLine::kEndLine) {
                comments = true;
            } else {
                ApplyHeaderKeyword(line);
            }
        }
        return true;
    }

    // The first byte of a later table's first row, or -1.
    qsizetype LaterTable() const { return laterTable_; }

private:
    bool TakeParameterLine(qsizetype start) {
        file_.Rewind();
        file_.Advance(start);
        QString line;
        ReadLineBinary(line, file_);
        const bool commas = table_.style.separator != CellSeparator::kComma &&
                            table_.style.separator != CellSeparator::kBlanks && table_.style.point != '.';
        return ApplyParameterLine(line, spectra_, commas ? FieldStyle::kDecimalComma : FieldStyle::kSemicolons);
    }

    LineFile& file_;
    const AsciiTable& table_;
    std::vector<SpectrumRecord>& spectra_;
    RowCells cells_;
    bool parameters_ = false;
    qsizetype laterTable_ = -1;
};

}  // namespace

int16_t ReadDataAsciiMulti(const QString& path) {
    BusyCursorScope busy;
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    LineFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kContext);

    const AsciiTable table = ReadAsciiTable(file.Bytes(), kMostTextPoints);
    // A table of more rows than a spectrum holds is refused, none kept.
    if (!table.found || table.tooLarge) return RejectFile();

    // Every spectrum of the table, as many as the usable slots take.
    const auto usableSlots = static_cast<size_t>(std::clamp<int>(MaxEditingSpectrum + 1, 1, kSlotCount));
    const Units units{table.xUnit, table.kind};
    std::vector<SpectrumRecord> spectra;
    int64_t inTable = 0;
    const std::vector<TableSpectrum> inColumns = TableSpectra(table);
    // Each spectrum is named by the excitation row above a 3-D export, else by its column's title.
    const std::vector<QString> titles = ColumnTitles(table, inColumns);
    for (const TableSpectrum& s : inColumns) {
        if (!table.HoldsNumber(s.yColumn, s.first, s.end)) continue;
        ++inTable;
        if (spectra.size() == usableSlots) continue;
        spectra.emplace_back();
        spectra.back().Points = SpectrumPoints(table, s, units);
        const auto named = static_cast<size_t>(s.yColumn - 1);
        if (named < table.columnNumbers.size())
            spectra.back().Comment = table.columnNumbers[named];
        else if (static_cast<size_t>(s.yColumn) < titles.size())
            spectra.back().Comment = titles[static_cast<size_t>(s.yColumn)];
    }
    if (spectra.empty()) return RejectFile();

    LinesAfterTable after(file, table, spectra);
    if (!after.Read()) return ReaderErrorTail(kFileTypeMismatch, kContext);
    for (auto& s : spectra) FinishEntry(s, path, units.xUnit != 0);
    MultiReadCount = static_cast<int32_t>(spectra.size());
    MultiReadSpectra = std::move(spectra);
    ResetCursor1();

    // What was left out is said on the status line.
    QStringList notes;
    if (inTable > MultiReadCount)
        notes << QStringLiteral("スペクトル%1個のうち%2個を読み込みました").arg(inTable).arg(MultiReadCount);
    if (after.LaterTable() >= 0)
        notes << QStringLiteral("%1行目からの表は読み込みませんでした").arg(LineNumberAt(file.Bytes(), after.LaterTable()));
    if (!notes.isEmpty()) ShowStatusText(notes.join(QStringLiteral("。")));
    return 0;
}

}  // namespace lq
