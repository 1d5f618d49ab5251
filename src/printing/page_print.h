#pragma once
// The page editor's print run (Command4 and the menu item f11): one job of one page on the
// current printer with the page as the editor shows it, drawn by the page painters at the
// printer's resolution; the run ends by closing the editor. While it draws, Frame6 shows the
// abort button Command7, and the editor's print, print-settings, undo and close commands do
// nothing. The same drawing steps run into an image of any resolution.

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "printing/state.h"

class QFrame;
class QPushButton;

namespace lq {

class Form8;
class Surface;
struct ExportGeometry;

// Prints the page. Without a printer the user is told so; Cancel in the printer dialog or in the
// PDF printer's file dialog prints nothing and keeps the editor open; a job that cannot begin, or
// whose PDF file cannot be written whole, is reported ("印刷出来ません") and keeps the editor open
// and the chosen file as it was.
void PrintPage(Form8& form);

// The job name of a run with its own document: the file name of the workspace path that the main
// window's caption shows from its 12th character on, trimmed, without control characters.
QString PrintJobName(const QString& mainCaption);

// Draws the printed page on `dc` by `g`: the x axis, the y axes, the traces, the page objects.
// After each axis `abortFlag` is looked at; 0 ends the drawing there. `bareDevice` chooses the
// picture painter of a job with its own document. `yield` runs at the places of PrintYield.
void DrawPrintedPage(Surface& dc, const ExportGeometry& g, bool bareDevice, const int16_t& abortFlag,
                     const std::function<void(PrintYield)>& yield);

// The page on the current printer as it is set up: laid out at the printer's scales, one job
// begun, drawn by DrawPrintedPage and ended. False, with nothing printed, when the job cannot
// begin or cannot be sent out whole.
bool DrawPageOnPrinter(bool ownDocument, const int16_t& abortFlag,
                       const std::function<void(PrintYield)>& yield);

// The printed page at `dpi` dots per inch in a white image of the current paper, drawn as a print
// run with its own document draws it (no yields, no abort). A null image when it cannot be made.
QImage PrintPageToImage(int dpi);

// The run's controls in a page editor window, made by the printing folder's installer.
QPushButton* PrintButton(Form8& form);       // Command4 "印刷実行"
QFrame* PrintAbortFrame(Form8& form);        // Frame6
QPushButton* PrintAbortButton(Form8& form);  // Command7 in Frame6

// Adds Command4 and Frame6 with Command7 to the window and connects them.
void AddPrintRunControls(Form8& form);

}  // namespace lq
