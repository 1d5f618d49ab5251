// Page objects of a workspace file whose widths and sizes no form gives them: a circle whose line
// is 10^9 tenths of a millimetre wide, a picture whose border is as wide, half widths of any
// Single. Loaded through the menu and the open dialog and shown in the page editor opened from
// the main window's menu, they load and paint at once; the widths are held to the widest line a
// page shows, which covers the page whole.

#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <limits>

#include "byte_image.h"
#include "core/aux_form.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/workspace/workspace_layout.h"
#include "loadsave/workspace_file.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/metafile/picture.h"
#include "workspace_test_support.h"

using namespace lq;
using lqtest::ByteImage;

namespace {

constexpr int32_t kLineColour = 0x2040C0;
constexpr int32_t kBorderColour = 0x20A020;

class WorkspacePageObjects : public lqtest::WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        AddMainFormInstaller(&ConnectPageCommands);  // as the start does
        PaperSize = kPaperA4;
        PaperOrientation = kPortrait;
    }

    // A circle and a rectangle in the middle of the frame, unfilled, an arrow across it and a
    // picture with its border, each of width 5, in that painting order.
    static void PutObjects() {
        lqtest::ResetPage();
        ShapeRecord s;
        s.CenterX = s.CenterY = 0.5f;
        s.HalfWidth = 0.1f;
        s.HalfHeight = 0.05f;
        s.LineColor = kLineColour;
        s.NoFill = 1;
        s.LineWidth = 5;
        CircleCount = RectangleCount = 1;
        CircleObjects[0] = RectangleObjects[0] = s;
        ArrowCount = 1;
        ArrowRecord& a = ArrowObjects[0];
        a.X1 = 0.2f, a.Y1 = 0.3f, a.X2 = 0.6f, a.Y2 = 0.4f;
        a.LineColor = kLineColour;
        a.LineWidth = 5;
        ImageRecord& im = ImageObjects[1];
        im.State = 1;
        im.X = 0.3f, im.Y = 0.6f, im.Width = 0.2f, im.Height = 0.1f, im.Aspect = 0.5f;
        im.BorderShown = 1;
        im.BorderWidth = 5;
        im.BorderColor = kBorderColour;
        AuxForm().Picture40[1]->Picture = StdPicture::FromFileBytes(lqtest::SmallPng());
        const DrawOrderEntry order[] = {
            {kDrawCircle, 0}, {kDrawRectangle, 0}, {kDrawArrow, 0}, {kDrawPicture, 1}};
        DrawOrderCount = 0;
        for (const DrawOrderEntry& e : order) DrawOrder[static_cast<size_t>(DrawOrderCount++)] = e;
        DrawOrder[static_cast<size_t>(DrawOrderCount)].Kind = kDrawEndMark;
    }

    // Where a section of the written workspace starts, by its directory entry.
    static int64_t SectionStart(const QByteArray& image, int entry) {
        return ReadInt32LE(ByteView(image), lqf::kDirectoryStart + entry);
    }

    // The workspace of PutObjects with `patch` applied to its bytes, loaded from a fresh state as
    // a user loads it: the menu and the open dialog.
    void Load(const std::function<void(ByteImage&, const QByteArray&)>& patch) {
        PutObjects();
        const QByteArray image = BuildWorkspaceImage();
        ByteImage b(0);
        b.PutRaw(0, image);
        patch(b, image);
        const QString path = b.Save(QStringLiteral("objects.lqf"));

        InitProgramState();
        lqtest::ResetPage();
        PaperSize = kPaperA4;
        PaperOrientation = kPortrait;
        NextOpen(path);
        form->m15->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
    }

    // The page editor opened from the main window's menu: its page as painted when it comes up, and
    // the page exported as a bitmap.
    struct Shown {
        QImage page;
        QImage exported;
    };
    Shown OpenEditor() {
        Shown shown;
        QueueModalScript([&shown](QDialog& d) {
            auto* editor = qobject_cast<Form8*>(&d);
            ASSERT_NE(editor, nullptr) << d.windowTitle().toStdString();
            shown.page = editor->Picture1->Image().copy();
            shown.exported = RenderRangeToBitmap({0, 1, 0, 1}, 420, 594, false);
            editor->close();
        });
        form->m41->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
        return shown;
    }
};

// The colour of the pixels at the corners of an image, far from every object, or -1 where they
// differ.
int64_t CornerColour(const QImage& image) {
    if (image.isNull()) return -1;
    const int w = image.width() - 1, h = image.height() - 1;
    const QRgb first = image.pixel(0, 0);
    for (const QPoint p : {QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        if (image.pixel(p) != first) return -1;
    const QColor c(first);
    return c.red() | c.green() << 8 | c.blue() << 16;
}

}  // namespace

TEST_F(WorkspacePageObjects, WidePensAreHeldToTheWidestLineAndCoverThePage) {
    const int32_t widest = WidestPageLineTenths();
    struct Case {
        const char* name;
        std::function<void(ByteImage&, const QByteArray&)> patch;
        int32_t circle, rectangle, arrow, border;  // the widths read
        int64_t colour;                            // the page's corners
    } cases[] = {
        {"the first circle 10^9 wide",
         [](ByteImage& b, const QByteArray& image) {
             b.PutI32(SectionStart(image, lqf::kEntryCircles) + lqf::kShapeRecordsAt + lqf::shape::kWidth,
                      1000000000);
         },
         widest, 5, 5, 5, kLineColour},
        {"the picture's border 10^9 wide",
         [](ByteImage& b, const QByteArray& image) {
             b.PutI32(SectionStart(image, lqf::kEntryPictureBorders) + lqf::kBorderEntryAt + 8, 1000000000);
         },
         5, 5, 5, widest, kBorderColour},
        {"the rectangle as wide as a Long goes",
         [](ByteImage& b, const QByteArray& image) {
             b.PutI32(SectionStart(image, lqf::kEntryRectangles) + lqf::kShapeRecordsAt + lqf::shape::kWidth,
                      std::numeric_limits<int32_t>::max());
         },
         5, widest, 5, 5, kLineColour},
        {"the arrow as wide as an Integer goes",
         [](ByteImage& b, const QByteArray& image) {
             b.PutI16(SectionStart(image, lqf::kEntryArrows) + lqf::kArrowRecordsAt + 24, 32767);
         },
         5, 5, widest, 5, kLineColour},
        {"widths below zero",
         [](ByteImage& b, const QByteArray& image) {
             b.PutI32(SectionStart(image, lqf::kEntryCircles) + lqf::kShapeRecordsAt + lqf::shape::kWidth,
                      -7);
             b.PutI32(SectionStart(image, lqf::kEntryPictureBorders) + lqf::kBorderEntryAt + 8, -1000000000);
         },
         1, 5, 5, 1, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.patch);
        ASSERT_EQ(CircleCount, 1);
        ASSERT_EQ(ImageObjects[1].State, 1);
        EXPECT_EQ(CircleObjects[0].LineWidth, c.circle);
        EXPECT_EQ(RectangleObjects[0].LineWidth, c.rectangle);
        EXPECT_EQ(ArrowObjects[0].LineWidth, c.arrow);
        EXPECT_EQ(ImageObjects[1].BorderWidth, c.border);
        // A line held to the widest reaches the whole page, its corners too.
        const Shown shown = OpenEditor();
        EXPECT_EQ(CornerColour(shown.page), c.colour);
        EXPECT_EQ(CornerColour(shown.exported), c.colour);
    }
}

TEST_F(WorkspacePageObjects, CirclesOfAnyHalfWidthLoadAndPaint) {
    // Half widths in frame widths. On the screen a frame is some hundreds of pixels wide: -1e6
    // comes to some -5e8 pixels, twelve times which passes -2^31; -3e9 lies below -2^31 itself.
    // A NaN's bits read as an infinity.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float stored, read;
    } cases[] = {
        {-inf, -inf}, {nan, inf}, {-3e9f, -3e9f}, {-1e6f, -1e6f}, {-1.0f, -1.0f}, {inf, inf}, {1e30f, 1e30f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Load([&c](ByteImage& b, const QByteArray& image) {
            b.PutF32(SectionStart(image, lqf::kEntryCircles) + lqf::kShapeRecordsAt + lqf::shape::kHalfWidth,
                     c.stored);
        });
        ASSERT_EQ(CircleCount, 1);
        EXPECT_EQ(CircleObjects[0].HalfWidth, c.read);
        const Shown shown = OpenEditor();
        EXPECT_FALSE(shown.page.isNull());
        EXPECT_FALSE(shown.exported.isNull());
    }
}
