/*
 * Holds the steps every reader shares around one spectrum. The file's bytes are loaded into the
 * shared FileBuffer, and a type question may be asked before a mismatched spectrum is loaded.
 * Failures go to the status-line sink or the file-error box with the cursor restored. At the end,
 * points are put in rising order, their range is set, and a run whose x turns back is refused.
 * ShowStatusText works only after SetStatusTextSink has installed a sink. FinishSpectrum calls
 * PostProcessPoints before the reader's tail options apply.
 */
#include "formats/reading/reader_contract.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/file_error.h"
#include "core/message_box.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Installed by SetStatusTextSink; while it is empty, status texts are dropped.
StatusTextSink g_statusSink;

// askedInMode is the SpectrumKind value under which the question is put.
struct KindQuestionText {
    int16_t askedInMode;
    const char16_t* text;
    const char16_t* caption;
};

// Infrared leaves the switch and shares the last return, asked in fluorescence mode like an
// absorption spectrum.
KindQuestionText TextOf(KindQuestion q) {
    switch (q) {
        case KindQuestion::Absorption:
            return {kModeFluorescence, u"吸収スペクトルですがそのまま読み込みますか？", u"吸収スペクトルの読み込み"};
        case KindQuestion::Fluorescence:
            return {kModeAbsorption, u"蛍光スペクトルですがそのまま読み込みますか？", u"蛍光スペクトルの読み込み"};
        case KindQuestion::Infrared:
            break;
    }
    return {kModeFluorescence, u"IR/UVスペクトルですがそのまま読み込みますか？", u"IR/UVスペクトルの読み込み"};
}

}  // namespace

// Returns the file error code. An empty file is kFileDataError unless allowEmpty is set.
int LoadFileBuffer(const QString& path, bool allowEmpty) {
    const int err = ReadWholeFile(path, FileBuffer);
    if (err != fileerr::kNone) return err;
    if (FileBuffer.isEmpty() && !allowEmpty) return kFileDataError;
    return fileerr::kNone;
}

// The view holds its own reference to the bytes, so it stays readable after ReleaseFileBuffer.
ByteView FileBufferView() { return ByteView(FileBuffer); }

void ReleaseFileBuffer() { FileBuffer = QByteArray(); }

bool ConfirmSpectrumKind(KindQuestion question, bool busyAfterYes) {
    const KindQuestionText q = TextOf(question);
    // The question is put only in the mode it names; in any other mode the file loads without
    // asking.
    if (SpectrumKind != q.askedInMode) return true;
    SetBusyCursor(false);
    Beep();
    const int16_t answer =
        ShowMessage(QString::fromUtf16(q.text), kStyleYesNo | kStyleQuestion, QString::fromUtf16(q.caption));
    // On "No" the buffer is released and the cursor stays normal, so the caller simply returns.
    if (answer != kAnswerYes) {
        ReleaseFileBuffer();
        return false;
    }
    // After "Yes", the busy cursor is restored for readers that go on with long work.
    if (busyAfterYes) SetBusyCursor(true);
    return true;
}

void SetStatusTextSink(StatusTextSink sink) { g_statusSink = std::move(sink); }

void ShowStatusText(const QString& text) {
    if (g_statusSink) g_statusSink(text);
}

// Returns -1 so a reader can return this result directly.
int16_t RejectFile(const QString& statusText) {
    Beep();
    ShowStatusText(statusText);
    SetBusyCursor(false);
    return -1;
}

int64_t LeaveOutPointsWithoutWavelength(PointArray& points) {
    // remove_if keeps the order of the points it keeps. X of 0 or below, NaN or infinity is
    // dropped: 400, 0, NaN, 500 leaves 400, 500 and returns 2.
    const auto kept = std::remove_if(points.begin(), points.end(),
                                     [](const SpectrumPoint& p) { return !(p.X > 0 && std::isfinite(p.X)); });
    const auto count = static_cast<int64_t>(points.end() - kept);
    points.erase(kept, points.end());
    return count;
}

QString PointsWithoutWavelengthText(int64_t count, const QString& unit) {
    // Gives nothing for a count of 0, so callers may call it after every read.
    if (count <= 0) return {};
    return QStringLiteral("横軸が0 %1以下の%2点は波長にならないため読み込みませんでした").arg(unit).arg(count);
}

void ShowPointsWithoutWavelength(int64_t count, const QString& unit) {
    if (count > 0) ShowStatusText(PointsWithoutWavelengthText(count, unit));
}

int16_t ReaderErrorTail(int errorNumber, const QString& context) {
    SetBusyCursor(false);
    ShowFileError(errorNumber, context);
    return -1;
}

void ClearReaderFields(SpectrumRecord& rec) {
    rec.Points.clear();
    rec.PointCount = 0;
    // -1 is the same "no scan mode" value that FinishSpectrum sets for noScanMode.
    rec.ScanMode = -1;
    rec.FixedWavelength = 0;
    rec.DataKind = 0;
    rec.WavenumberSource = 0;
    rec.Comment.clear();
    rec.DateText.clear();
    rec.SlitOut = 0;
    rec.SlitIn = 0;
    rec.ScanSpeed.clear();
    rec.Sensitivity.clear();
    rec.Response.clear();
    rec.RangeLow = 0;
    rec.RangeHigh = 0;
    rec.RefFactor = 1.0f;
}

void ResetCursor1() {
    Cursor1Pixel = 0;
    Cursor1X = XAxisLeftNm;
}

bool PostProcessPoints(SpectrumRecord& rec, std::optional<bool> known) {
    // Only the first UsablePoints points are reversed and checked.
    const int32_t n = rec.UsablePoints();
    bool oneWay = known.value_or(true);
    if (n > 0) {
        auto first = rec.Points.begin();
        // The direction is judged from the two ends alone: 500, 450, 400 becomes 400, 450, 500.
        if (first->X > rec.Points[n - 1].X) std::reverse(first, first + n);
        rec.RangeLow = rec.Points[0].X;
        rec.RangeHigh = rec.Points[n - 1].X;
        if (rec.RangeHigh < rec.RangeLow) std::swap(rec.RangeLow, rec.RangeHigh);
        // After the reversal a run one way rises: no x lies below one before it.
        float highest = -std::numeric_limits<float>::infinity();
        // Checks only when known is empty; a given value is returned unchecked. Equal x pass, and
        // NaN passes because its comparisons are false. 400, 410, 405 fails at 405, which lies
        // below 410.
        for (int32_t i = 0; i < n && oneWay && !known; ++i) {
            const float x = rec.Points[i].X;
            oneWay = !(x < highest);
            if (x > highest) highest = x;
        }
    }
    rec.RefFactor = 1.0f;
    return oneWay;
}

void MarkFreshlyLoaded(SpectrumRecord& rec, const QString& path) {
    rec.FilePath = path;
    rec.Loaded = 1;
    rec.Shown = 1;
    rec.Magnification = 1.0f;
    rec.RefFactor = 1.0f;
    rec.SmoothPoints = 0;
    rec.BaseOffset = 0;
}

int16_t FinishSpectrum(SpectrumRecord& rec, const ReaderTail& tail) {
    // A run that turns back is refused through RejectFile, which returns -1, before any tail
    // option is applied.
    if (!PostProcessPoints(rec, tail.oneWay)) return RejectFile(kXTurnsBackText);
    if (tail.unknownTexts) {
        rec.ScanSpeed = kUnknownText;
        rec.Sensitivity = kUnknownText;
        rec.Response = kUnknownText;
    }
    if (tail.noScanMode) rec.ScanMode = -1;
    if (tail.path) rec.FilePath = *tail.path;
    if (tail.resetCursor) ResetCursor1();
    return 0;
}

}  // namespace lq
