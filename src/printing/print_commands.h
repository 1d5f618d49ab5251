#pragma once
// The commands that lead to the printer and to the print settings: the page editor's printer
// setup (Command5) and print settings (Command13, and the editor's print-settings menu item,
// which its own folder connects to ShowPrintSettings), and the main window's m23. The printing
// folder's installer connects m23 and has every new page editor window get the two buttons and
// the print run's controls (page_print.h).

#include <cstdint>

class QPushButton;

namespace lq {

class CommonDialog;
class Form8;
class UV_Form1;

// The print-settings flags of the system's printer dialog.
inline constexpr int32_t kPrinterSetupFlags = 0x14004C;

// Chooses the printer: the system's dialog when DefPrinterMode is 0 (its paper becomes PaperSize),
// else Form501 with the printer and paper bin only. Cancel changes nothing; without a printer the
// user is told so. Nothing is repainted: a new paper shows at the next repaint of the page.
void ShowPrinterSetup(Form8& form, CommonDialog& printDialog);

// Opens the print settings dialog on its paper tab as one undo step of kind 101: the step stays
// and the window is sized to the paper and laid out when a compared setting changed; otherwise
// the step is dropped again.
void ShowPrintSettings(Form8& form);

// The window's system printer dialog CMDialog1, which keeps its values from one use to the next.
CommonDialog& EditorPrintDialog(Form8& form);

// The two buttons of a page editor window's command column, made by the installer's hook.
QPushButton* PrinterSetupButton(Form8& form);   // Command5
QPushButton* PrintSettingsButton(Form8& form);  // Command13

// Connects m23 and sets the page editor's print hook.
void ConnectPrintCommands(UV_Form1& form);

}  // namespace lq
