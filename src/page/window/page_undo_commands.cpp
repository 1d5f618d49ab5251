// The page editor's undo command f33 (Ctrl+Z) and its caption: while the in-place text editor is
// open they follow its typing steps, otherwise the page's undo stack. Taking back a page step
// repaints as its kind needs, sets the line tool bar after a line's style, and lays the window out
// again after the print settings.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "base/text/number_text.h"
#include "core/settings_state.h"
#include "page/model/state.h"
#include "page/undo/undo_restore.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_open.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/picture_box.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {

void Form8::UpdateUndoMenu() {
    if (!RichTextBox1->isHidden()) {
        const bool typing = TextEditUndo.Top().Kind == 1;
        f33->setText(typing ? QStringLiteral("取消(Text変更)") : QStringLiteral("取消"));
        f33->setEnabled(typing);
        return;
    }
    const UndoMenuState menu = PageUndoMenuState();
    f33->setText(menu.Caption);
    f33->setEnabled(menu.Enabled);
}

void Form8::UndoLastStep() {
    // A repaint yields while it draws the traces, and a step must not be taken back twice.
    if (undoBusy_ || View.PaintBusy != 0 || View.PrintBusy != 0) return;
    undoBusy_ = true;
    if (!RichTextBox1->isHidden()) {
        if (TextEditUndo.Top().Kind == 1) {
            TextChangeTracking = 0;
            RichTextBox1->SetTextRTF(TextEditUndo.Top().PreviousRtf);
            LastEditorRtf = RichTextBox1->TextRTF();
            TextChangeTracking = 1;
        }
        PopTextEditUndo();
        UpdateUndoMenu();
        undoBusy_ = false;
        return;
    }
    const UndoTakeBack back = TakeBackNewestUndo();
    if (back.Kind == kUndoLineStyleChanged && back.Repaint != UndoRepaint::None)
        SetLineToolbarFromArrow(back.Index);
    switch (back.Repaint) {
        case UndoRepaint::Objects:
            View.ObjectsOnlyRepaint = 1;
            Picture1_Paint();
            break;
        case UndoRepaint::Full:
            View.ObjectsOnlyRepaint = 0;
            Picture1_Paint();
            break;
        case UndoRepaint::Layout:
            FitPageEditorToPaper(*this);
            break;
        case UndoRepaint::None:
            break;
    }
    UpdateUndoMenu();
    undoBusy_ = false;
}

void Form8::SetLineToolbarFromArrow(int32_t index) {
    if (index < 0 || index >= std::min(ArrowCount, kMaxArrows)) return;
    const ArrowRecord& a = ArrowObjects[static_cast<size_t>(index)];
    View.ToolbarUpdating = -1;
    Text3->setText(FormatNumber(a.HeadSize1 / 10.0, QStringLiteral("#0.0")));
    Text2->setText(FormatNumber(a.LineWidth / 10.0, QStringLiteral("#0.0")));
    LineArrowWidth = a.HeadSize1;
    LineRootWidth = a.LineWidth;
    Picture2->SetBackColor(a.LineColor);
    ImageCombo1->setCurrentIndex(a.ArrowKind);
    Combo2->setCurrentIndex(a.LineStyle >= 0 && a.LineStyle < Combo2->count() ? a.LineStyle : 0);
    View.ToolbarUpdating = 0;
}

}  // namespace lq
