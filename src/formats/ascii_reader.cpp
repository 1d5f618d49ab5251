#include "formats/ascii_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text/number_text.h"
#include "core/state.h"
#include "formats/date_text.h"
#include "formats/reader_contract.h"
#include "formats/state.h"
#include "formats/text_lines.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kContext = QStringLiteral("at Read Data A M");

// A header line starts with a character after "9" in code order: a letter, ":", Japanese text.
bool IsHeaderLine(const QString& trimmed) { return !trimmed.isEmpty() && trimmed[0].unicode() > u'9'; }

// The fields of a data row: commas, semicolons and control characters separate like blanks, in
// any mix and number, so a row never yields an empty field. "." is the only decimal point. A line
// of at most one character has none.
void RowFields(const QString& trimmed, std::vector<QStringView>& fields) {
    fields.clear();
    if (trimmed.size() <= 1) return;
    const QStringView s(trimmed);
    qsizetype i = 0;
    while (i < s.size()) {
        auto isGap = [&](qsizetype k) { return s[k].unicode() <= u' ' || s[k] == u',' || s[k] == u';'; };
        while (i < s.size() && isGap(i)) ++i;
        const qsizetype start = i;
        while (i < s.size() && !isGap(i)) ++i;
        if (i > start) fields.push_back(s.mid(start, i - start));
    }
}

// One point of spectrum c from the abscissa in nm and the field's text, as the ordinate kind of the
// file asks. A field that is not a number leaves y and z at 0.
SpectrumPoint MakePoint(float xNm, QStringView field) {
    SpectrumPoint p{xNm, 0, 0};
    float v = 0;
    if (!ParseSingle(field, v)) return p;
    const double x = xNm;
    if (FileSpectrumKind == 4) {
        p.Y = AbsorbanceFromTransmittance(v, 100.0, 10.0f);
        p.Z = p.Y;
    } else if (FileSpectrumKind == 2 && FileXUnit == 0) {
        p.Y = v;
        p.Z = static_cast<float>(x * x * static_cast<double>(p.Y) * 1e-7);
    } else if (FileSpectrumKind == 2) {
        p.Z = v;
        p.Y = static_cast<float>(static_cast<double>(p.Z) / (x * x) / 1e-7);
    } else {
        p.Y = v;
        p.Z = v;
    }
    return p;
}

// "##DATE": a day serial with the time of day as its fraction.
QString DateOfSerial(double d) {
    const double whole = std::floor(d);
    return FormatDateSerial(whole, QStringLiteral("yyyy/mmm/dd")) + QLatin1Char(' ') +
           FormatDateSerial(d - whole, QStringLiteral("hh:nn:ss"));
}

// Applies one "##" parameter line to the spectra: value j goes to spectrum j. False (a value that
// is not a number) makes the read fail.
bool ApplyParameterLine(const QString& line, std::vector<SpectrumRecord>& spectra) {
    const int n = static_cast<int>(spectra.size());
    std::vector<QString> values(static_cast<size_t>(n) + 1);
    QString tag;
    ParseTagLine(line, tag, values, n + 1);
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
    PostProcessPoints(s);
    MarkFreshlyLoaded(s, path);
    s.ScanMode = -1;
    s.Derivative = 0;
}

}  // namespace

int16_t ReadDataAsciiMulti(const QString& path) {
    BusyCursorScope busy;
    MultiReadSpectra.clear();
    MultiReadCount = 0;
    LineFile file;
    if (const int err = file.Open(path); err != 0) return ReaderErrorTail(err, kContext);

    const int maxSpectra = std::clamp<int>(MaxEditingSpectrum + 1, 1, kSlotCount);
    // Points of each ordinate column; a column gets a point from every row that reaches it.
    std::vector<std::vector<SpectrumPoint>> columns(static_cast<size_t>(maxSpectra));
    int spectra = 0;  // ordinate fields of the last row
    int64_t rows = 0;
    bool fromWavenumbers = false;  // rows were read as cm-1 and converted
    std::vector<QStringView> fields;
    QString line, name, value;
    while (!file.AtEnd()) {
        ReadLineBinary(line, file);
        const QString trimmed = TrimBlanks(line);
        if (IsHeaderLine(trimmed)) {
            ParseNameValueLine(trimmed, name, value);
            if (name == QLatin1String("XLABEL") && value == QLatin1String("WAVENUMBER")) FileXUnit = 1;
            if (name == QLatin1String("FILETYPE") && value == QLatin1String("%TRANSMITTANCE")) FileSpectrumKind = 4;
            continue;
        }
        RowFields(trimmed, fields);
        if (fields.empty()) continue;  // a blank line is no row
        float x = 0;
        if (!ParseSingle(fields[0], x) || !(x > 0)) break;  // the end of the rows, used up
        // Every row is read; a table of more rows than a spectrum holds is refused, none kept.
        if (rows == kMostTextPoints) return RejectFile();
        const float xNm = FileXUnit != 0 ? WavenumberToNm(x) : x;
        fromWavenumbers = fromWavenumbers || FileXUnit != 0;
        spectra = std::min(static_cast<int>(fields.size()) - 1, maxSpectra);
        for (int c = 0; c < spectra; ++c) columns[static_cast<size_t>(c)].push_back(MakePoint(xNm, fields[c + 1]));
        ++rows;
    }
    if (spectra == 0) return RejectFile();

    std::vector<SpectrumRecord> entries(static_cast<size_t>(spectra));
    for (int c = 0; c < spectra; ++c) entries[static_cast<size_t>(c)].Points = std::move(columns[static_cast<size_t>(c)]);
    // One comment line for each spectrum in turn, then the parameter lines.
    for (int c = 0; c < spectra && !file.AtEnd(); ++c) {
        ReadLineBinary(line, file);
        entries[static_cast<size_t>(c)].Comment = line;
    }
    while (!file.AtEnd()) {
        ReadLineBinary(line, file);
        if (!ApplyParameterLine(line, entries)) return ReaderErrorTail(kFileTypeMismatch, kContext);
    }
    for (auto& e : entries) FinishEntry(e, path, fromWavenumbers);
    MultiReadSpectra = std::move(entries);
    MultiReadCount = spectra;
    ResetCursor1();
    return 0;
}

}  // namespace lq
