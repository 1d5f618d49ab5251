#include "formats/jcamp/jcamp_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/files/files.h"
#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/file_error.h"
#include "core/message_box.h"
#include "core/primary_row.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/reading/written_units.h"
#include "markup/markup_conversions.h"
#include "platform/forms/beep.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kMaxLine = 80;
constexpr double kScale = 4194304.0;  // 2^22: the largest ordinate's integer

const QString kSqz = QStringLiteral("SQZ");
const QString kDif = QStringLiteral("DIF");
const QString kDup = QStringLiteral("DUP");

bool Fits(const QString& line, const QString& token) {
    return line.size() + token.size() <= kMaxLine;
}

// A token: the digits of |value| with the first one replaced by the form's character.
QString Token(int64_t value, const char* zero, const char* positive, const char* negative) {
    if (value == 0) return zero == nullptr ? QString() : QString::fromLatin1(zero);
    const char* letters = value > 0 ? positive : negative;
    if (letters == nullptr) return QString();
    QString digits = QString::number(value < 0 ? -value : value);
    digits[0] = QLatin1Char(letters[digits[0].unicode() - '1']);
    return digits;
}

// A text that begins with "##" after a line break would be read as a record of its own: a blank
// goes before it.
QString KeepOffRecordStarts(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text[i]);
        const bool lineEnd =
            text[i] == QLatin1Char('\n') ||
            (text[i] == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')));
        if (lineEnd && text.mid(i + 1, 2) == QLatin1String("##")) out.append(QLatin1Char(' '));
    }
    return out;
}

QString DataTypeText(int16_t kind) {
    switch (kind) {
        case kKindAbsorption:
            return QStringLiteral("ULTRAVIOLET SPECTRUM");
        case kKindFluorescence:
            return QStringLiteral("FLUORESCENCE SPECTRUM");
        case kKindInfrared:
            return QStringLiteral("INFRARED SPECTRUM");
        default:
            return QStringLiteral("UNKNOWN SPECTRUM");
    }
}

QString Record(const char* label, const QString& value) {
    return QString::fromLatin1(label) + QLatin1Char('\t') + value;
}

// The title line: the comment as plain text, the line cut to its first 80 characters; a character
// of two UTF-16 units that would stand across the cut is left out whole.
QString TitleLine(const SpectrumRecord& r) {
    QString line = Record("##TITLE=", KeepOffRecordStarts(MarkupToPlain(r.Comment)));
    if (line.size() <= kMaxLine) return line;
    line.truncate(kMaxLine);
    if (line.back().isHighSurrogate()) line.chop(1);
    return line;
}

// The count of points from `from` on, of the next `count`, that stepping from the first places
// where they are: within a hundredth of a step, beyond the few units in the last place of a single
// that the abscissae themselves carry.
int32_t PointsOnStep(const std::vector<float>& xs, int32_t from, int32_t count, double step) {
    constexpr double kUlps = 4 * std::numeric_limits<float>::epsilon();
    const double x0 = xs[static_cast<size_t>(from)];
    int32_t k = 1;
    for (; k < count; ++k) {
        const double x = xs[static_cast<size_t>(from + k)];
        if (std::fabs(x - (x0 + k * step)) >
            0.01 * std::fabs(step) + kUlps * std::max(std::fabs(x), std::fabs(x0)))
            break;
    }
    return k;
}

// Whether every abscissa lies where stepping from the first puts it.
bool EvenlySpaced(const std::vector<float>& xs, double step) {
    const auto n = static_cast<int32_t>(xs.size());
    return PointsOnStep(xs, 0, n, step) == n;
}

int16_t RefuseData() {
    SetBusyCursor(false);
    Beep();
    ShowMessage(QStringLiteral("データが不正です"), kStyleExclamation, QStringLiteral("データエラー"));
    return -1;
}

}  // namespace

QString JcampEncodeValue(int32_t value, const QString& form) {
    const int64_t v = value;
    if (form == QLatin1String("AFFN")) return QLatin1Char(' ') + QString::number(v);
    if (form == QLatin1String("PAC"))
        return (v < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(v < 0 ? -v : v);
    if (form == kSqz) return Token(v, "@", "ABCDEFGHI", "abcdefghi");
    if (form == kDif) return Token(v, "%", "JKLMNOPQR", "jklmnopqr");
    if (form == kDup) return Token(v, nullptr, "STUVWXYZs", nullptr);
    return QString();
}

void JcampSqueezeRun(QString& line, int32_t& last, const std::vector<int32_t>& ordinates, int32_t& next,
                     int32_t step, int32_t& remaining, QString& lastForm) {
    last = ordinates[static_cast<size_t>(next)];
    next += step;
    remaining -= step;
    lastForm = kSqz;
    line += JcampEncodeValue(last, kSqz);
    if (remaining <= 0) return;

    int32_t repeats = 0;
    while (repeats < remaining && ordinates[static_cast<size_t>(next + repeats)] == last) ++repeats;
    if (repeats == 0) return;
    const QString token = JcampEncodeValue(repeats + 1, kDup);
    if (!Fits(line, token)) return;  // the difference run writes them
    line += token;
    lastForm = kDup;
    next += repeats;
    remaining -= repeats;
}

void JcampDifferenceRun(QString& line, int32_t& last, const std::vector<int32_t>& ordinates, int32_t& next,
                        int32_t step, int32_t& remaining, QString& lastForm) {
    while (remaining > 0) {
        const int32_t value = ordinates[static_cast<size_t>(next)];
        const int64_t d = static_cast<int64_t>(value) - last;
        const QString token = JcampEncodeValue(static_cast<int32_t>(d), kDif);
        if (!Fits(line, token)) return;
        line += token;
        last = value;
        lastForm = kDif;
        next += step;
        remaining -= step;
        if (line.size() == kMaxLine) return;

        int32_t run = 0;
        while (run < remaining && static_cast<int64_t>(ordinates[static_cast<size_t>(next + run)]) -
                                          ordinates[static_cast<size_t>(next + run - 1)] ==
                                      d)
            ++run;
        if (run == 0) continue;
        const QString dup = JcampEncodeValue(run + 1, kDup);
        if (!Fits(line, dup)) continue;  // the run's points go one DIF token at a time
        line += dup;
        next += run;
        remaining -= run;
        last = ordinates[static_cast<size_t>(next - 1)];
        lastForm = kDup;
        if (line.size() == kMaxLine) return;
    }
}

std::vector<StoredText> JcampTexts(int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return {};
    return {{SpectrumTextPlace(slot, SpectrumText::Comment), TitleLine(SpectrumSlots[slot])}};
}

int16_t WriteDataDX(const QString& path, int16_t slot) {
    if (slot < 0 || slot >= kSlotCount) return -1;
    BusyCursorScope busy;
    const SpectrumRecord& r = SpectrumSlots[slot];
    const int32_t count = DisplayPointCount(r);
    const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
    const bool wavenumber = WritesWavenumber();

    // The written points, in the row's order, and the extremes of their ordinates.
    std::vector<float> xs;
    std::vector<float> ys;
    xs.reserve(static_cast<size_t>(count));
    ys.reserve(static_cast<size_t>(count));
    double maxY = 0.001;
    double minY = 0;
    for (int32_t i = 0; i < count; ++i) {
        const float x = row[i].X;
        if (!(x > 0)) continue;
        const float y = WrittenOrdinate(x, row[i].Y, r.DataKind);
        if (!std::isfinite(y)) return RefuseData();
        xs.push_back(WrittenAbscissa(x));
        ys.push_back(y);
        if (y > maxY) maxY = y;
        if (y < minY) minY = y;
    }
    const auto n = static_cast<int32_t>(xs.size());
    if (n == 0) return RefuseData();

    const double scale = std::max(std::fabs(maxY), std::fabs(minY));
    const auto yFactor = static_cast<float>(scale / kScale);
    // A reader gets the ordinates back as the integers times the YFACTOR the file states, and that
    // is the factor written with 7 significant digits, not scale / 2^22 itself. So the integers
    // count steps of the written factor: each one times YFACTOR gives its ordinate back within half
    // a step. Integers of ordinate * 2^22 / scale would count steps of the unwritten factor, and
    // near the largest ordinate they would read back up to about two steps off.
    const QString yFactorText = SingleText(yFactor);
    const double step = Val(yFactorText);
    std::vector<int32_t> ordinates(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        ordinates[static_cast<size_t>(i)] =
            static_cast<int32_t>(RoundHalfEven(static_cast<double>(ys[static_cast<size_t>(i)]) / step));
    const float firstX = xs.front();
    const float lastX = xs.back();
    // The signed spacing of the abscissas, which is also the factor of the lines' x fields.
    float xStep = n > 1 ? static_cast<float>((static_cast<double>(lastX) - firstX) / (n - 1)) : 0.0f;
    const bool stepped = xStep != 0 && std::isfinite(xStep);
    if (!stepped) xStep = 1;

    TextFileWriter file(path);
    file.WriteLine(TitleLine(r));
    file.WriteLine(Record("##JCAMP-DX=", QStringLiteral("5.00")));
    file.WriteLine(Record("##DATA TYPE=", DataTypeText(r.DataKind)));
    file.WriteLine(Record("##DATA CLASS=", QStringLiteral("XYDATA")));
    file.WriteLine(Record("##OWNER=", QStringLiteral("GUEST")));
    // The standard's required label; files of older versions carry "##ORGIN=", and the reader
    // passes over either, as it does every record it does not use.
    file.WriteLine(Record("##ORIGIN=", QStringLiteral("NOT SPECIFIED")));
    file.WriteLine(Record("##XUNITS=", wavenumber ? QStringLiteral("1/CM") : QStringLiteral("NM")));
    file.WriteLine(Record("##YUNITS=", r.DataKind == kKindFluorescence ? QStringLiteral("INTENCITY")
                                                                       : QStringLiteral("ABSORBANCE")));
    file.WriteLine(Record("##XFACTOR=", SingleText(xStep)));
    file.WriteLine(Record("##YFACTOR=", yFactorText));
    file.WriteLine(Record("##FIRSTX=", SingleText(firstX)));
    file.WriteLine(Record("##LASTX=", SingleText(lastX)));
    file.WriteLine(Record("##MAXY=", DoubleText(maxY)));
    file.WriteLine(Record("##MINY=", DoubleText(minY)));
    file.WriteLine(Record("##DELTAX=", SingleText(xStep)));
    file.WriteLine(Record("##NPOINTS=", IntegerText(n)));
    file.WriteLine(Record("##XYDATA=", QStringLiteral("(X++(Y..Y))")));

    // A line places its points one step apart from its own abscissa. Where the written abscissae
    // are not evenly spaced (wavenumbers of a spectrum even in nm), a line ends before the first
    // point that its stepping would put more than a hundredth of a step away, so that every
    // abscissa reads back where it was; evenly spaced points fill their lines as they always did.
    const bool uneven = stepped && !EvenlySpaced(xs, xStep);
    QString line;
    int32_t last = 0;
    int32_t next = 0;
    int32_t remaining = n;
    QString lastForm;
    while (remaining > 0) {
        const int32_t start = next;
        const double field = static_cast<double>(xs[static_cast<size_t>(start)]) / xStep;
        const QString opening = SingleText(static_cast<float>(field)) + QLatin1Char(' ');
        const int32_t lastBefore = last;
        const QString formBefore = lastForm;
        int32_t room = remaining;
        bool differences = false;  // the line ends in DIF form: a difference, or a repeat of one
        for (bool again = true; again;) {
            line = opening;
            last = lastBefore;
            lastForm = formBefore;
            next = start;
            int32_t left = room;
            JcampSqueezeRun(line, last, ordinates, next, 1, left, lastForm);
            const qsizetype squeezed = line.size();
            JcampDifferenceRun(line, last, ordinates, next, 1, left, lastForm);
            differences = line.size() > squeezed;
            const int32_t placed = uneven ? PointsOnStep(xs, start, next - start, xStep) : next - start;
            again = placed < next - start;
            room = placed;
        }
        remaining -= next - start;
        // A line that ends in DIF form: its last point opens the next line again as a check
        // (after the last point, a line of that ordinate alone), as readers of the standard expect.
        if (differences) {
            --next;
            ++remaining;
        }
        file.WriteLine(line);
    }
    file.WriteLine(QStringLiteral("##END="));
    if (const int err = file.Commit()) {
        SetBusyCursor(false);
        ShowFileError(err, kJcampWriterContext);
        return -1;
    }
    return 0;
}

}  // namespace lq
