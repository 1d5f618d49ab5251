#pragma once
// A cell that shows a value on one line, such as a file name in a list row: a text longer than
// the cell shows its start and its end with "…" between them, where a plain label would cut it at
// its edge. text() keeps the whole text; the forms give such a cell the whole value as its tool
// tip.

#include <QLabel>
#include <QString>

namespace lq {

class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The text as the cell draws it: the whole text when it fits the cell's text area.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextArea() const;
};

}  // namespace lq
