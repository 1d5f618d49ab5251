#pragma once
// Form10, the peak list window: the peaks (or, on a transmittance plot, the dips) of slot
// PeakSpectrumIndex between the main window's two cursors, with their positions and heights. The
// two boxes set the threshold and noise of the current display mode; every change searches anew.
// The opener sets PeakSpectrumIndex, constructs the form (which searches at once), sets the caption
// and shows it through ShowModal. The window closes through m1 or its close box.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "dialogs/peak_list_pages.h"
#include "platform/forms/common_dialog.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTreeWidget;

namespace lq {

class Form10 : public QDialog {
    Q_OBJECT

public:
    explicit Form10(QWidget* parent = nullptr);
    ~Form10() override;

    QMenuBar* MenuBar = nullptr;
    QAction* m1 = nullptr;             // "戻る"
    QAction* m2 = nullptr;             // "印刷"
    QWidget* Body = nullptr;           // the client area under the menus; the controls below sit on it
    QLabel* Label1 = nullptr;          // "しきい値"
    QLineEdit* Text1 = nullptr;        // the threshold
    QLabel* Label6 = nullptr;          // "Noise"
    QLineEdit* Text2 = nullptr;        // the noise level
    QLabel* Label5 = nullptr;          // unit of both boxes
    QLabel* Label2 = nullptr;          // start of the searched range
    QLabel* Label3 = nullptr;          // "～"
    QLabel* Label4 = nullptr;          // end of the searched range, with its unit
    QTreeWidget* ListView1 = nullptr;  // number, position, height; one row per extreme
    CommonDialog CMDialog1;            // the system print dialog of m2

    // Searches slot `slot` between the cursors with the boxes' threshold and noise, stores the
    // boxes into the mode's settings and fills the list and the range labels. Equal cursors, or a
    // range of fewer than two points, change nothing.
    void FindPeaks(int16_t slot);

    // The position and height texts of the list's rows, in order.
    std::vector<PeakListRow> RowTexts() const;

    void Form_Load();
    void Form_Resize();
    void Text1_KeyDown(int16_t KeyCode, int16_t Shift);
    void Text1_LostFocus();
    void Text2_KeyDown(int16_t KeyCode, int16_t Shift);
    void Text2_LostFocus();
    void m1_Click();
    // Prints the list (peak_list_print.cpp).
    void m2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutBody();
    // Reads a box as the mode's setting: a number is stored into `setting`; anything else leaves
    // the setting as it was and the box shows it again.
    void ReadBox(QLineEdit* box, float& setting, const QString& format);
    void FillRows(int16_t slot, int32_t count);
};

}  // namespace lq
