/*
 * Builds the page editor window and page that the key and edit-menu tests share, along with the
 * helpers they use to drive and check it. SetUp fills the global object stores and painting order
 * before the window opens, so the window starts on that page. TearDown closes the window and then
 * clears the undo steps, their picture files and both clipboards, so each test starts from the
 * same state. OrderOf and Filled build expected orders and pictures, and CaptureNextMessage
 * answers the next message box while keeping its text. PointAt and FrameFractions set the pointer
 * in page pixels and turn such a pixel into the fractions the records store.
 */
#pragma once
// A page editor window on a page with four texts, two arrows, three circles, two rectangles, two
// pictures and the parameter block, their painting-order entries interleaved; the internal and
// the system clipboard empty. Shared by the tests of the keys and of the edit menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "core/aux_form.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/edit_commands.h"
#include "editor/editor_commands.h"
#include "editor/state.h"
#include "editor_window_fixture.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "page_model_copy.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "view/main_window.h"

namespace lqtest {

using namespace lq;

using testing_editor::PageModelCopy;

// A painting order written as "kind index" pairs of digits: "53 11" is {5, 3}, {1, 1}.
inline std::vector<DrawOrderEntry> OrderOf(const char* pairs) {
    // Reads single-digit pairs, stepping three characters when a blank follows a pair and two
    // otherwise, and stops once fewer than two characters remain. For "53 11": it gives {5,3},
    // steps 3 to "11", gives {1,1}, then steps 2 onto the terminator.
    std::vector<DrawOrderEntry> order;
    for (const char* p = pairs; p[0] != 0 && p[1] != 0; p += p[2] == ' ' ? 3 : 2)
        order.push_back({p[0] - '0', p[1] - '0'});
    return order;
}

inline QImage Filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // The corner pixel differs from the fill, so no picture built here is one flat colour.
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return image;
}

// The text, caption and icon of the next message box; its first button answers it.
struct ShownMessage {
    QString text, caption;
};
// The script runs on the next modal dialog. A dialog that is not a FormMsg is left unanswered and
// leaves shown unchanged. shown is captured by reference, so it must outlive that dialog.
inline void CaptureNextMessage(ShownMessage& shown) {
    QueueModalScript([&shown](QDialog& d) {
        auto* box = qobject_cast<FormMsg*>(&d);
        if (box == nullptr) return;
        shown.text = box->Label1->text();
        shown.caption = box->windowTitle();
        box->Command1->click();
    });
}

// Marks each internal clipboard entry empty in the way the tests read it back: ClipImageValue 0
// for no picture, a default TextRecord with empty Rtf, and LineStyle -1 for the arrow, circle and
// rectangle.
inline void EmptyInternalClipboard() {
    ClipImageValue = 0;
    ClipText = TextRecord{};
    ClipArrow.LineStyle = -1;
    ClipCircle.LineStyle = -1;
    ClipRectangle.LineStyle = -1;
}

class EditFixture : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        FillPage();
        PrintTextLine = 1;
        ParameterShown = 1;
        EmptyInternalClipboard();
        // Open comes last, so the window starts on the filled page with texts and the parameter
        // block shown.
        Open();
    }
    void TearDown() override {
        // The window is closed first; then the undo steps, the temporary picture files and both
        // clipboards are cleared.
        form.reset();
        ClearUndo();
        DeleteTempPictureFiles();
        EmptyInternalClipboard();
        Clipboard::Clear();
        EditorWindowTest::TearDown();
    }

    // Every text sits at Y 0.25 with the same angle, colour and font; only X and the body differ.
    // The body is wrapped both as markup and as RTF.
    static TextRecord Text(float x, const QString& body) {
        TextRecord t;
        t.X = x, t.Y = 0.25f, t.Angle = 30, t.Color = 0x123456, t.Formula = 1;
        t.Font = {QStringLiteral("Arial"), 12, -1, 0, 0, 0, 0, 0};
        t.Markup = QStringLiteral("\\<") + body + QStringLiteral("\\>");
        t.Rtf = QStringLiteral("{\\rtf1 ") + body + QStringLiteral("}");
        return t;
    }
    static ArrowRecord Arrow(float x) {
        ArrowRecord a;
        a.X1 = x, a.X2 = x + 0.1f, a.Y1 = 0.2f, a.Y2 = 0.35f;
        a.LineColor = 0xFF, a.FillColor = 0xFF00, a.HeadSize1 = 30, a.HeadSize2 = 40;
        a.LineWidth = 5, a.ArrowKind = 3, a.LineStyle = 2, a.OutlineWidth = 7;
        return a;
    }
    static ShapeRecord Shape(float x) {
        ShapeRecord s;
        s.CenterX = x, s.CenterY = 0.4f, s.HalfWidth = 0.05f, s.HalfHeight = 0.08f, s.Angle = 10;
        s.LineColor = 0xFF0000, s.NoFill = 1, s.FillColor = 0x00FF00, s.LineWidth = 4, s.LineStyle = 1;
        return s;
    }
    // Texts sit at X 0.1 to 0.4, arrows at 0.1 and 0.3, circles at 0.2, 0.4 and 0.6, and
    // rectangles at 0.3 and 0.6. Pictures fill slots 1 and 2 with 40 × 20 images whose green
    // channel is 40 × slot.
    static void FillPage() {
        for (int i = 0; i < 4; ++i) TextObjects[i] = Text(0.1f + 0.1f * i, QStringLiteral("t%1").arg(i));
        for (int i = 0; i < 2; ++i) ArrowObjects[i] = Arrow(0.1f + 0.2f * i);
        for (int i = 0; i < 3; ++i) CircleObjects[i] = Shape(0.2f + 0.2f * i);
        for (int i = 0; i < 2; ++i) RectangleObjects[i] = Shape(0.3f + 0.3f * i);
        TextCount = 4, ArrowCount = 2, CircleCount = 3, RectangleCount = 2;
        for (int s : {1, 2}) {
            ImageRecord& im = ImageObjects[s];
            im = ImageRecord{};
            im.State = 1, im.X = 0.2f * s, im.Y = 0.6f, im.Width = 0.2f, im.Aspect = 0.5f, im.Height = 0.1f;
            AuxForm().Picture40[s]->Picture = StdPicture::FromImage(Filled(40, 20, qRgb(200, 40 * s, 0)));
        }
        const std::vector<DrawOrderEntry> order = {{5, 3}, {1, 1}, {2, 0}, {5, 1}, {4, 0}, {5, 2}, {3, 0},
                                                   {2, 1}, {6, 0}, {5, 0}, {4, 1}, {1, 2}, {2, 2}, {3, 1}};
        // The 14 entries are copied and counted, and the end mark is written right after the last
        // one.
        for (size_t k = 0; k < order.size(); ++k) DrawOrder[k] = order[k];
        DrawOrderCount = static_cast<int32_t>(order.size());
        DrawOrder[order.size()] = {kDrawEndMark, 0};
    }

    EditCommands& Edit() { return *EditCommandsOf(*form); }
    QLabel* Label14() { return form->findChild<QLabel*>(QStringLiteral("Label14")); }
    QString UndoCaption() const { return form->f33->text(); }
    // The pointer over the page, in page pixels.
    void PointAt(int32_t x, int32_t y) {
        form->View.PointerX = x;
        form->View.PointerY = y;
    }
    // The frame fractions of a page pixel.
    std::pair<float, float> FrameFractions(double x, double y) const {
        const PlotPixelFrame& f = form->View.FramePx;
        // X is measured from the frame's left over its width, and Y from its top over the signed
        // height, so a page pixel becomes the same kind of fraction the object records hold.
        return {static_cast<float>((x - f.Left) / f.Width), static_cast<float>((f.Top - y) / f.SignedHeight)};
    }
};

}  // namespace lqtest
