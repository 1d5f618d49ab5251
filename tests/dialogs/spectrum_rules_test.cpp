// The operation and line labels of the spectrum dialogs: their texts, how they read back into
// record fields, the chooser presets and answers, and the colour cells' text colour.

#include "dialogs/spectrum_rules.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "base/text/cp932.h"
#include "dialogs/operation_choosers.h"

using namespace lq;

namespace {

// Each case builds a label from a derivative count, an operation and a reference, and expects its
// exact text. One or two derivatives prefix "D " or "DD ". Operations 1, 3 and 4 show "-", "/" and
// "*". After the ";", a positive reference shows as its number, while 0 or -1 shows "File".
// Without a derivative the sign is padded with blanks, so the ";" sits at the same column as in "D
// - ;".
TEST(OperationLabel, TextsAndReferences) {
    struct Case {
        int16_t derivative, operation, ref;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, 0, 3, u"Non"},  // no operation: the reference is not shown
        {1, 0, 3, u"D Non"},       {2, 0, 0, u"DD Non"},   {0, 1, 3, u"-   ;3"}, {1, 1, 0, u"D - ; File"},
        {2, 4, -1, u"DD *; File"}, {0, 3, 40, u"/   ;40"}, {3, 0, 0, u"Non"},  // index 15 is no item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(OperationLabel(c.derivative, c.operation, c.ref), QString::fromUtf16(c.text));
    }
}

// The reader fills all three fields of OperationFields from a label. The reference may carry
// blanks on either side ("DD -;  7 " gives 7), and "File" or no reference gives 0. A label that
// starts with ";" reads as no operation and no reference.
TEST(OperationLabel, ReadsBack) {
    struct Case {
        const char16_t* label;
        int16_t ref, derivative, operation;
    };
    const Case cases[] = {
        {u"Non", 0, 0, 0},        {u"D Non; 3", 3, 1, 0},  // Form11's "D Non" with reference 3
        {u"-   ; 3", 3, 0, 1},    {u"+   ;12", 12, 0, 2}, {u"D / ; File", 0, 1, 3},
        {u"DD *; File", 0, 2, 4}, {u";5", 0, 0, 0},  // ";" first: no reference
        {u"DD -;  7 ", 7, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.label).toStdString());
        OperationFields f;
        // Preset to 99 so that the cases expecting 0 prove the reader writes RefSlot even when the
        // label has no reference.
        f.RefSlot = 99;
        ASSERT_TRUE(ReadOperationLabel(QString::fromUtf16(c.label), f));
        EXPECT_EQ(f.RefSlot, c.ref);
        EXPECT_EQ(f.Derivative, c.derivative);
        EXPECT_EQ(f.Operation, c.operation);
    }
    // The read fails when the reference is not a number, is blank, or lies above the range of the
    // int16_t RefSlot (70000 is more than 32767).
    for (const char16_t* bad : {u"-   ;x", u"-   ; ", u"D * ;70000"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        OperationFields f;
        f.RefSlot = 9;
        EXPECT_FALSE(ReadOperationLabel(QString::fromUtf16(bad), f));
        // A failed read leaves RefSlot at its preset 9.
        EXPECT_EQ(f.RefSlot, 9);
    }
}

// Each name is padded with blanks to ten bytes in cp932, where each kanji takes two bytes. So the
// ";" that LineLabelTexts appends lands at the same byte column for every style.
TEST(LineLabel, StyleNamesFillTenBytes) {
    const QStringList names = LineStyleItems();
    ASSERT_EQ(names.size(), kLineStyles);
    for (int s = 0; s < kLineStyles; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(cp932::ByteLength(names[s]), 10);
        EXPECT_EQ(LineLabelTexts(s), names[s] + QLatin1Char(';'));
        EXPECT_EQ(LineStyleOfLabel(LineLabelTexts(s)), s);  // every name reads back as its style
    }
    // Worked: "実線" is 4 bytes plus 6 blanks, "鎖線-1" is 6 bytes plus 4 blanks, and "二点鎖線-1" fills
    // all 10 bytes with no blanks.
    EXPECT_EQ(LineLabelTexts(0), QStringLiteral("実線      ;"));
    EXPECT_EQ(LineLabelTexts(2), QStringLiteral("鎖線-1    ;"));
    EXPECT_EQ(LineLabelTexts(6), QStringLiteral("二点鎖線-1;"));
    EXPECT_EQ(LineLabelTexts(12), LineLabelTexts(0));
}

// Widths are kept in tenths and shown with one decimal (2 gives "0.2", 20 gives "2.0"), while
// width 0 is shown as " 0.1" with a leading blank. Reading clamps the width to 1..10, so " 0.1"
// reads as 1 and "2.0" reads as 10.
TEST(LineLabel, WidthsShownAndRead) {
    struct Case {
        int16_t style, width;
        const char16_t* text;
        int16_t readWidth;
    };
    const Case cases[] = {
        {0, 2, u"実線      ;0.2", 2},   {0, 0, u"実線      ; 0.1", 1},   // below 1 reads as 1
        {1, 10, u"点線-1    ;1.0", 10}, {3, 20, u"鎖線-2    ;2.0", 10},  // above 10 reads as 10
        {9, 5, u"二点鎖線-2;0.5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(LineLabel(c.style, c.width), QString::fromUtf16(c.text));
        LineFields f;
        ASSERT_TRUE(ReadLineLabel(QString::fromUtf16(c.text), f));
        EXPECT_EQ(f.Width, c.readWidth);
        EXPECT_EQ(f.Style, c.style);
    }
    // The width item "0.8 " keeps its trailing blank and reads as 8.
    LineFields f;
    ASSERT_TRUE(ReadLineLabel(QStringLiteral("点線-2    ;0.8 "), f));
    EXPECT_EQ(f.Width, 8);
    EXPECT_EQ(f.Style, 7);
    // A label with no ";" still reads, and gives width 1 and style 0.
    ASSERT_TRUE(ReadLineLabel(QStringLiteral("no width"), f));
    EXPECT_EQ(f.Width, 1);
    EXPECT_EQ(f.Style, 0);
    // A width that is not a number makes the read fail.
    EXPECT_FALSE(ReadLineLabel(QStringLiteral("実線      ;thin"), f));
}

// The presets turn a label into combo indices. The operation index is derivative × 5 + operation
// ("DD /" is 2 × 5 + 3 = 13, "D -" is 5 + 1 = 6), and the reference index is the number, or 0 for
// "File" and "Non". The width index is the tenths less one ("0.2" gives 1, "2.0" gives 19), and 0
// when the label has no width.
TEST(ChooserPresets, FromLabels) {
    struct OpCase {
        const char16_t* label;
        int operation, reference;
    };
    const OpCase ops[] = {{u"Non", 0, 0}, {u"DD /;5", 13, 5}, {u"D - ; File", 6, 0}, {u"*   ;40", 4, 40}};
    for (const OpCase& c : ops) {
        SCOPED_TRACE(QString::fromUtf16(c.label).toStdString());
        int operation = -1;
        int reference = -1;
        OperationChoicesOfLabel(QString::fromUtf16(c.label), operation, reference);
        EXPECT_EQ(operation, c.operation);
        EXPECT_EQ(reference, c.reference);
    }
    struct LineCase {
        const char16_t* label;
        int style, width;
    };
    const LineCase lines[] = {
        {u"実線      ;0.2", 0, 1}, {u"一点鎖線-2;1.0", 8, 9}, {u"実線      ;2.0", 0, 19}, {u"鎖線-3", 4, 0}};
    for (const LineCase& c : lines) {
        SCOPED_TRACE(QString::fromUtf16(c.label).toStdString());
        int style = -1;
        int width = -1;
        LineChoicesOfLabel(QString::fromUtf16(c.label), style, width);
        EXPECT_EQ(style, c.style);
        EXPECT_EQ(width, c.width);
    }
}


// Form11's answers, read back by the operation-label rule.
TEST(OperationChooser, AnswersReadAsRecordFields) {
    // Combo1's index decodes as derivative × 5 + operation (5 gives "D Non", 14 gives "DD *"), and
    // Combo2's index is the reference, with 0 giving "File". Unlike OperationLabel, the answer
    // puts a blank before the number, and "Non" without a derivative drops the reference.
    struct Case {
        int operation, reference;
        const char16_t* answer;
        int16_t ref, derivative, op;
    };
    const Case cases[] = {
        {0, 7, u"Non", 0, 0, 0},       // "Non" gives no reference
        {5, 3, u"D Non; 3", 3, 1, 0},  // "D Non" with reference 3
        {1, 0, u"-   ; File", 0, 0, 1},
        {14, 40, u"DD *; 40", 40, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.answer).toStdString());
        QString tag = QStringLiteral("unset");
        Form11 chooser(nullptr, tag);
        chooser.Combo1->setCurrentIndex(c.operation);
        chooser.Combo2->setCurrentIndex(c.reference);
        chooser.Command1->click();
        EXPECT_EQ(tag, QString::fromUtf16(c.answer));
        OperationFields f;
        ASSERT_TRUE(ReadOperationLabel(tag, f));
        EXPECT_EQ(f.RefSlot, c.ref);
        EXPECT_EQ(f.Derivative, c.derivative);
        EXPECT_EQ(f.Operation, c.op);
    }
    QString tag = QStringLiteral("unset");
    Form11 chooser(nullptr, tag);
    // The reference combo holds indices 0 to 40, so 40 is the largest reference the chooser
    // offers.
    EXPECT_EQ(chooser.Combo2->count(), 41);
    chooser.Combo1->setCurrentIndex(9);
    chooser.Combo2->setCurrentIndex(12);
    chooser.Command3->click();  // reset
    EXPECT_EQ(chooser.Combo1->currentIndex(), 0);
    EXPECT_EQ(chooser.Combo2->currentIndex(), 0);
    // Command2 replaces the "unset" tag with an empty string.
    chooser.Command2->click();
    EXPECT_EQ(tag, QString());
}

TEST(LineChooser, OkOnlyWithStyleAndWidth) {
    QString tag = QStringLiteral("unset");
    Form12 chooser(nullptr, tag);
    chooser.Combo1->setCurrentIndex(7);
    chooser.Combo2->setCurrentIndex(19);  // a stored width of 20: no width chosen
    // Index 19 leaves the width combo with no current item. OK then stays disabled, and clicking
    // it leaves the chooser unanswered.
    EXPECT_EQ(chooser.Combo2->currentIndex(), -1);
    EXPECT_FALSE(chooser.Command1->isEnabled());
    chooser.Command1->click();
    EXPECT_FALSE(chooser.Answered());
    // Width index 7 is 8 tenths, so with style 7 the answer is "点線-2    ;0.8 ", whose trailing
    // blank ReadLineLabel accepts.
    chooser.Combo2->setCurrentIndex(7);
    EXPECT_TRUE(chooser.Command1->isEnabled());
    chooser.Command1->click();
    EXPECT_EQ(tag, QStringLiteral("点線-2    ;0.8 "));
    LineFields f;
    ASSERT_TRUE(ReadLineLabel(tag, f));
    EXPECT_EQ(f.Width, 8);
    EXPECT_EQ(f.Style, 7);

    QString cancelled = QStringLiteral("unset");
    Form12 other(nullptr, cancelled);
    // Cancel on a fresh chooser also sets the tag to an empty string.
    other.Command2->click();
    EXPECT_EQ(cancelled, QString());
}

}  // namespace
