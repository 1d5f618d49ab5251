/*
 * Lists the extremes of one spectrum slot between the main window's two cursors. FindPeaks turns
 * the cursors into a point range and reads the two boxes into the current mode's threshold and
 * noise. It then runs SearchExtremes into PeakIndexList, and FillRows turns those indices into
 * numbered rows of position and height. The boxes search again on Enter or when they lose focus,
 * through an event filter installed in the constructor and removed in the destructor. Column and
 * window widths come from the width of sample digit strings in the form's font, and RowTexts hands
 * the position and height columns to printing.
 */
#include "dialogs/peak_list_window.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <algorithm>

#include "base/text/number_text.h"
#include "core/state.h"
#include "dialogs/peak_search.h"
#include "dialogs/state.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/display_rows.h"

namespace lq {
namespace {

constexpr int kListTop = 720;            // twips: the list starts under the boxes and range labels
constexpr int kDesignBodyHeight = 5400;  // twips: the client area under the menus
constexpr int kListMargin = 600;         // twips added to the three column widths
const QString kRangeFormat = QStringLiteral("#######0.0#");

void ShowLabel(QLabel* label, const QString& text) {
    label->setText(text);
    FitLabelToText(label);
}

// 1e7 / x for a positive x, else 0.
double Wavenumber(float x) {
    // For example, 500 gives 20000.
    return x > 0 ? 1e7 / static_cast<double>(x) : 0.0;
}

// An x of the range labels, in the plot's abscissa.
QString RangeText(float x) {
    // XAxisMode 0 shows x as it is; any other mode shows its wavenumber, so 400 and 500 come out
    // as 25000 and 20000.
    return XAxisMode == 0 ? FormatSingle(x, kRangeFormat) : FormatNumber(Wavenumber(x), kRangeFormat);
}

// Why nothing is listed when fewer than two points of the spectrum lie between the cursors: the
// cursors' places and how many points there are.
QString NoRangeText(const DisplayRowView& primary, int32_t count) {
    // Counts the points within the closed range between the cursors, in either cursor order. A
    // count of zero picks the "no points" phrase; any other count picks "only one point".
    const float lo = std::min(Cursor1X, Cursor2X), hi = std::max(Cursor1X, Cursor2X);
    int32_t between = 0;
    for (int32_t i = 0; i < count; ++i) between += primary[i].X >= lo && primary[i].X <= hi;
    const QString unit = XAxisMode == 0 ? QStringLiteral("nm") : QStringLiteral("cm-1");
    const QString points =
        between == 0 ? QStringLiteral("点がありません") : QStringLiteral("点が1つだけです");
    // Short enough for the window, which is as wide as the list's columns.
    return QStringLiteral("カーソル間に%4（%1〜%2%3）").arg(RangeText(lo), RangeText(hi), unit, points);
}

}  // namespace

// Only the title and close box are shown in the title bar.
Form10::Form10(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form10"));
    setFont(FormFont(9));

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    m1 = MenuBar->addAction(QStringLiteral("戻る"));
    m1->setObjectName(QStringLiteral("m1"));
    m2 = MenuBar->addAction(QStringLiteral("印刷"));
    m2->setObjectName(QStringLiteral("m2"));
    connect(m1, &QAction::triggered, this, [this] { m1_Click(); });
    connect(m2, &QAction::triggered, this, [this] { m2_Click(); });

    Body = new QWidget(this);
    Body->setObjectName(QStringLiteral("Body"));
    Label1 = NewLabel(Body, "Label1", QStringLiteral("しきい値"), {120, 105});
    Text1 = NewControl<QLineEdit>(Body, "Text1", {900, 60, 1020, 300});
    Label6 = NewLabel(Body, "Label6", QStringLiteral("Noise"), {2040, 105});
    Text2 = NewControl<QLineEdit>(Body, "Text2", {2580, 60, 1020, 300});
    Label5 = NewLabel(Body, "Label5", QStringLiteral("Abs"), {3690, 105});
    Label2 = NewLabel(Body, "Label2", QString(), {900, 435});
    Label3 = NewLabel(Body, "Label3", QStringLiteral("～"), {2160, 435});
    Label4 = NewLabel(Body, "Label4", QString(), {2580, 435});

    ListView1 = new QTreeWidget(Body);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSortingEnabled(false);
    // A design size; Form_Load and Form_Resize resize it to the client area.
    SetTwipGeometry(ListView1, 0, kListTop, 5000, kDesignBodyHeight - kListTop);

    // The filter routes key presses and focus loss of both boxes to their handlers.
    for (QLineEdit* box : {Text1, Text2}) box->installEventFilter(this);

    Form_Load();
}

void Form10::Form_Load() {
    SetFontSize(ListView1, 10);

    const QFontMetrics metrics(font());
    // The number column is as wide as 8 digits and the other two as 18 digits, measured in the
    // form's font, while the list itself uses 10 points.
    const double w1 = PixelsToTwips(metrics.horizontalAdvance(QStringLiteral("12345678")));
    const double w2 = PixelsToTwips(metrics.horizontalAdvance(QStringLiteral("123456789012345678")));
    const double w3 = w2;

    const PeakMode mode = CurrentPeakMode();
    ListView1->clear();
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels(
        {QStringLiteral("番号"),
         XAxisMode == 1 ? QStringLiteral("ピーク位置(cm-1)") : QStringLiteral("ピーク位置(nm)"),
         mode.HeightHeader});
    ListView1->setColumnWidth(0, TwipsToPixels(w1));
    ListView1->setColumnWidth(1, TwipsToPixels(w2));
    ListView1->setColumnWidth(2, TwipsToPixels(w3));

    // The boxes show the mode's settings in the mode's format; ReadBox later writes them back
    // through the same pointers.
    Text1->setText(FormatSingle(*mode.Threshold, mode.BoxFormat));
    Text2->setText(FormatSingle(*mode.Noise, mode.BoxFormat));
    ShowLabel(Label5, mode.Unit);

    // The window is as wide as the three columns plus the margin, and as tall as the menu plus the
    // design client area.
    const double listWidth = w1 + w2 + w3 + kListMargin;
    SetTwipWidth(ListView1, listWidth);
    resize(TwipsToPixels(listWidth), MenuBar->sizeHint().height() + TwipsToPixels(kDesignBodyHeight));
    // Laid out directly so the list has its size before the first search, without waiting for a
    // resize event.
    LayOutBody();
    Form_Resize();

    // The first search runs with the boxes just filled, so it lists what the mode's current
    // settings give.
    FindPeaks(PeakSpectrumIndex);
}

Form10::~Form10() {
    // Removed here, before the base class destroys the child boxes.
    for (QLineEdit* box : {Text1, Text2}) box->removeEventFilter(this);
}

// The menus across the top, the client area under them.
void Form10::LayOutBody() {
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, width(), menuHeight);
    Body->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void Form10::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOutBody();
    Form_Resize();
}

void Form10::Form_Resize() {
    // Nothing is laid out while minimized.
    if (isMinimized()) return;
    BusyCursorScope busy;
    // The list spans the full client width and the height below kListTop, never negative.
    SetTwipGeometry(ListView1, 0, kListTop, PixelsToTwips(Body->width()),
                    std::max(0.0, PixelsToTwips(Body->height()) - kListTop));
}

bool Form10::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 || watched == Text2) {
        const bool first = watched == Text1;
        if (event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Key and modifiers are converted to the program's codes before the handlers get them.
            const int16_t code = KeyCodeOf(key);
            const int16_t shift = ShiftStateOf(key.modifiers());
            // Keys other than Enter pass on to the box after the handler runs.
            first ? Text1_KeyDown(code, shift) : Text2_KeyDown(code, shift);
            if (code == kKeyReturn) return true;  // the dialog does not take Enter for itself
        } else if (event->type() == QEvent::FocusOut) {
            // Focus loss also passes on, so the box still handles it.
            first ? Text1_LostFocus() : Text2_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form10::Text1_KeyDown(int16_t KeyCode, int16_t /*Shift*/) {
    // Enter searches exactly as leaving the box does; leaving afterwards searches once more.
    if (KeyCode == kKeyReturn) Text1_LostFocus();
}

void Form10::Text1_LostFocus() {
    FindPeaks(PeakSpectrumIndex);
}

void Form10::Text2_KeyDown(int16_t KeyCode, int16_t /*Shift*/) {
    if (KeyCode == kKeyReturn) Text2_LostFocus();
}

void Form10::Text2_LostFocus() {
    FindPeaks(PeakSpectrumIndex);
}

void Form10::m1_Click() {
    hide();
    // Hidden first, then closed with Rejected.
    done(QDialog::Rejected);
}

void Form10::ReadBox(QLineEdit* box, float& setting, const QString& format) {
    // Starts from the stored setting so a failed parse leaves it unchanged; for "abc", the box is
    // rewritten with the setting in `format`.
    float v = setting;
    if (ParseSingle(box->text(), v))
        setting = v;
    else
        box->setText(FormatSingle(setting, format));
}

void Form10::FindPeaks(int16_t slot) {
    // A slot out of range, equal cursors or a spectrum without points return before anything
    // changes.
    if (slot < 0 || slot >= kSlotCount) return;
    if (Cursor1X == Cursor2X) return;
    const SpectrumRecord& s = SpectrumSlots[slot];
    const int32_t count = DisplayPointCount(s);
    if (count < 1) return;
    const DisplayRowView primary = DisplayRow(s, DisplayTable::kPrimaryRow);

    int32_t start = 0;
    int32_t end = 0;
    // When no range is found, the range, labels and list are all left as they were.
    if (!PeakSearchRange(primary, count, Cursor1X, Cursor2X, start, end)) return;
    // Stored even when the range turns out too short below.
    PeakRangeStart = start;
    PeakRangeEnd = end;
    if (!(PeakRangeEnd > PeakRangeStart)) {
        // A window that shows no range yet says why its list is empty; one that shows a list
        // keeps it.
        if (Label2->text().isEmpty() && ListView1->topLevelItemCount() == 0) {
            ShowLabel(Label2, NoRangeText(primary, count));
            // The "～" is hidden while the message stands in Label2 and shown again with the next
            // full range.
            Label3->hide();
        }
        return;
    }
    Label3->show();

    ListView1->setSortingEnabled(false);
    ListView1->clear();

    const PeakMode mode = CurrentPeakMode();
    // The boxes are read into the mode's settings only once a range of at least two points exists,
    // so a search that stops earlier stores nothing.
    ReadBox(Text1, *mode.Threshold, mode.BoxFormat);
    ReadBox(Text2, *mode.Noise, mode.BoxFormat);

    const float xStart = primary[PeakRangeStart].X;
    const float xEnd = primary[PeakRangeEnd].X;
    // In wavenumber mode, a non-positive end x would turn into 0, so both labels are then left as
    // they were.
    if (XAxisMode == 0 || xEnd > 0) {
        ShowLabel(Label2, RangeText(xStart));
        ShowLabel(Label4, RangeText(xEnd) + (XAxisMode == 0 ? QStringLiteral("nm") : QStringLiteral("cm-1")));
    }

    const ExtremeSource source = CurrentExtremeSource();
    // The row and kind come from the current display mode; n is the number of indices written to
    // PeakIndexList and becomes the row count.
    const int32_t n = SearchExtremes(DisplayRow(s, source.Row), PeakRangeStart, PeakRangeEnd, *mode.Threshold,
                                     *mode.Noise, source.Kind, PeakIndexList);
    FillRows(slot, n);
}

// One row per recorded index: the running number, the position and the height.
void Form10::FillRows(int16_t slot, int32_t count) {
    const SpectrumRecord& s = SpectrumSlots[slot];
    const DisplayRowView primary = DisplayRow(s, DisplayTable::kPrimaryRow);
    const DisplayRowView secondary = DisplayRow(s, DisplayTable::kSecondaryRow);
    const QString positionFormat = QStringLiteral(" #####0.0##");

    ListView1->setSortingEnabled(false);
    ListView1->clear();
    // Rows are built first and added in one call.
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    for (int32_t r = 1; r <= count; ++r) {
        // Row numbers start at 1; row r shows the r-th recorded index.
        const int32_t b = PeakIndexList[static_cast<size_t>(r - 1)];
        const float x = primary[b].X;
        // A non-zero XAxisMode lists wavenumbers, so x = 500 is listed as 20000.
        const QString position =
            XAxisMode != 0 ? FormatNumber(Wavenumber(x), positionFormat) : FormatSingle(x, positionFormat);
        // A non-zero YAxisMode takes the height from the secondary row; otherwise it comes from
        // the primary row's Y.
        const QString height = YAxisMode != 0 ? FormatSingle(secondary[b].Y, QStringLiteral(" #####0.0#"))
                                              : FormatSingle(primary[b].Y, QStringLiteral(" ###0.0####"));
        items.append(new QTreeWidgetItem(QStringList{IntegerText(r), position, height}));
    }
    ListView1->addTopLevelItems(items);
}

std::vector<PeakListRow> Form10::RowTexts() const {
    std::vector<PeakListRow> rows;
    const int n = ListView1->topLevelItemCount();
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        // Only the position and height columns are taken; the running number is left out.
        rows.push_back({item->text(1), item->text(2)});
    }
    return rows;
}

}  // namespace lq
