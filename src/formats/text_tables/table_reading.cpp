#include "formats/text_tables/table_reading.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <span>

#include "base/text/array_pages.h"
#include "base/text/single_math.h"
#include "formats/reading/axis_units.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/text_lines.h"
#include "formats/text_tables/ascii_columns.h"
#include "formats/text_tables/column_profiles.h"
#include "formats/text_tables/column_titles.h"

namespace lq {
namespace {

// The abscissa unit and the ordinate kind the rows are read with; `axis`, where not kNone, the unit
// the x column's title writes, which its x is read in.
struct Units {
    int16_t xUnit = 0;
    int16_t kind = 0;
    AxisUnit axis = AxisUnit::kNone;
};

// An abscissa of the file in nm, as the unit asks (once for all the points of its row).
float XInNm(double x, const Units& u) {
    if (u.axis != AxisUnit::kNone) return NanometresOf(x, u.axis);
    return u.xUnit != 0 ? WavenumberToNm(static_cast<float>(x)) : static_cast<float>(x);
}

// One point from an abscissa in nm and an ordinate of the file, as the unit and the kind ask.
inline SpectrumPoint MakePoint(float xNm, float v, const Units& u) {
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

// The text of a file written in UTF-16, with its byte-order mark or without one, as UTF-8 behind the
// UTF-8 mark (so that the table's walk reads its texts as UTF-8); the file's own bytes otherwise.
QByteArray TableText(const QByteArray& bytes) {
    bool little = bytes.startsWith("\xFF\xFE");
    if (!little && !bytes.startsWith("\xFE\xFF")) {
        // UTF-16 without its mark: text holds no NUL byte, so NULs at every second byte of its
        // first ones (the high bytes of ASCII characters) tell it, and on which side.
        const qsizetype n = std::min<qsizetype>(bytes.size(), 2048) & ~qsizetype{1};
        qsizetype odd = 0, even = 0;
        for (qsizetype i = 0; i < n; ++i) (i % 2 ? odd : even) += bytes[i] == '\0' ? 1 : 0;
        const qsizetype pairs = n / 2;
        if (pairs < 4 || (odd < pairs / 2 && even < pairs / 2) ||
            (odd > 0 && even > 0 && std::min(odd, even) * 8 > std::max(odd, even)))
            return bytes;
        little = odd > even;
    }
    QStringDecoder decode(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    QByteArray utf8 = "\xEF\xBB\xBF";
    utf8.reserve(bytes.size() / 2 + 16);
    // A piece at a time, so that the text is never held whole in UTF-16 twice over.
    constexpr qsizetype kPiece = qsizetype{1} << 20;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece)
        utf8 +=
            QString(decode(QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)))).toUtf8();
    return utf8;
}

// The names of the table's spectra, by their y columns: from the row of names just above the
// rows or the nearest titles line that names columns 1 .. by numbers (an excitation-emission
// export's excitations), else from the titles over the y columns ("nm,Sample A,Sample B").
class ColumnNames {
public:
    ColumnNames(const AsciiTable& t, const TableLayout& layout) {
        numbers_ = t.columnNumbers;
        if (numbers_.empty() && !t.titleLines.empty()) {
            // The columns the rows fill, up to the empty cells of separators at their ends.
            int filled = 0;
            for (int64_t r = 0; r < t.rows; ++r) {
                const float* row = t.Row(r);
                int count = t.Count(r);
                while (count > filled && IsEmptyCell(row[count - 1])) --count;
                filled = std::max(filled, count);
            }
            for (const TitlesLine& line : t.titles) {
                std::vector<QString> names = NamesOfColumns(line);
                if (!names.empty() && static_cast<int>(names.size()) + 1 == filled) {
                    numbers_ = std::move(names);
                    corner = line.Text(0);
                    break;
                }
            }
        } else {
            corner = t.namesCorner;
        }
        if (numbers_.empty() && layout.Spectra() > 0) titles_ = ColumnTitles(t, layout);
    }

    QString Of(int yColumn) const {
        const auto named = static_cast<size_t>(yColumn - 1);
        if (named < numbers_.size()) return numbers_[named];
        if (titles_) return titles_->Text(static_cast<size_t>(yColumn));
        return {};
    }

    // The names of columns 1 .. by numbers, as written (none where the columns have none).
    const std::vector<QString>& Numbers() const { return numbers_; }
    QString corner;  // the first cell of the row or line that names them ("Time in ps", "0", "")

private:
    std::vector<QString> numbers_;  // names of columns 1 .. by numbers
    const TitlesLine* titles_ = nullptr;  // the line whose titles name the y columns, or none
};

// Places the numbers of the table's rows into the spectra of its layout, counting what it says.
class Placing {
public:
    Placing(const AsciiTable& t, const ColumnProfiles& profiles, const TableLayout& layout, int most,
            TableReading& out)
        : t_(t),
          profiles_(profiles),
          layout_(layout),
          usable_(static_cast<size_t>(most)),
          out_(out),
          units_{t.xUnit, t.kind},
          names_(t, layout) {
        // x columns whose titles write a unit other than the read options' are read in it.
        const AxisUnit options = t.xUnit != 0 ? AxisUnit::kWavenumber : AxisUnit::kNanometre;
        for (const XColumnSpectra& s : layout.xColumns) {
            if (s.Spectra() == 0 || std::any_of(titleUnits.begin(), titleUnits.end(),
                                                [&](const auto& u) { return u.first == s.xColumn; }))
                continue;
            const AxisUnit unit = UnitOverColumn(t, s.xColumn);
            if (unit != AxisUnit::kNone && unit != options) titleUnits.push_back({s.xColumn, unit});
        }
    }

    // The x columns read in the unit their titles write, and that unit.
    std::vector<std::pair<int, AxisUnit>> titleUnits;

    void Run() {
        // Room for the spectra read at once (of thousands, a doubling vector holds three times as many
        // records meanwhile).
        out_.spectra.reserve(std::min(usable_, layout_.Spectra()));
        if (RunsAcrossRows()) PlaceRows();
        for (const XColumnSpectra& spectra : layout_.xColumns) {
            if (acrossRows || spectra.yColumns.empty()) continue;
            for (size_t k = 0; k < spectra.Scans(); ++k) PlaceScan(spectra, spectra.Scan(k));
        }
        for (size_t k = 0; k < out_.spectra.size(); ++k) {
            SpectrumRecord& s = out_.spectra[k];
            if (std::binary_search(oneWay_.begin(), oneWay_.end(), k)) continue;
            // A value written a little early stands where its x puts it.
            const auto before = [](const SpectrumPoint& a, const SpectrumPoint& b) { return a.X < b.X; };
            const auto after = [](const SpectrumPoint& a, const SpectrumPoint& b) { return a.X > b.X; };
            if (!std::is_sorted(s.Points.begin(), s.Points.end(), before) &&
                !std::is_sorted(s.Points.begin(), s.Points.end(), after))
                std::stable_sort(s.Points.begin(), s.Points.end(), before);
        }
    }

    bool acrossRows = false;  // the table was read as a matrix across its rows
    // The table is a matrix that may run either way and was read down its columns.
    bool ambiguousMatrix = false;
    int64_t placedY = 0;    // ordinates in points
    int64_t lowPoints = 0;  // ordinates at an x of 0 or below
    int64_t lowX = 0;       // those x
    int64_t withoutX = 0;   // ordinates in a row whose x is empty
    int64_t slotsY = 0;     // ordinates of the spectra beyond the most read
    int64_t slotsX = 0;     // abscissae whose rows give points of those spectra only

private:
    // Whether the table is a matrix that runs across its rows: one spectrum per row (a delay or an
    // excitation per row, as pump-probe software and fluorescence maps write it) over the numbers
    // that name the columns as x, the first column naming the spectra. Its corner names the
    // quantity of the rows ("Time in ps", "Delay", "Ex/Em"), or, under a corner of no word, the
    // names step evenly (a wavelength grid) while the first column holds times (from 0 or below, at
    // uneven steps). Not an excitation-emission export whose first column is the even grid
    // of emission wavelengths under an empty, 0 or x-naming corner ("Wavelength", "Em/Ex"), nor a
    // table whose columns play other roles too (an index, a second x, pairs, scans).
    bool RunsAcrossRows() {
        const std::vector<QString>& names = names_.Numbers();
        if (names.empty() || t_.rows < 2 || layout_.Spectra() == 0 || layout_.indexColumn >= 0 ||
            layout_.pointNumberColumn >= 0 || layout_.secondXColumn >= 0 || layout_.newScans > 0 ||
            layout_.xMoved > 0 || layout_.oneNumberColumns > 0 || layout_.beyondReachNumbers > 0 ||
            static_cast<int>(names.size()) != FilledWidth() - 1)
            return false;
        for (const XColumnSpectra& sp : layout_.xColumns)
            if (sp.xColumn != 0 && sp.Spectra() > 0) return false;
        xs_.clear();
        for (const QString& n : names) {
            bool number = false;
            xs_.push_back(QString(n).replace(u',', u'.').toDouble(&number));
            if (!number) return false;
        }
        static const QRegularExpression kRowsWord(
            QStringLiteral(R"((^|[^a-z])(time|times|delay|delays|ps|fs|ns|µs|us)([^a-z]|$)|^ex\s*[/\\])"),
            QRegularExpression::CaseInsensitiveOption);
        const QString corner = names_.corner.trimmed();
        if (kRowsWord.match(corner).hasMatch()) return acrossRows = true;
        bool cornerNumber = false;
        const double cornerValue = corner.toDouble(&cornerNumber);
        if (!corner.isEmpty() && !cornerNumber) return false;
        // Steps: even where every step has one sign and the largest is at most 1.5 times the least.
        const Steps columnNames = StepsOf(xs_);
        const ColumnProfile& first = profiles_.Of(0);
        // Times start at or below 0 (before the pulse) and step unevenly (ever further apart); not
        // x of a spectrum that starts below 0 at even steps (an anti-Stokes side) or whose first
        // row stands far from the rest.
        const bool times = !first.leading.empty() && first.leading.front() <= 0 && first.steps.spread > 3;
        acrossRows = columnNames.strictlyOneWay && columnNames.spread <= 1.5 && times;
        // Read down its columns, but said: a matrix under an empty or 0 corner whose first row and
        // first column are both even grids of x above 0 (an excitation-emission export, or a map
        // of one wavelength per row), where nothing tells which of them the spectra run along.
        // Not a row of names that counts the columns (1, 2, 3 …) or of uneven numbers, nor a first
        // column of three numbers or fewer at uneven steps.
        const auto wavelengthGrid = [](const auto& v, const Steps& steps) {
            return steps.strictlyOneWay && steps.spread <= 1.5 && v.front() > 0 && v.back() > 0 &&
                   !((v.front() == 0 || v.front() == 1) && std::abs(v[1] - v[0]) == 1);
        };
        ambiguousMatrix = !acrossRows && (corner.isEmpty() || cornerValue == 0) &&
                          wavelengthGrid(xs_, columnNames) && wavelengthGrid(first.leading, first.steps);
        return acrossRows;
    }

    // The table's width without the columns at its end that hold no number in any row (a
    // separator at the end of every row).
    int FilledWidth() const {
        int width = t_.width;
        const auto holds = [this](int c) {
            for (int64_t r = 0; r < t_.rows; ++r)
                if (!IsEmptyCell(t_.Cell(r, c))) return true;
            return false;
        };
        while (width > 1 && !holds(width - 1)) --width;
        return width;
    }

    // Each row of the matrix one spectrum over the names of the columns as x, named by its first cell.
    void PlaceRows() {
        for (int64_t r = 0; r < t_.rows; ++r) {
            const float* row = t_.Row(r);
            const int count = t_.Count(r);
            int64_t values = 0;
            for (int c = 1; c < count; ++c) values += IsEmptyCell(row[c]) ? 0 : 1;
            if (values == 0) continue;
            ++out_.inTable;
            if (out_.spectra.size() == usable_) {
                slotsY += values;
                slotsX += IsEmptyCell(row[0]) ? 0 : 1;
                continue;
            }
            SpectrumRecord& s = out_.spectra.emplace_back();
            if (!IsEmptyCell(row[0])) s.Comment = QString::number(static_cast<double>(row[0]));
            for (int c = 1; c < count; ++c) {
                if (IsEmptyCell(row[c])) continue;
                const double x = xs_[static_cast<size_t>(c) - 1];
                if (!(x > 0)) {
                    ++lowPoints;
                    continue;
                }
                s.Points.push_back(MakePoint(XInNm(x, units_), row[c], units_));
                ++placedY;
            }
            if (s.Points.empty()) {
                out_.spectra.pop_back();
                --out_.inTable;
            }
        }
    }

    // The units the rows of x column x are read with.
    Units UnitsOf(int x) const {
        Units u = units_;
        for (const auto& [column, unit] : titleUnits) {
            if (column != x) continue;
            u.axis = unit;
            u.xUnit = IsWavenumberUnit(unit) ? 1 : 0;
        }
        return u;
    }

    // The spectra of scan `scan` of x column `spectra.xColumn`: one for each of its y columns.
    void PlaceScan(const XColumnSpectra& spectra, const TableScan& scan) {
        const std::vector<int32_t>& ys = spectra.yColumns;
        if (ys.size() <= usable_ - out_.spectra.size()) return PlaceScanWhole(spectra, scan);
        const int x = spectra.xColumn;
        const Units units = UnitsOf(x);
        const int64_t first = scan.first;
        const int64_t end = scan.end;
        // How many points each spectrum holds, and then, in the same place, the spectrum each y
        // column goes to (a table of a million columns holds four bytes for each here). The scan's
        // y columns run from left to right: a row's walk stops at its last cell, so that a few wide
        // rows over many short ones cost their cells, not the columns times the rows.
        std::vector<uint32_t> points(ys.size(), 0);
        for (int64_t r = first; r < end; ++r) {
            const float xv = t_.Cell(r, x);
            const float* row = t_.Row(r);
            const int count = t_.Count(r);
            for (size_t k = 0; k < ys.size() && ys[k] < count; ++k) {
                if (IsEmptyCell(row[ys[k]])) continue;
                if (IsEmptyCell(xv))
                    ++withoutX;
                else if (!(xv > 0))
                    ++lowPoints;
                else
                    ++points[k];
            }
        }
        // The spectrum each y column of the scan goes to (its index in out_.spectra), or none.
        constexpr uint32_t kNone = UINT32_MAX;
        std::vector<uint32_t>& target = points;
        for (size_t k = 0; k < ys.size(); ++k) {
            const uint32_t held = points[k];
            target[k] = kNone;
            if (held == 0) continue;
            ++out_.inTable;
            if (out_.spectra.size() == usable_) {
                slotsY += held;
                continue;
            }
            SpectrumRecord& s = out_.spectra.emplace_back();
            ReserveLargeArray(s.Points, static_cast<size_t>(held));
            s.Comment = names_.Of(ys[k]);
            target[k] = static_cast<uint32_t>(out_.spectra.size() - 1);
        }
        int64_t onGrid = 0;
        for (int64_t r = first; r < end; ++r) {
            const float xv = t_.Cell(r, x);
            if (IsEmptyCell(xv)) continue;
            const double at = scan.XAt(onGrid, xv);
            const float xNm = XInNm(at, units);
            ++onGrid;
            bool kept = false;
            bool said = false;
            const float* row = t_.Row(r);
            const int count = t_.Count(r);
            for (size_t k = 0; k < ys.size() && ys[k] < count; ++k) {
                const float y = row[ys[k]];
                if (IsEmptyCell(y)) continue;
                if (!(xv > 0)) {
                    said = true;
                } else if (target[k] != kNone) {
                    out_.spectra[target[k]].Points.push_back(MakePoint(xNm, y, units));
                    ++placedY;
                    kept = true;
                } else {
                    said = true;
                }
            }
            if (said && !kept) ++(xv > 0 ? slotsX : lowX);
        }
    }

    // A scan whose spectra are all read: each of its y columns becomes a spectrum in
    // one pass over its rows, and one that holds no point is none.
    void PlaceScanWhole(const XColumnSpectra& spectra, const TableScan& scan) {
        const std::vector<int32_t>& ys = spectra.yColumns;
        const int x = spectra.xColumn;
        const Units units = UnitsOf(x);
        const int64_t first = scan.first;
        const int64_t end = scan.end;
        const size_t base = out_.spectra.size();
        if (UsesUpCells(spectra)) return PlaceUsingUpCells(spectra, scan, units);
        for (const int y : ys) {
            SpectrumRecord& record = out_.spectra.emplace_back();
            ReserveLargeArray(record.Points, static_cast<size_t>(end - first));
            record.Comment = names_.Of(y);
        }
        if (ys.size() == 1 && t_.rowEnds.empty() && ys.front() < t_.width)
            return PlaceColumn(x, ys.front(), scan, units, out_.spectra[base]);
        int64_t onGrid = 0;
        for (int64_t r = first; r < end; ++r) {
            const float* row = t_.Row(r);
            const int count = t_.Count(r);
            auto cell = [row, count](int c) { return c < count ? row[c] : kEmptyCell; };
            const float xv = cell(x);
            if (IsEmptyCell(xv)) {
                for (const int y : ys) withoutX += IsEmptyCell(cell(y)) ? 0 : 1;
                continue;
            }
            const double at = scan.XAt(onGrid, xv);
            const float xNm = XInNm(at, units);
            ++onGrid;
            bool low = false;
            for (size_t k = 0; k < ys.size(); ++k) {
                const float y = cell(ys[k]);
                if (IsEmptyCell(y)) continue;
                if (!(xv > 0)) {
                    ++lowPoints;
                    low = true;
                    continue;
                }
                out_.spectra[base + k].Points.push_back(MakePoint(xNm, y, units));
                ++placedY;
            }
            if (low) ++lowX;
        }
        KeepSpectraWithPoints(base);
    }

    // The spectra from `base` on that hold a point are spectra of the table; the others are none.
    void KeepSpectraWithPoints(size_t base) {
        for (size_t k = out_.spectra.size(); k-- > base;) {
            if (out_.spectra[k].Points.empty())
                out_.spectra.erase(out_.spectra.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++out_.inTable;
        }
    }

    // Whether the spectra of x column `spectra` use up the table's cells as they are made: the
    // table's one x column with one scan (so nothing reads the cells after them), every row of
    // `width` cells, and many y columns in cells of room of their own (thousands of spectra of a
    // few hundred points, whose points are three times the cells they are made from).
    bool UsesUpCells(const XColumnSpectra& spectra) const {
        return layout_.xColumns.size() == 1 && spectra.Scans() == 1 && t_.rowEnds.empty() &&
               spectra.yColumns.size() >= 64 && t_.cells.capacity() * sizeof(float) >= kOwnPagesBytes;
    }

    // PlaceScanWhole where UsesUpCells: the same points and counts, made a block of y columns at a
    // time (each spectrum's points taken when its block comes), the columns placed cut out of the
    // rows and their room handed back once they are half as many as the columns left, so that the
    // cells and the points made from them are never held whole side by side. The table holds no
    // cells after it.
    void PlaceUsingUpCells(const XColumnSpectra& spectra, const TableScan& scan, const Units& units) {
        const std::vector<int32_t>& ys = spectra.yColumns;
        const int x = spectra.xColumn;
        const size_t base = out_.spectra.size();
        for (const int y : ys) out_.spectra.emplace_back().Comment = names_.Of(y);
        // Each row's x in nm, where its x is above 0 (`gives`: the row gives points); the values
        // of rows without an x, or at or below 0, are counted here.
        const int64_t rows = scan.end - scan.first;
        std::vector<float> xNm(static_cast<size_t>(rows), 0);
        std::vector<bool> gives(static_cast<size_t>(rows), false);
        int64_t onGrid = 0;
        for (int64_t i = 0; i < rows; ++i) {
            const float* row = t_.Row(scan.first + i);
            const float xv = row[x];
            const auto values = [&] {
                return std::count_if(ys.begin(), ys.end(), [row](int y) { return !IsEmptyCell(row[y]); });
            };
            if (IsEmptyCell(xv)) {
                withoutX += values();
                continue;
            }
            const double at = scan.XAt(onGrid++, xv);
            if (xv > 0) {
                xNm[static_cast<size_t>(i)] = XInNm(at, units);
                gives[static_cast<size_t>(i)] = true;
            } else if (const int64_t low = values(); low > 0) {
                lowPoints += low;
                ++lowX;
            }
        }
        // The cells of the scan's rows from column `from` on, `stride` to a row, from `cells`.
        RowCells& table = out_.table.cells;
        const float* cells = t_.Row(scan.first);
        int from = 0;
        int64_t stride = t_.width;
        for (size_t k0 = 0, k1 = 0; k0 < ys.size(); k0 = k1) {
            // Blocks of a sixty-fourth of the columns, smaller towards the end (an eighth of
            // those left), so that few cells are left beside the last points.
            const size_t block = std::max<size_t>(16, std::min(ys.size() / 64, (ys.size() - k0) / 8));
            k1 = std::min(ys.size(), k0 + block);
            for (size_t k = k0; k < k1; ++k)
                ReserveLargeArray(out_.spectra[base + k].Points, static_cast<size_t>(rows));
            for (int64_t i = 0; i < rows; ++i) {
                if (!gives[static_cast<size_t>(i)]) continue;
                const float xv = xNm[static_cast<size_t>(i)];
                const float* row = cells + i * stride - from;
                for (size_t k = k0; k < k1; ++k) {
                    const float y = row[ys[k]];
                    if (IsEmptyCell(y)) continue;
                    out_.spectra[base + k].Points.push_back(MakePoint(xv, y, units));
                    ++placedY;
                }
            }
            // The columns placed cut out of the rows, the room past the rest handed back.
            if (k1 == ys.size()) break;
            const int next = ys[k1];
            if (2 * (next - from) < t_.width - next) continue;
            const int64_t kept = t_.width - next;
            float* const to = table.data();
            for (int64_t i = 0; i < rows; ++i)
                std::memmove(to + i * kept, cells + i * stride + (next - from),
                             static_cast<size_t>(kept) * sizeof(float));
            cells = to;
            stride = kept;
            from = next;
            table.resize(static_cast<size_t>(rows * kept));
            GiveBackRoomPastEnd(table);
        }
        out_.table.cells = RowCells();
        KeepSpectraWithPoints(base);
    }

    // PlaceScanWhole of a scan of one y column in a table whose rows each hold `width` cells (most
    // tables of two columns): the same points and counts, the rows read at one stride.
    void PlaceColumn(int xColumn, int yColumn, const TableScan& s, const Units& units,
                     SpectrumRecord& record) {
        // x in nm as written and y as read (most tables): no grid and no unit to work out per point.
        const bool asWritten = s.gridStep == 0 && units.axis == AxisUnit::kNone && units.xUnit == 0 &&
                               units.kind != 2 && units.kind != 4;
        const bool oneWay = asWritten ? PlaceColumnRows<true>(xColumn, yColumn, s, units, record)
                                      : PlaceColumnRows<false>(xColumn, yColumn, s, units, record);
        if (record.Points.empty()) {
            out_.spectra.pop_back();
            return;
        }
        ++out_.inTable;
        if (oneWay) oneWay_.push_back(out_.spectra.size() - 1);
    }

    // The rows of PlaceColumn, the points made as MakePoint makes them (kAsWritten: x and y as read);
    // whether no point's x stands below (rising) or above (falling) the one before it.
    template <bool kAsWritten>
    bool PlaceColumnRows(int xColumn, int yColumn, const TableScan& s, const Units& units,
                         SpectrumRecord& record) {
        const auto width = static_cast<size_t>(t_.width);
        const auto x = static_cast<size_t>(xColumn);
        const auto y = static_cast<size_t>(yColumn);
        const float* row = t_.cells.data() + static_cast<size_t>(s.first) * width;
        int64_t onGrid = 0;
        bool rising = true;
        bool falling = true;
        bool any = false;
        float lastX = 0;
        // Counted in locals, and added to the reading's counts once after the rows.
        int64_t placed = 0, low = 0, without = 0;
        for (int64_t r = s.first; r < s.end; ++r, row += width) {
            const float xv = row[x];
            const float yv = row[y];
            if (IsEmptyCell(xv)) {
                without += IsEmptyCell(yv) ? 0 : 1;
                continue;
            }
            const double at = kAsWritten ? 0 : s.XAt(onGrid, xv);
            ++onGrid;
            if (IsEmptyCell(yv)) continue;
            if (!(xv > 0)) {
                ++low;
                continue;
            }
            const SpectrumPoint point =
                kAsWritten ? SpectrumPoint{xv, yv, yv} : MakePoint(XInNm(at, units), yv, units);
            if (any) {
                rising = rising && !(point.X < lastX);
                falling = falling && !(point.X > lastX);
            }
            any = true;
            lastX = point.X;
            record.Points.push_back(point);
            ++placed;
        }
        placedY += placed;
        lowPoints += low;
        lowX += low;
        withoutX += without;
        return rising || falling;
    }

    const AsciiTable& t_;
    const ColumnProfiles& profiles_;
    const TableLayout& layout_;
    size_t usable_;
    TableReading& out_;
    Units units_;
    ColumnNames names_;
    std::vector<double> xs_;  // across rows: the x of each column after the first
    // The spectra whose points PlaceColumn saw run one way, by their place among the spectra (rising).
    std::vector<size_t> oneWay_;
};

}  // namespace

QString NoTableText(const QByteArray& bytes) {
    // The first of two lines one after another of as many cells in one style, each with two
    // numbers at least, or x first, and a word that keeps it from being a row ("S1,400,0.5",
    // "2024-01-05 10:31,400,0.5", "452,0;NA;BAD" over the same): a table with a column of words.
    // Not a single line of text with numbers in it (a copyright line of years).
    qsizetype pos = 0;
    RowCells cells;
    struct Candidate {
        qsizetype line = -1;  // its first byte
        CellSeparator separator = CellSeparator::kBlanks;
        int count = 0;
        std::string_view word;
    } last;
    for (int lines = 0; pos < bytes.size() && lines < 20000; ++lines) {
        const qsizetype line = pos;
        const std::string_view text = NextRawLine(bytes, pos);
        if (WithoutTrailingSeparators(text).empty()) continue;  // blank lines part nothing
        Candidate now;
        for (const CellSeparator separator : {CellSeparator::kTab, CellSeparator::kSemicolon,
                                              CellSeparator::kComma, CellSeparator::kBlanks}) {
            const char sep = SeparatorByte(separator);
            if (sep != 0 && text.find(sep) == std::string_view::npos) continue;
            RowStyle style{separator, sep == '\t' || sep == ';' ? '\0' : '.'};
            const RowShape shape = SplitRow(text, style, cells);
            if (shape.unknown > 0 && (shape.numbers >= 2 || (shape.numbers == 1 && !IsEmptyCell(cells[0]))))
                now = {line, separator, shape.count, shape.firstUnknown};
            break;  // the first separator the line holds decides
        }
        if (now.line >= 0 && last.line >= 0 && now.separator == last.separator && now.count == last.count)
            return UnreadCellText(LineNumberAt(bytes, last.line),
                                  DecodeText(last.word, TextEncoding::kCodePage932));
        last = now;
    }
    return kWrongFileText;
}

int64_t LineNumberAt(const QByteArray& bytes, qsizetype pos) {
    int64_t line = 1;
    const char* data = bytes.constData();
    for (qsizetype i = 0; i < pos && i < bytes.size(); ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= bytes.size() || data[i + 1] != '\n'))) ++line;
    return line;
}

TableReading ReadTable(const QByteArray& fileBytes, int most, const DoneWithBytes& doneWith) {
    TableReading out;
    out.text = TableText(fileBytes);
    const QByteArray& bytes = out.text;
    out.table = ReadAsciiTable(bytes, kMostTextPoints);
    if (doneWith) doneWith(0, fileBytes.size());
    const AsciiTable& t = out.table;
    if (!t.found) {
        out.refusal = NoTableText(bytes);
        return out;
    }
    if (t.tooLarge) {
        out.refusal = RowLimitText(kMostTextPoints);
        return out;
    }
    if (t.untoldColumn >= 0) {
        out.refusal = UntoldMarkText(t.untoldColumn, t.untoldMark);
        return out;
    }
    const ColumnProfiles profiles(t);
    const TableLayout layout = LayOutTable(t, profiles);
    if (layout.tooSparse) {
        out.refusal = TooSparseText();
        return out;
    }
    Placing placing(t, profiles, layout, most, out);
    placing.Run();
    // Every number of the rows, and where each went.
    TableNumbers& n = out.numbers;
    // The numbers of a row that names the columns are placed as the names.
    n.read = t.numbersBefore + t.namesNumbers + t.numbersPassed + layout.numbers + t.beyondRange;
    // An abscissa is placed unless every point of its row is said; one whose row gives no point
    // stands for the gap its missing values leave.
    n.placed = placing.placedY + layout.xNumbers - placing.lowX - placing.slotsX + t.namesNumbers;
    n.said = t.numbersBefore + t.numbersPassed + t.beyondRange + layout.indexNumbers + layout.secondXNumbers +
             layout.oneNumberNumbers + layout.beyondReachNumbers + placing.withoutX + placing.lowPoints +
             placing.lowX + placing.slotsY + placing.slotsX;
    // What is left out, said in the order of the table's making.
    QStringList& notes = out.notes;
    if (t.rowsBefore > 0) notes << RowsBeforeTableText(t.rowsBefore, LineNumberAt(bytes, t.rowsBeforeAt));
    if (t.linesPassed > 0) notes << LinesPassedText(t.linesPassed, LineNumberAt(bytes, t.linesPassedAt));
    if (t.wordCells > 0)
        notes << WordCellsText(t.wordCells, LineNumberAt(bytes, t.wordCellsAt),
                               DecodeText(t.firstWord, t.encoding));
    if (t.beyondRange > 0)
        notes << BeyondRangeText(t.beyondRange, LineNumberAt(bytes, t.beyondRangeAt),
                                 DecodeText(t.firstBeyondRange, t.encoding));
    if (layout.indexColumn >= 0) notes << IndexColumnText(layout.indexColumn);
    if (layout.pointNumberColumn >= 0) notes << IndexColumnText(layout.pointNumberColumn);
    if (layout.secondXColumn >= 0) notes << SecondXColumnText(layout.secondXColumn);
    if (layout.oneNumberColumns > 0) notes << OneNumberColumnsText(layout.oneNumberColumns);
    if (layout.beyondReachNumbers > 0) notes << BeyondLastRowText(layout.beyondReachNumbers);
    if (placing.withoutX > 0) notes << WithoutXText(placing.withoutX);
    if (placing.lowPoints > 0)
        notes << PointsWithoutWavelengthText(placing.lowPoints,
                                             t.xUnit != 0 ? QStringLiteral("cm-1") : QStringLiteral("nm"));
    for (const auto& [column, unit] : placing.titleUnits) notes << TitleUnitText(column, UnitSymbol(unit));
    if (placing.acrossRows) notes << AcrossRowsText();
    if (placing.ambiguousMatrix) notes << DownColumnsText();
    if (layout.newScans > 0) notes << NewScansText(layout.newScans);
    if (layout.xMoved > 0) notes << XOnGridText(layout.xMoved);
    if (out.inTable > static_cast<int64_t>(out.spectra.size()))
        notes << SpectraReadText(out.inTable, static_cast<int64_t>(out.spectra.size()));
    // A table without a spectrum is refused, with what left its numbers out where anything did.
    if (out.spectra.empty())
        out.refusal = notes.isEmpty() ? NoTableText(bytes) : notes.join(QStringLiteral("。"));
    return out;
}

}  // namespace lq
