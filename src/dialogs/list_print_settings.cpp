/*
 * A modal dialog for the list print preview's orientation, font and paper. The constructor builds
 * a fixed-size form and ends with Form_Load, which copies ListPreviewOrientation, ListPreviewFont
 * and ListPreviewPaperSize into the controls and into WorkingFont. Font changes from the "変更"
 * button or from a click on any font label only touch WorkingFont. "OK" writes the working font,
 * the checked orientation and the paper of the combo's current item back to the three globals and
 * accepts. "Cancel" rejects and writes nothing.
 */
#include "dialogs/list_print_settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/font_services.h"
#include "core/paper_sizes.h"
#include "dialogs/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/label_clicks.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

constexpr int kFormWidth = 4710;
constexpr int kFormHeight = 3135;

// The papers of Combo1, in list order.
constexpr int16_t kComboPapers[] = {kPaperA3, kPaperA4, kPaperA5, kPaperB4, kPaperB5};
// Index of A4 in kComboPapers, used as the fallback for paper codes the list does not hold.
constexpr int kComboA4 = 1;

// Linear search through the list. For example, kPaperB4 gives 3, and a code not in the list gives
// 1, so the combo shows A4.
int ComboIndexOfPaper(int16_t code) {
    for (int i = 0; i < static_cast<int>(std::size(kComboPapers)); ++i)
        if (kComboPapers[i] == code) return i;
    return kComboA4;  // any other code is shown as A4
}

// Inverse of ComboIndexOfPaper. An index outside 0..4, such as the -1 a QComboBox reports with no
// current item, gives A4.
int16_t PaperOfComboIndex(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kComboPapers)) ? kComboPapers[index]
                                                                           : int16_t{kPaperA4};
}

}  // namespace

Form8L1::Form8L1(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form8L1"));
    setWindowTitle(QStringLiteral("用紙の向き・Fontの設定"));
    setFont(FormFont(9));
    SetFixedOuterSize(this, kFormWidth, kFormHeight);

    // The frames only group the controls on the screen.
    const FaceAndSize face{kFormFace, 9};
    // The names, captions and rectangles are paired by index, so all three arrays and the loop
    // count of 3 must stay the same length.
    const std::pair<const char*, const char*> frames[] = {
        {"FrameOrientation", "用紙の向き"}, {"FramePaper", "用紙"}, {"FrameFont", "Font"}};
    const TwipRect frameRects[] = {{120, 60, 2175, 795}, {2415, 60, 2175, 795}, {120, 960, 4470, 1095}};
    for (int i = 0; i < 3; ++i)
        NewControl<QGroupBox>(this, frames[i].first, frameRects[i], face)
            ->setTitle(QString::fromUtf8(frames[i].second));

    Option1 = NewOption(this, "Option1", QStringLiteral("縦置き"), {240, 360, 975, 315}, face);
    Option2 = NewOption(this, "Option2", QStringLiteral("横置き"), {1200, 360, 975, 315}, face);
    Combo1 = NewControl<QComboBox>(this, "Combo1", {2535, 330, 1935, 330}, face);
    Combo1->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("B4"),
                      QStringLiteral("B5")});

    const QString tip = QStringLiteral("フォントを変更するときはここをクリック");
    const double lefts[] = {240, 2700, 3360};
    const double widths[] = {2415, 615, 1095};
    // The three labels share the object name "Label10" and are told apart by the "Index" property
    // and their place in the array. Both a click and a double click end in Command1_Click.
    for (int i = 0; i < 3; ++i) {
        Label10[i] = NewLabel(this, "Label10", QString(), {lefts[i], 1260, widths[i], 315}, face);
        Label10[i]->setProperty("Index", i);
        Label10[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Label10[i]->setToolTip(tip);
        ConnectLabelClicks(
            Label10[i], [this, i] { Label10_Click(i); }, [this, i] { Label10_DblClick(i); });
    }
    Command1 = NewButton(this, "Command1", QStringLiteral("変更"), {240, 1650, 1215, 330}, face);
    Command1->setToolTip(tip);
    Command2 = NewButton(this, "Command2", QStringLiteral("OK"), {1935, 2220, 1215, 375}, face);
    Command3 = NewButton(this, "Command3", QStringLiteral("Cancel"), {3240, 2220, 1215, 375}, face);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // Form_Load must run last, because it reads and sets Option1, Option2, Combo1 and the Label10
    // labels created above.
    Form_Load();
}

void Form8L1::Form_Load() {
    (ListPreviewOrientation == kPortrait ? Option1 : Option2)->setChecked(true);
    WorkingFont = ListPreviewFont;
    ShowFontInLabels(Label10[0], Label10[1], Label10[2], WorkingFont);
    Combo1->setCurrentIndex(ComboIndexOfPaper(ListPreviewPaperSize));
    // The combo is disabled, but Command2_Click still writes its index back. An unlisted paper
    // code that was shown as A4 is therefore stored as A4.
    Combo1->setEnabled(false);
}

void Form8L1::Command1_Click() {
    // Only WorkingFont and the labels change here; ListPreviewFont is written only by
    // Command2_Click.
    ChangeFontShownInLabels(this, WorkingFont, Label10[0], Label10[1], Label10[2]);
}

void Form8L1::Label10_Click(int /*Index*/) {
    Command1_Click();
}

void Form8L1::Label10_DblClick(int /*Index*/) {
    Command1_Click();
}

// All three globals are written together. The paper goes through PaperOfComboIndex, so an index
// with no paper stores A4.
void Form8L1::Command2_Click() {
    ListPreviewFont = WorkingFont;
    ListPreviewOrientation = Option1->isChecked() ? int16_t{kPortrait} : int16_t{kLandscape};
    ListPreviewPaperSize = PaperOfComboIndex(Combo1->currentIndex());
    hide();
    accept();
}

void Form8L1::Command3_Click() {
    hide();
    reject();
}

}  // namespace lq
