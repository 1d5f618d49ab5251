/*
 * Builds one full-size page and one checkable tab button per caption, keeps one page shown through
 * SetTab, places the buttons in rows of equal width over the pages on each resize, and draws a
 * frame around the area below the tab rows.
 */
#include "printing/tab_pages.h"

#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"

namespace lq {

// tabsPerRow is raised to at least 1, so the divisions in TabAreaTwips and LayOut never divide by
// zero.
TabPages::TabPages(QWidget* parent, const QStringList& captions, int tabsPerRow, double tabHeightTwips)
    : QWidget(parent), tabsPerRow_(std::max(1, tabsPerRow)), tabHeightTwips_(tabHeightTwips) {
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Page%1").arg(i));
        pages_.push_back(page);
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("Tab%1").arg(i));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { SetTab(i); });
        buttons_.push_back(button);
    }
    // With no captions, SetTab(0) is out of range and changes nothing, so tab_ stays 0 with no
    // pages.
    SetTab(0);
}

double TabPages::TabAreaTwips() const {
    // Rounds up to whole rows: 5 tabs at 3 per row give (5 + 2) / 3 = 2 rows.
    const int rows = (TabCount() + tabsPerRow_ - 1) / tabsPerRow_;
    return rows * tabHeightTwips_;
}

void TabPages::SetTab(int tab) {
    if (tab < 0 || tab >= TabCount()) return;
    tab_ = tab;
    for (int i = 0; i < TabCount(); ++i) {
        pages_[i]->setVisible(i == tab);
        buttons_[i]->setChecked(i == tab);
    }
}

void TabPages::resizeEvent(QResizeEvent*) {
    LayOut();
}

void TabPages::LayOut() {
    const double width = PixelsToTwips(this->width()) / tabsPerRow_;
    for (int i = 0; i < TabCount(); ++i) {
        SetTwipGeometry(buttons_[i], (i % tabsPerRow_) * width, (i / tabsPerRow_) * tabHeightTwips_, width,
                        tabHeightTwips_);
        // Page i + 1 is created after button i and would cover it, so each button is raised above
        // the pages.
        buttons_[i]->raise();
        // Every page covers the whole control, tab rows included, so controls on a page use the
        // control's coordinates.
        pages_[i]->setGeometry(rect());
    }
}

// The frame of the page area under the tabs.
void TabPages::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int top = TwipsToPixels(TabAreaTwips());
    const QRect area(0, top, width() - 1, height() - top - 1);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(area);
    p.setPen(Qt::white);
    p.drawLine(area.left() + 1, area.top() + 1, area.right() - 1, area.top() + 1);
    p.drawLine(area.left() + 1, area.top() + 1, area.left() + 1, area.bottom() - 1);
}

}  // namespace lq
