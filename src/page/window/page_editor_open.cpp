#include "page/window/page_editor_open.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "base/text/line_ends.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "page/paint/parameter_block.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {

EditorWindowRect PageEditorWindowRect(double screenWidth, double screenHeight, int orientation) {
    EditorWindowRect r{0.025 * screenWidth, 0.025 * screenHeight, 0.95 * screenWidth, 0.95 * screenHeight};
    if (orientation == kPortrait) {
        r.Width = r.Height / 1.414;
    } else {
        const double w = r.Width / 1.414;
        if (w > r.Height)
            r.Width = r.Height * 1.414;
        else
            r.Height = w;
    }
    return r;
}

void FitPageEditorToPaper(Form8& form) {
    form.Label16->setText(WithLineFeeds(QStringLiteral("現在の用紙\r") + PaperCaption(PaperSize, PaperOrientation, 1, 0)));
    PageEditorResizeEnabled = 0;
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const EditorWindowRect r = PageEditorWindowRect(s.width(), s.height(), PaperOrientation);
    form.setGeometry(s.left() + int(r.Left), s.top() + int(r.Top), int(r.Width), int(r.Height));
    PageEditorResizeEnabled = 1;
    form.LayoutPageEditor();
}

void ShowNewPaper(Form8& form) {
    PageZoom = MagnifyPreset;
    PageScrollX = 0;
    PageScrollY = 0;
    FitPageEditorToPaper(form);
}

void OpenPageEditor(UV_Form1& main) {
    PageEditorResizeEnabled = 0;
    Form8 form(&main);  // loads the window: its Form_Load runs here
    PageZoom = MagnifyPreset;
    CurrentCursorColor = CursorColor1;
    if (main.Label15) main.Label15->clear();
    form.Label16->setText(
        WithLineFeeds(QStringLiteral("現在の用紙の設定は\r") + PaperCaption(PaperSize, PaperOrientation, 1, 0)));
    ParameterShown = ParameterShownBySettings();

    const Qt::WindowStates state = main.windowState();
    if (state == Qt::WindowNoState) {
        const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
        const QRect s = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        const EditorWindowRect r = PageEditorWindowRect(s.width(), s.height(), PaperOrientation);
        form.setGeometry(s.left() + int(r.Left), s.top() + int(r.Top), int(r.Width), int(r.Height));
    } else {
        form.setWindowState(state);
    }

    PrintTextLine = 1;
    EditorTool = 0;
    TempPictureCounter = 0;
    if (CopyRangeRight == CopyRangeLeft || CopyRangeTop == CopyRangeBottom) {
        CopyRangeLeft = 0;
        CopyRangeRight = 1;
        CopyRangeTop = 0;
        CopyRangeBottom = 1;
    }
    PageEditorResizeEnabled = 1;
    form.LayoutPageEditor();
    ShowModal(form);
    main.RepaintPlot();
}

void ConnectPageCommands(UV_Form1& form) {
    QObject::connect(form.m41, &QAction::triggered, &form, [&form] { form.m41_Click(); });
}

void UV_Form1::m41_Click() {
    OpenPageEditor(*this);
}

}  // namespace lq
