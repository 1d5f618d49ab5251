#pragma once
// Form6, "測定ﾊﾟﾗﾒｰﾀ": what is known of one loaded spectrum (file, date, measurement mode, range,
// slits, scan speed, sensitivity, response, the reference of its operation) and the integral of
// its processed ordinate between the two read-out cursors, with that range in nm and in cm-1.
//
// The form is modeless: the opener sets DialogString to the slot index (0-based), constructs it
// (the labels are filled then) and shows it. It closes itself, and is deleted, on a click in it,
// when it loses the focus, and on "戻る"; it answers nothing.

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace lq {

class Form6 : public QDialog {
    Q_OBJECT

public:
    explicit Form6(QWidget* parent = nullptr);

    // The labels by their lines, top to bottom: Label6, Label1, Label7, Label2, Label5, Label3
    // (with Label4 on its line), Label8, Label9, Label10, Label11, Label12, Label13, Label14,
    // Label15, Label16.
    QLabel* Label1 = nullptr;         // "File Name: " and the path
    QLabel* Label2 = nullptr;         // measurement mode of a fluorescence scan
    QLabel* Label3 = nullptr;         // "Start: "
    QLabel* Label4 = nullptr;         // "End: "
    QLabel* Label5 = nullptr;         // fixed wavelength of a fluorescence scan
    QLabel* Label6 = nullptr;         // "Spectrum No."
    QLabel* Label7 = nullptr;         // "測定: " and the date
    QLabel* Label8 = nullptr;         // entrance slit
    QLabel* Label9 = nullptr;         // exit slit of a fluorescence scan
    QLabel* Label10 = nullptr;        // "Scan Speed: "
    QLabel* Label11 = nullptr;        // "感度: "
    QLabel* Label12 = nullptr;        // "Response: "
    QLabel* Label13 = nullptr;        // the reference of the operation, or "差ｽﾍﾟｸﾄﾙ"
    QLabel* Label14 = nullptr;        // "積分値: "
    QLabel* Label15 = nullptr;        // the integral's range in nm
    QLabel* Label16 = nullptr;        // the integral's range in cm-1
    QPushButton* Command1 = nullptr;  // "戻る"

    // Fills the lines for slot n (read from DialogString when the form is constructed).
    void Form_Load();
    // Hides and deletes the form (later calls do nothing).
    void CloseInfo();

public slots:
    void reject() override;  // Esc: as "戻る"

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closing_ = false;
};

}  // namespace lq
