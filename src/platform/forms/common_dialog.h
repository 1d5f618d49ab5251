#pragma once
// The common dialog: the open and save dialogs of every load and save command and the colour
// dialog, as one object with properties that keep their values from one use to the next. A command
// sets what it needs, shows the dialog, and reads FileName and FilterIndex (or Color) back.
//
// Filter is a list of "description|patterns" pairs joined by "|" ("ASCII(*.txt)|*.txt*|全て|*.*|");
// patterns are separated by ";". FilterIndex counts the pairs from 1. A FileName holding "*" or "?"
// is a pattern: the dialog opens on the filter that lists the same files ("*.spa" finds the filter
// "*.spa*", "*.jdx;*.dx" the filter "*.dx*;*.jdx"), when there is one; an open dialog shows the
// pattern in its name field.
//
// The dialog is Qt's own file dialog (not the desktop's), shown through ShowModal, so a test script
// can fill it in: select a file and accept, or reject. It tells the files' types by their names
// and never reads a file (platform/forms/file_types.h).
//
// ShowPrinter is the print dialog on the program's printer object: Copies and Orientation go in
// and come back; the chosen printer becomes the current printer, and with PrinterDefault the
// user's default print queue as well. On the PDF printer the dialog's file box proposes the
// printer object's ProposedPdfFile(), and the file named there is the job's file. With
// kPrintSetup it is the printer setup, whose button reads "OK". It is defined with the printer
// object, in platform/printer/print_dialog.cpp.

#include <QString>
#include <QStringList>
#include <cstdint>

class QFileDialog;
class QWidget;

namespace lq {

class CommonDialog {
public:
    // Flag bits of Flags.
    static constexpr int32_t kOverwritePrompt = 0x2;  // save: ask before replacing a file
    static constexpr int32_t kHideReadOnly = 0x4;
    static constexpr int32_t kPathMustExist = 0x800;
    static constexpr int32_t kFileMustExist = 0x1000;  // open: only existing files are accepted
    static constexpr int32_t kLongNames = 0x200000;

    // Flag bits of the print dialog.
    static constexpr int32_t kPrintNoSelection = 0x4;
    static constexpr int32_t kPrintNoPageNums = 0x8;
    // The printer setup: the dialog chooses the printer and paper and prints nothing; its title is
    // "プリンタの設定" and its accept button reads "OK".
    static constexpr int32_t kPrintSetup = 0x40;

    // Flag bits of Flags for the colour dialog.
    static constexpr int32_t kColorRgbInit = 0x1;   // start from Color (else from black)
    static constexpr int32_t kColorFullOpen = 0x2;  // custom colours shown (Qt's dialog always shows them)

    // Result of ShowOpen, ShowSave, ShowPrinter and ShowColor for a cancelled dialog when CancelError is set.
    static constexpr int32_t kCancelled = 32755;

    QString Filter;
    int16_t FilterIndex = 1;
    QString DialogTitle;
    QString InitDir;
    QString FileName;
    int32_t Flags = 0;
    bool CancelError = false;
    QString DefaultExt;
    // Print dialog.
    int32_t Copies = 1;
    int16_t Orientation = 1;  // 1 portrait, 2 landscape
    bool PrinterDefault = true;
    // After ShowPrinter: 0, or the error number of a failed read or write of the user's default
    // print queue file (the printer chosen is current all the same).
    int32_t DefaultQueueError = 0;
    int32_t Color = 0;  // the colour dialog's colour: RGB, red in the low byte

    // Shows the open (save) dialog. Returns 0 with the chosen path in FileName and the chosen
    // filter in FilterIndex; a cancelled dialog returns kCancelled when CancelError is set, else 0
    // with FileName emptied.
    int32_t ShowOpen(QWidget* parent = nullptr);
    int32_t ShowSave(QWidget* parent = nullptr);
    // Shows the print dialog for the current printer. Returns 0 after OK (the chosen printer is
    // current, Copies and Orientation hold the dialog's values); a cancelled dialog returns
    // kCancelled when CancelError is set, else 0 with the printer unchanged.
    int32_t ShowPrinter(QWidget* parent = nullptr);

    // Shows the colour dialog. Returns 0 with the chosen colour in Color; a cancelled dialog
    // returns kCancelled when CancelError is set, else 0 with Color unchanged.
    int32_t ShowColor(QWidget* parent = nullptr);

    // The filters of a Filter text as Qt name filters ("description (*.a *.b)").
    static QStringList NameFiltersOf(const QString& filter);
    // The patterns of each filter, in order ("*.dx*;*.jdx" for "JCAMP(*.dx;*jdx)|*.dx*;*.jdx").
    static QStringList PatternsOf(const QString& filter);

private:
    int32_t Show(QWidget* parent, bool save);
    // The folder the dialog was last left in: the starting folder when InitDir is empty.
    QString lastFolder_;
};

}  // namespace lq
