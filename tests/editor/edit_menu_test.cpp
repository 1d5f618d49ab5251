// The page editor's edit menu on the real (in-process) clipboard: cut, copy and paste of every
// kind of object with their undo, the two clipboards and which one a paste takes, the page's
// limits, the copy range as a picture, a picture whose undo file cannot be written, and the
// painting-order commands.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMimeData>
#include <functional>

#include "base/files/files.h"
#include "base/files/paths.h"
#include "edit_commands_fixture.h"
#include "platform/forms/ui.h"

using namespace lq;
using namespace lqtest;

namespace {

class EditMenu : public EditFixture {
protected:
    // Paste, copy and cut call the edit commands' handlers directly.
    void Paste() { Edit().f34_Click(); }
    void Copy() { Edit().f36_Click(); }
    void Cut() { Edit().f35_Click(); }
    // Counts the slots from 1 to kMaxImageSlot whose State is not negative; the fixture's page
    // uses two.
    static int UsedSlots() {
        int n = 0;
        for (int s = 1; s <= kMaxImageSlot; ++s) n += ImageObjects[s].State >= 0;
        return n;
    }
    // Lists folders as well as files, so a folder left in the temporary folder also shows.
    static QStringList TempFiles(const QString& pattern) {
        return QDir(PrivateTempFolder())
            .entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// With both clipboards emptied by SetUp, a paste under any of these tools leaves the page as it
// was and records no undo step.
TEST_F(EditMenu, PasteBeforeAnyCopyDoesNothing) {
    const PageModelCopy before = PageModelCopy::Take();
    for (int16_t tool : {0, 1, 2, 3, 4, 10}) {
        EditorTool = tool;
        Paste();
    }
    EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    EXPECT_EQ(UndoCount, 0);
}

// The internal clipboard lives in global state, so the arrow copied before the window closes is
// still there after it reopens. Each paste puts the arrow's first end at the pointer's frame
// fractions and keeps the copied X and Y extent and its look. It adds the arrow as arrow 2 + k at
// the end of the painting order and clears the selection. Two undos restore the page.
TEST_F(EditMenu, AnArrowCopiedBeforeClosingIsPastedTwiceAfterReopening) {
    EditorTool = 2, EditorAction = 2, SelectedArrow = 1;
    Copy();
    const ArrowRecord copied = ArrowObjects[1];
    form->close();
    Open();
    EditorTool = 0;
    const PageModelCopy before = PageModelCopy::Take();
    const std::pair<int32_t, int32_t> points[] = {{120, 200}, {300, 260}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        PointAt(points[k].first, points[k].second);
        Paste();
        ASSERT_EQ(ArrowCount, 3 + k);
        const ArrowRecord& a = ArrowObjects[static_cast<size_t>(2 + k)];
        const auto [fx, fy] = FrameFractions(points[k].first, points[k].second);
        EXPECT_FLOAT_EQ(a.X1, fx);
        EXPECT_FLOAT_EQ(a.Y1, fy);
        EXPECT_NEAR(a.X2 - a.X1, copied.X2 - copied.X1, 1e-6);
        EXPECT_NEAR(a.Y2 - a.Y1, copied.Y2 - copied.Y1, 1e-6);
        EXPECT_EQ(a.LineColor, copied.LineColor);
        EXPECT_EQ(a.ArrowKind, copied.ArrowKind);
        EXPECT_EQ(PageModelCopy::Take().UsedOrder().back(), (DrawOrderEntry{kDrawArrow, 2 + k}));
        EXPECT_EQ(UndoCaption(), QStringLiteral("取消(線の追加)"));
    }
    EXPECT_EQ(SelectedArrow, -1);
    form->UndoLastStep();
    form->UndoLastStep();
    EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
}

// The image set on the system clipboard after copying text 3 wins: paste adds it at its 30 × 60
// size in slot 3, the first free one, and the text count stays 4. Copying the text again makes the
// next paste take the text instead, giving text 4 with text 3's RTF.
TEST_F(EditMenu, AnImageFromOutsideWinsOverACopiedTextUntilTheTextIsCopiedAgain) {
    EditorTool = 1, EditorAction = 2, SelectedText = 3;
    Copy();
    QApplication::clipboard()->setImage(Filled(30, 60, qRgb(0, 90, 200)));
    EditorTool = 0;
    PointAt(100, 100);
    Paste();
    EXPECT_EQ(TextCount, 4);
    ASSERT_EQ(UsedSlots(), 3);
    EXPECT_EQ(ImageObjects[3].State, 1);
    EXPECT_EQ(AuxForm().Picture40[3]->Picture.Size(), QSize(30, 60));
    EXPECT_EQ(UndoCaption(), QStringLiteral("取消(Imageの追加)"));

    EditorTool = 1, EditorAction = 2, SelectedText = 3;
    Copy();
    EditorTool = 0;
    Paste();
    EXPECT_EQ(UsedSlots(), 3);
    ASSERT_EQ(TextCount, 5);
    EXPECT_EQ(TextObjects[4].Rtf, TextObjects[3].Rtf);
    EXPECT_EQ(UndoCaption(), QStringLiteral("取消(文字の追加)"));
}

// Each kind's count is raised to its limit without touching the painting order. A paste then shows
// that kind's message and records nothing. One below the limit, a paste reaches the limit and
// records one undo step, which undo takes back.
TEST_F(EditMenu, PasteHonoursThePageLimits) {
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t* selection;
        int32_t* count;
        int32_t limit;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"texts", 1, 2, &SelectedText, &TextCount, 200, "これ以上文字は貼り付けられません！",
         "文字貼付けエラー"},
        {"arrows", 2, 2, &SelectedArrow, &ArrowCount, 200, "これ以上矢印/直線は貼り付けられません! ",
         "矢印/直線貼付けエラー"},
        {"circles", 3, 2, &SelectedCircle, &CircleCount, 500, "これ以上円・楕円は貼り付けられません! ",
         "円・楕円貼付けエラー"},
        {"rectangles", 4, 2, &SelectedRectangle, &RectangleCount, 500, "これ以上四角形は貼り付けられません! ",
         "四角形貼付けエラー"},
    };
    // kept restores the real count at the end of each case, so the next kind starts from the
    // filled page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTool = c.tool, EditorAction = c.action, *c.selection = 0;
        Copy();
        // The page is full: the stores are filled up behind the painting order's back.
        const int32_t kept = *c.count;
        *c.count = c.limit;
        ShownMessage shown;
        CaptureNextMessage(shown);
        Paste();
        EXPECT_EQ(*c.count, c.limit);
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text));
        EXPECT_EQ(shown.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(UndoCount, 0);
        *c.count = c.limit - 1;
        Paste();
        EXPECT_EQ(*c.count, c.limit);
        EXPECT_EQ(UndoCount, 1);
        form->UndoLastStep();
        EXPECT_EQ(*c.count, c.limit - 1);
        *c.count = kept;
    }
}

// With every picture slot taken, pasting an image from the system clipboard shows the message and
// records no undo step.
TEST_F(EditMenu, APictureNeedsAFreeSlot) {
    for (int s = 1; s <= kMaxImageSlot; ++s) ImageObjects[s].State = 1;
    QApplication::clipboard()->setImage(Filled(10, 10, qRgb(1, 1, 1)));
    ShownMessage shown;
    CaptureNextMessage(shown);
    Paste();
    EXPECT_EQ(shown.text, QStringLiteral("これ以上イメージは貼り付けられません！"));
    EXPECT_EQ(shown.caption, QStringLiteral("イメージ貼付けエラー"));
    EXPECT_EQ(UndoCount, 0);
}

// Under every tool here the pointer is clamped to 0..width−40 across and 0..height−40 down (w + 50
// gives w − 40, −5 gives 0, h + 3 gives h − 40). Only tools 0, 10 and 4 paste. The pasted circle
// is centred on the clamped point and keeps circle 2's half width.
TEST_F(EditMenu, PasteClampsThePointerAndWorksWithTheEditingToolsOnly) {
    EditorTool = 3, EditorAction = 2, SelectedCircle = 2;
    Copy();
    const int32_t w = form->Picture1->ScaleWidth(), h = form->Picture1->ScaleHeight();
    struct Case {
        const char* name;
        int16_t tool;
        int32_t x, y;
        int32_t clampedX, clampedY;
        bool pasted;
    };
    const Case cases[] = {
        {"left of and above the page", 0, -30, -5, 0, 0, true},
        {"near the right and bottom edges", 10, w - 10, h - 1, w - 40, h - 40, true},
        {"inside", 4, 150, 160, 150, 160, true},
        {"the copy-range tool", 20, w + 50, -9, w - 40, 0, false},
        {"the frame drag", 11, -1, h + 3, 0, h - 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t count = CircleCount;
        EditorTool = c.tool;
        PointAt(c.x, c.y);
        Paste();
        EXPECT_EQ(form->View.PointerX, c.clampedX);
        EXPECT_EQ(form->View.PointerY, c.clampedY);
        ASSERT_EQ(CircleCount, count + (c.pasted ? 1 : 0));
        // Tools 20 and 11 still clamp the pointer but add no circle.
        if (!c.pasted) continue;
        const auto [fx, fy] = FrameFractions(c.clampedX, c.clampedY);
        EXPECT_FLOAT_EQ(CircleObjects[static_cast<size_t>(count)].CenterX, fx);
        EXPECT_FLOAT_EQ(CircleObjects[static_cast<size_t>(count)].CenterY, fy);
        EXPECT_FLOAT_EQ(CircleObjects[static_cast<size_t>(count)].HalfWidth, CircleObjects[2].HalfWidth);
    }
}

// For each kind, cut removes the selected object, clears the selection and names the step in the
// undo caption. It also empties the system clipboard's text and fills only its own internal entry.
// Undo restores the page, and a paste of the cut object followed by undo restores it again.
TEST_F(EditMenu, CutTakesTheObjectToItsClipboardAndUndoBringsItBack) {
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t* selection;
        int32_t index;
        const char* caption;
        int32_t* count;
    };
    const Case cases[] = {
        {"text", 1, 3, &SelectedText, 1, "取消(文字の削除)", &TextCount},
        {"arrow", 2, 2, &SelectedArrow, 0, "取消(線の削除)", &ArrowCount},
        {"circle", 3, 4, &SelectedCircle, 0, "取消(円・楕円の削除)", &CircleCount},
        {"rectangle", 4, 2, &SelectedRectangle, 1, "取消(四角形の削除)", &RectangleCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageModelCopy before = PageModelCopy::Take();
        const int32_t count = *c.count;
        // Set beforehand so the case can see cut empty it.
        Clipboard::SetText(QStringLiteral("from elsewhere"));
        EditorTool = c.tool, EditorAction = c.action, *c.selection = c.index;
        Cut();
        EXPECT_EQ(*c.count, count - 1);
        EXPECT_EQ(*c.selection, -1);
        EXPECT_EQ(UndoCaption(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(Clipboard::GetText().isEmpty());
        // Its own entry is filled, the other three are empty.
        EXPECT_EQ(ClipText.Rtf.isEmpty(), c.count != &TextCount);
        EXPECT_EQ(ClipArrow.LineStyle < 0, c.count != &ArrowCount);
        EXPECT_EQ(ClipCircle.LineStyle < 0, c.count != &CircleCount);
        EXPECT_EQ(ClipRectangle.LineStyle < 0, c.count != &RectangleCount);
        form->UndoLastStep();
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        // Paste gives a copy back, and undo takes it away again.
        EditorTool = 0;
        PointAt(200, 200);
        Paste();
        EXPECT_EQ(*c.count, count + 1);
        form->UndoLastStep();
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    }
}

// Cutting circle 0 drops its entry "20" and lowers the index of each later circle entry by one
// ("21" becomes "20", "22" becomes "21"). All other entries keep their order.
TEST_F(EditMenu, CuttingACircleRenumbersTheLaterCirclesEntries) {
    EditorTool = 3, EditorAction = 2, SelectedCircle = 0;
    Cut();
    const std::vector<DrawOrderEntry> expected = OrderOf("53 11 51 40 52 30 20 60 50 41 12 21 31");
    EXPECT_EQ(PageModelCopy::Take().UsedOrder(), expected);
    EXPECT_EQ(NewestUndo().Lng[8], 2);
}

// Cutting picture 2 frees its slot, sets the tool back to 0 and writes the undo picture file. It
// keeps the picture's width in ClipImageValue and puts the 40 × 20 picture on the system
// clipboard. The paste fills slot 2 again, the lowest free one, at the pointer with the stored
// width and height. Two undos restore the page and remove the undo file.
TEST_F(EditMenu, APictureCutGoesToTheSystemClipboardAndPastesAtItsWidth) {
    ImageObjects[2].Width = 0.3f, ImageObjects[2].Height = 0.15f;
    const PageModelCopy before = PageModelCopy::Take();
    EditorTool = 10, EditorAction = 5, SelectedImage = 2;
    Cut();
    EXPECT_EQ(ImageObjects[2].State, -1);
    EXPECT_EQ(EditorTool, 0);
    EXPECT_EQ(UndoCaption(), QStringLiteral("取消(Imageの削除)"));
    EXPECT_TRUE(QFile::exists(TempPicturePath(0)));
    EXPECT_FLOAT_EQ(ClipImageValue, 0.3f);
    ASSERT_TRUE(Clipboard::HoldsPicture());
    EXPECT_EQ(Clipboard::GetPicture().Size(), QSize(40, 20));

    PointAt(150, 120);
    Paste();
    ASSERT_EQ(ImageObjects[2].State, 1);  // the first free slot
    const auto [fx, fy] = FrameFractions(150, 120);
    EXPECT_FLOAT_EQ(ImageObjects[2].X, fx);
    EXPECT_FLOAT_EQ(ImageObjects[2].Y, fy);
    EXPECT_FLOAT_EQ(ImageObjects[2].Width, 0.3f);
    EXPECT_FLOAT_EQ(ImageObjects[2].Height, 0.15f);

    form->UndoLastStep();
    form->UndoLastStep();
    EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
    EXPECT_FALSE(QFile::exists(TempPicturePath(0)));
}

// The Delete key and cut both need the undo picture file. With it blocked, each shows a message
// and leaves the page, the undo count, TempPictureCounter and the system clipboard as they were.
TEST_F(EditMenu, APictureWhoseUndoFileCannotBeWrittenStaysOnThePage) {
    struct Road {
        const char* name;
        std::function<void()> act;
    };
    const Road roads[] = {
        {"Delete", [this] { QTest::keyClick(form->Picture1, Qt::Key_Delete); }},
        {"cut", [this] { Cut(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A folder in the file's place: the file cannot be written.
        ASSERT_TRUE(QDir(PrivateTempFolder()).mkpath(QStringLiteral("Temp_Picture.000")));
        EditorTool = 10, EditorAction = 5, SelectedImage = 1;
        const PageModelCopy before = PageModelCopy::Take();
        ShownMessage shown;
        CaptureNextMessage(shown);
        road.act();
        EXPECT_FALSE(shown.text.isEmpty());
        EXPECT_EQ(DifferenceText(before, PageModelCopy::Take()), "");
        EXPECT_EQ(UndoCount, 0);
        EXPECT_EQ(TempPictureCounter, 0);
        EXPECT_FALSE(Clipboard::HoldsPicture());
        // The folder is removed after each road, and mkpath makes it again for the next one.
        ASSERT_TRUE(QDir(PrivateTempFolder()).rmdir(QStringLiteral("Temp_Picture.000")));
    }
}

// Picture 1 is emptied and a text is copied first. Copying the empty picture then shows the
// message, leaves the text in the internal clipboard and keeps ClipImageValue at 0.
TEST_F(EditMenu, CopyOfAPictureWithoutContentIsRefused) {
    AuxForm().Picture40[1]->Picture = StdPicture{};
    EditorTool = 1, EditorAction = 2, SelectedText = 0;
    Copy();
    EditorTool = 10, SelectedImage = 1;
    ShownMessage shown;
    CaptureNextMessage(shown);
    Copy();
    EXPECT_EQ(shown.text, QStringLiteral("アイコンデータはクリップボードにコピー出来ません"));
    EXPECT_EQ(shown.caption, QStringLiteral("Dataエラー"));
    EXPECT_FALSE(ClipText.Rtf.isEmpty());
    EXPECT_FLOAT_EQ(ClipImageValue, 0);
}

// With the copy range over the whole frame (0 to 1 both ways) and tool 0, copy renders the range
// as an EMF on the system clipboard, which also offers it as an image, and it empties the internal
// text. Afterwards no temp*.emf file remains, Frame7 is hidden, Label18 keeps the text it showed,
// and no busy cursor shows. A paste then adds the EMF in slot 3.
TEST_F(EditMenu, CopyWithNothingSelectedPutsTheCopyRangeOnTheClipboardAsAPicture) {
    CopyRangeLeft = 0, CopyRangeRight = 1, CopyRangeTop = 0, CopyRangeBottom = 1;
    EditorTool = 1, EditorAction = 2, SelectedText = 0;
    Copy();
    EditorTool = 0;
    Copy();
    ASSERT_TRUE(Clipboard::HoldsPicture());
    EXPECT_EQ(Clipboard::GetPicture().Kind(), StdPicture::Format::Emf);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_TRUE(ClipText.Rtf.isEmpty());
    EXPECT_TRUE(TempFiles(QStringLiteral("temp*.emf")).isEmpty());
    EXPECT_TRUE(form->Frame7->isHidden());
    EXPECT_EQ(form->Label18->text(), QStringLiteral("メタデータを作成し、クリップボードにコピー中です"));
    EXPECT_FALSE(BusyCursorShown());

    PointAt(50, 50);
    Paste();
    ASSERT_EQ(ImageObjects[3].State, 1);
    EXPECT_EQ(AuxForm().Picture40[3]->Picture.Kind(), StdPicture::Format::Emf);
    EXPECT_GT(ImageObjects[3].Width, 0);
}

// A range 0.005 wide, or one with zero height, is refused with a message, and the system clipboard
// keeps its text.
TEST_F(EditMenu, CopyOfATooSmallRangeIsRefused) {
    struct Case {
        float left, right, top, bottom;
    };
    for (const Case& c : {Case{0.5f, 0.505f, 0, 1}, Case{0, 1, 0.2f, 0.2f}}) {
        CopyRangeLeft = c.left, CopyRangeRight = c.right, CopyRangeTop = c.top, CopyRangeBottom = c.bottom;
        Clipboard::SetText(QStringLiteral("kept"));
        ShownMessage shown;
        CaptureNextMessage(shown);
        Copy();
        EXPECT_EQ(shown.text, QStringLiteral("コピーする範囲を設定してください"));
        EXPECT_EQ(shown.caption, QStringLiteral("範囲エラー"));
        EXPECT_EQ(Clipboard::GetText(), QStringLiteral("kept"));
    }
}

// f3511 and f3512 move the selected object to the end or the start of the painting order; f3521
// and f3522 do the same for the parameter block. For example, text 1's entry "51" moves from
// fourth to last, and circle 1's "21" from eighth to first. Nothing changes and no undo is
// recorded when the object is already there, when PrintTextLine is 0 for objects, when nothing is
// selected, or when the parameter block is hidden. PrintTextLine 0 does not stop the block moving
// to the start.
TEST_F(EditMenu, PaintingOrderCommands) {
    using Order = std::vector<DrawOrderEntry>;
    struct Case {
        const char* name;
        int16_t tool, action;
        int32_t text, circle;
        int16_t printTextLine, parameterShown;
        void (EditCommands::*command)();
        Order expected;  // empty: unchanged
        const char* caption;
    };
    const Order start = PageModelCopy::Take().UsedOrder();
    const Case cases[] = {
        {"a text to the top", 1, 2, 1, -1, 1, 1, &EditCommands::f3511_Click,
         OrderOf("53 11 20 40 52 30 21 60 50 41 12 22 31 51"), "取消(前面に移動)"},
        {"a circle to the bottom", 3, 3, -1, 1, 1, 1, &EditCommands::f3512_Click,
         OrderOf("21 53 11 20 51 40 52 30 60 50 41 12 22 31"), "取消(背面に移動)"},
        {"the bottom object to the bottom", 1, 2, 3, -1, 1, 1, &EditCommands::f3512_Click, {}, ""},
        {"with page objects hidden", 1, 2, 1, -1, 0, 1, &EditCommands::f3511_Click, {}, ""},
        {"nothing selected", 0, 0, 1, 1, 1, 1, &EditCommands::f3511_Click, {}, ""},
        {"the parameter block to the top", 0, 0, -1, -1, 1, 1, &EditCommands::f3521_Click,
         OrderOf("53 11 20 51 40 52 30 21 50 41 12 22 31 60"), "取消(前面に移動)"},
        {"the parameter block to the bottom", 0, 0, -1, -1, 0, 1, &EditCommands::f3522_Click,
         OrderOf("60 53 11 20 51 40 52 30 21 50 41 12 22 31"), "取消(背面に移動)"},
        {"the parameter block hidden", 0, 0, -1, -1, 1, 0, &EditCommands::f3521_Click, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTool = c.tool, EditorAction = c.action, SelectedText = c.text, SelectedCircle = c.circle;
        PrintTextLine = c.printTextLine, ParameterShown = c.parameterShown;
        (Edit().*c.command)();
        if (c.expected.empty()) {
            EXPECT_EQ(PageModelCopy::Take().UsedOrder(), start);
            EXPECT_EQ(UndoCount, 0);
            continue;
        }
        EXPECT_EQ(PageModelCopy::Take().UsedOrder(), c.expected);
        EXPECT_EQ(UndoCaption(), QString::fromUtf8(c.caption));
        // One undo returns the order to start, so each case begins from the same order.
        form->UndoLastStep();
        EXPECT_EQ(PageModelCopy::Take().UsedOrder(), start);
    }
}

// The first call moves the parameter block to the end. After the undo steps are cleared, a second
// call records none, because the block is already there.
TEST_F(EditMenu, ThePlacedParameterBlockDoesNotMove) {
    Edit().f3521_Click();
    ASSERT_EQ(DrawOrder[DrawOrderCount - 1].Kind, kDrawParameterBlock);
    ClearUndo();
    Edit().f3521_Click();
    EXPECT_EQ(UndoCount, 0);
}

}  // namespace
