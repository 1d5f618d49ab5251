/*
 * Lays out each undo group's slots once, in a Visit function that lists (slot, field) pairs, and
 * hands them to an operation. That way filling, writing back and the change tests share one
 * layout. The Fill functions copy the model into a step's Lng, Sng, Str and Fonts arrays, and the
 * WriteBack functions copy them out again. The ...ChangedSinceUndo tests compare NewestUndo() with
 * the live object or settings. The box group picks position or size by the step's Kind, so the
 * Kind must be set before filling, as BeginUndoStep does. The frame, box and print groups work on
 * page globals rather than on a passed record.
 */
#include "page/undo/undo_snapshots.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"

namespace lq {
namespace {

// Each group is written once, as a list of (slot, field) pairs handed to an operation: filling
// copies field to slot, writing back slot to field, comparing looks for a difference.

struct FillOp {
    // The field is converted to the slot's type; for example, a 16-bit field is widened into a
    // 32-bit Lng slot, and a float goes into an Sng slot.
    template <class S, class F>
    void operator()(S& slot, const F& field) const {
        slot = static_cast<S>(field);
    }
};

// For example, an Lng slot holding 70000 is not written to a 16-bit field, which keeps its current
// value. Fields of the slot's own type, floats, strings and fonts are assigned as they are.
struct WriteBackOp {
    template <class S, class F>
    void operator()(const S& slot, F& field) const {
        if constexpr (std::is_integral_v<F> && !std::is_same_v<S, F>) {
            // A slot widened from a 16-bit field goes back only when it fits.
            if (slot < std::numeric_limits<F>::min() || slot > std::numeric_limits<F>::max()) return;
        }
        field = static_cast<F>(slot);
    }
};

// The field is converted to the slot's type before comparing, as filling did. differs only ever
// turns on, so one op collects the result of a whole visit.
struct DiffOp {
    bool differs = false;
    template <class S, class F>
    void operator()(const S& slot, const F& field) {
        if (!(slot == static_cast<S>(field))) differs = true;
    }
};

// The print snapshot's test looks at a font's name, size, bold and italic only.
struct PrintDiffOp : DiffOp {
    using DiffOp::operator();
    // Being a non-template, this overload is preferred for FontRecord pairs, so font fields other
    // than these four never mark a print step as changed.
    void operator()(const FontRecord& slot, const FontRecord& field) {
        if (slot.Name != field.Name || slot.Size != field.Size || slot.Bold != field.Bold ||
            slot.Italic != field.Italic)
            differs = true;
    }
};

// Lng(1), the object index, is not in the list; the Fill function sets it, and the write-back
// never moves it.
template <class R, class T, class Op>
void VisitText(R& r, T& t, Op& op) {
    op(r.Fonts[1], t.Font);
    op(r.Lng[2], t.Formula);
    op(r.Lng[3], t.Color);
    op(r.Sng[1], t.Angle);
    op(r.Sng[2], t.X);
    op(r.Sng[3], t.Y);
    op(r.Str[1], t.Markup);
    op(r.Str[2], t.Rtf);
}

template <class R, class T, class Op>
void VisitLine(R& r, T& a, Op& op) {
    op(r.Lng[3], a.HeadSize1);
    op(r.Lng[4], a.HeadSize2);
    op(r.Lng[5], a.LineWidth);
    op(r.Lng[6], a.LineColor);
    op(r.Lng[7], a.LineStyle);
    op(r.Lng[8], a.FillColor);
    op(r.Lng[9], a.OutlineWidth);
    op(r.Lng[10], a.ArrowKind);
    op(r.Sng[1], a.X1);
    op(r.Sng[2], a.Y1);
    op(r.Sng[3], a.X2);
    op(r.Sng[4], a.Y2);
}

template <class R, class T, class Op>
void VisitShape(R& r, T& s, Op& op) {
    op(r.Lng[2], s.NoFill);
    op(r.Lng[3], s.LineWidth);
    op(r.Lng[4], s.LineStyle);
    op(r.Lng[5], s.LineColor);
    op(r.Lng[6], s.FillColor);
    op(r.Lng[7], s.NoOutline);
    op(r.Sng[1], s.CenterX);
    op(r.Sng[2], s.CenterY);
    op(r.Sng[3], s.HalfWidth);
    op(r.Sng[4], s.HalfHeight);
    op(r.Sng[5], s.Angle);
}

template <class R, class T, class Op>
void VisitBorder(R& r, T& im, Op& op) {
    op(r.Lng[2], im.BorderShown);
    op(r.Lng[3], im.BorderStyle);
    op(r.Lng[4], im.BorderWidth);
    op(r.Lng[5], im.BorderColor);
}

template <class R, class Op>
void VisitParameterBox(R& r, Op& op) {
    op(r.Sng[1], ParameterLeft);
    op(r.Sng[2], ParameterTop);
    op(r.Sng[3], ParameterWidth);
    op(r.Sng[4], ParameterHeight);
}

template <class R, class Op>
void VisitFrame(R& r, Op& op) {
    op(r.Sng[1], ShiftXAxis);
    op(r.Sng[2], LengthXAxis);
    op(r.Sng[3], ShiftYAxis);
    op(r.Sng[4], LengthYAxis);
}

// Each spectrum slot takes two Lng slots from 32 on, so 40 slots fill Lng(32) through Lng(111).
inline constexpr int kSpectrumSlotsInSnapshot = 40;

// Spectrum slots 0 .. lastSlot take part.
template <class R, class Op>
void VisitPrint(R& r, Op& op, int lastSlot) {
    op(r.Fonts[1], CommentFont);
    op(r.Fonts[2], PrintFontYNumber);
    op(r.Fonts[3], PrintFontXNumber);
    op(r.Fonts[4], PrintFontYLabel);
    op(r.Fonts[5], PrintFontXLabel);
    op(r.Str[1], YLabelA);
    op(r.Str[2], YLabelT);
    op(r.Str[3], YLabelF);
    op(r.Str[4], YLabelLF);
    op(r.Str[9], XLabelL);
    op(r.Str[10], XLabelN);
    op(r.Str[11], XLabelM);
    op(r.Lng[3], GridLineColor);
    op(r.Lng[4], ZeroLineColor);
    op(r.Lng[5], AxesColor);
    op(r.Lng[6], LabelColor);
    op(r.Lng[7], LineWidthSample);
    op(r.Lng[9], LineWidthAxis);
    op(r.Lng[10], BaseLineWidth);
    op(r.Lng[11], GridWidth);
    op(r.Lng[12], TickWidth);
    op(r.Lng[13], TickHeightMajor);
    op(r.Lng[14], TickHeightMinor);
    op(r.Lng[15], TickAuto);
    op(r.Lng[16], PrintFileName);
    op(r.Lng[17], PrintExpandValue);
    op(r.Lng[18], PrintDiffFile);
    op(r.Lng[19], PrintComment);
    op(r.Lng[20], PrintTextLine);
    op(r.Lng[21], PrintGlobalComment);
    op(r.Lng[22], PrintGlobalFile);
    op(r.Lng[23], PrintNo);
    op(r.Lng[24], PrintColorLine);
    op(r.Lng[25], FrameUpper);
    op(r.Lng[26], FrameRight);
    op(r.Lng[27], GridDisplayOn);
    op(r.Lng[28], PrintNoDirection);
    op(r.Lng[29], PrintMode);
    op(r.Lng[30], PaperOrientation);
    op(r.Lng[31], PaperSize);
    // The cap keeps the index at Lng(111) or below. For example, a MaxEditingSpectrum of 5 visits
    // slots 0..5, which are Lng(32)..Lng(43), and a negative lastSlot visits none.
    const int last = std::min(lastSlot, kSpectrumSlotsInSnapshot - 1);
    for (int i = 0; i <= last; ++i) {
        SpectrumRecord& s = SpectrumSlots[static_cast<size_t>(i)];
        op(r.Lng[static_cast<size_t>(32 + 2 * i)], s.Color);
        op(r.Lng[static_cast<size_t>(33 + 2 * i)], s.LineWidth);
    }
    // These Sng slots hold the frame and parameter-box values in an order of their own, unlike
    // VisitFrame and VisitParameterBox, so a print step must be restored through the print routine
    // only.
    op(r.Sng[1], LengthYAxis);
    op(r.Sng[2], LengthXAxis);
    op(r.Sng[3], ShiftYAxis);
    op(r.Sng[4], ShiftXAxis);
    op(r.Sng[5], SampleLength);
    op(r.Sng[6], ParameterTop);
    op(r.Sng[7], ParameterLeft);
    op(r.Sng[8], ParameterWidth);
    op(r.Sng[9], ParameterHeight);
}

// The count is clamped to [0, limit] first. With a count of 60 and a limit of 50, index 55 is
// rejected, and a negative count admits no index.
bool InStore(int32_t index, int32_t count, int32_t limit) {
    return index >= 0 && index < std::clamp(count, 0, limit);
}

bool IsPictureSlot(int32_t slot) {
    return slot >= 1 && slot <= kMaxImageSlot;
}

}  // namespace

void FillTextSnapshot(UndoRecord& r, int32_t index, const TextRecord& t) {
    r.Lng[1] = index;
    FillOp op;
    VisitText(r, t, op);
}

void WriteBackTextSnapshot(const UndoRecord& r, TextRecord& t) {
    WriteBackOp op;
    VisitText(r, t, op);
}

void FillLineSnapshot(UndoRecord& r, int32_t index, const ArrowRecord& a) {
    r.Lng[1] = index;
    FillOp op;
    VisitLine(r, a, op);
}

void WriteBackLineSnapshot(const UndoRecord& r, ArrowRecord& a) {
    WriteBackOp op;
    VisitLine(r, a, op);
}

void FillShapeSnapshot(UndoRecord& r, int32_t index, const ShapeRecord& s) {
    r.Lng[1] = index;
    FillOp op;
    VisitShape(r, s, op);
}

void WriteBackShapeSnapshot(const UndoRecord& r, ShapeRecord& s) {
    WriteBackOp op;
    VisitShape(r, s, op);
}

// Only these six slots are written. The others keep whatever the previous step left, since
// PushUndo copies it, until the recorder sets them.
void FillPictureSnapshot(UndoRecord& r, int32_t slot, const ImageRecord& im) {
    r.Lng[1] = slot;
    r.Lng[2] = im.State;
    r.Sng[1] = im.X;
    r.Sng[2] = im.Y;
    r.Sng[3] = im.Width;
    r.Sng[4] = im.Height;
}

void FillBorderSnapshot(UndoRecord& r, int32_t slot, const ImageRecord& im) {
    r.Lng[1] = slot;
    FillOp op;
    VisitBorder(r, im, op);
}

void WriteBackBorderSnapshot(const UndoRecord& r, ImageRecord& im) {
    WriteBackOp op;
    VisitBorder(r, im, op);
}

// When the slot is neither the parameter block nor a picture slot, only Lng(1) is written.
void FillBoxSnapshot(UndoRecord& r, int32_t slot) {
    r.Lng[1] = slot;
    FillOp op;
    if (slot == kParameterBlockSlot) {
        VisitParameterBox(r, op);
    } else if (IsPictureSlot(slot)) {
        const ImageRecord& im = ImageObjects[static_cast<size_t>(slot)];
        // Any Kind other than kUndoBoxResized counts as a move. A kind-23 step keeps Width and
        // Height in Sng(1) and Sng(2), and any other kind keeps X and Y.
        const bool size = r.Kind == kUndoBoxResized;
        op(r.Sng[1], size ? im.Width : im.X);
        op(r.Sng[2], size ? im.Height : im.Y);
    }
}

bool WriteBackBoxSnapshot(const UndoRecord& r) {
    const int32_t slot = r.Lng[1];
    WriteBackOp op;
    if (slot == kParameterBlockSlot) {
        VisitParameterBox(r, op);
        return true;
    }
    if (!IsPictureSlot(slot)) return false;
    ImageRecord& im = ImageObjects[static_cast<size_t>(slot)];
    const bool size = r.Kind == kUndoBoxResized;
    // Both branches are float lvalues, so the conditional is itself an lvalue and the write-back
    // reaches the chosen field.
    op(r.Sng[1], size ? im.Width : im.X);
    op(r.Sng[2], size ? im.Height : im.Y);
    return true;
}

void FillFrameSnapshot(UndoRecord& r) {
    // The frame has no object index, so Lng(1) gets 0.
    r.Lng[1] = 0;
    FillOp op;
    VisitFrame(r, op);
}

void WriteBackFrameSnapshot(const UndoRecord& r) {
    WriteBackOp op;
    VisitFrame(r, op);
}

// Lng(1), Lng(2) and Lng(8) are not written and keep the previous step's values.
void FillPrintSnapshot(UndoRecord& r) {
    FillOp op;
    VisitPrint(r, op, kSpectrumSlotsInSnapshot - 1);
}

void WriteBackPrintSnapshot(const UndoRecord& r) {
    WriteBackOp op;
    VisitPrint(r, op, kSpectrumSlotsInSnapshot - 1);
}

int16_t ArrowChangedSinceUndo() {
    if (!InStore(SelectedArrow, ArrowCount, kMaxArrows)) return 0;
    DiffOp op;
    // The selected arrow is compared, not the object in the step's Lng(1), so the test is
    // meaningful only while the selection still names the recorded arrow.
    VisitLine(NewestUndo(), ArrowObjects[static_cast<size_t>(SelectedArrow)], op);
    return op.differs ? 1 : 0;
}

namespace {
// store must be the array that count and limit describe, since it is indexed once InStore passes.
int16_t ShapeChanged(int32_t index, int32_t count, int32_t limit, const ShapeRecord* store) {
    if (!InStore(index, count, limit)) return 0;
    DiffOp op;
    VisitShape(NewestUndo(), store[index], op);
    return op.differs ? 1 : 0;
}
}  // namespace

int16_t CircleChangedSinceUndo() {
    return ShapeChanged(SelectedCircle, CircleCount, kMaxCircles, CircleObjects.data());
}

int16_t RectangleChangedSinceUndo() {
    return ShapeChanged(SelectedRectangle, RectangleCount, kMaxRectangles, RectangleObjects.data());
}

int16_t ImageChangedSinceUndo() {
    if (!IsPictureSlot(SelectedImage)) return 0;
    DiffOp op;
    VisitBorder(NewestUndo(), ImageObjects[static_cast<size_t>(SelectedImage)], op);
    return op.differs ? 1 : 0;
}

int16_t TextChangedSinceUndo() {
    const UndoRecord& r = NewestUndo();
    const int32_t index = r.Lng[1];
    // The text being typed (index TextCount) has a record too.
    if (index < 0 || index > std::clamp(TextCount, 0, kMaxTexts)) return 0;
    const TextRecord& t = TextObjects[static_cast<size_t>(index)];
    const FontRecord& f = r.Fonts[1];
    const bool differs = t.Markup != r.Str[1] || t.Rtf != r.Str[2] || t.Font.Name != f.Name ||
                         t.Font.Size != f.Size || t.Font.Italic != f.Italic || t.Font.Bold != f.Bold ||
                         t.Font.Strikethrough != f.Strikethrough || t.Font.Underline != f.Underline;
    return differs ? 1 : 0;
}

// The result goes out through the reference. A MaxEditingSpectrum above 39 is capped inside
// VisitPrint.
void PrintSettingsChangedSinceUndo(int16_t& changed) {
    PrintDiffOp op;
    VisitPrint(NewestUndo(), op, MaxEditingSpectrum);
    changed = op.differs ? 1 : 0;
}

}  // namespace lq
