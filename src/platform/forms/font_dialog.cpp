/*
 * A font picker dialog. The caller sets FontName, FontBold, FontItalic and FontSize (with MinSize,
 * MaxSize and OnRefusedSize) and then shows it. showEvent loads the controls from those fields,
 * and each change to the lists or the size box redraws Sample. accept checks the size and writes
 * the choices back to the fields; a refused size is reported and the dialog stays open.
 */
#include "platform/forms/font_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/control_builder.h"

namespace lq {

namespace {

// A typed size that has no exact match among these texts leaves the size list with no selection.
constexpr double kListedSizes[] = {8, 9, 10, 10.5, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The order encodes the row: bit 0 is italic and bit 1 is bold, so row = bold × 2 + italic.
constexpr const char16_t* kStyleNames[4] = {u"標準", u"斜体", u"太字", u"太字 斜体"};

QString SizeText(double size) { return GeneralText(size, 7); }

}  // namespace

FontDialog::FontDialog(const QStringList& faces, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("フォント"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("フォント名(F):"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("スタイル(Y):"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("サイズ(S):"), this), 0, 2);

    FamilyList = new QListWidget(this);
    FamilyList->setObjectName(QStringLiteral("FamilyList"));
    FamilyList->addItems(faces);
    grid->addWidget(FamilyList, 1, 0, 2, 1);

    StyleList = new QListWidget(this);
    StyleList->setObjectName(QStringLiteral("StyleList"));
    for (const char16_t* s : kStyleNames) StyleList->addItem(QString::fromUtf16(s));
    grid->addWidget(StyleList, 1, 1, 2, 1);

    SizeEdit = new QLineEdit(this);
    SizeEdit->setObjectName(QStringLiteral("SizeEdit"));
    // LoadControls fills this box from the program, so it shows the start of its text.
    ShowStartOfFilledText(SizeEdit);
    grid->addWidget(SizeEdit, 1, 2);
    SizeList = new QListWidget(this);
    SizeList->setObjectName(QStringLiteral("SizeList"));
    for (double s : kListedSizes) SizeList->addItem(SizeText(s));
    grid->addWidget(SizeList, 2, 2);

    Sample = new QLabel(QStringLiteral("Aa あア亜 αβ"), this);
    Sample->setObjectName(QStringLiteral("Sample"));
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setMinimumHeight(70);
    Sample->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(Sample, 3, 0, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    OkButton->setDefault(true);
    grid->addWidget(buttons, 4, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &FontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontDialog::reject);

    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    resize(520, 380);

    connect(FamilyList, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
    connect(StyleList, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
    // Typing "13" matches no item, and setCurrentItem(nullptr) emits an empty text. The empty
    // check keeps "13" in the box, and the equality check stops an echo of the same text.
    connect(SizeList, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && text != SizeEdit->text()) SizeEdit->setText(text);
    });
    connect(SizeEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QList<QListWidgetItem*> items = SizeList->findItems(text, Qt::MatchExactly);
        SizeList->setCurrentItem(items.isEmpty() ? nullptr : items.first());
        UpdateSample();
    });
}

void FontDialog::showEvent(QShowEvent* event) {
    // Loaded on every show, so field values set after construction or between showings appear in
    // the controls.
    LoadControls();
    QDialog::showEvent(event);
}

void FontDialog::LoadControls() {
    // MatchFixedString compares the whole name without regard to case. An unknown name selects no
    // row, and UpdateSample then uses FontName itself.
    const QList<QListWidgetItem*> found = FamilyList->findItems(FontName, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        FamilyList->setCurrentItem(found.first());
        FamilyList->scrollToItem(found.first());
    } else {
        FamilyList->setCurrentRow(-1);
    }
    // Bold and not italic gives row 2.
    StyleList->setCurrentRow((FontBold ? 2 : 0) + (FontItalic ? 1 : 0));
    SizeEdit->setText(SizeText(RoundHalfEven(FontSize * 10) / 10));
    UpdateSample();
}

// Returns false, leaving size untouched, for text that does not parse or that lies out of range.
// UpdateSample relies on this to fall back to FontSize.
bool FontDialog::ReadSize(double& size) const {
    double v = 0;
    if (!ParseNumber(SizeEdit->text(), v)) return false;
    v = RoundHalfEven(v * 10) / 10;
    // The range is checked after rounding to a tenth of a point.
    if (v < MinSize || v > MaxSize) return false;
    size = v;
    return true;
}

void FontDialog::UpdateSample() {
    const QListWidgetItem* item = FamilyList->currentItem();
    double size = FontSize;
    ReadSize(size);
    // The sample is never drawn larger than 48 points, whatever size is chosen.
    QFont f = FontOfFace(item ? item->text() : FontName, std::min(size, 48.0));
    // currentRow() is -1 when no row is selected, which reads as the regular style.
    const int style = std::max(0, StyleList->currentRow());
    f.setItalic(style & 1);
    f.setBold(style & 2);
    Sample->setFont(f);
}

void FontDialog::accept() {
    double size = 0;
    // Focus and selection go back to the size box, so typing replaces the refused text. An empty
    // OnRefusedSize shows no message.
    if (!ReadSize(size)) {
        if (OnRefusedSize)
            OnRefusedSize(QStringLiteral("サイズは %1 から %2 ポイントの間で指定してください。")
                              .arg(SizeText(MinSize), SizeText(MaxSize)));
        SizeEdit->setFocus();
        SizeEdit->selectAll();
        return;
    }
    // With no family selected, FontName keeps its earlier value.
    if (const QListWidgetItem* item = FamilyList->currentItem()) FontName = item->text();
    const int style = std::max(0, StyleList->currentRow());
    FontItalic = style & 1;
    FontBold = style & 2;
    FontSize = size;
    QDialog::accept();
}

}  // namespace lq
