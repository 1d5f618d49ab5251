/*
 * Builds the controls of a form from their design properties. Each New* function makes its control
 * from a caption and a parent through NewCaptioned, and then DesignControl finishes it: it adds
 * the show-the-start rule, names the control, sets its font, sizes it to its text where the design
 * gives no size, and places it in twips. Push buttons are WrappingButton, which wraps a caption
 * that is too wide for one line. NoAutoDefaultButtons works on the buttons a form already has.
 */
#include "platform/forms/control_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <memory>
#include <utility>

#include "platform/drawing/fonts.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"

namespace lq {

QFont FormFont(double points) {
    return FontOfFace(kFormFace, points);
}

void ShowStartOfFilledText(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // A change the user makes comes with textEdited before textChanged; any other is the
        // program's, after which the box would show the end of its text.
        auto edited = std::make_shared<bool>(false);
        // The flag is shared, so it outlives this call and both connections see it.
        QObject::connect(box, &QLineEdit::textEdited, box, [edited] { *edited = true; });
        QObject::connect(box, &QLineEdit::textChanged, box, [box, edited] {
            // std::exchange reads the flag and clears it, so a user edit spares only its own
            // textChanged. A setText of "1234567890" comes with no textEdited, so the cursor goes
            // to 0 and the leading digits show.
            if (!std::exchange(*edited, false)) box->setCursorPosition(0);
        });
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The box of an editable list (made editable now or later) when the program picks an item.
        QObject::connect(list, &QComboBox::currentIndexChanged, list, [list] {
            // lineEdit() is looked up when the signal comes, so a list made editable after this
            // call is covered. A list that is not editable has no box and is skipped.
            if (QLineEdit* box = list->lineEdit()) box->setCursorPosition(0);
        });
    }
}

void DesignControl(QWidget* control, const char* name, const TwipRect& rect, const FaceAndSize& font) {
    // Connected before anything else, so text the caller fills in after DesignControl already
    // follows the rule.
    ShowStartOfFilledText(control);
    control->setObjectName(QString::fromLatin1(name));
    // An empty face leaves the control with the font it inherits from its parent, and bold is
    // ignored then.
    if (!font.face.isEmpty()) {
        QFont f = FontOfFace(font.face, font.points);
        f.setBold(font.bold);
        control->setFont(f);
    }
    // The size is fitted after the font is set, so it measures the text in the new font. A label
    // keeps one line's height even when empty; other controls take their size hint.
    if (rect.width <= 0 || rect.height <= 0) {
        if (auto* label = qobject_cast<QLabel*>(control))
            FitLabelToText(label);
        else
            control->adjustSize();
    }
    SetTwipLeft(control, rect.left);
    SetTwipTop(control, rect.top);
    // A zero or negative side keeps the fitted size. For example, {120, 240, 0, 300} keeps the
    // width from adjustSize and sets the height to 300 twips, which is 20 pixels at 15 twips a
    // pixel.
    if (rect.width > 0) SetTwipWidth(control, rect.width);
    if (rect.height > 0) SetTwipHeight(control, rect.height);
}

namespace {

// A control made from its caption and its parent.
template <class Control>
Control* NewCaptioned(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                      const FaceAndSize& font) {
    // The parent takes ownership of the new control through Qt's parent-child tree.
    auto* c = new Control(text, parent);
    DesignControl(c, name, rect, font);
    return c;
}

// A push button whose caption wraps onto more lines when one line is too wide for it, as a
// form's command buttons do.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The style paints the button itself when there is no caption, when there is an icon, or
        // when the caption fits the contents width on one line.
        if (option.text.isEmpty() || !option.icon.isNull() ||
            fontMetrics().horizontalAdvance(option.text) <= contents.width()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        const QString caption = option.text;
        // The caption is cleared so drawControl paints only the bevel and focus. The saved caption
        // is then drawn wrapped in the contents rectangle.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        // TextShowMnemonic keeps the underline of an & shortcut. isEnabled() selects the disabled
        // colours for a disabled button.
        painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette,
                             isEnabled(), caption, QPalette::ButtonText);
    }
};

}  // namespace

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                 const FaceAndSize& font) {
    return NewCaptioned<QLabel>(parent, name, text, rect, font);
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                       const FaceAndSize& font) {
    return NewCaptioned<WrappingButton>(parent, name, text, rect, font);
}

QRadioButton* NewOption(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                        const FaceAndSize& font) {
    return NewCaptioned<QRadioButton>(parent, name, text, rect, font);
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text, const TwipRect& rect,
                    const FaceAndSize& font) {
    return NewCaptioned<QCheckBox>(parent, name, text, rect, font);
}

QGroupBox* NewFrame(QWidget* parent, const char* name, const QString& caption, const TwipRect& rect,
                    const FaceAndSize& font) {
    return NewCaptioned<QGroupBox>(parent, name, caption, rect, font);
}

void NoAutoDefaultButtons(QWidget* form) {
    // findChildren searches recursively, so buttons inside frames are included. Only buttons that
    // exist at the time of the call are changed.
    for (QPushButton* b : form->findChildren<QPushButton*>()) b->setAutoDefault(false);
}

}  // namespace lq
