#pragma once
// The main window: spectrum list, plot, read-outs and menus.

#include <QLabel>
#include <QMainWindow>
#include <QString>

namespace lq {

class UV_Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit UV_Form1(QWidget* parent = nullptr);

    // Second answer channel of the modal dialogs ("1" repaint, "0", "OK", "CANCEL", page numbers).
    QString Tag;

    QLabel* Label5 = nullptr;   // red status label: why a file was refused
    QLabel* Label15 = nullptr;  // baseline-mode notice over the plot
};

// The main window, loaded (hidden) on first use.
UV_Form1& MainForm();
// The main window if it has been loaded, else nullptr.
UV_Form1* MainFormIfLoaded();
// Unloads the main window (tests, and the end of the run).
void UnloadMainForm();

}  // namespace lq
