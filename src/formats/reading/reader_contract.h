#pragma once
// The steps every spectrum reader shares. A reader takes a path and a SpectrumRecord by reference
// and returns 0 (the record holds points in ascending x in nm, its kind and texts set) or -1 (the
// caller restores its backup of the record). A binary reader goes like this:
//
//   BusyCursorScope busy;
//   if (const int err = LoadFileBuffer(path)) return ReaderErrorTail(err, kContext);
//   const ByteView file = FileBufferView();
//   if (file.Peek(0) != 0x01) return RejectFile();                 // identifying bytes
//   if (!ConfirmSpectrumKind(KindQuestion::Absorption)) return -1;  // the kind question
//   if (!file.HasArray(120, n, 4)) return ReaderErrorTail(kFileDataError, kContext);
//   ClearReaderFields(rec);
//   ... decode into rec ...
//   if (file.Failed()) return ReaderErrorTail(kFileDataError, kContext);
//   return FinishSpectrum(rec, {.path = &path});                   // the common tail
//
// A reader for a new kind of file is added as a row of the file-kind table (file_kinds.h).

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/files/files.h"
#include "base/lanes/table_conversion.h"
#include "base/text/single_math.h"
#include "core/spectrum.h"
#include "formats/reading/byte_decoders.h"

namespace lq {

// Status texts of refused files, shown in the main window's status label.
inline const QString kWrongFileText = QStringLiteral("ファイルが違います");
// The fluorescence readers' text when the model name in the file does not match (trailing space).
inline const QString kWrongModelText = QStringLiteral("ファイルが違います ");
// The status text of a file whose x does not run one way: it turns back somewhere, so its points
// are no one spectrum.
inline const QString kXTurnsBackText =
    QStringLiteral("横軸の値が途中で逆向きになるため、1つのスペクトルとして読み込めません");
// Instrument texts (scan speed, sensitivity, response) that a file does not carry.
inline const QString kUnknownText = QStringLiteral("不明");

// Error number the error tail reports for a file that does not hold the data its own header
// describes: an offset, a count or a length taken from the file points outside it, or a point
// count leaves no points. The file-error box then says that input ran past the end of the file.
inline constexpr int kFileDataError = fileerr::kInputPastEnd;
// Error number the error tail reports for a field of a text file that should hold a number and
// does not (the file-error box says "型が一致しません", type mismatch).
inline constexpr int kFileTypeMismatch = 13;

// The most points a text reader takes into one spectrum: its tables and repeat counts could
// otherwise ask for any number. Far above any optical spectrum (a mid-infrared one at 0.01 cm-1
// holds under a million); a file that asks for more is refused whole.
inline constexpr int64_t kMostTextPoints = int64_t{1} << 22;

// Reads the whole file into FileBuffer. Returns 0, or the error number for ReaderErrorTail (the
// buffer is then empty). An empty file is a failure (kFileDataError) unless allowEmpty.
int LoadFileBuffer(const QString& path, bool allowEmpty = false);
// A bounds-checked view over FileBuffer; valid until FileBuffer is next changed.
ByteView FileBufferView();
// Empties FileBuffer.
void ReleaseFileBuffer();

// The question asked when a file's kind differs from the program mode.
enum class KindQuestion {
    Absorption,    // asked in fluorescence mode: "吸収スペクトルですがそのまま読み込みますか？"
    Fluorescence,  // asked in absorption mode: "蛍光スペクトルですがそのまま読み込みますか？"
    Infrared,      // asked in fluorescence mode: "IR/UVスペクトルですがそのまま読み込みますか？"
};

// The kind question. When SpectrumKind is the other kind, restores the normal pointer, beeps and
// asks (Yes/No). Returns true when reading goes on: no question was needed, or the answer was Yes
// (the busy pointer comes back unless busyAfterYes is false). On any other answer FileBuffer is
// released and the result is false: the reader returns -1 without touching the record.
bool ConfirmSpectrumKind(KindQuestion question, bool busyAfterYes = true);

// Where status texts go: the main window installs a sink that writes its red status label
// (UV_Form1.Label5) when it loads. Without a sink a status text goes nowhere.
using StatusTextSink = std::function<void(const QString&)>;
void SetStatusTextSink(StatusTextSink sink);
// Passes a text to the status sink.
void ShowStatusText(const QString& text);
// A file refused by its content: beeps, shows the text in the status label, restores the normal
// pointer and returns -1.
int16_t RejectFile(const QString& statusText = kWrongFileText);
// Every spectrum is held in nm: a point whose abscissa in the file is 0 or below (a Raman shift of
// the anti-Stokes side, a wavenumber of 0) has no wavelength. A reader leaves such points out and
// says so, how many and why, on the status line once the read has succeeded.
//
// Leaves out the points whose x is no wavelength (not above 0, or not finite) and returns how many.
int64_t LeaveOutPointsWithoutWavelength(PointArray& points);
// The text that says that `count` points of abscissae 0 or below in the file's `unit` ("cm-1",
// "nm") were left out; empty for a count of 0.
QString PointsWithoutWavelengthText(int64_t count, const QString& unit);
// Shows that text on the status line (nothing for a count of 0).
void ShowPointsWithoutWavelength(int64_t count, const QString& unit);
// The error tail of a run-time failure: restores the normal pointer, shows the file-error box
// with the error number and the reader's context text ("at Read Data UV2400") and returns -1.
int16_t ReaderErrorTail(int errorNumber, const QString& context);

// Empties the fields that readers fill (points, count, kind, scan mode, fixed wavelength,
// wavenumber flag, texts, slits, shown range, reference factor), so nothing of the spectrum that
// was in the record before survives in the new one. Display rows, colour, line style, flags,
// offsets and the file path are the load command's and stay.
void ClearReaderFields(SpectrumRecord& rec);

// Puts read-out cursor 1 back at the left end of the nm axis (Cursor1Pixel 0, Cursor1X
// XAxisLeftNm).
void ResetCursor1();

// The order of a spectrum's abscissae, watched by a reader in the pass that writes its points (in
// the file's unit, which a wavenumber turns around but does not disorder), so that no later pass
// walks them again for it: whether x runs one way over the points that have a wavelength (x above
// 0; equal x side by side allowed), and whether any point has none (x of 0 or below, or no
// number).
class AbscissaOrder {
public:
    void Add(float x) {
        const bool kept = x > 0;
        rises_ |= kept & (x > last_);
        falls_ |= kept & (x < last_);
        last_ = kept ? x : last_;
        withoutWavelength_ |= !kept;
        infinite_ |= x > std::numeric_limits<float>::max();
    }
    // A run of points each of which steps from the one before by one step (x = x before + step,
    // rounded): such a run goes one way, so where both its ends have a wavelength its ends say all.
    void AddSteps(const SpectrumPoint* points, size_t count) {
        if (count == 0) return;
        const float first = points[0].X, last = points[count - 1].X;
        if (first > 0 && last > 0) {
            Add(first);
            Add(last);
            return;
        }
        for (size_t k = 0; k < count; ++k) Add(points[k].X);
    }
    bool OneWay() const { return !(rises_ && falls_); }
    bool AnyWithoutWavelength() const { return withoutWavelength_; }
    // Whether any x is an infinity (which has a "wavelength" above 0, but is no number to show).
    bool AnyInfinite() const { return infinite_; }

private:
    float last_ = std::numeric_limits<float>::quiet_NaN();
    bool rises_ = false, falls_ = false, withoutWavelength_ = false, infinite_ = false;
};

// The common end of every reader: points in falling x are reversed into ascending order, the
// shown range becomes the first and the last x (lower one first), and the reference factor 1.0.
// Returns whether the x then runs one way (points of equal x side by side, and points whose x is no
// number, are allowed): false when it falls somewhere after rising, which no one spectrum does;
// the reader then refuses the points with kXTurnsBackText. A reader that watched the points'
// order as it wrote them (AbscissaOrder) gives it as `oneWay`, and the points are not walked again.
[[nodiscard]] bool PostProcessPoints(SpectrumRecord& rec, std::optional<bool> oneWay = {});

// The fields a freshly loaded spectrum starts with, the same for every reader and load command:
// the file path, loaded and shown, magnification and reference factor 1, no smoothing and no base
// offset.
void MarkFreshlyLoaded(SpectrumRecord& rec, const QString& path);

// What a reader's tail does besides PostProcessPoints; each step is on unless switched off.
struct ReaderTail {
    bool unknownTexts = true;         // scan speed, sensitivity and response "不明": the file has none
    bool noScanMode = true;           // ScanMode -1
    bool resetCursor = true;          // ResetCursor1
    const QString* path = nullptr;    // the record's FilePath, for a reader that gives it
    std::optional<bool> oneWay = {};  // whether x runs one way, where the reader watched it
};
// The common tail of a reader that has read its spectrum into `rec`: PostProcessPoints, then the
// steps of `tail`. Returns 0, the reader's result; or, for points whose x turns back, refuses them
// (RejectFile with kXTurnsBackText, none of the steps of `tail` taken) and returns -1.
int16_t FinishSpectrum(SpectrumRecord& rec, const ReaderTail& tail = {});

// ConvertTablePoints and FillEvenAbscissae over a reader's points (three packed floats each).
static_assert(sizeof(SpectrumPoint) == 3 * sizeof(float) && offsetof(SpectrumPoint, Y) == sizeof(float) &&
              offsetof(SpectrumPoint, Z) == 2 * sizeof(float));
inline bool ConvertTablePoints(std::span<SpectrumPoint> pts, const TableConversion& c, bool& finite) {
    return ConvertTablePoints(pts.empty() ? nullptr : &pts.front().X, pts.size(), c, finite);
}
inline void FillEvenAbscissae(std::span<SpectrumPoint> pts, double first, double step, bool wavenumbers) {
    FillEvenAbscissae(pts.empty() ? nullptr : &pts.front().X, pts.size(), first, step, wavenumbers);
}

// A fluorescence intensity stored in p.Y, at p.X in nm, as the intensity per nm in y and the one
// per wavenumber in z (z = x² × y × 1e-7). A file over wavenumbers stores the one per wavenumber
// (`storedPerWavenumber`): it goes to z and y is derived from it.
inline void SplitFluorescenceIntensity(SpectrumPoint& p, bool storedPerWavenumber) {
    const double x = p.X;
    if (storedPerWavenumber) {
        p.Z = p.Y;
        p.Y = static_cast<float>(static_cast<double>(p.Z) / (x * x * 1e-7));
    } else {
        p.Z = static_cast<float>(x * x * static_cast<double>(p.Y) * 1e-7);
    }
}

}  // namespace lq
