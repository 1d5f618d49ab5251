// The main window's layout for its size and for the number of usable slots, in twips.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "core/state.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/main_window.h"
#include "view/state.h"

namespace lq {
namespace {

constexpr double kTopMargin = 405;  // twips from the menu bar to the plot and the list headers
constexpr double kMaxRowHeight = 240;
constexpr double kCaptionGap = 60;  // twips from a comment's caption to its box

double Whole(double twips) { return RoundHalfEven(twips); }

// An automatically sized label takes its height from its font whatever height it was given.
void SetAutoSizeFont(QLabel* label, double points) {
    SetFontSize(label, points);
    FitLabelToText(label);
}

}  // namespace

void UV_Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void UV_Form1::Form_Resize() {
    if (isMinimized() || MainWindowReady == 0) {
        SetBusyCursor(false);
        return;
    }
    // The layout counts the outer size: the window with its menu bar, frame and caption.
    LayOut(PixelsToTwips(width()) + kFormFrameTwips, PixelsToTwips(height()) + kFormCaptionTwips + kFormFrameTwips);
}

void UV_Form1::LayOut(double W, double H) {
    SetBusyCursor(true);
    SetTwipTop(Picture1, kTopMargin);

    const double h = std::min(std::floor(H / 35), kMaxRowHeight);  // row height

    // Too small a window keeps its previous layout.
    if (W < 4000 || H < 3000) {
        SetBusyCursor(false);
        return;
    }

    // The list's rows, the read-outs under them and the redraw button end within the window: where
    // they would run past its bottom (many usable slots, a low window), the rows are made lower by
    // whole pixels until they hold, and their fonts with them; the widths stay.
    const double client = H - kFormCaptionTwips - kFormFrameTwips - PixelsToTwips(centralWidget()->y());
    double rowHeight = h;
    for (;;) {
        PlaceControls(W, H, h, rowHeight);
        const double bottom = TwipTop(Command1) + TwipHeight(Command1);
        if (bottom <= client || rowHeight <= kTwipsPerPixel) break;
        const double held = rowHeight * (client - kTopMargin) / (bottom - kTopMargin);
        const double pixels = std::floor(std::min(held, rowHeight - 1) / kTwipsPerPixel);
        rowHeight = std::max(1.0, pixels) * kTwipsPerPixel;
    }

    RepaintPlot();
    SetBusyCursor(false);
}

// Places every control for a window of W x H twips: h is the unit of the plot, the comments and the
// widths, rowHeight the height of the list's rows (h, or lower where the list would not end
// within the window).
void UV_Form1::PlaceControls(double W, double H, double h, double rowHeight) {
    const auto f = static_cast<int16_t>(std::floor(h / 25));  // font size in points
    const auto rowFont = static_cast<int16_t>(std::floor(rowHeight / 25));

    // The plot.
    SetTwipHeight(Picture1, H - 10 * h);
    SetTwipWidth(Picture1, W - 17 * h);
    SetTwipLeft(Picture1, W * 0.015);
    const double plotTop = TwipTop(Picture1);
    const double plotBottom = plotTop + TwipHeight(Picture1);
    const double plotRight = TwipLeft(Picture1) + TwipWidth(Picture1);

    SetTwipHeight(Label15, h);
    SetTwipLeft(Label15, 0);
    SetTwipTop(Label15, kTopMargin);
    SetAutoSizeFont(Label15, f);

    // The comment area under the plot, each line below the one above.
    SetTwipLeft(Label10, 0);
    SetTwipTop(Label10, plotBottom + 0.5 * h);
    SetTwipHeight(Picture3, h);
    const double commentLeft = TwipWidth(Label10) + kCaptionGap;
    SetTwipLeft(Picture3, commentLeft);
    SetTwipTop(Picture3, plotBottom + 0.5 * h);
    SetTwipWidth(Picture3, plotRight - commentLeft - TwipWidth(Command2));
    SetTwipTop(Command2, TwipTop(Picture3));
    SetTwipHeight(Command2, h);
    SetTwipLeft(Command2, TwipLeft(Picture3) + TwipWidth(Picture3));

    SetTwipLeft(Label14, 0);
    SetTwipTop(Label14, TwipTop(Picture3) + TwipHeight(Picture3) + 0.5 * h);
    SetTwipHeight(Picture5, 1.5 * h);
    const double commonLeft = TwipWidth(Label14) + kCaptionGap;
    SetTwipLeft(Picture5, commonLeft);
    SetTwipTop(Picture5, TwipTop(Picture3) + TwipHeight(Picture3) + 0.5 * h);
    SetTwipWidth(Picture5, plotRight - commonLeft - TwipWidth(Command3));
    SetTwipTop(Command3, TwipTop(Picture5));
    SetTwipHeight(Command3, h);
    SetTwipLeft(Command3, TwipLeft(Picture5) + TwipWidth(Picture5));

    SetTwipLeft(Label13, commentLeft);
    SetTwipTop(Label13, TwipTop(Picture5) + TwipHeight(Picture5));
    SetTwipHeight(Label5, h);
    SetTwipLeft(Label5, commentLeft);
    SetAutoSizeFont(Label5, f);
    SetTwipTop(Label5, TwipTop(Label13) + TwipHeight(Label13));

    // The list rows beside the plot.
    const double wb = Whole(2.5 * h);
    const double x0 = Whole(plotRight + 0.4 * h);
    const double fileWidth = Whole(6 * h);
    const double fileLeft = Whole(x0 + wb);
    const double magnificationLeft = Whole(x0 + wb + 6 * h);
    const double t0 = Whole(plotTop + h);  // under the headers
    const double pitch = Whole(1.1 * rowHeight);
    const int last = std::clamp<int>(MaxEditingSpectrum, 0, kListRows - 1);
    for (int i = 0; i < kListRows; ++i) {
        const bool shown = i <= last;
        if (shown) {
            const double top = i * pitch + t0;
            SetTwipGeometry(Option1[i], x0, top, wb, rowHeight);
            SetFontSize(Option1[i], rowFont);
            SetTwipGeometry(Label2[i], fileLeft, top, fileWidth, rowHeight);
            SetFontSize(Label2[i], rowFont);
            SetTwipHeight(Label[i], 0.8 * rowHeight);
            SetTwipTop(Label[i], TwipTop(Label2[i]));
            SetFontSize(Label[i], 0.8 * rowFont);
            SetTwipLeft(Label[i], magnificationLeft);
        }
        Option1[i]->setVisible(shown);
        Label2[i]->setVisible(shown);
        Label[i]->setVisible(shown);
        for (SlotMenu* menu : SlotMenus()) (*menu)[i]->setVisible(shown);
    }

    // Headers over the rows.
    SetTwipHeight(Label11, h);
    SetTwipTop(Label11, kTopMargin);
    SetAutoSizeFont(Label11, 0.95 * f);
    SetTwipLeft(Label11, TwipLeft(Option1[0]));
    SetTwipHeight(Label1, h);
    SetTwipTop(Label1, kTopMargin);
    SetAutoSizeFont(Label1, f);
    SetTwipLeft(Label1, TwipLeft(Label2[0]));
    SetTwipHeight(Label3, h);
    SetTwipTop(Label3, kTopMargin);
    SetAutoSizeFont(Label3, f);
    SetTwipLeft(Label3, TwipLeft(Label[0]));

    // The read-outs under the last row, each under the one before; their height follows the font.
    const double readoutLeft = TwipLeft(Picture1) + TwipWidth(Picture1) + 0.4 * h;
    double top = TwipTop(Option1[last]) + TwipHeight(Option1[0]) + 0.2 * rowHeight;
    QLabel* readouts[] = {Label4[0], Label4[1], Label4[2], Label6[0], Label6[1], Label6[2], Label6[3]};
    for (QLabel* l : readouts) {
        SetTwipHeight(l, rowHeight);
        SetAutoSizeFont(l, rowFont);
        SetTwipLeft(l, readoutLeft);
        SetTwipTop(l, top);
        top = TwipTop(l) + TwipHeight(l) + 0.2 * rowHeight;
    }

    SetTwipHeight(Command1, 2 * rowHeight);
    SetTwipTop(Command1, TwipTop(Label6[3]) + TwipHeight(Label6[3]) + 0.4 * rowHeight);
    SetFontSize(Command1, rowFont);
    SetTwipLeft(Command1, readoutLeft);
}

void UV_Form1::FitAutoSizeLabels() {
    for (QLabel* l : autoSizeLabels_) FitLabelToText(l);
    FitStatusLine();
}

// The status line stands under the comment hint (Label13). A text wider than the window takes the
// hint's line too and is wrapped over both, so that a long report of a load is read whole; a
// shorter text gives the hint its line back.
void UV_Form1::FitStatusLine() {
    Label5->setWordWrap(false);
    FitLabelToText(Label5);
    const int line = Label5->height();
    const int top = Label13->y() + Label13->height();
    const int room = centralWidget()->width() - Label5->x();
    const bool wrapped = Label5->width() > room && room > 0;
    Label13->setVisible(!wrapped);
    if (!wrapped) {
        Label5->move(Label5->x(), top);
        return;
    }
    Label5->setWordWrap(true);
    const int height = std::max(top + line - Label13->y(), Label5->heightForWidth(room));
    Label5->setGeometry(Label5->x(), Label13->y(), room, height);
}

}  // namespace lq
