/*
 * Builds the line tool bar's own buttons and labels on Toolbar1, lays them out beside the window's
 * boxes and lists, and connects every handler. The spin buttons step Text2 or Text3 through the
 * SpinRepeat Timer1, and SpinFinished writes the final value. Leaving a box commits it through
 * CommitBox. A list's change sets only the default, while the user's choice of an entry also edits
 * the arrow. Every handler shares SelectedArrow, the Line* defaults and View.ToolbarUpdating: a
 * spin sets that flag and SpinFinished clears it, so EditingSelectedArrow is false for the whole
 * spin.
 */
#include "editor/line_toolbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/settings_state.h"
#include "editor/editor_shell.h"
#include "page/model/state.h"
#include "page/properties/property_forms.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/lost_focus.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/spin_repeat.h"
#include "platform/forms/tool_bar.h"

namespace lq {
namespace {

const FaceAndSize kBarFont{kFormFace, 9};
const QString kTenthsPattern = QStringLiteral("#0.0");
constexpr int32_t kMinTenths = 1;
constexpr int32_t kMaxTenths = 200;

QString TenthsText(int32_t tenths) {
    return FormatNumber(tenths * 0.1, kTenthsPattern);
}

// A box's millimetres as tenths: its number (0 when it holds none) times ten in single
// precision, to the nearest, held to 0.1 .. 20.0 mm.
int32_t BoxTenths(const QLineEdit* box) {
    // A box whose text does not parse counts as 0 mm, which the clamp below turns into the minimum
    // of 1 tenth. For example, "abc" gives 0.1 mm.
    float mm = 0;
    if (!ParseSingle(box->text().trimmed(), mm)) mm = 0;
    const float tenths = mm * 10.0f;
    if (std::isnan(tenths)) return kMinTenths;
    // The inner clamp keeps a huge product finite before the half-even round. The outer clamp
    // holds the result to 1..200. For example, "2.34" gives 23.4, which rounds to 23; "25" gives
    // 250, which is held to 200.
    return static_cast<int32_t>(std::clamp(RoundHalfEven(std::clamp(static_cast<double>(tenths), -1e9, 1e9)),
                                           double(kMinTenths), double(kMaxTenths)));
}

// Applies `change` to the selected arrow, recording the arrow as it was in one step of kind 12
// first, also when the change leaves it as it was. False, with nothing recorded, when no arrow is
// selected.
bool ChangeSelectedArrow(Form8& form, const std::function<void(ArrowRecord&)>& change) {
    if (!ArrowIndexInUse(SelectedArrow)) return false;
    ArrowRecord& arrow = ArrowObjects[static_cast<size_t>(SelectedArrow)];
    // The arrow is copied into the new step before `change` runs, so the step holds the old values
    // even when the new ones are equal.
    FillLineSnapshot(BeginUndoStep(kUndoLineStyleChanged), SelectedArrow, arrow);
    form.UpdateUndoMenu();
    change(arrow);
    return true;
}

}  // namespace

LineToolbar* LineToolbarOf(Form8& form) {
    return form.findChild<LineToolbar*>(QString(), Qt::FindDirectChildrenOnly);
}

// The widgets must exist before LayOut places them, and before the spin table below takes their
// pointers.
LineToolbar::LineToolbar(Form8& form) : QObject(&form), f_(form) {
    QWidget* bar = form.Toolbar1;
    WidthLabel = NewLabel(bar, "WidthLabel", QStringLiteral("線幅"), {}, kBarFont);
    WidthUp1 = NewSpinButton(bar, "WidthUp1", true, {});
    WidthDown1 = NewSpinButton(bar, "WidthDown1", false, {});
    StyleLabel = NewLabel(bar, "StyleLabel", QStringLiteral("線種"), {}, kBarFont);
    KindLabel = NewLabel(bar, "KindLabel", QStringLiteral("矢印"), {}, kBarFont);
    HeadLabel = NewLabel(bar, "HeadLabel", QStringLiteral("矢長"), {}, kBarFont);
    ArrowUP = NewSpinButton(bar, "ArrowUP", true, {});
    ArrowDown = NewSpinButton(bar, "ArrowDown", false, {});
    ColorLabel = NewLabel(bar, "ColorLabel", QStringLiteral("Line Color"), {}, kBarFont);
    Command2 = NewButton(bar, "Command2", QStringLiteral("変更"), {}, kBarFont);
    Command2->setFocusPolicy(Qt::NoFocus);
    LayOut();

    Timer1 = new SpinRepeat(this);
    const struct {
        QToolButton* button;
        QLineEdit* box;
        int direction;
        int32_t bound;
    } spins[] = {
        {WidthUp1, form.Text2, 1, kMaxTenths},
        {WidthDown1, form.Text2, -1, kMinTenths},
        {ArrowUP, form.Text3, 1, kMaxTenths},
        {ArrowDown, form.Text3, -1, kMinTenths},
    };
    for (const auto& s : spins) {
        SpinSteps steps = TenthSpin(s.box, s.direction, s.bound, kTenthsPattern);
        // Every step lands inside 0.1 .. 20.0 mm, whichever way it goes.
        steps.Step = [step = steps.Step](double v) {
            return HeldTenths(step(v), kMinTenths, kMaxTenths) / 10.0;
        };
        // Each read of the box by the repeat marks the bar as being written by the program. This
        // keeps EditingSelectedArrow false until SpinFinished puts the flag back, so the box's
        // lost-focus commit cannot also record a step mid-spin.
        steps.Read = [this, read = steps.Read] {
            f_.View.ToolbarUpdating = 1;
            return read();
        };
        // The width box stands for the line width. Text3 stands for both head sizes.
        const bool widthBox = s.box == form.Text2;
        steps.Finished = [this, widthBox](double value) { SpinFinished(widthBox, value); };
        Timer1->Attach(s.button, std::move(steps));
    }

    ConnectLostFocus(
        form.Text2, [this] { Text2_LostFocus(); }, EnterChecks::Yes);
    ConnectLostFocus(
        form.Text3, [this] { Text3_LostFocus(); }, EnterChecks::Yes);
    // A change of the list's entry, the program's included, sets the default; only the user's
    // choice of an entry edits the arrow.
    connect(form.Combo2, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 comes from an emptied list and is skipped, so LineRootStyle never takes
        // -1.
        if (index >= 0) Combo2_Change();
    });
    connect(form.Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(form.ImageCombo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) ImageCombo1_Change();
    });
    connect(form.ImageCombo1, &QComboBox::activated, this, [this] { ImageCombo1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(form.Picture2, &PictureBox::Click, this, [this] { Command2_Click(); });
    connect(form.Picture2, &PictureBox::DblClick, this, [this] { Command2_Click(); });
    // Moving over the colour button brings the default pointer back, as over the bar itself.
    if (EditorShell* shell = ShellOf(form)) {
        Command2->setMouseTracking(true);
        Command2->installEventFilter(shell);
    }
}

void LineToolbar::LayOut() {
    Form8& f = f_;
    // Left to right after the zoom slider, in twips: label, box, spin pair, unit.
    constexpr double kTop = 45, kHeight = 315, kGap = 60;
    double x = 5880;
    const auto label = [&](QLabel* l) {
        l->adjustSize();
        // Labels sit at a top of 90 twips rather than kTop. adjustSize fits each label's width to
        // its text first, and 60 twips follow each label.
        SetTwipGeometry(l, x, 90, TwipWidth(l), TwipHeight(l));
        x += TwipWidth(l) + 60;
    };
    const auto place = [&](QWidget* w, double width) {
        SetTwipGeometry(w, x, kTop, width, kHeight);
        x += width;
    };
    const auto spinPair = [&](QToolButton* up, QToolButton* down) {
        SetTwipGeometry(up, x, kTop, 210, kHeight / 2);
        SetTwipGeometry(down, x, kTop + kHeight / 2, 210, kHeight / 2);
        x += 210 + 30;
    };
    // Each call makes a new unnamed "mm" label owned by Toolbar1, so the bar ends up with two of
    // them.
    const auto unit = [&] { label(NewLabel(f.Toolbar1, "", QStringLiteral("mm"), {}, kBarFont)); };
    label(WidthLabel);
    place(f.Text2, 450);
    spinPair(WidthUp1, WidthDown1);
    unit();
    x += kGap;
    label(StyleLabel);
    place(f.Combo2, 1080);
    x += kGap;
    label(KindLabel);
    place(f.ImageCombo1, 1900);
    x += kGap;
    label(HeadLabel);
    place(f.Text3, 450);
    spinPair(ArrowUP, ArrowDown);
    unit();
    x += kGap;
    label(ColorLabel);
    // The swatch is placed by hand, 60 twips down and 285 high, and is followed by a 30-twip gap
    // before Command2.
    SetTwipGeometry(f.Picture2, x, 60, 300, 285);
    x += 300 + 30;
    place(Command2, 540);
}

void LineToolbar::SetSpinClock(RepeatClock* clock) {
    Timer1->SetClock(clock);
}

bool LineToolbar::EditingSelectedArrow() const {
    return EditorTool == 2 && EditorAction == 2 && f_.View.ToolbarUpdating == 0 && SelectedArrow >= 0;
}

void LineToolbar::RepaintObjects() {
    f_.View.ObjectsOnlyRepaint = 1;
    f_.Picture1_Paint();
}

void LineToolbar::SpinFinished(bool widthBox, double value) {
    // The flag is cleared first, even when no arrow is selected. With no selection, the method
    // returns before the default width or head size is written.
    f_.View.ToolbarUpdating = 0;
    if (SelectedArrow < 0) return;
    // `value` is in millimetres. HeldTenths converts it to tenths within 1..200, for example 2.5
    // mm to 25.
    const int32_t t = HeldTenths(value, kMinTenths, kMaxTenths);
    const auto tenths = static_cast<int16_t>(t);
    const bool recorded = ChangeSelectedArrow(f_, [widthBox, tenths](ArrowRecord& a) {
        if (widthBox) {
            a.LineWidth = tenths;
        } else {
            a.HeadSize1 = tenths;
            a.HeadSize2 = tenths;
        }
    });
    (widthBox ? LineRootWidth : LineArrowWidth) = tenths;
    if (recorded) RepaintObjects();
}

void LineToolbar::CommitBox(bool widthBox) {
    if (!EditingSelectedArrow() || !ArrowIndexInUse(SelectedArrow)) return;
    QLineEdit* box = widthBox ? f_.Text2 : f_.Text3;
    // The box is rewritten in the "#0.0" form, so it always shows the value that was applied. For
    // example, "2.34" becomes "2.3".
    const auto t = static_cast<int16_t>(BoxTenths(box));
    box->setText(TenthsText(t));
    const ArrowRecord& arrow = ArrowObjects[static_cast<size_t>(SelectedArrow)];
    // Only LineWidth or HeadSize1 is compared. An equal value records no step and leaves the
    // default untouched. For example, a box of "2.34" over an arrow of width 23 stops here.
    if ((widthBox ? arrow.LineWidth : arrow.HeadSize1) == t) return;
    ChangeSelectedArrow(f_, [widthBox, t](ArrowRecord& a) {
        if (widthBox) {
            a.LineWidth = t;
        } else {
            a.HeadSize1 = t;
            a.HeadSize2 = t;
        }
    });
    (widthBox ? LineRootWidth : LineArrowWidth) = t;
    RepaintObjects();
}

void LineToolbar::Text2_LostFocus() {
    CommitBox(true);
}

void LineToolbar::Text3_LostFocus() {
    CommitBox(false);
}

void LineToolbar::Combo2_Change() {
    // Sets the default style only; the selected arrow is left alone.
    LineRootStyle = static_cast<int16_t>(f_.Combo2->currentIndex());
}

void LineToolbar::Combo2_Click() {
    if (!EditingSelectedArrow()) return;
    const int index = f_.Combo2->currentIndex();
    // An index outside 0..9 is stored as style 0.
    LineRootStyle = static_cast<int16_t>(index >= 0 && index <= 9 ? index : 0);
    // The lambda reads the global LineRootStyle, which was just set, so the arrow and the default
    // get the same style.
    if (ChangeSelectedArrow(f_, [](ArrowRecord& a) { a.LineStyle = LineRootStyle; })) RepaintObjects();
}

void LineToolbar::ImageCombo1_Change() {
    LineArrowStyle = static_cast<int16_t>(f_.ImageCombo1->currentIndex());
}

void LineToolbar::ImageCombo1_Click() {
    if (!EditingSelectedArrow()) return;
    LineArrowStyle = static_cast<int16_t>(f_.ImageCombo1->currentIndex());
    // A kind change also applies the head length now in Text3, normalized as in CommitBox, to both
    // of the arrow's head sizes.
    const auto head = static_cast<int16_t>(BoxTenths(f_.Text3));
    const bool recorded = ChangeSelectedArrow(f_, [head](ArrowRecord& a) {
        a.ArrowKind = LineArrowStyle;
        a.HeadSize1 = head;
        a.HeadSize2 = head;
    });
    if (recorded) RepaintObjects();
}

void LineToolbar::Command2_Click() {
    int32_t color = f_.Picture2->BackColor();
    // When ChooseColor returns false, neither the swatch nor the arrow changes.
    if (!ChooseColor(&f_, CMDialog1, color)) return;
    // The swatch takes the colour even when no arrow is being edited. LineArrowColor is written
    // only when one is.
    f_.Picture2->SetBackColor(color);
    if (!EditingSelectedArrow()) return;
    const bool recorded = ChangeSelectedArrow(f_, [color](ArrowRecord& a) { a.LineColor = color; });
    LineArrowColor = color;
    if (recorded) RepaintObjects();
}

}  // namespace lq
