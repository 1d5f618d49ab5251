#include "core/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "base/text/number_text.h"
#include "core/state.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

// Designed layout, in twips.
constexpr int kLabelLeft = 765;
constexpr int kLabelTop = 210;
constexpr int kIconLeft = 90;
constexpr int kIconTop = 180;
constexpr int kIconSize = 480;
constexpr int kButtonWidth = 1440;
constexpr int kButtonHeight = 390;
constexpr int kButtonTop = 120;  // inside the strip
constexpr int kStripHeight = 630;
constexpr int kStripMinTop = 900;
constexpr int kSideMargin = 450;
constexpr int kBottomMargin = 420;

enum Icon { kIconStop = 1, kIconQuestion = 2, kIconExclamation = 3, kIconInformation = 4 };

struct ButtonSet {
    const char16_t* captions[3];  // nullptr: hidden
    int16_t answers[3];
    int16_t escape;  // the answer of Esc: the set's cancel, else its "No", else its one button
};

// Button sets 0 .. 5.
constexpr ButtonSet kButtonSets[] = {
    {{u"OK", nullptr, nullptr}, {kAnswerOk, kAnswerNone, kAnswerNone}, kAnswerOk},
    {{u"OK", u"キャンセル", nullptr}, {kAnswerOk, kAnswerCancel, kAnswerNone}, kAnswerCancel},
    {{u"中止(A)", u"再試行(R)", u"無視(I)"}, {kAnswerAbort, kAnswerRetry, kAnswerIgnore}, kAnswerAbort},
    {{u"はい(Y)", u"いいえ(N)", u"Cancel"}, {kAnswerYes, kAnswerNo, kAnswerCancel}, kAnswerCancel},
    {{u"はい(Y)", u"いいえ(N)", nullptr}, {kAnswerYes, kAnswerNo, kAnswerNone}, kAnswerNo},
    {{u"再試行(R)", u"キャンセル", nullptr}, {kAnswerRetry, kAnswerCancel, kAnswerNone}, kAnswerCancel},
};
// Captions of the buttons as designed, kept by any other set.
constexpr const char16_t* kDesignedCaptions[3] = {u"OK", u"Cancel", u"Ignore"};

// The style code's parts, with the truncating division and remainder of the code's arithmetic:
// a negative code gives a negative set, which counts as an unknown one.
int ButtonSetOf(int32_t code) { return code % 16; }
int IconOf(int32_t code) { return (code / 16) % 16; }
int DefaultButtonOf(int32_t code) { return code / 256; }
bool KnownSet(int set) { return set >= kStyleOk && set <= kStyleRetryCancel; }

QPixmap MakeIcon(int icon) {
    const int px = TwipsToPixels(kIconSize);
    QPixmap pm(px, px);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, px - 2, px - 2);
    auto balloon = [&](const QColor& ink, const QString& mark) {
        QPainterPath path;
        const QRectF body(box.left(), box.top(), box.width(), box.height() * 0.8);
        path.addEllipse(body);
        QPainterPath tail;
        tail.moveTo(body.left() + body.width() * 0.25, body.bottom() - body.height() * 0.2);
        tail.lineTo(body.left() + body.width() * 0.15, box.bottom());
        tail.lineTo(body.left() + body.width() * 0.45, body.bottom() - body.height() * 0.05);
        tail.closeSubpath();
        path = path.united(tail);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
        QFont f(QStringLiteral("Liberation Serif"));
        f.setBold(true);
        f.setPixelSize(static_cast<int>(body.height() * 0.75));
        p.setFont(f);
        p.setPen(ink);
        p.drawText(body, Qt::AlignCenter, mark);
    };
    switch (icon) {
        case kIconStop: {
            p.setPen(QPen(QColor(128, 0, 0), 1));
            p.setBrush(QColor(220, 30, 30));
            p.drawEllipse(box);
            QPen cross(Qt::white, px * 0.12, Qt::SolidLine, Qt::RoundCap);
            p.setPen(cross);
            const double a = px * 0.32, b = px - a;
            p.drawLine(QPointF(a, a), QPointF(b, b));
            p.drawLine(QPointF(a, b), QPointF(b, a));
            break;
        }
        case kIconQuestion:
            balloon(QColor(20, 60, 200), QStringLiteral("?"));
            break;
        case kIconExclamation: {
            QPolygonF tri;
            tri << QPointF(px / 2.0, box.top()) << QPointF(box.right(), box.bottom())
                << QPointF(box.left(), box.bottom());
            p.setPen(QPen(QColor(120, 90, 0), 1));
            p.setBrush(QColor(250, 210, 20));
            p.drawPolygon(tri);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            const double w = px * 0.11;
            p.drawRoundedRect(QRectF(px / 2.0 - w / 2, px * 0.32, w, px * 0.38), w / 2, w / 2);
            p.drawEllipse(QPointF(px / 2.0, px * 0.82), w * 0.6, w * 0.6);
            break;
        }
        case kIconInformation:
            balloon(QColor(20, 60, 200), QStringLiteral("i"));
            break;
        default:
            break;
    }
    return pm;
}

// Line breaks of the message as the label shows them: CR, CR LF and LF each break the line.
QString DisplayText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

}  // namespace

FormMsg::FormMsg(QWidget* parent) : AnswerDialog(parent, DialogString, std::nullopt) {
    setObjectName(QStringLiteral("FormMsg"));
    setWindowTitle(QStringLiteral("Message"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(FormFont());

    Label1 = NewLabel(this, "Label1", QString(), {kLabelLeft, kLabelTop});
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(false);
    Label1->setMargin(0);

    for (int i = 1; i <= 4; ++i) {
        Image1[i] = new QLabel(this);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(MakeIcon(i));
        SetTwipGeometry(Image1[i], kIconLeft, kIconTop, kIconSize, kIconSize);
        Image1[i]->hide();
    }

    Frame1 = NewControl<QWidget>(this, "Frame1", {});
    QPushButton** buttons[3] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = new QPushButton(QString::fromUtf16(kDesignedCaptions[i]), Frame1);
        b->setObjectName(QStringLiteral("Command%1").arg(i + 1));
        b->setAutoDefault(true);
        SetTwipGeometry(b, i * kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
        b->installEventFilter(this);
        *buttons[i] = b;
    }
    connect(Command1, &QPushButton::clicked, this, &FormMsg::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormMsg::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormMsg::Command3_Click);
}

void FormMsg::Form_Activate() {
    // 1. Caption.
    setWindowTitle(MsgCaption.isEmpty() ? QStringLiteral("メッセージ") : MsgCaption);

    // 2. Without a text of its own the box shows the reply text: "code<TAB>text" or plain text.
    if (MsgText.isEmpty()) {
        const qsizetype tab = DialogString.indexOf(QLatin1Char('\t'));
        if (tab <= 0) {
            MsgCode = 0;
            MsgText = DialogString;
        } else {
            int32_t code = 0;
            if (!ParseInt32(DialogString.left(tab), code)) code = 0;
            MsgCode = code;
            MsgText = DialogString.mid(tab + 1);
        }
    }

    // 3. Buttons. Each layout starts from the designed positions, so a box activated again keeps
    // its size.
    const int set = ButtonSetOf(MsgCode);
    QPushButton* buttons[3] = {Command1, Command2, Command3};
    int rightEdge = 0;
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = buttons[i];
        SetTwipGeometry(b, i * kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
        const char16_t* caption = KnownSet(set) ? kButtonSets[set].captions[i] : kDesignedCaptions[i];
        b->setVisible(caption != nullptr);
        if (caption) {
            b->setText(QString::fromUtf16(caption));
            rightEdge = (i + 1) * kButtonWidth;
        }
    }
    if (!KnownSet(set)) rightEdge = 0;

    // 4. Icon.
    const int icon = IconOf(MsgCode);
    for (int i = 1; i <= 4; ++i) Image1[i]->setVisible(i == icon);

    // 5. Focus.
    const int def = DefaultButtonOf(MsgCode);
    if (def == 0)
        Command1->setFocus();
    else if (def == 1 && set >= 1 && set <= 5)
        Command2->setFocus();
    else if (def == 2 && (set == 2 || set == 3))
        Command3->setFocus();

    // 6. Message.
    Label1->setText(DisplayText(MsgText));
    Label1->adjustSize();
    const int labelWidth = Label1->width() * kTwipsPerPixel;
    const int labelHeight = Label1->height() * kTwipsPerPixel;

    // 7. Width.
    const int t = labelWidth + kIconSize;
    widthTwips_ = std::max(t, rightEdge) + kSideMargin;
    const int innerWidth = widthTwips_ - kFormFrameTwips;

    // 8. The visible buttons, centred as a group.
    double visibleWidth = 0;
    for (QPushButton* b : buttons)
        if (!b->isHidden()) visibleWidth += kButtonWidth;
    double left = (innerWidth - visibleWidth) / 2;
    for (QPushButton* b : buttons) {
        // Hidden buttons take no room; the next visible one starts at the previous right edge.
        if (b->isHidden()) continue;
        SetTwipGeometry(b, left, kButtonTop, kButtonWidth, kButtonHeight);
        left += kButtonWidth;
    }

    // 9. Strip and height.
    const int stripTop = std::max(kLabelTop + labelHeight, kStripMinTop);
    heightTwips_ = stripTop + kStripHeight + kBottomMargin;
    SetTwipGeometry(Frame1, 0, stripTop, innerWidth, kStripHeight);
    setFixedSize(TwipsToPixels(innerWidth), TwipsToPixels(heightTwips_ - kFormCaptionTwips - kFormFrameTwips));

    // Centred on the screen.
    if (QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void FormMsg::Command1_Click() {
    const int set = ButtonSetOf(MsgCode);
    Answer(KnownSet(set) ? kButtonSets[set].answers[0] : int16_t{kAnswerNone});
}

void FormMsg::Command2_Click() {
    const int set = ButtonSetOf(MsgCode);
    Answer(KnownSet(set) ? kButtonSets[set].answers[1] : int16_t{kAnswerNone});
}

void FormMsg::Command3_Click() {
    const int set = ButtonSetOf(MsgCode);
    Answer(KnownSet(set) ? kButtonSets[set].answers[2] : int16_t{kAnswerNone});
}

void FormMsg::Answer(int16_t answer) {
    MsgText.clear();
    AnswerDialog::Answer(QString::number(answer));
}

bool FormMsg::HandleKey(int key) {
    switch (ButtonSetOf(MsgCode)) {
        case kStyleAbortRetryIgnore:
            if (key == Qt::Key_A) return Answer(kAnswerAbort), true;
            if (key == Qt::Key_I) return Answer(kAnswerIgnore), true;
            if (key == Qt::Key_R) return Answer(kAnswerRetry), true;
            break;
        case kStyleYesNoCancel:
        case kStyleYesNo:
            if (key == Qt::Key_Y) return Answer(kAnswerYes), true;
            if (key == Qt::Key_N) return Answer(kAnswerNo), true;
            break;
        case kStyleRetryCancel:
            if (key == Qt::Key_R) return Answer(kAnswerRetry), true;
            break;
        default:
            break;
    }
    return false;
}

void FormMsg::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

void FormMsg::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event->key())) return;
    QDialog::keyPressEvent(event);  // Esc: reject()
}

void FormMsg::reject() {
    const int set = ButtonSetOf(MsgCode);
    if (KnownSet(set)) Answer(kButtonSets[set].escape);
}

bool FormMsg::eventFilter(QObject* watched, QEvent* event) {
    // The form sees every key before its buttons do.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

void FormMsg::closeEvent(QCloseEvent* event) {
    // No close box, and Alt+F4 does nothing: only an answer ends the box.
    if (!Answered()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int16_t ShowMessage(const QString& text, int32_t style, const QString& caption) {
    InstallFontSubstitutions();
    FormMsg form(QApplication::activeWindow());
    form.MsgText = text;
    form.MsgCode = style;
    form.MsgCaption = caption;
    ShowModal(form);
    int16_t answer = 0;
    if (!ParseInt16(DialogString, answer)) answer = 0;
    return answer;
}

}  // namespace lq
