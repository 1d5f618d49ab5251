#pragma once
// Form80: the viewer of the help text on the markup codes (RTF). The opener puts the RTF into
// DialogString, creates the form (which takes its copy and draws it once, with the base size at
// 10 points, fitting the window to it), sets the caption and shows it modally. It answers
// nothing. "印刷" prints the text on one page at its own sizes, 2 cm from the left and 1 cm from
// the top, on the printer chosen in the system's print dialog (DefPrinterMode 0) or in the
// program's printer dialog Form501.

#include <QDialog>
#include <QString>

#include "core/font_record.h"
#include "platform/drawing/surface.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"

class QAction;
class QMenuBar;

namespace lq {

class Form80 : public QDialog {
    Q_OBJECT

public:
    explicit Form80(QWidget* parent = nullptr);

    PictureBox* Picture1 = nullptr;  // the drawing; a click closes the viewer
    QMenuBar* MenuBar = nullptr;
    QAction* m1 = nullptr;   // "閉じる       "
    QAction* m2 = nullptr;   // "印刷"
    CommonDialog CMDialog1;  // the system's print dialog

    // The help text, copied from DialogString at load.
    QString HelpText;

    void Form_Load();
    // Lays the text out, draws it and fits the window.
    void Picture1_PaintX();
    void m1_Click();
    void m2_Click();
    void Picture1_Click() { m1_Click(); }

    // The outer size of the window in twips, as the layout set it.
    int32_t WindowWidthTwips() const { return windowWidth_; }
    int32_t WindowHeightTwips() const { return windowHeight_; }

private:
    int32_t windowWidth_ = 0;
    int32_t windowHeight_ = 0;
};

// Draws the help text on a printer page: 2 cm from the left and 1 cm from the top of the
// surface's origin, at the text's own point sizes, in the base font `font`.
void DrawHelpPage(Surface& dc, const QString& rtf, const FontRecord& font);

}  // namespace lq
