/*
 * Lays out the Form6 information lines from a table and fills them from SpectrumSlots for the slot
 * named in DialogString. The constructor places each label one line pitch below the previous one,
 * narrows Label3 so Label4 shares its line, makes every label pass clicks through to the window,
 * and then calls Form_Load. Form_Load builds each line from the record, its reference slot and
 * Integral. Every way of closing (a click, deactivation, the button losing focus, Esc, or the
 * button itself) ends in CloseInfo, which hides the form and schedules its deletion once.
 */
#include "dialogs/spectrum_info.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "base/text/number_text.h"
#include "core/path_utils.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "view/integral.h"

namespace lq {
namespace {

// Client area in twips.
constexpr double kClientWidth = 6030;
constexpr double kClientHeight = 3885;
constexpr double kLeft = 90;
constexpr double kFirstTop = 90;
constexpr double kLinePitch = 240;
constexpr double kSecondColumn = 2355;  // Label4, beside Label3
constexpr int kShortenedPath = 50;

// A path the lines show: shortened to 50 display columns.
QString ShownPath(const QString& path) {
    return ShortenPath(path, kShortenedPath);
}

bool IsFluorescenceScan(const SpectrumRecord& r) {
    // Scan modes 0 and 1 are the two fluorescence scans named on the mode line. Other modes leave
    // the mode, fixed-wavelength and exit-slit lines empty.
    return r.ScanMode == 0 || r.ScanMode == 1;
}

QString Tenths(float v, const char* pattern) {
    return FormatSingle(v, QString::fromLatin1(pattern));
}

// The wavenumber of a range end; 0 when the end is 0.
float WavenumberOf(float nm) {
    // 500 nm gives 20000 cm-1; the test for 0 keeps a range end of 0 from dividing by zero.
    return nm != 0 ? 10000000.0f / nm : 0.0f;
}

}  // namespace

Form6::Form6(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("測定ﾊﾟﾗﾒｰﾀ"));
    setFont(FormFont());
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    setAutoFillBackground(true);
    SetBackColor(this, 0xFFFFFF);

    struct Line {
        QLabel** label;
        const char* name;
        const char* designed;
    };
    const Line lines[] = {
        {&Label6, "Label6", "Spectrum No."}, {&Label1, "Label1", "File Name"},
        {&Label7, "Label7", "測定日時"},     {&Label2, "Label2", "測定モード"},
        {&Label5, "Label5", "励起波長"},     {&Label3, "Label3", "Start"},
        {&Label8, "Label8", "入射スリット"}, {&Label9, "Label9", "観測スリット"},
        {&Label10, "Label10", "Scan Speed"}, {&Label11, "Label11", "感度"},
        {&Label12, "Label12", "Response"},   {&Label13, "Label13", "差ｽﾍﾟｸﾄﾙ"},
        {&Label14, "Label14", " "},          {&Label15, "Label15", " "},
        {&Label16, "Label16", ""},
    };
    double top = kFirstTop;
    for (const Line& line : lines) {
        // Label3 ends at kSecondColumn (2265 twips wide) so Label4 fits on the same line; the
        // other labels span the client width less both margins, 5850 twips.
        const double width = line.label == &Label3 ? kSecondColumn - kLeft : kClientWidth - 2 * kLeft;
        *line.label = NewLabel(this, line.name, QString::fromUtf8(line.designed), {kLeft, top, width});
        // Line i sits at 90 + 240·i twips, so Label3, the sixth line, is at 1290.
        top += kLinePitch;
    }
    // Label4 takes Label3's top, so placing it does not advance top.
    Label4 = NewLabel(this, "Label4", QStringLiteral("End"),
                      {kSecondColumn, TwipTop(Label3), kClientWidth - kSecondColumn - kLeft});
    // The labels take no clicks: a click on one is a click on the window.
    for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);

    Command1 = NewButton(this, "Command1", QStringLiteral("戻る"), {4560, 3420, 1335, 375});
    Command1->setAutoDefault(false);
    // The filter watches the button's FocusOut, which is how losing the focus closes the form.
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, [this] { CloseInfo(); });

    // Load runs inside the constructor, so DialogString must hold the slot before the form is
    // built.
    Form_Load();
}

void Form6::Form_Load() {
    int32_t n = -1;
    // A text that is not a valid slot index leaves every label showing its designed caption.
    if (!ParseInt32(DialogString, n) || n < 0 || n >= kSlotCount) return;
    const SpectrumRecord& r = SpectrumSlots[n];
    const bool scan = IsFluorescenceScan(r);

    Label6->setText(QStringLiteral("Spectrum No.") + FormatNumber(n + 1, QStringLiteral("##")));
    Label1->setText(QStringLiteral("File Name: ") + ShownPath(r.FilePath));
    Label7->setText(QStringLiteral("測定: ") + r.DateText);
    if (scan)
        Label2->setText(QStringLiteral("測定ﾓｰﾄﾞ: ") + (r.ScanMode == 0
                                                            ? QStringLiteral("Emission Sprectrum")
                                                            : QStringLiteral("Excitation Sprectrum")));
    else
        Label2->setText(QString());
    if (scan)
        Label5->setText((r.ScanMode == 0 ? QStringLiteral("励起: ") : QStringLiteral("観測: ")) +
                        Tenths(r.FixedWavelength, "###0.0") + QStringLiteral(" nm"));
    else
        Label5->setText(QString());
    const int32_t points = r.UsablePoints();
    // With no usable points, Start and End keep their captions.
    if (points > 0) {
        Label3->setText(QStringLiteral("Start: ") + Tenths(r.Points[0].X, "###0.0") + QStringLiteral(" nm"));
        Label4->setText(QStringLiteral("End: ") + Tenths(r.Points[points - 1].X, "###0.0") +
                        QStringLiteral(" nm"));
    }
    if (scan)
        Label8->setText(QStringLiteral("入射 Slit: ") + Tenths(r.SlitIn, "#0.0") + QStringLiteral(" nm"));
    else
        Label8->setText(QStringLiteral("Slit幅: ") + SingleText(r.SlitIn) + QStringLiteral(" nm"));
    Label9->setText(scan ? QStringLiteral("出口 Slit: ") + Tenths(r.SlitOut, "#0.0") + QStringLiteral(" nm")
                         : QString());
    Label10->setText(QStringLiteral("Scan Speed: ") + r.ScanSpeed);
    Label11->setText(QStringLiteral("感度: ") + r.Sensitivity);
    Label12->setText(QStringLiteral("Response: ") + r.Response);

    // The reference line: the operator, the factor and the reference's file. Reference slots
    // beyond 16, and slots that hold nothing, keep the designed caption.
    if (r.Operation > 0) {
        // Any other positive operation is shown as a difference.
        const QString op = r.Operation == kOpRatio ? QStringLiteral("/ ")
                           : r.Operation == kOpSum ? QStringLiteral("+ ")
                                                   : QStringLiteral("- ");
        const QString head =
            QStringLiteral("演算File: ") + op + SingleText(r.RefFactor) + QStringLiteral("× ");
        // RefSlot 0 names the slot's own SubtractSpectra entry. Values 1 .. 16 name list slot
        // RefSlot - 1, which is used only when it is loaded.
        if (r.RefSlot == 0)
            Label13->setText(head + ShownPath(SubtractSpectra[n].FilePath));
        else if (r.RefSlot >= 1 && r.RefSlot <= 16 && SpectrumSlots[r.RefSlot - 1].Loaded == 1)
            Label13->setText(head + ShownPath(SpectrumSlots[r.RefSlot - 1].FilePath));
    }

    float x1 = 0, x2 = 0, area = 0;
    // Integral fills in the two range ends and the area for slot n.
    Integral(x1, x2, area, static_cast<int16_t>(n));
    QString unit;
    // The two branches differ only by the leading space.
    if (scan)
        unit = r.DataKind == kKindFluorescence ? QStringLiteral("(nm)") : QStringLiteral("(cm-1)");
    else
        unit = r.DataKind == kKindFluorescence ? QStringLiteral(" (nm)") : QStringLiteral(" (cm-1)");
    Label14->setText(QStringLiteral("積分値: ") + SingleText(area) + unit);
    Label15->setText(QStringLiteral("(範囲:") + Tenths(x1, "###0.0") + QStringLiteral("～") +
                     Tenths(x2, "###0.0") + QStringLiteral(" nm)"));
    // The larger nm end is the smaller wavenumber, so x2 comes first: 400 .. 500 nm shows as
    // 20000.0～25000.0 cm-1.
    Label16->setText(QStringLiteral("(") + Tenths(WavenumberOf(x2), "#####0.0") + QStringLiteral("～") +
                     Tenths(WavenumberOf(x1), "#####0.0") + QStringLiteral(" cm-1)"));
}

void Form6::CloseInfo() {
    // closing_ makes every trigger after the first return here, so hide and deleteLater run only
    // once.
    if (closing_) return;
    closing_ = true;
    hide();
    deleteLater();
}

void Form6::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // The base handler runs before the form closes.
    CloseInfo();
}

bool Form6::event(QEvent* event) {
    // Losing activation closes the form; the event is still passed to the base class.
    if (event->type() == QEvent::WindowDeactivate) CloseInfo();
    return QDialog::event(event);
}

void Form6::reject() {
    // Esc only closes the form; the base reject is not called.
    CloseInfo();
}

bool Form6::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Command1 && event->type() == QEvent::FocusOut) CloseInfo();
    return QDialog::eventFilter(watched, event);
}

}  // namespace lq
