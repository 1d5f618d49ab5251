#pragma once
// Form8_Circle: the properties of one circle (ellipse) or one rectangle: outline width, line style,
// line colour, fill colour, the fill and outline switches, and the ratio of height to width. The
// opener writes "3, " and the circle's index or "4, " and the rectangle's index into DialogString,
// sets the captions (SetShapeCaptions) and shows the form modally. OK writes the shape and answers
// "OK" when a value now differs from the one loaded, else "CANCEL"; the position, the width and
// the angle are never changed. An index that names no shape opens a form that edits nothing.

#include <cstdint>

#include "core/page_records.h"
#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lq {

class FramedBox;
class SpinRepeat;

// The values of a shape as loaded; OK compares the written record with them.
struct ShapeDialogValues {
    int32_t LineWidth = 0;
    float CircleHalfHeight = 0;
    float RectHalfHeight = 0;
    int32_t NoFill = 0;
    int32_t NoOutline = 0;
    int32_t LineStyle = 0;
    int32_t FillColor = 0;
    int32_t LineColor = 0;
};

// True when the shape of `kind` (3 circle, 4 rectangle) differs from the loaded values in its line
// colour, fill colour, line style, line width, switches or half height.
bool ShapeDialogChanged(const ShapeRecord& shape, int32_t kind, const ShapeDialogValues& loaded);

class Form8_Circle : public AnswerDialog {
    Q_OBJECT

public:
    static constexpr int32_t kCircle = 3;
    static constexpr int32_t kRectangle = 4;

    explicit Form8_Circle(QWidget* parent = nullptr);

    int32_t ShapeDialogKind = 0;  // 3 circle, 4 rectangle, 0 none
    int32_t Select_Circle = 0;
    int32_t Select_Rect = 0;
    ShapeDialogValues Loaded;

    // The opener's captions: "四角形の変更" and "縦/横比" for a rectangle, "円・楕円の変更" for a circle.
    void SetShapeCaptions(int32_t kind);

    QLineEdit* Text2 = nullptr;  // outline width, mm
    QToolButton* WidthUp = nullptr;
    QToolButton* WidthDown = nullptr;
    QComboBox* Combo2 = nullptr;    // line style
    FramedBox* Picture2 = nullptr;  // line colour
    QPushButton* Command3 = nullptr;
    QCheckBox* Check1 = nullptr;    // "塗りつぶし"
    FramedBox* Picture1 = nullptr;  // fill colour
    QPushButton* Command4 = nullptr;
    QCheckBox* Check2 = nullptr;  // "輪郭の描写"
    QLineEdit* Text1 = nullptr;   // height / width
    QToolButton* DaenrituUp = nullptr;
    QToolButton* DaenrituDown = nullptr;
    QLabel* Label2 = nullptr;  // "楕円率"
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Cancel"
    SpinRepeat* Timer1 = nullptr;
    CommonDialog CMDialog1;

    void Check1_Click();
    void Check2_Click();
    void Picture1_Click();
    void Picture2_Click();
    void Command1_Click();
    void Command2_Click();

private:
    ShapeRecord* Edited();
};

}  // namespace lq
