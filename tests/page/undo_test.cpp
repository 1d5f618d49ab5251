// The page's undo stack: the stack itself and its menu caption, the change tests of the property
// dialogs, and a round trip for every kind of step (record as the editor does, change the page,
// take the step back, compare with a copy taken before), with the temporary picture files.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "core/aux_form.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/page_object_removal.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_restore.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "platform/forms/modal.h"

namespace lq {
// Compares every field listed in the tie as one tuple, so that EXPECT_EQ on vectors of records and
// PageCopy's defaulted equality can use it. It sits in namespace lq so that argument-dependent
// lookup finds it next to the record types.
bool operator==(const TextRecord& a, const TextRecord& b) {
    return std::tie(a.X, a.Y, a.Width, a.Height, a.Angle, a.Color, a.Font, a.Formula, a.Markup, a.Rtf) ==
           std::tie(b.X, b.Y, b.Width, b.Height, b.Angle, b.Color, b.Font, b.Formula, b.Markup, b.Rtf);
}
// The same tuple comparison for arrows: both end points, both colours, both head sizes, the
// widths, the kind and the line style.
bool operator==(const ArrowRecord& a, const ArrowRecord& b) {
    return std::tie(a.X1, a.X2, a.Y1, a.Y2, a.LineColor, a.FillColor, a.HeadSize1, a.HeadSize2, a.LineWidth,
                    a.ArrowKind, a.LineStyle, a.OutlineWidth) ==
           std::tie(b.X1, b.X2, b.Y1, b.Y2, b.LineColor, b.FillColor, b.HeadSize1, b.HeadSize2, b.LineWidth,
                    b.ArrowKind, b.LineStyle, b.OutlineWidth);
}
// Circles and rectangles share this record, so one comparison serves both stores in PageCopy.
bool operator==(const ShapeRecord& a, const ShapeRecord& b) {
    return std::tie(a.CenterX, a.CenterY, a.HalfWidth, a.HalfHeight, a.Angle, a.LineColor, a.NoOutline,
                    a.NoFill, a.FillColor, a.LineWidth, a.LineStyle) ==
           std::tie(b.CenterX, b.CenterY, b.HalfWidth, b.HalfHeight, b.Angle, b.LineColor, b.NoOutline,
                    b.NoFill, b.FillColor, b.LineWidth, b.LineStyle);
}
// A free slot's other fields mean nothing.
bool operator==(const ImageRecord& a, const ImageRecord& b) {
    // A negative State marks a free slot. Two free slots are equal whatever else they hold, and a
    // free slot never equals a used one: State -1 against State 1 gives false. Only two used slots
    // reach the full comparison below.
    if (a.State < 0 || b.State < 0) return (a.State < 0) == (b.State < 0);
    return std::tie(a.State, a.X, a.Y, a.Width, a.Height, a.Aspect, a.BorderStyle, a.BorderWidth,
                    a.BorderColor, a.BorderShown) == std::tie(b.State, b.X, b.Y, b.Width, b.Height, b.Aspect,
                                                              b.BorderStyle, b.BorderWidth, b.BorderColor,
                                                              b.BorderShown);
}
// An entry pairs a draw kind with an index into that kind's store, and both must match.
bool operator==(const DrawOrderEntry& a, const DrawOrderEntry& b) {
    return a.Kind == b.Kind && a.Index == b.Index;
}
// Lets googletest print an entry as {kind,index} in failure messages.
void PrintTo(const DrawOrderEntry& e, std::ostream* os) {
    *os << "{" << e.Kind << "," << e.Index << "}";
}
}  // namespace lq

using namespace lq;

namespace {

// Every print setting the print-settings step keeps, by address, so that the test changes and
// compares the program's own variables and not the step's slots.
std::vector<FontRecord*> PrintFonts() {
    // Returned by address so that the print-settings case can change the live settings through the
    // same list that PageCopy reads them back from.
    return {&CommentFont, &PrintFontYNumber, &PrintFontXNumber, &PrintFontYLabel, &PrintFontXLabel};
}
std::vector<QString*> PrintTitles() {
    return {&YLabelA, &YLabelT, &YLabelF, &YLabelLF, &XLabelL, &XLabelN, &XLabelM};
}
std::vector<int32_t*> PrintColours() {
    return {&GridLineColor, &ZeroLineColor, &AxesColor, &LabelColor};
}
// These int16 settings share PageCopy's numbers vector with the colours, so their order here fixes
// where each one lands in that vector.
std::vector<int16_t*> PrintIntegers() {
    return {&LineWidthSample,  &LineWidthAxis,   &BaseLineWidth,    &GridWidth,          &TickWidth,
            &TickHeightMajor,  &TickHeightMinor, &TickAuto,         &PrintFileName,      &PrintExpandValue,
            &PrintDiffFile,    &PrintComment,    &PrintTextLine,    &PrintGlobalComment, &PrintGlobalFile,
            &PrintNo,          &PrintColorLine,  &FrameUpper,       &FrameRight,         &GridDisplayOn,
            &PrintNoDirection, &PrintMode,       &PaperOrientation, &PaperSize};
}
// Includes the parameter block's place and size, which the box steps also change.
std::vector<float*> PrintLengths() {
    return {&LengthXAxis,    &ShiftXAxis,      &LengthYAxis,   &ShiftYAxis,  &SampleLength,
            &ParameterWidth, &ParameterHeight, &ParameterLeft, &ParameterTop};
}

// What an undo may touch, copied whole.
struct PageCopy {
    // Only the used part of each store, up to its count, is kept. Slots beyond the count are never
    // compared.
    std::vector<TextRecord> texts;
    std::vector<ArrowRecord> arrows;
    std::vector<ShapeRecord> circles, rectangles;
    std::vector<ImageRecord> images;
    std::vector<DrawOrderEntry> order;
    // Selections in the order text, arrow, circle, rectangle, picture. RoundTrip::selectionsAfter
    // uses the same order.
    std::vector<int32_t> selections;
    std::vector<FontRecord> fonts;
    std::vector<QString> titles;
    // Print colours come first, then the print integers, then the colour and line width of each of
    // the 40 spectrum slots. All are widened to int32 so that they can share one vector.
    std::vector<int32_t> numbers;
    std::vector<float> lengths;
    // The file bytes of the picture in each used slot, in slot order.
    std::vector<QByteArray> pictures;

    // Reads the page's globals directly. It is meant to be called after SetUp has filled them, and
    // again after a take-back for the comparison.
    static PageCopy Take() {
        PageCopy c;
        c.texts.assign(TextObjects.begin(), TextObjects.begin() + TextCount);
        c.arrows.assign(ArrowObjects.begin(), ArrowObjects.begin() + ArrowCount);
        c.circles.assign(CircleObjects.begin(), CircleObjects.begin() + CircleCount);
        c.rectangles.assign(RectangleObjects.begin(), RectangleObjects.begin() + RectangleCount);
        // Picture slots run from 1 to kMaxImageSlot, so slot 0 is not copied.
        c.images.assign(ImageObjects.begin() + 1, ImageObjects.begin() + kMaxImageSlot + 1);
        c.order.assign(DrawOrder.begin(), DrawOrder.begin() + DrawOrderCount);
        c.selections = {SelectedText, SelectedArrow, SelectedCircle, SelectedRectangle, SelectedImage};
        for (FontRecord* f : PrintFonts()) c.fonts.push_back(*f);
        // The screen axis fonts are copied as well, because taking back print settings writes the
        // print fonts' name and style into them.
        for (FontRecord* f : {&DispFontXNumber, &DispFontXLabel, &DispFontYNumber, &DispFontYLabel})
            c.fonts.push_back(*f);
        for (QString* s : PrintTitles()) c.titles.push_back(*s);
        for (int32_t* v : PrintColours()) c.numbers.push_back(*v);
        for (int16_t* v : PrintIntegers()) c.numbers.push_back(*v);
        // All 40 spectrum slots are copied, not only those up to MaxEditingSpectrum, so a
        // take-back that misses any slot still shows up.
        for (int i = 0; i < 40; ++i) {
            c.numbers.push_back(SpectrumSlots[i].Color);
            c.numbers.push_back(SpectrumSlots[i].LineWidth);
        }
        for (float* v : PrintLengths()) c.lengths.push_back(*v);
        // Free slots add nothing here, so the vector's length follows the number of used slots.
        for (int s = 1; s <= kMaxImageSlot; ++s)
            if (ImageObjects[s].State >= 0) c.pictures.push_back(AuxForm().Picture40[s]->Picture.FileBytes());
        return c;
    }
    // Compares member by member, using the lq operators above for the records. The round trip
    // compares the parts one by one first only to get clearer failure messages.
    bool operator==(const PageCopy&) const = default;
};

// Builds a text whose only varying parts are X and the body. The body goes into both Markup and
// Rtf, so texts made from different bodies differ in both fields.
TextRecord Text(float x, const QString& body) {
    TextRecord t;
    t.X = x;
    t.Y = 0.25f;
    t.Angle = 30;
    t.Color = 0x123456;
    t.Font = {QStringLiteral("Arial"), 12, -1, 0, 0, 0, 0, 0};
    t.Formula = 1;
    t.Markup = QStringLiteral("\\<") + body + QStringLiteral("\\>");
    t.Rtf = QStringLiteral("{\\rtf1 ") + body + QStringLiteral("}");
    return t;
}

// Only the x end points vary, with X2 always 0.1 right of X1.
ArrowRecord Arrow(float x) {
    ArrowRecord a;
    a.X1 = x, a.X2 = x + 0.1f, a.Y1 = 0.2f, a.Y2 = 0.3f;
    a.LineColor = 0xFF, a.FillColor = 0xFF00, a.HeadSize1 = 30, a.HeadSize2 = 40;
    a.LineWidth = 5, a.ArrowKind = 3, a.LineStyle = 2, a.OutlineWidth = 7;
    return a;
}

// Only the centre's X varies. SetUp gives rectangles twice the step of circles, so index 2 yields
// a circle at 0.2 and a rectangle at 0.4.
ShapeRecord Shape(float x) {
    ShapeRecord s;
    s.CenterX = x, s.CenterY = 0.4f, s.HalfWidth = 0.05f, s.HalfHeight = 0.08f, s.Angle = 10;
    s.LineColor = 0xFF0000, s.NoOutline = 0, s.NoFill = 1, s.FillColor = 0x00FF00, s.LineWidth = 4,
    s.LineStyle = 1;
    return s;
}

// One pixel at (0,0) differs from the fill. Choosing the fill colour per slot gives each picture
// different file bytes.
QImage Checker(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// Resets the program's global page state around each test. The round-trip test and the change test
// also call SetUp and TearDown themselves for each of their cases.
class PageUndo : public ::testing::Test {
protected:
    void SetUp() override {
        InitPageStartValues();
        ClearUndo();
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        // Texts t0 to t4, at X 0, 0.1, 0.2, 0.3 and 0.4.
        for (int i = 0; i < 5; ++i) TextObjects[i] = Text(0.1f * i, QStringLiteral("t%1").arg(i));
        for (int i = 0; i < 3; ++i) {
            ArrowObjects[i] = Arrow(0.1f * i);
            CircleObjects[i] = Shape(0.1f * i);
            RectangleObjects[i] = Shape(0.2f * i);
        }
        TextCount = 5, ArrowCount = 3, CircleCount = 3, RectangleCount = 3;
        for (int s : {1, 2}) {
            ImageRecord& im = ImageObjects[s];
            // Height 0.1 equals Width 0.2 times Aspect 0.5. The picture test relies on this when a
            // picture comes back with its recorded width and its own aspect.
            im.State = 1, im.X = 0.1f * s, im.Y = 0.2f, im.Width = 0.2f, im.Aspect = 0.5f, im.Height = 0.1f;
            im.BorderShown = 1, im.BorderStyle = 2, im.BorderWidth = 3, im.BorderColor = 0x0000FF;
            // Slot 1 gets the fill qRgb(200,10,0) and slot 2 gets qRgb(200,20,0), so their bytes
            // differ.
            AuxForm().Picture40[s]->Picture = StdPicture::FromImage(Checker(40, 20, qRgb(200, 10 * s, 0)));
        }
        // Interleaved, so that every kind of entry stands between entries of other kinds.
        const std::vector<DrawOrderEntry> order = {{5, 4}, {1, 1}, {2, 0}, {5, 1}, {4, 0}, {5, 2},
                                                   {3, 0}, {2, 1}, {5, 0}, {4, 1}, {3, 1}, {1, 2},
                                                   {5, 3}, {2, 2}, {4, 2}, {3, 2}, {6, 0}};
        // The 17 entries take positions 0 to 16. The end mark goes at position 17, right after the
        // last counted entry, and the round trip checks that it is still there after each
        // take-back.
        for (size_t k = 0; k < order.size(); ++k) DrawOrder[k] = order[k];
        DrawOrderCount = static_cast<int32_t>(order.size());
        DrawOrder[order.size()] = {kDrawEndMark, 0};
        // Every selection is valid, so a take-back that resets one to -1 shows up in PageCopy.
        SelectedText = 1, SelectedArrow = 2, SelectedCircle = 0, SelectedRectangle = 1, SelectedImage = 2;
        ParameterLeft = 10, ParameterTop = 20, ParameterWidth = 30, ParameterHeight = 40;
        // The print change test looks at spectrum slots up to this index: a change in slot 24
        // counts and a change in slot 25 does not.
        MaxEditingSpectrum = 24;
    }
    // Empties the undo stack first, then the counts and start values, and leaves every selection
    // at -1 before the program state is reset.
    void TearDown() override {
        ClearUndo();
        TextCount = ArrowCount = CircleCount = RectangleCount = 0;
        InitPageStartValues();
        SelectedText = SelectedArrow = SelectedCircle = SelectedRectangle = SelectedImage = -1;
        InitProgramState();
    }
};

// Adds an object the way the editor does: a step of `kind` naming the new index, then the object
// and its entry on top, selected.
template <class Store>
void AddObject(Store& store, int32_t& count, int16_t kind, int32_t drawKind,
               const typename Store::value_type& o, int32_t& selection) {
    // BeginUndoStep returns the new newest record, and its Lng[1] takes the index the object is
    // about to get. Example: with TextCount 5 the step records 5, the text goes to TextObjects[5],
    // the entry {kind,5} is appended, SelectedText becomes 5 and TextCount becomes 6.
    BeginUndoStep(kind).Lng[1] = count;
    store[count] = o;
    AppendDrawOrderEntry(drawKind, count);
    selection = count++;
}

// std::rotate over [p, count) moves entry p to the last used position and shifts the rest down by
// one. With p 2 and 17 entries, {2,0} goes to position 16 and {6,0} moves to 15.
void BringToFront(int32_t p) {
    BeginUndoStep(kUndoBroughtToFront).Lng[1] = p;
    std::rotate(DrawOrder.begin() + p, DrawOrder.begin() + p + 1, DrawOrder.begin() + DrawOrderCount);
}

// Rotating [0, p+1) puts entry p first and shifts entries 0 to p-1 up by one. With p 6, {3,0}
// comes to position 0 and {5,4} moves to position 1.
void SendToBack(int32_t p) {
    BeginUndoStep(kUndoSentToBack).Lng[1] = p;
    std::rotate(DrawOrder.begin(), DrawOrder.begin() + p, DrawOrder.begin() + p + 1);
}

// One case of the round trip. Its name starts with the step kind's number.
struct RoundTrip {
    const char* name;
    std::function<void()> recordAndChange;
    // The repaint that the take-back must report for this kind.
    UndoRepaint repaint;
    std::vector<int32_t> selectionsAfter;  // empty: as before
};

// For every kind of step, records and changes the page as the editor would, then takes the step
// back. The page, the draw order, the end mark and the stack must all match the state from before
// the change.
TEST_F(PageUndo, EveryKindRecordedChangedAndTakenBackLeavesThePageAsItWas) {
    const std::vector<RoundTrip> cases = {
        {"1 text changed",
         [] {
             // The snapshot keeps text 2 before it is overwritten. Reversing these two steps would
             // record the changed text, and the take-back would restore that instead.
             FillTextSnapshot(BeginUndoStep(kUndoTextChanged), 2, TextObjects[2]);
             TextObjects[2] = Text(0.9f, QStringLiteral("changed"));
             TextObjects[2].Font.Name = QStringLiteral("Symbol");
         },
         UndoRepaint::Objects,
         {}},
        {"2 text deleted",
         [] { ASSERT_TRUE(DeletePageObjectWithUndo(kDrawText, 2)); },
         UndoRepaint::Objects,
         {}},
        {"3 text added",
         [] {
             // The added text gets index 5. Taking it back must leave SelectedText at -1 and the
             // other four selections as SetUp set them.
             AddObject(TextObjects, TextCount, kUndoTextAdded, kDrawText, Text(0.5f, "new"), SelectedText);
         },
         UndoRepaint::Objects,
         {-1, 2, 0, 1, 2}},
        {"5 sent to back", [] { SendToBack(6); }, UndoRepaint::Objects, {}},
        {"6 brought to front", [] { BringToFront(2); }, UndoRepaint::Objects, {}},
        {"10 line moved",
         [] {
             // The snapshot comes before the move, as in every changed-kind case here.
             FillLineSnapshot(BeginUndoStep(kUndoLineMoved), 1, ArrowObjects[1]);
             ArrowObjects[1].X1 = 0.7f, ArrowObjects[1].Y2 = 0.8f;
         },
         UndoRepaint::Objects,
         {}},
        {"11 line deleted",
         [] { ASSERT_TRUE(DeletePageObjectWithUndo(kDrawArrow, 0)); },
         UndoRepaint::Objects,
         {}},
        {"12 line style changed",
         [] {
             FillLineSnapshot(BeginUndoStep(kUndoLineStyleChanged), 2, ArrowObjects[2]);
             ArrowObjects[2] = Arrow(0.55f);
             ArrowObjects[2].HeadSize1 = 99, ArrowObjects[2].LineStyle = 7, ArrowObjects[2].ArrowKind = 12;
         },
         UndoRepaint::Objects,
         {}},
        {"13 line added",
         [] { AddObject(ArrowObjects, ArrowCount, kUndoLineAdded, kDrawArrow, Arrow(0.6f), SelectedArrow); },
         UndoRepaint::Objects,
         {1, -1, 0, 1, 2}},
        {"14 circle added",
         [] {
             // The new circle gets index 3, and only the circle selection is expected back as -1.
             AddObject(CircleObjects, CircleCount, kUndoCircleAdded, kDrawCircle, Shape(0.6f),
                       SelectedCircle);
         },
         UndoRepaint::Objects,
         {1, 2, -1, 1, 2}},
        {"15 circle deleted",
         [] { ASSERT_TRUE(DeletePageObjectWithUndo(kDrawCircle, 1)); },
         UndoRepaint::Objects,
         {}},
        {"16 circle changed",
         [] {
             FillShapeSnapshot(BeginUndoStep(kUndoCircleChanged), 2, CircleObjects[2]);
             CircleObjects[2] = Shape(0.77f);
             CircleObjects[2].NoOutline = 1, CircleObjects[2].LineStyle = 5;
         },
         UndoRepaint::Objects,
         {}},
        {"17 rectangle added",
         [] {
             AddObject(RectangleObjects, RectangleCount, kUndoRectangleAdded, kDrawRectangle, Shape(0.6f),
                       SelectedRectangle);
         },
         UndoRepaint::Objects,
         {1, 2, 0, -1, 2}},
        {"18 rectangle deleted",
         [] { ASSERT_TRUE(DeletePageObjectWithUndo(kDrawRectangle, 2)); },
         UndoRepaint::Objects,
         {}},
        {"19 rectangle changed",
         [] {
             FillShapeSnapshot(BeginUndoStep(kUndoRectangleChanged), 0, RectangleObjects[0]);
             RectangleObjects[0].Angle = -40, RectangleObjects[0].FillColor = 7;
         },
         UndoRepaint::Objects,
         {}},
        {"20 picture added",
         [] {
             // SetUp sets only slots 1 and 2. This case names slot 5, and unlike AddObject it also
             // puts the picture into AuxForm's slot.
             BeginUndoStep(kUndoPictureAdded).Lng[1] = 5;
             ImageObjects[5].State = 1, ImageObjects[5].Width = 0.4f;
             AuxForm().Picture40[5]->Picture = StdPicture::FromImage(Checker(10, 10, qRgb(1, 1, 1)));
             AppendDrawOrderEntry(kDrawPicture, 5);
             SelectedImage = 5;
         },
         UndoRepaint::Objects,
         {1, 2, 0, 1, -1}},
        {"21 picture deleted",
         [] { ASSERT_TRUE(DeletePageObjectWithUndo(kDrawPicture, 1)); },
         UndoRepaint::Objects,
         {}},
        {"22 picture moved",
         [] {
             // The same kind serves both pictures and the parameter block. The slot number given
             // to FillBoxSnapshot picks which of the two is kept.
             UndoRecord& r = BeginUndoStep(kUndoBoxMoved);
             FillBoxSnapshot(r, 2);
             ImageObjects[2].X = 0.9f, ImageObjects[2].Y = -0.1f;
         },
         UndoRepaint::Objects,
         {}},
        {"22 parameter block moved",
         [] {
             // With kParameterBlockSlot the box step keeps the parameter block's place, and taking
             // it back asks for a Full repaint instead of Objects.
             FillBoxSnapshot(BeginUndoStep(kUndoBoxMoved), kParameterBlockSlot);
             ParameterLeft = 11, ParameterTop = 22;
         },
         UndoRepaint::Full,
         {}},
        {"23 picture resized",
         [] {
             // A resize uses the same box snapshot as a move, under its own kind.
             FillBoxSnapshot(BeginUndoStep(kUndoBoxResized), 1);
             ImageObjects[1].Width = 0.5f, ImageObjects[1].Height = 0.25f;
         },
         UndoRepaint::Objects,
         {}},
        {"23 parameter block resized",
         [] {
             FillBoxSnapshot(BeginUndoStep(kUndoBoxResized), kParameterBlockSlot);
             ParameterWidth = 31, ParameterHeight = 41;
         },
         UndoRepaint::Full,
         {}},
        {"24 border changed",
         [] {
             // The snapshot is taken before all four border fields change.
             FillBorderSnapshot(BeginUndoStep(kUndoBorderChanged), 2, ImageObjects[2]);
             ImageObjects[2].BorderShown = 0, ImageObjects[2].BorderColor = 5,
             ImageObjects[2].BorderWidth = 9, ImageObjects[2].BorderStyle = 4;
         },
         UndoRepaint::Objects,
         {}},
        {"26 frame changed",
         [] {
             // Moves and stretches both axes of the frame. Its take-back asks for a Full repaint.
             FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
             ShiftXAxis += 3, LengthXAxis += 4, ShiftYAxis += 5, LengthYAxis += 6;
         },
         UndoRepaint::Full,
         {}},
        {"101 print settings",
         [] {
             // Every print setting named by the lists changes, plus the spectrum slots and one
             // screen axis font. The take-back must return all of them and report Layout.
             FillPrintSnapshot(BeginUndoStep(kUndoPrintSettings));
             for (FontRecord* f : PrintFonts()) {
                 f->Name += QStringLiteral("x");
                 f->Size += 1;
                 f->Underline = -1;
                 f->Charset = 2;
             }
             for (QString* s : PrintTitles()) *s += QStringLiteral("x");
             for (int32_t* v : PrintColours()) *v += 1;
             for (int16_t* v : PrintIntegers()) *v += 1;
             for (float* v : PrintLengths()) *v += 1.5f;
             // All 40 slots change, including those beyond MaxEditingSpectrum.
             for (int i = 0; i < 40; ++i) SpectrumSlots[i].Color += 1, SpectrumSlots[i].LineWidth += 1;
             // This font is expected back as well, because the take-back copies the restored print
             // font's name into it.
             DispFontXNumber.Name = QStringLiteral("elsewhere");
         },
         UndoRepaint::Layout,
         {}},
    };
    // TEST_F has already run SetUp once, so each case calls SetUp again to start from the same
    // page and TearDown to leave it clean for the next.
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // One earlier step, which must be the newest again afterwards.
        FillFrameSnapshot(BeginUndoStep(kUndoFrameChanged));
        const PageCopy before = PageCopy::Take();
        c.recordAndChange();
        ASSERT_EQ(UndoCount, 2);
        // Guards against a case whose change leaves the copy equal, which would pass without
        // testing anything.
        EXPECT_FALSE(PageCopy::Take() == before);
        const UndoTakeBack back = TakeBackNewestUndo();
        EXPECT_EQ(back.Repaint, c.repaint);
        PageCopy after = PageCopy::Take();
        // In the added cases only the added kind's selection differs. It is checked here, then
        // copied over so that the full comparison covers everything else.
        if (!c.selectionsAfter.empty()) {
            EXPECT_EQ(after.selections, c.selectionsAfter);
            after.selections = before.selections;
        }
        EXPECT_EQ(after.texts, before.texts);
        EXPECT_EQ(after.arrows, before.arrows);
        EXPECT_EQ(after.circles, before.circles);
        EXPECT_EQ(after.rectangles, before.rectangles);
        EXPECT_EQ(after.images, before.images);
        EXPECT_EQ(after.order, before.order);
        // Also covers what the part-by-part checks above skip: fonts, titles, numbers, lengths,
        // selections and picture bytes.
        EXPECT_TRUE(after == before);
        // The end mark must still follow the last counted entry after entries are removed or
        // reinserted.
        EXPECT_EQ(DrawOrder[DrawOrderCount].Kind, kDrawEndMark);
        EXPECT_EQ(UndoCount, 1);
        EXPECT_EQ(NewestUndo().Kind, kUndoFrameChanged);
        TearDown();
    }
}

// Takes back print settings to show that the screen axis font follows the print font's name and
// bold, while its own size stays as it was.
TEST_F(PageUndo, PrintSettingsComeBackToTheScreenAxisFontsWithoutTheirSize) {
    DispFontXNumber.Size = 9;
    FillPrintSnapshot(BeginUndoStep(kUndoPrintSettings));
    PrintFontXNumber.Name = QStringLiteral("Other"), PrintFontXNumber.Bold = -1;
    TakeBackNewestUndo();
    // After the take-back PrintFontXNumber holds its old values again, and the screen font's name
    // and bold match them.
    EXPECT_EQ(DispFontXNumber.Name, PrintFontXNumber.Name);
    EXPECT_EQ(DispFontXNumber.Bold, PrintFontXNumber.Bold);
    EXPECT_EQ(DispFontXNumber.Size, 9);
}

// Before the deletion, text 1 stands at position 3 of the draw order.
TEST_F(PageUndo, ADeletedTextComesBackAtItsIndexAndPositionWithTheOtherTextsRenumberedBack) {
    ASSERT_EQ(DrawOrder[3], (DrawOrderEntry{5, 1}));
    const PageCopy before = PageCopy::Take();
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawText, 1));
    // Lng[8] keeps the position the entry had, 3, so the take-back can put the entry back there.
    EXPECT_EQ(NewestUndo().Lng[8], 3);
    EXPECT_EQ(TextCount, 4);
    // The texts above the deleted one point one lower while it is gone.
    EXPECT_EQ(DrawOrder[0], (DrawOrderEntry{5, 3}));
    EXPECT_EQ(DrawOrder[11], (DrawOrderEntry{5, 2}));
    TakeBackNewestUndo();
    EXPECT_TRUE(PageCopy::Take() == before);
    // After the take-back both the positions and the indices are as before.
    EXPECT_EQ(DrawOrder[3], (DrawOrderEntry{5, 1}));
    EXPECT_EQ(DrawOrder[0], (DrawOrderEntry{5, 4}));
    EXPECT_EQ(DrawOrder[12], (DrawOrderEntry{5, 3}));
}

TEST_F(PageUndo, ACircleDrawnAndTakenBackLeavesNoSelectionAndTheStepBeforeNamed) {
    // An earlier line-moved step, so that after the take-back the caption names it and the menu
    // stays enabled.
    FillLineSnapshot(BeginUndoStep(kUndoLineMoved), 0, ArrowObjects[0]);
    AddObject(CircleObjects, CircleCount, kUndoCircleAdded, kDrawCircle, Shape(0.3f), SelectedCircle);
    EXPECT_EQ(PageUndoMenuState().Caption, QStringLiteral("取消(円・楕円の追加)"));
    TakeBackNewestUndo();
    // The added circle was selected, and the take-back leaves no circle selected.
    EXPECT_EQ(SelectedCircle, -1);
    EXPECT_EQ(CircleCount, 3);
    // FindDrawOrderEntry returns -1 when no entry names that kind and index.
    EXPECT_EQ(FindDrawOrderEntry(kDrawCircle, 3), -1);
    const UndoMenuState menu = PageUndoMenuState();
    EXPECT_EQ(menu.Caption, QStringLiteral("取消(線の移動)"));
    EXPECT_TRUE(menu.Enabled);
}

TEST_F(PageUndo, ADeletedPictureComesBackFromItsTemporaryFileThenFromTheKeptBytes) {
    const QByteArray bytes = AuxForm().Picture40[1]->Picture.FileBytes();
    // The counter picks the file number: 7 gives Temp_Picture.007 and advances the counter to 8.
    TempPictureCounter = 7;
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawPicture, 1));
    const QString path = TempPicturePath(7);
    EXPECT_TRUE(path.startsWith(PrivateTempFolder()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Temp_Picture.007")));
    EXPECT_EQ(TempPictureCounter, 8);
    QByteArray onDisk;
    ASSERT_EQ(ReadWholeFile(path, onDisk), fileerr::kNone);
    EXPECT_EQ(onDisk, bytes);
    // The slot is taken again meanwhile: the picture comes back in the first free one, with the
    // recorded width and its own aspect.
    ImageObjects[1].State = 1;
    // Slots 1 and 2 are both used now, so slot 3 is the first free slot. The width written here
    // must not reach the restored picture.
    ImageObjects[1].Width = 0.3f;
    TakeBackNewestUndo();
    // Taking the step back reads the temporary file and then removes it.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ImageObjects[3].State, 1);
    EXPECT_EQ(AuxForm().Picture40[3]->Picture.FileBytes(), bytes);
    // The width 0.2 comes from the step, and the height 0.1 is that width times the aspect 0.5.
    EXPECT_FLOAT_EQ(ImageObjects[3].Width, 0.2f);
    EXPECT_FLOAT_EQ(ImageObjects[3].Height, 0.1f);
    // Picture 1's entry {1,1} stood at position 1, and it returns to that position naming slot 3.
    EXPECT_EQ(DrawOrder[1], (DrawOrderEntry{1, 3}));

    // A file that has gone: the bytes of the step.
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawPicture, 2));
    // Lng[3] holds the temporary file's number. Removing the file and emptying the slot leaves the
    // step's kept bytes as the only source.
    QFile::remove(TempPicturePath(NewestUndo().Lng[3]));
    AuxForm().Picture40[2]->Picture = StdPicture{};
    TakeBackNewestUndo();
    EXPECT_EQ(ImageObjects[2].State, 1);
    EXPECT_FALSE(AuxForm().Picture40[2]->Picture.IsEmpty());
}

TEST_F(PageUndo, APictureThatCannotComeBackIsToldAndRestoresNothing) {
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawPicture, 2));
    UndoRecord& r = NewestUndo();
    // Overwrites the temporary file with bytes that are not a picture and drops the kept bytes, so
    // neither source yields a picture.
    WriteWholeFile(TempPicturePath(r.Lng[3]), QByteArray("not a picture"));
    r.PictureBytes.clear();
    const int32_t count = DrawOrderCount;
    // Resetting the count first means only the take-back's message is counted.
    ResetUnscriptedModalCount();
    const UndoTakeBack back = TakeBackNewestUndo();
    EXPECT_EQ(UnscriptedModalCount(), 1);
    EXPECT_EQ(back.Repaint, UndoRepaint::None);
    // The slot stays free, the draw order keeps its length, and the step is still removed.
    EXPECT_EQ(ImageObjects[2].State, -1);
    EXPECT_EQ(DrawOrderCount, count);
    EXPECT_EQ(UndoCount, 0);
}

TEST_F(PageUndo, StepsOutsideTheStoresRestoreNothingAndAreRemoved) {
    const PageCopy before = PageCopy::Take();
    // Each pair is a kind with an index outside what the stores hold. Examples are text 9 beyond
    // TextCount 5, circle 3 equal to CircleCount 3, picture slot 0, and kind 42, which has no
    // take-back.
    const std::vector<std::pair<int16_t, int32_t>> cases = {{kUndoTextDeleted, 9},
                                                            {kUndoTextDeleted, -1},
                                                            {kUndoLineDeleted, 400},
                                                            {kUndoSentToBack, 99},
                                                            {kUndoBroughtToFront, -2},
                                                            {kUndoBoxMoved, 52},
                                                            {kUndoBoxResized, 0},
                                                            {kUndoPictureDeleted, 51},
                                                            {kUndoBorderChanged, 77},
                                                            {kUndoTextChanged, 200},
                                                            {kUndoCircleAdded, 3},
                                                            {kUndoPictureAdded, 0},
                                                            {42, 0}};
    for (auto [kind, index] : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " index " << index);
        UndoRecord& r = BeginUndoStep(kind);
        r.Lng[1] = index;
        // Lng[2] and Lng[8] get a plausible 2, so that only the index in Lng[1], or the kind
        // itself, is out of range.
        r.Lng[2] = r.Lng[8] = 2;
        TakeBackNewestUndo();
        // The step is removed even though nothing is restored.
        EXPECT_EQ(UndoCount, 0);
        PageCopy now = PageCopy::Take();
        // Selections are left out of this comparison.
        now.selections = before.selections;
        EXPECT_TRUE(now == before);
    }
}

TEST_F(PageUndo, ATextDeletedWithoutAnEntryComesBackWithoutOne) {
    // Copying entry 4 over entry 3 removes text 1's only entry and leaves {4,0} in both places.
    DrawOrder[3] = DrawOrder[4];  // text 1 has no entry now: the repair will give it one
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawText, 1));
    // Lng[8] set to -1 records that the text had no position.
    EXPECT_EQ(NewestUndo().Lng[8], -1);
    const int32_t count = DrawOrderCount;
    TakeBackNewestUndo();
    EXPECT_EQ(TextCount, 5);
    EXPECT_EQ(DrawOrderCount, count);
    EXPECT_EQ(FindDrawOrderEntry(kDrawText, 1), -1);
    // Text 4's entry at position 0 ends with its old index, so the renumbering went down on delete
    // and back up on take-back.
    EXPECT_EQ(FindDrawOrderEntry(kDrawText, 4), 0);
}

// The same fixture under another name, for the stack's own tests.
class UndoStackTest : public PageUndo {};

TEST_F(UndoStackTest, FiftyStepsAreKeptAndTheFiftyFirstDropsTheOldest) {
    EXPECT_EQ(PageUndoMenuState().Caption, QStringLiteral("取消"));
    EXPECT_FALSE(PageUndoMenuState().Enabled);
    // Pushes 51 steps, numbered 1 to 51 in Lng[1].
    for (int n = 1; n <= 51; ++n) BeginUndoStep(kUndoLineMoved).Lng[1] = n;
    EXPECT_EQ(UndoCount, 50);
    EXPECT_EQ(UndoStack.size(), 50u);
    // Index 0 holds the newest step and index 49 the oldest one kept; step 1 was dropped.
    EXPECT_EQ(UndoStack[0].Lng[1], 51);
    EXPECT_EQ(UndoStack[49].Lng[1], 2);
    // A new step still holds what the step before held, until its slots are filled.
    PushUndo();
    EXPECT_EQ(NewestUndo().Kind, kUndoOpen);
    EXPECT_EQ(NewestUndo().Lng[1], 51);
    EXPECT_EQ(UndoStack[49].Lng[1], 3);
    TempPictureCounter = 4;
    // Popping down to one step leaves the temporary picture counter as it was.
    for (int n = 0; n < 49; ++n) PopUndo();
    EXPECT_EQ(UndoCount, 1);
    EXPECT_EQ(TempPictureCounter, 4);
    EXPECT_EQ(NewestUndo().Lng[1], 3);
    // Popping the last step sets the counter back to 0 and leaves a placeholder as the newest
    // record.
    PopUndo();
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(NewestUndo().Kind, kUndoPlaceholder);
    EXPECT_EQ(TempPictureCounter, 0);
    // Popping an empty stack keeps the count at 0 and a single slot. A take-back then reports no
    // repaint.
    PopUndo();
    EXPECT_EQ(UndoCount, 0);
    EXPECT_EQ(UndoStack.size(), 1u);
    const UndoTakeBack back = TakeBackNewestUndo();
    EXPECT_EQ(back.Repaint, UndoRepaint::None);
    EXPECT_EQ(UndoCount, 0);
}

TEST_F(UndoStackTest, CaptionsOfTheKindsAndOfKindsThatCannotBeTakenBack) {
    const std::vector<std::pair<int16_t, QString>> cases = {
        {1, "取消(文字の変更)"},
        {6, "取消(前面に移動)"},
        {12, "取消(線種の変更)"},
        {21, "取消(Imageの削除)"},
        {23, "取消(Image(Parameter,PeakList)の拡大・縮小)"},
        {26, "取消(枠の大きさ)"},
        {101, "取消(印刷のプロパティ)"}};
    // Each of these kinds gets its own caption and an enabled menu item.
    for (const auto& [kind, caption] : cases) {
        SCOPED_TRACE(kind);
        BeginUndoStep(kind);
        EXPECT_EQ(PageUndoMenuState().Caption, caption);
        EXPECT_TRUE(PageUndoMenuState().Enabled);
    }
    // Kinds 0, 4, 25, 100 and -1 have no take-back. They get the plain caption and a disabled
    // item.
    for (int16_t kind : {0, 4, 25, 100, -1}) {
        SCOPED_TRACE(kind);
        BeginUndoStep(kind);
        EXPECT_EQ(PageUndoMenuState().Caption, QStringLiteral("取消"));
        EXPECT_FALSE(PageUndoMenuState().Enabled);
    }
}

TEST_F(UndoStackTest, TemporaryPictureNamesGrowAFourthDigitFromOneThousand) {
    // Numbers below 1000 are padded to three digits; from 1000 on the name has four.
    EXPECT_TRUE(TempPicturePath(0).endsWith("/Temp_Picture.000"));
    EXPECT_TRUE(TempPicturePath(999).endsWith("/Temp_Picture.999"));
    EXPECT_TRUE(TempPicturePath(1000).endsWith("/Temp_Picture.1000"));
    // The files go in the private temporary folder, not the program folder.
    EXPECT_FALSE(TempPicturePath(1).startsWith(ProgramFolder()));
    WriteWholeFile(TempPicturePath(3), "x");
    WriteWholeFile(JoinPath(PrivateTempFolder(), "Temp7.temp"), "x");
    // Only Temp_Picture files are removed; other files in the same folder stay.
    DeleteTempPictureFiles();
    EXPECT_FALSE(QFile::exists(TempPicturePath(3)));
    EXPECT_TRUE(QFile::exists(JoinPath(PrivateTempFolder(), "Temp7.temp")));
}

// The change tests: one field changed at a time.
struct ChangeCase {
    const char* name;
    // Records the step before the change is made.
    std::function<void()> record;
    std::function<void()> change;
    // The change test for the step's kind. It returns 1 when a compared field differs from the
    // step, else 0.
    std::function<int16_t()> test;
    int16_t expected;
};

TEST_F(PageUndo, ChangeTestsSeeTheFieldsTheyCompareAndOnlyThose) {
    auto textStep = [] { FillTextSnapshot(BeginUndoStep(kUndoTextChanged), 3, TextObjects[3]); };
    auto lineStep = [] { FillLineSnapshot(BeginUndoStep(kUndoLineStyleChanged), 2, ArrowObjects[2]); };
    auto circleStep = [] { FillShapeSnapshot(BeginUndoStep(kUndoCircleChanged), 0, CircleObjects[0]); };
    auto rectStep = [] { FillShapeSnapshot(BeginUndoStep(kUndoRectangleChanged), 1, RectangleObjects[1]); };
    auto borderStep = [] { FillBorderSnapshot(BeginUndoStep(kUndoBorderChanged), 2, ImageObjects[2]); };
    auto printStep = [] { FillPrintSnapshot(BeginUndoStep(kUndoPrintSettings)); };
    // PrintSettingsChangedSinceUndo reports through an out parameter. Seeding it with -5 makes a
    // call that never writes it fail against both 0 and 1.
    auto print = [] {
        int16_t changed = -5;
        PrintSettingsChangedSinceUndo(changed);
        return changed;
    };
    // For texts, colour, angle, place, formula, font colour and charset are not compared, while
    // Rtf, Markup (with case) and strikethrough are.
    const std::vector<ChangeCase> cases = {
        {"text unchanged", textStep, [] {}, TextChangedSinceUndo, 0},
        {"text colour only", textStep, [] { TextObjects[3].Color = 1; }, TextChangedSinceUndo, 0},
        {"text angle, place, formula, font colour and charset", textStep,
         [] {
             TextObjects[3].Angle = 1, TextObjects[3].X = 1, TextObjects[3].Formula = 0;
             TextObjects[3].Font.Color = 5, TextObjects[3].Font.Charset = 128;
         },
         TextChangedSinceUndo, 0},
        {"text rtf", textStep, [] { TextObjects[3].Rtf += "x"; }, TextChangedSinceUndo, 1},
        {"text markup case", textStep, [] { TextObjects[3].Markup = TextObjects[3].Markup.toUpper(); },
         TextChangedSinceUndo, 1},
        {"text strikethrough", textStep, [] { TextObjects[3].Font.Strikethrough = -1; }, TextChangedSinceUndo,
         1},
        {"text of the step, not the selection", textStep,
         [] { SelectedText = 0, TextObjects[0].Rtf = "other"; }, TextChangedSinceUndo, 0},
        {"line unchanged", lineStep, [] {}, ArrowChangedSinceUndo, 0},
        {"line outline width", lineStep, [] { ArrowObjects[2].OutlineWidth = 1; }, ArrowChangedSinceUndo, 1},
        {"line end", lineStep, [] { ArrowObjects[2].Y2 += 0.001f; }, ArrowChangedSinceUndo, 1},
        {"circle no-outline", circleStep, [] { CircleObjects[0].NoOutline = 1; }, CircleChangedSinceUndo, 1},
        {"circle unchanged", circleStep, [] {}, CircleChangedSinceUndo, 0},
        {"rectangle angle", rectStep, [] { RectangleObjects[1].Angle = 3; }, RectangleChangedSinceUndo, 1},
        {"border colour", borderStep, [] { ImageObjects[2].BorderColor = 1; }, ImageChangedSinceUndo, 1},
        {"picture place is not its border", borderStep, [] { ImageObjects[2].X = 0.7f; },
         ImageChangedSinceUndo, 0},
        {"print unchanged", printStep, [] {}, print, 0},
        {"print font underline", printStep, [] { PrintFontXLabel.Underline = -1; }, print, 0},
        {"print font italic", printStep, [] { PrintFontXLabel.Italic = -1; }, print, 1},
        {"print x title", printStep, [] { XLabelM += "m"; }, print, 1},
        {"print paper size", printStep, [] { PaperSize = 13; }, print, 1},
        {"print parameter height", printStep, [] { ParameterHeight += 1; }, print, 1},
        {"print slot 24", printStep, [] { SpectrumSlots[24].LineWidth += 1; }, print, 1},
        {"print slot 25 beyond the editable ones", printStep, [] { SpectrumSlots[25].Color += 1; }, print, 0},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The selections point at the objects each step names. The "of the step" case then moves
        // SelectedText to 0 and changes text 0, showing that the test reads the step's index.
        SelectedText = 3, SelectedArrow = 2, SelectedCircle = 0, SelectedRectangle = 1, SelectedImage = 2;
        c.record();
        c.change();
        EXPECT_EQ(c.test(), c.expected);
        TearDown();
    }
}

}  // namespace
