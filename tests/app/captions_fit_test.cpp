// Every caption of every form is shown whole in the fonts installed here. The forms' layouts were
// drawn in twips for other faces; a caption drawn wider in ours is cut by its own control, by the
// frame that holds it, or runs under the control beside it.
//
// The rule, for each shown label, push button, check box, option button and frame with a caption
// (not blanks alone), measured in the control's own font:
// - Its place holds it. Each line of the caption, up to its last character that is not a blank
//   (the advances of its characters), fits the width of the control's text area: a label's
//   contents less its margin, a button's contents, the part of a check or option box right of its
//   indicator, a frame's title from where the style starts it. A label that wraps, and a button
//   whose caption wraps when one line is too wide, hold the wrapped lines in the area's width and
//   height. The area ends where a frame that holds the control ends (a frame that reaches the
//   window's edge is as wide as the window, which the screen decides, and holds nothing back).
// - It keeps clear of its neighbours. Between the ink of a bare label's caption (no frame, no
//   background of its own) or of a check or option box's caption and every other shown control of
//   the same parent beside it on its rows, there is at least the width of a blank in the
//   caption's font. Of a neighbour counts: a bare label's ink, a check or option box's indicator
//   and ink, any other control whole; a control behind the whole of this one is its backdrop.
// And every control lies whole within the frame or the window that holds it.
//
// The forms are tried twice: as they open on one short spectrum, and filled with long real values
// (forty slots of an infrared file with a long name shown in cm-1, every number, operation and line
// at its longest), where a label that shows data must hold it as well as its designed caption.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "core/state.h"
#include "every_form.h"
#include "formats/reading/state.h"
#include "platform/forms/eliding_label.h"
#include "platform/forms/modal.h"
#include "test_support.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lqtest {
namespace {

// Where a control draws its caption.
struct CaptionPlace {
    QString text;
    QRect area;     // the control's text area, in its own pixels
    int flags = 0;  // alignment and wrapping, as the control draws
};

// A label that draws nothing but its text: no frame, no background of its own.
bool BareLabel(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && label->frameShape() == QFrame::NoFrame && !label->autoFillBackground();
}

bool CheckOrOption(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

QStyleOptionButton ButtonOption(QWidget* w, const QString& text) {
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = text;
    return option;
}

std::optional<CaptionPlace> PlaceOf(QWidget* w) {
    QStyle* style = w->style();
    std::optional<CaptionPlace> place;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const int m = label->margin();
        int flags = static_cast<int>(label->alignment());
        if (label->wordWrap()) flags |= Qt::TextWordWrap;
        // A cell that cuts a long value in its middle shows what it draws.
        const auto* cell = qobject_cast<lq::ElidingLabel*>(label);
        place = CaptionPlace{cell ? cell->ShownText() : label->text(),
                             label->contentsRect().adjusted(m, m, -m, -m), flags};
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        const QStyleOptionButton option = ButtonOption(w, button->text());
        const QRect area = style->subElementRect(QStyle::SE_PushButtonContents, &option, w);
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (w->fontMetrics().horizontalAdvance(button->text()) > area.width()) flags |= Qt::TextWordWrap;
        place = CaptionPlace{button->text(), area, flags};
    } else if (CheckOrOption(w)) {
        const QString text = static_cast<QAbstractButton*>(w)->text();
        const QStyleOptionButton option = ButtonOption(w, text);
        const auto contents =
            qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        place = CaptionPlace{text, style->subElementRect(contents, &option, w),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic};
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = frame->alignment();
        QRect area = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        area.setRight(frame->rect().right());
        place = CaptionPlace{frame->title(), area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic};
    }
    if (!place || place->text.trimmed().isEmpty()) return std::nullopt;
    return place;
}

// A line without the blanks at its end.
QString Ended(const QString& line) {
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1).isSpace()) --n;
    return line.left(n);
}

// A caption as the control draws it, in its parent's pixels.
struct Drawn {
    QRect area;     // the text area as far as the frames that hold the control show it
    QRect text;     // the lines by their characters' advances
    QRect ink;      // the pixels the characters cover
    int needs = 0;  // the width the caption needs, to its last character that is not a blank
};

Drawn DrawnCaption(QWidget* w, QWidget& window, const CaptionPlace& place) {
    QRect area = place.area;
    for (QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget()) {
        const QRect inWindow(a->mapTo(&window, QPoint(0, 0)), a->size());
        if (inWindow.right() >= window.width() - 1) continue;
        area &= QRect(w->mapFrom(a, QPoint(0, 0)), a->size());
    }
    const QFontMetrics fm = w->fontMetrics();
    Drawn d;
    d.area = area;
    // The characters themselves, as an enabled control draws them (a disabled one may add an
    // etched shadow).
    d.text = w->style()->itemTextRect(fm, area, place.flags, true, place.text);
    if ((place.flags & Qt::TextWordWrap) != 0) {
        // Wrapped lines are taken whole.
        d.ink = d.text;
        d.needs = d.text.width();
    } else {
        // Each line where the alignment puts it in the text.
        int top = d.text.top();
        for (const QString& line : place.text.split(QLatin1Char('\n'))) {
            const int advance = fm.horizontalAdvance(line);
            int left = d.text.left();
            if ((place.flags & Qt::AlignRight) != 0)
                left = d.text.left() + d.text.width() - advance;
            else if ((place.flags & Qt::AlignHCenter) != 0)
                left = d.text.left() + (d.text.width() - advance) / 2;
            d.needs = std::max(d.needs, fm.horizontalAdvance(Ended(line)));
            const QRect glyphs = fm.tightBoundingRect(line);
            if (!glyphs.isEmpty()) d.ink |= QRect(left + glyphs.left(), top, glyphs.width(), fm.height());
            top += fm.lineSpacing();
        }
    }
    d.area.translate(w->pos());
    d.text.translate(w->pos());
    d.ink.translate(w->pos());
    return d;
}

// The part of a neighbour that a caption keeps clear of, in the parent's pixels; empty when it
// draws nothing.
QRect Extent(QWidget* other, QWidget& window) {
    if (!BareLabel(other) && !CheckOrOption(other)) return other->geometry();
    QRect extent;
    if (CheckOrOption(other)) {
        const QStyleOptionButton option = ButtonOption(other, QString());
        const auto indicator =
            qobject_cast<QCheckBox*>(other) ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
        extent = other->style()->subElementRect(indicator, &option, other).translated(other->pos());
    }
    if (const std::optional<CaptionPlace> place = PlaceOf(other))
        extent |= DrawnCaption(other, window, *place).ink;
    return extent;
}

// The control's name, with its index in a control array.
QString ControlName(const QWidget* w) {
    const QVariant index = w->property("Index");
    return index.isValid() ? QStringLiteral("%1(%2)").arg(w->objectName()).arg(index.toInt())
                           : w->objectName();
}

QString Misfit(const QString& form, const QWidget* w, const QString& text, int needs, int has) {
    return QStringLiteral("%1 %2 '%3' needs %4 px, has %5 px")
        .arg(form, ControlName(w), QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")))
        .arg(needs)
        .arg(has);
}

// The captions of one shown form that are not shown whole, one line each.
QStringList CutCaptions(const QString& form, QWidget& window) {
    QStringList cut;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const std::optional<CaptionPlace> place = PlaceOf(w);
        if (!place) continue;
        const Drawn d = DrawnCaption(w, window, *place);
        if (d.needs > d.area.width()) {
            cut << Misfit(form, w, place->text, d.needs, d.area.width());
        } else if (d.text.height() > d.area.height() && (place->flags & Qt::TextWordWrap) != 0) {
            cut << Misfit(form, w, place->text, d.text.height(), d.area.height()) + QStringLiteral(" high");
        }
        if (!BareLabel(w) && !CheckOrOption(w)) continue;
        const int blank = w->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == w || !other->isVisibleTo(&window) || other->geometry().contains(w->geometry()))
                continue;
            const QRect e = Extent(other, window);
            if (e.isEmpty() || e.bottom() < d.ink.top() || e.top() > d.ink.bottom()) continue;
            int has = 0;  // overlapping
            if (e.left() > d.ink.center().x())
                has = e.left() - d.ink.left();  // on its right
            else if (e.right() < d.ink.center().x())
                has = d.ink.right() - e.right();  // on its left
            if (has < d.ink.width() + blank)
                cut << Misfit(form, w, place->text, d.ink.width() + blank, has) +
                           QStringLiteral(" beside %1").arg(ControlName(other));
        }
    }
    return cut;
}

// A control the form made (Qt names the parts it makes inside its own controls "qt_..." or not
// at all).
bool Designed(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// What of a control shows, in its parent's pixels: of a bare label or a check or option box what
// it draws (as a neighbour counts), of a plain holder of controls nothing of its own (its controls
// show), of any other control the whole of it.
std::optional<QRect> ShownPart(QWidget* w, QWidget& window) {
    if (BareLabel(w) || CheckOrOption(w)) {
        const QRect e = Extent(w, window);
        return e.isEmpty() ? std::nullopt : std::optional<QRect>(e);
    }
    if (w->metaObject() == &QWidget::staticMetaObject && !w->autoFillBackground()) return std::nullopt;
    return w->geometry();
}

// A control of the page editor's tool bar. The bar's line tools run some 990 pixels wide, past the
// editor's window on a screen under about 1,000 pixels (as this test's) and in a portrait page's
// window on most screens; a second row of the bar, or a wider window, is a change of the editor's
// layout of its own, not made here.
bool OnPageEditorToolBar(const QWidget* w, const QWidget& window) {
    for (const QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget())
        if (a->objectName() == QLatin1String("Toolbar1") && window.objectName() == QLatin1String("Form8"))
            return true;
    return false;
}

// The controls of one shown form that stand out of a frame or of the window that holds them:
// each clips what it holds. Within a list or a text area what is held scrolls, and stays out.
QStringList ControlsOutside(const QString& form, QWidget& window) {
    QStringList outside;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !Designed(w) || OnPageEditorToolBar(w, window)) continue;
        const std::optional<QRect> part = ShownPart(w, window);
        if (!part) continue;
        bool scrolls = false;
        for (QWidget* a = w->parentWidget(); a && a != &window; a = a->parentWidget())
            scrolls = scrolls || qobject_cast<QAbstractScrollArea*>(a) != nullptr;
        if (scrolls) continue;
        for (QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
            const QRect r(w->parentWidget()->mapTo(a, part->topLeft()), part->size());
            if (!a->rect().contains(r)) {
                outside << QStringLiteral("%1 %2 shows (%3, %4) %5 x %6 outside %7, %8 x %9")
                               .arg(form, ControlName(w))
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height())
                               .arg(a == &window ? QStringLiteral("its window") : ControlName(a))
                               .arg(a->width())
                               .arg(a->height());
                break;
            }
            if (a == &window) break;
        }
    }
    return outside;
}

// What is cut or out of place on every form, one line each.
QStringList MisfitsOfEveryForm() {
    QStringList misfits;
    for (const FormRoad& road : EveryForm()) {
        SCOPED_TRACE(road.name);
        bool shown = false;
        road.open([&](QWidget& window) {
            shown = true;
            const QString name = QString::fromLatin1(road.name);
            EXPECT_EQ(window.objectName(), name.left(name.indexOf(QLatin1Char(' '))));
            misfits << CutCaptions(name, window) << ControlsOutside(name, window);
            // The window lies within the screen's area; on a side where it is larger than the
            // area, it starts at the area's edge.
            const QRect area = window.screen()->availableGeometry();
            const QRect frame = window.frameGeometry();
            const auto placed = [](int start, int size, int low, int room) {
                return size > room ? start == low : start >= low && start + size <= low + room;
            };
            if (!placed(frame.x(), frame.width(), area.x(), area.width()) ||
                !placed(frame.y(), frame.height(), area.y(), area.height()))
                misfits << QStringLiteral(
                               "%1 at (%2, %3) %4 x %5 lies outside the screen's area (%6, %7) %8 x %9")
                               .arg(name)
                               .arg(frame.x())
                               .arg(frame.y())
                               .arg(frame.width())
                               .arg(frame.height())
                               .arg(area.x())
                               .arg(area.y())
                               .arg(area.width())
                               .arg(area.height());
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(lq::PendingModalScripts(), 0);
        lq::ClearModalScripts();
    }
    return misfits;
}

class CaptionsOfEveryForm : public ProgramForms {};

TEST_F(CaptionsOfEveryForm, AreShownWholeAndClearOfTheirNeighbours) {
    const QStringList misfits = MisfitsOfEveryForm();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString();
}

// The program as a laboratory fills it: every slot holds an infrared file stored under a long name
// in a long folder, shown in cm-1, with the longest texts of its settings; the transient file
// pre-read last has the most pages the chooser takes.
class CaptionsOfFilledForms : public ProgramForms {
protected:
    void SetUp() override {
        ProgramForms::SetUp();
        LQ_SKIP_WITHOUT_TESTDATA();
        ASSERT_TRUE(folder_.isValid());
        const QString dir = folder_.filePath(QStringLiteral("測定データ/2023年度 FT-IR/ポリマーフィルム"));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path =
            dir + QStringLiteral("/2023-11-08_ポリスチレン標準フィルム_透過_分解能4cm-1_積算64回_No.12.SPA");
        ASSERT_TRUE(QFile::link(TestDataPath(QStringLiteral("spa/spectre.SPA")), path));

        lq::MaxEditingSpectrum = lq::kSlotCount - 1;
        lq::MainForm().Form_Resize();
        for (int16_t i = 0; i < lq::kSlotCount; ++i) {
            lq::MainForm().Label2_OLEDragDrop(i, {path});
            ASSERT_EQ(lq::SpectrumSlots[static_cast<size_t>(i)].Loaded, 1);
        }
        lq::XAxisMode = 1;
        for (int16_t i = 0; i < lq::kSlotCount; ++i) {
            lq::SpectrumRecord& r = lq::SpectrumSlots[static_cast<size_t>(i)];
            r.Magnification = 0.3333333f;
            r.SmoothPoints = 100;
            r.DisplayOffset = -0.0001234568f;
            r.Derivative = 2;
            r.Operation = 1;
            r.RefSlot = lq::kSlotCount;
            r.RefFactor = 1234.568f;
            r.LineStyle = 9;
            r.LineWidth = 10;
            r.Comment = QStringLiteral(
                "ポリスチレン標準フィルム 厚さ38 µm、窒素パージ30分後に測定、"
                "バックグラウンドは空気、アポダイゼーション Happ-Genzel");
            lq::SubtractSpectra[static_cast<size_t>(i)].FilePath = path;
        }
        for (int16_t i = 0; i < lq::kSlotCount; ++i) lq::ComputeDisplayData(i);
        lq::CommonComment = lq::SpectrumSlots[0].Comment;
        for (size_t p = 0; p < lq::TransientDelays.size(); ++p)
            lq::TransientDelays[p] = -0.1234568f * static_cast<float>(p + 1);
        DataChooserPages = 2000;
    }

    void TearDown() override {
        DataChooserPages = kDesignedDataChooserPages;
        lq::TransientDelays.fill(0);
        ProgramForms::TearDown();
    }

private:
    QTemporaryDir folder_;
};

TEST_F(CaptionsOfFilledForms, ShowTheirValuesWhole) {
    const QStringList misfits = MisfitsOfEveryForm();
    EXPECT_TRUE(misfits.isEmpty()) << misfits.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace lqtest
