#pragma once
// A tabbed control whose tabs stand in rows of equal-width tabs above one page area, so that long
// captions show whole. Each tab owns a page that covers the whole control: controls placed on a
// page use the control's own coordinates, the tab rows included, and only the page of the
// current tab is shown.

#include <QStringList>
#include <QWidget>
#include <vector>

class QPushButton;

namespace lq {

class TabPages : public QWidget {
    Q_OBJECT

public:
    // `tabHeightTwips` is the height of one row of tabs.
    TabPages(QWidget* parent, const QStringList& captions, int tabsPerRow, double tabHeightTwips);

    int Tab() const { return tab_; }
    void SetTab(int tab);  // out of range: nothing changes
    int TabCount() const { return static_cast<int>(pages_.size()); }
    QWidget* Page(int tab) const { return pages_.at(tab); }
    QPushButton* TabButton(int tab) const { return buttons_.at(tab); }
    // Height of the tab rows in twips; the page area begins below it.
    double TabAreaTwips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayOut();

    std::vector<QWidget*> pages_;
    std::vector<QPushButton*> buttons_;
    int tabsPerRow_;
    double tabHeightTwips_;
    int tab_ = 0;
};

}  // namespace lq
