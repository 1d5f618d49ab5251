#pragma once
// The start of a run and its end. Main prepares the program-wide state, finds the kind of the
// file named on the command line, builds the tables and defaults behind the splash, asks for the
// user and the kind of spectra in the start dialog (the hidden forms load once a kind is chosen),
// shows the main window and opens the file.
// UnloadRun unloads every form; the main window's exit command writes the settings before it.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/run_end.h"

namespace lq {

class Form0;
class UV_Form1;

// The command line as the start routine reads it: the program's arguments after its own name,
// joined by blanks.
inline QString CommandLine;
QString CommandLineOf(const QStringList& arguments);

// The file named by a command line: the text trimmed; "" when fewer than three characters are
// left; a leading double quotation mark is dropped, and then a closing one.
QString CommandLineFile(const QString& commandLine);

// The program mode a file named at start asks for: 1 or 2 for a workspace file of that mode or
// an instrument file of that kind, 0 for a file of neutral kind (text tables, JCAMP-DX, ...),
// -1 for a file the start does not open. A file that cannot be read (missing, locked, empty) has
// shown one file-error box and gives -1.
int16_t CommandLineFileKind(const QString& path);

// The start routine.
void Main();

// Shows the start dialog modally. True after a kind button; otherwise ("終了", or a dialog closed
// without an answer) the run has ended.
bool ShowStartDialog(Form0& dialog);

// Runs the event loop until the run ends; returns at once when it already has (the start dialog's
// "終了").
int RunProgramLoop();

// Unloads every form: open dialogs, the splash, the main window and the auxiliary form. The run
// is over (RunEnded); the event loop, when running, ends. Main installs it as the end-of-run hook,
// so EndRun of core/run_end.h comes here.
void UnloadRun();

// The hidden forms of a run, loaded the first time they are needed (a command-line file's mode,
// a kind chosen in the start dialog), so that the start dialog does not wait for them: the
// auxiliary form, then the main window with every row shown as an empty slot. Returns the main
// window.
UV_Form1& LoadRunForms();

// The main window's caption and icon for a program mode: "吸収ｽﾍﾟｸﾄﾙ" with "UV1.ico" for 1,
// "蛍光ｽﾍﾟｸﾄﾙ(RF5300)" with "Keikou1.ico" for 2. A missing icon file leaves the icon as it is.
void ApplyModeCaption(int16_t kind);

// Makes the printer named by the setting USER PRINTER the current printer; none of that name
// leaves the current printer.
void SelectUserPrinter();

}  // namespace lq
