// The page editor's print run: the printed page (in a 600-dpi image, on a recording surface and on
// the PDF printer through Command4 with the dialogs answered by scripts), the roads that print
// nothing, the abort button, and the busy state in which the editor's commands wait.

#include "printing/page_print.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <set>

#include "../view/spectrum_fixture.h"
#include "core/aux_form.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "file_size_limit.h"
#include "modal_scripts.h"
#include "typing.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
#include "page/undo/undo_snapshots.h"
#include "page/undo/undo_stack.h"
#include "page/view/page_background_layer.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/forms/tool_bar.h"
#include "platform/metafile/picture.h"
#include "platform/printer/printer.h"
#include "printing/print_commands.h"
#include "printing/state.h"
#include "save_fault_table.h"
#include "test_support.h"
#include "view/main_window.h"
#include "view/plot_axes.h"
#include "view/plot_frame.h"

using namespace lq;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00A000;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kAxes = 0x404000;
constexpr int32_t kLabels = 0x008080;

const char* const kWorkspace = "DA/VA/VA   /home/lab/runs/day1.wsp";

// Three spectra, an arrow, an ellipse, a turned text, a picture and the parameter block on A4
// landscape; the frame 30 mm from the left edge and 150 mm wide.
void BuildPage() {
    InitProgramState();
    InitDefaultSettings();
    PaperSize = kPaperA4;
    PaperOrientation = kLandscape;
    ShiftXAxis = 30;
    LengthXAxis = 150;
    ShiftYAxis = 60;
    LengthYAxis = 110;
    ParameterLeft = 160;
    ParameterTop = 110;
    ParameterWidth = 80;
    ParameterHeight = 60;
    LineWidthAxis = 1;
    GridWidth = 2;
    GridDisplayOn = 1;
    AxesColor = kAxes;
    LabelColor = kLabels;
    PrintMode = 0;
    PrintFileName = 1;
    SpectrumKind = kModeAbsorption;
    XAxisMode = 0;
    YAxisMode = 0;
    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    YRangeMin = 0;
    YRangeMax = 1;
    MaxEditingSpectrum = 4;
    const int32_t colours[3] = {kRed, kGreen, kBlue};
    for (int16_t s = 0; s < 3; ++s) {
        lqtest::PutRamp(s, 501, 200, 1,
                        [s](int i) { return 0.2 + 0.2 * s + 0.15 * std::sin(i / (30.0 + 10 * s)); });
        SpectrumSlots[s].Color = colours[s];
        SpectrumSlots[s].LineWidth = 5;
        SpectrumSlots[s].LineStyle = 2;
        SpectrumSlots[s].FilePath = QStringLiteral("/home/lab/runs/sample%1.jws").arg(s + 1);
    }

    ArrowRecord& a = ArrowObjects[0];
    a = ArrowRecord{};
    a.X1 = 0.55f, a.Y1 = 0.95f, a.X2 = 0.75f, a.Y2 = 0.7f, a.LineWidth = 5, a.ArrowKind = 1, a.HeadSize2 = 30;
    ArrowCount = 1;
    ShapeRecord& c = CircleObjects[0];
    c = ShapeRecord{};
    c.CenterX = 0.3f, c.CenterY = 0.5f, c.HalfWidth = 0.08f, c.HalfHeight = 0.04f, c.Angle = 30;
    c.LineColor = 0x800080, c.FillColor = 0xFFFFFF, c.LineWidth = 5;
    CircleCount = 1;
    TextRecord& t = TextObjects[0];
    t = TextRecord{};
    t.X = 0.1f, t.Y = 0.9f, t.Angle = 20;
    t.Rtf = QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs28 Peak 412 nm\par})");
    TextCount = 1;
    ImageRecord& p = ImageObjects[1];
    p = ImageRecord{};
    p.State = 1, p.X = 0.8f, p.Y = 0.95f, p.Width = 0.08f, p.Aspect = 0.5f, p.Height = 0.04f;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 160, 0));
    AuxForm().Picture40[1]->Picture = StdPicture::FromImage(picture);
    RectangleCount = 0;
    DrawOrder[0] = {kDrawPicture, 1};
    DrawOrder[1] = {kDrawCircle, 0};
    DrawOrder[2] = {kDrawArrow, 0};
    DrawOrder[3] = {kDrawText, 0};
    DrawOrder[4] = {kDrawParameterBlock, 0};
    DrawOrder[5] = {kDrawEndMark, 0};
    DrawOrderCount = 6;
    ParameterShown = 1;
}

QRgb RgbOf(int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The box of the pixels of one colour.
QRect BoxOf(const QImage& image, int32_t colour) {
    const QRgb wanted = RgbOf(colour) & 0xFFFFFF;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == wanted) box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Whether a colour is near (each channel within 40) in any pixel: traces in a rasterised PDF.
bool HasNear(const QImage& image, int32_t colour) {
    const QRgb want = RgbOf(colour);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(want)) < 40 && std::abs(qGreen(p) - qGreen(want)) < 40 &&
                std::abs(qBlue(p) - qBlue(want)) < 40)
                return true;
        }
    return false;
}

// What pdfinfo says of a file ("Pages", "Title", "Page size"); empty, and a failure, without the
// tool.
QString PdfInfo(const QString& path, const QString& key) {
    const QString tool = lqtest::ToolPath(QStringLiteral("pdfinfo"), "poppler-utils");
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
    return {};
}

// The first page of a PDF at `dpi` as an image (pdftoppm); null, and a failure, without the tool.
QImage PdfPage(const QString& path, int dpi) {
    const QString tool = lqtest::ToolPath(QStringLiteral("pdftoppm"), "poppler-utils");
    if (tool.isEmpty()) return {};
    const QString out = path + QStringLiteral(".page");
    QProcess p;
    p.start(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-singlefile"), path, out});
    p.waitForFinished(60000);
    return QImage(out + QStringLiteral(".png"));
}

// Answers the printer dialog of DefPrinterMode: OK or Cancel. In the system dialog the PDF
// printer's file is chosen: `file` (the proposal when empty) goes to the dialog's printer as
// accepting the dialog's file box puts it there; the proposal (the box's file name) goes to
// `proposed`.
void AnswerPrinterDialog(bool ok, const QString& file = {}, QString* proposed = nullptr) {
    QueueModalScript([ok, file, proposed](QDialog& d) {
        if (DefPrinterMode == 0) {
            auto* print = qobject_cast<QPrintDialog*>(&d);
            ASSERT_NE(print, nullptr);
            if (proposed) *proposed = QFileInfo(print->printer()->outputFileName()).fileName();
            if (ok && !file.isEmpty()) print->printer()->setOutputFileName(file);
            d.done(ok ? QDialog::Accepted : QDialog::Rejected);
            return;
        }
        auto& form = lqtest::As<Form501>(d);
        EXPECT_EQ(form.Command1->text(), QStringLiteral("印刷実行"));
        EXPECT_EQ(PrinterDlgParts, 0x1000);
        form.Text1->setText(QStringLiteral("2"));
        (ok ? form.Command1 : form.Command2)->click();
    });
}

// Answers the PDF printer's file dialog (after the program's own printer dialog) with `path`, or
// cancels it; keeps the proposed name.
void AnswerPdfFile(const QString& path, QString* proposed = nullptr) {
    QueueModalScript([path, proposed](QDialog& d) {
        auto& save = lqtest::As<QFileDialog>(d);
        if (proposed) *proposed = QFileInfo(save.selectedFiles().value(0)).fileName();
        if (path.isEmpty()) {
            save.reject();
            return;
        }
        save.setOption(QFileDialog::DontConfirmOverwrite, true);  // a user who confirmed replacing it
        save.selectFile(path);
        QMetaObject::invokeMethod(&save, "accept", Qt::DirectConnection);
    });
}

class PagePrint : public ::testing::Test {
protected:
    void SetUp() override {
        BuildPage();
        ClearUndo();
        ClearModalScripts();
        SetPrinterTable(std::vector<PrinterEntry>{});
        ASSERT_TRUE(Printer().SelectByName(kPdfPrinterName));
        PrinterCount = 1;
        DefPrinterMode = 0;
        UserPrinter = QStringLiteral("before");
        DialogString.clear();
        ConnectPrintCommands(MainForm());
        MainForm().setWindowTitle(QString::fromLatin1(kWorkspace));
        OpenEditor();
        PrintYieldHook = {};
    }
    // A new page editor window over the main window (a print run closes the one it printed).
    void OpenEditor() {
        form = std::make_unique<Form8>(&MainForm());
        form->setGeometry(10, 10, 1000, 700);
        form->show();
    }
    void TearDown() override {
        PrintYieldHook = {};
        EXPECT_EQ(PendingModalScripts(), 0);
        ClearModalScripts();
        form.reset();
        ClearUndo();
        SetPrinterTable(std::nullopt);
        Printer().SelectByName(kPdfPrinterName);
        UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InitProgramState();
        InitDefaultSettings();
    }

    // Clicks Command4 with the printer dialog answered OK and the PDF going to `path`: chosen in
    // the system print dialog, or after the program's own dialog in the file dialog, the one
    // question for the file on either road.
    void PrintTo(const QString& path, QString* proposed = nullptr) {
        AnswerPrinterDialog(true, path, proposed);
        if (DefPrinterMode != 0) AnswerPdfFile(path, proposed);
        QPushButton* print = PrintButton(*form);
        ASSERT_NE(print, nullptr);
        print->click();
    }

    // The run's busy state, as seen from inside it.
    void ExpectBusy() {
        EXPECT_EQ(form->View.PrintBusy, 1);
        EXPECT_TRUE(PrintAbortFrame(*form)->isVisible());
        EXPECT_FALSE(form->CMDFrame->isEnabled());
        EXPECT_FALSE(form->Picture1->isEnabled());
        EXPECT_FALSE(form->Toolbar1->isEnabled());
    }

    void ExpectIdle() {
        EXPECT_EQ(form->View.PrintBusy, 0);
        EXPECT_EQ(form->View.PrintAbortFlag, 0);
        EXPECT_FALSE(PrintAbortFrame(*form)->isVisible());
        EXPECT_TRUE(form->CMDFrame->isEnabled());
        EXPECT_TRUE(form->Picture1->isEnabled());
        EXPECT_TRUE(form->Toolbar1->isEnabled());
    }

    QTemporaryDir dir;
    std::unique_ptr<Form8> form;
};

}  // namespace

TEST(PrintJobName, IsTheWorkspacesFileNameWithoutControlCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"DA/VA/VA   /home/lab/runs/day1.wsp", "day1.wsp"},
        {"DA/VA/VA   C:\\data\\day 2.wsp  ", "day 2.wsp"},
        {"DA/VA/VA   /home/lab/a\tb\x01.wsp", "ab.wsp"},
        {"DA/VA/VA   ab", ""},
        {"DA/VA/VA", ""},
        {"", ""},
    };
    for (const auto& [caption, name] : cases) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(PrintJobName(QString::fromLatin1(caption)), QString::fromLatin1(name));
    }
}

// At 600 dpi the frame's edges and the pens come out in device pixels; the layout is the page
// view's.
TEST_F(PagePrint, SixHundredDpiImageHasThePagesGeometry) {
    const double perMm = 600 / 25.4;
    const ExportGeometry g = DeviceExportGeometry(perMm, perMm, perMm * 25.4 / 72, 7016, 4961);
    EXPECT_EQ(g.Frame.Left, 709);
    EXPECT_EQ(g.Frame.Right, 4252);
    EXPECT_EQ(g.Frame.Bottom, std::lround(4961 - 60 * perMm));
    EXPECT_EQ(g.Frame.Top, std::lround(g.Frame.Bottom - 110 * perMm));
    EXPECT_EQ(g.AxisPen, 2);
    EXPECT_EQ(g.GridPen, 5);

    const QImage image = PrintPageToImage(600);
    ASSERT_EQ(image.size(), QSize(7016, 4961));
    if (const QString keep = qEnvironmentVariable("LQ_PRINT_SCREENSHOTS"); !keep.isEmpty())
        image.save(keep + QStringLiteral("/page_print_600dpi.png"));
    // The axes' colour spans the frame (ticks and the grid stay inside it); each trace lies in it.
    const QRect axes = BoxOf(image, kAxes);
    EXPECT_NEAR(axes.left(), 709, 1);  // the 2-pixel axis pen about x = 709
    EXPECT_NEAR(axes.right(), 4252, 1);
    for (int32_t colour : {kRed, kGreen, kBlue}) {
        SCOPED_TRACE(colour);
        const QRect trace = BoxOf(image, colour);
        ASSERT_FALSE(trace.isEmpty());
        EXPECT_GE(trace.left(), 700);
        EXPECT_LE(trace.right(), 4262);
    }
    // The picture's top-left corner at its frame fractions, its width a fraction of the page's.
    const QRect picture = BoxOf(image, 0x00A0FF);
    EXPECT_NEAR(picture.left(), g.Frame.Left + 0.8 * g.Frame.Width, 1);
    EXPECT_NEAR(picture.width(), 0.08 * 297 * perMm, 2);

    // The page view puts the frame at the same fractions of the paper.
    form->Picture1_Paint();
    const double viewWidth = form->View.PageWidthPx;
    EXPECT_NEAR(form->View.FramePx.Left / viewWidth, 709.0 / 7016, 1.5 / viewWidth);
    EXPECT_NEAR(form->View.FramePx.Right / viewWidth, 4252.0 / 7016, 1.5 / viewWidth);
    if (const QString keep = qEnvironmentVariable("LQ_PRINT_SCREENSHOTS"); !keep.isEmpty())
        form->Picture1->Image().save(keep + QStringLiteral("/page_view.png"));
}

// A broken wavenumber axis numbers its break once wherever it is drawn: in the main plot, in the
// page view at each zoom of the zoom menu and in the print. Where the side before the break ends on
// it, the side after it leaves its own tick and number there out.
TEST_F(PagePrint, TheBreakOfAWavenumberAxisIsNumberedOnce) {
    XAxisMode = 1;
    ASSERT_EQ(AxisBreakWavenumber, 2000.0f);
    const struct {
        float left, right, ratio;
    } axes[] = {
        {4000, 400, 3},      // both sides step onto the break
        {4000, 1900, 3},     // the side after it under a fifth of the frame: its ends only
        {2100, 400, 3},      // the side before it as narrow
        {2150, 400, 3},      // as narrow, stepping past the break: the side after it marks it
        {400, 4000, 3},      // ascending
        {3990, 450, 2.3f},   // ends off the steps
        {4000, 400, 6.7f},
    };
    const auto breakNumbers = [](const RecordingSurface& s) {
        return std::count_if(s.Calls().begin(), s.Calls().end(), [](const RecordingSurface::Call& c) {
            return c.What == RecordingSurface::Kind::Text && c.Text == QLatin1String("2000");
        });
    };
    UV_Form1& main = MainForm();
    const double perMm = 600 / 25.4;
    const ExportGeometry page = DeviceExportGeometry(perMm, perMm, perMm * 25.4 / 72, 7016, 4961);
    for (const auto& a : axes) {
        const QString axis = QStringLiteral("%1 .. %2, ratio %3").arg(a.left).arg(a.right).arg(a.ratio);
        SCOPED_TRACE(axis.toStdString());
        XAxisLeftWavenumber = a.left;
        XAxisRightWavenumber = a.right;
        DepressionRatio = a.ratio;

        // The main plot's axis as its repaint draws it.
        main.RepaintPlot();
        RecordingSurface plot(main.Picture1->Dc().Caps());
        DrawScreenXAxis(plot, a.left, a.right, AxisBreakWavenumber, main.PlotFrame, AxesColor, LabelColor,
                        PlotFontScale(plot.Caps(), main.width()));
        EXPECT_EQ(breakNumbers(plot), 1) << "main plot";

        for (const float zoom : kZoomEntryValues) {
            PageZoom = zoom;
            form->Picture1_Paint();
            RecordingSurface view(form->Picture1->Dc().Caps());
            PaintPageViewBackground(view, form->View);
            EXPECT_EQ(breakNumbers(view), 1) << "page view at " << zoom;
        }

        RecordingSurface print(BitmapCaps(QSize(7016, 4961), 600));
        const int16_t armed = 3;
        DrawPrintedPage(print, page, true, armed, {});
        EXPECT_EQ(breakNumbers(print), 1) << "print";
    }
}

// PrintMode 1 prints black solid traces and black axes, 2 black traces in each slot's line style,
// 0 the settings' colours.
TEST_F(PagePrint, PrintModeChoosesColoursAndLineStyles) {
    DrawOrderCount = 0;
    const double perMm = 600 / 25.4;
    const ExportGeometry g = DeviceExportGeometry(perMm, perMm, perMm * 25.4 / 72, 7016, 4961);
    size_t solidLines = 0;
    for (int16_t mode : {int16_t{0}, int16_t{1}, int16_t{2}}) {
        SCOPED_TRACE(mode);
        PrintMode = mode;
        RecordingSurface rec(BitmapCaps(QSize(7016, 4961), 600));
        const int16_t armed = 3;
        DrawPrintedPage(rec, g, true, armed, {});
        std::set<int32_t> colours;
        for (const auto& call : rec.Calls())
            if (call.What == RecordingSurface::Kind::Line || call.What == RecordingSurface::Kind::PolylineTo ||
                call.What == RecordingSurface::Kind::Polyline)
                colours.insert(call.State.CurrentPen.Color);
        for (const auto& call : rec.CallsOf(RecordingSurface::Kind::Text))
            colours.insert(call.State.TextColor);
        // The traces' runs: their lines (12 pixels wide) joined where one begins at the last one's end.
        size_t lines = 0;
        QPoint end(-1, -1);
        for (const auto& call : rec.LinesDrawn()) {
            if (call.State.CurrentPen.Width != 12) continue;
            if (call.Points[0] != end) ++lines;
            end = call.Points[1];
        }
        if (mode == 0) {
            for (int32_t c : {kAxes, kLabels, kRed, kGreen, kBlue}) {
                EXPECT_TRUE(colours.count(c)) << c;
            }
        } else {
            EXPECT_EQ(colours, std::set<int32_t>{0});
        }
        if (mode == 1) solidLines = lines;
        if (mode == 2) {
            EXPECT_GT(lines, solidLines);  // the dashes of line style 2
        }
    }
}

// Through Command4 to the PDF printer on both dialog roads and both job roads: one page of the
// paper's size, the job's name as its title with an own document, the editor closed.
TEST_F(PagePrint, PrintsOnePageToThePdfPrinterAndClosesTheEditor) {
    struct Case {
        const char* name;
        int16_t dialog;  // DefPrinterMode
        int32_t imageMode;
        int16_t paper;
        int16_t orientation;
        int16_t printMode;
        QSizeF points;  // the page
    };
    const Case cases[] = {
        {"system dialog, own document, A4 landscape", 0, 1, kPaperA4, kLandscape, 0, {841.9, 595.3}},
        {"own dialog, printer's document, A4 landscape", 1, 0, kPaperA4, kLandscape, 0, {841.9, 595.3}},
        {"A4 Half, portrait", 0, 1, kPaperA4Half, kPortrait, 1, {166.4, 235.3}},
        {"A4 Full, landscape", 1, 1, kPaperA4Full, kLandscape, 2, {496.1, 350.9}},
    };
    const QString keep = qEnvironmentVariable("LQ_PRINT_SCREENSHOTS");
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (run++ > 0) OpenEditor();
        DefPrinterMode = c.dialog;
        PrintImageMode = c.imageMode;
        PaperSize = c.paper;
        PaperOrientation = c.orientation;
        PrintMode = c.printMode;
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(run));
        std::vector<PrintYield> places;
        PrintYieldHook = [&](PrintYield place) {
            places.push_back(place);
            if (place != PrintYield::SetUp && place != PrintYield::End) ExpectBusy();
            if (place == PrintYield::AfterXAxis && run == 1 && !keep.isEmpty())
                form->grab().save(keep + QStringLiteral("/page_print_busy.png"));
        };
        QString proposed;
        PrintTo(path, &proposed);
        EXPECT_EQ(UnscriptedModalCount(), 0);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        const QSizeF page = lqtest::PdfPageSize(path);
        EXPECT_NEAR(page.width(), c.points.width(), 1.5);
        EXPECT_NEAR(page.height(), c.points.height(), 1.5);
        EXPECT_EQ(PdfInfo(path, QStringLiteral("Pages")), QStringLiteral("1"));
        if (c.imageMode == 1) {
            EXPECT_EQ(PdfInfo(path, QStringLiteral("Title")), QStringLiteral("day1.wsp"));
        }
        // The file is proposed under the workspace's name, less its extension, on both job roads;
        // the job keeps the name whole.
        EXPECT_EQ(proposed, QStringLiteral("day1.pdf"));
        // Three traces, each preceded by a yield; the editor is closed and idle again.
        const std::vector<PrintYield> want = {
            PrintYield::SetUp,       PrintYield::AfterXAxis,  PrintYield::AfterYAxes, PrintYield::BeforeTrace,
            PrintYield::BeforeTrace, PrintYield::BeforeTrace, PrintYield::End};
        EXPECT_EQ(places, want);
        EXPECT_FALSE(form->isVisible());
        ExpectIdle();
        EXPECT_EQ(UserPrinter, kPdfPrinterName);
        EXPECT_EQ(Printer().ColorMode(), c.printMode == 0 ? kColorColor : kColorMonochrome);
        EXPECT_EQ(Printer().Orientation(), c.orientation);
        EXPECT_EQ(Printer().Copies(), c.dialog == 1 ? 2 : 1);  // the own dialog's copies
        if (!keep.isEmpty()) QFile::copy(path, keep + QStringLiteral("/page_print_%1.pdf").arg(run));
        // The traces and the picture on both job roads.
        if (run <= 2) {
            const QImage shown = PdfPage(path, 50);
            ASSERT_FALSE(shown.isNull());
            EXPECT_TRUE(HasNear(shown, kRed));
            EXPECT_TRUE(HasNear(shown, kBlue));
            EXPECT_TRUE(HasNear(shown, 0x00A0FF));
        }
    }
}

// Cancel in either dialog or in the PDF printer's file dialog prints nothing, keeps the editor
// open and UserPrinter as it was; so does a PDF file that cannot be written, with the message.
TEST_F(PagePrint, RoadsThatPrintNothingKeepTheEditor) {
    struct Case {
        const char* name;
        int16_t dialog;
        bool dialogOk;
        const char* file;  // "" cancels the file dialog; nullptr: no file dialog
        bool message;
    };
    const Case cases[] = {
        {"system dialog cancelled", 0, false, nullptr, false},
        {"own dialog cancelled", 1, false, nullptr, false},
        {"file dialog cancelled", 1, true, "", false},
        {"file cannot be written, printer's document", 1, true, "/nonexistent-folder/x/page.pdf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefPrinterMode = c.dialog;
        PrintImageMode = 0;
        UserPrinter = QStringLiteral("before");
        AnswerPrinterDialog(c.dialogOk);
        if (c.file) AnswerPdfFile(QString::fromLatin1(c.file));
        QString text, caption;
        int32_t code = 0;
        if (c.message) {
            QueueModalScript([&](QDialog& d) {
                auto& box = lqtest::As<FormMsg>(d);
                text = box.MsgText;
                code = box.MsgCode;
                caption = box.windowTitle();
                box.Command1->click();
            });
        }
        bool yielded = false;
        PrintYieldHook = [&](PrintYield) { yielded = true; };
        PrintButton(*form)->click();
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(UnscriptedModalCount(), 0);
        EXPECT_TRUE(form->isVisible());
        ExpectIdle();
        if (c.message) {
            EXPECT_EQ(text, QStringLiteral("印刷出来ません\rやり直してください"));
            EXPECT_EQ(code, 16);
            EXPECT_EQ(caption, QStringLiteral("印刷エラー"));
        } else {
            EXPECT_FALSE(yielded);
            EXPECT_EQ(UserPrinter, QStringLiteral("before"));
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// One question for the PDF file, in the system print dialog itself: its file box proposes the
// workspace's name + ".pdf" in the folder given (InitDirectory), the name typed there is the file,
// no save dialog follows, and the next proposal is in the folder of that file.
TEST_F(PagePrint, TheSystemPrintDialogAsksOnceForThePdfFile) {
    DefPrinterMode = 0;
    PrintImageMode = 0;
    InitDirectory = dir.path();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString typed = dir.filePath(QStringLiteral("out/typed.pdf"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) OpenEditor();
        QString shown;
        QueueModalScript([&shown, typed](QDialog& d) {
            auto& print = lqtest::As<QPrintDialog>(d);
            auto* box = print.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->setText(typed);
            QFile::remove(typed);  // no question about replacing it
            print.accept();
        });
        const QStringList titles = ShownModalTitles();
        PrintButton(*form)->click();
        EXPECT_EQ(ShownModalTitles().size(), titles.size() + 1);  // the print dialog alone
        EXPECT_EQ(UnscriptedModalCount(), 0);
        // The workspace's name without its extension; the first proposal is in InitDirectory,
        // unless a PDF job of this run went elsewhere.
        if (run == 0) {
            EXPECT_TRUE(shown.endsWith(QStringLiteral("/day1.pdf"))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, dir.filePath(QStringLiteral("out/day1.pdf")));
        }
        EXPECT_TRUE(lqtest::FileBytes(typed).startsWith("%PDF-"));
        EXPECT_FALSE(form->isVisible());
    }
    InitDirectory.clear();
}

// "Printer設定" on the PDF printer shows the page's own file in the print dialog's file box, not
// the file another print (a peak list) proposed since, and a cancelled setup changes nothing.
TEST_F(PagePrint, PrinterSetupProposesThePagesOwnPdfFile) {
    DefPrinterMode = 0;
    InitDirectory = dir.path();
    Printer().ProposePdfFile(dir.path(), QStringLiteral("abc(PeakList)"));
    const int16_t paper = PaperSize;
    QString shown;
    QueueModalScript([&shown](QDialog& d) {
        auto& print = lqtest::As<QPrintDialog>(d);
        auto* box = print.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(box, nullptr);
        shown = box->text();
        print.reject();
    });
    lqtest::ClickThroughWindow(PrinterSetupButton(*form));
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(QFileInfo(shown).fileName(), QStringLiteral("day1.pdf")) << shown.toStdString();
    EXPECT_EQ(PaperSize, paper);
    EXPECT_TRUE(form->isVisible());
    InitDirectory.clear();
}

// A PDF file that cannot be written whole (the file size limit stands for a full disk) shows the
// print error box, keeps the editor open and the old file as it was, with nothing beside it; the
// next job of the run works.
TEST_F(PagePrint, APdfFileThatCannotBeWrittenKeepsTheOldFileAndTheEditor) {
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    lqtest::PutFile(path, "old");
    for (int16_t mode : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(mode);
        DefPrinterMode = mode;
        PrintImageMode = mode;
        QString text;
        AnswerPrinterDialog(true, path);
        if (mode != 0) AnswerPdfFile(path);
        QueueModalScript([&text](QDialog& d) {
            auto& box = lqtest::As<FormMsg>(d);
            text = box.MsgText;
            box.Command1->click();
        });
        {
            lqtest::FileSizeLimit full(1024);
            PrintButton(*form)->click();
        }
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_EQ(text, QStringLiteral("印刷出来ません\rやり直してください"));
        EXPECT_TRUE(form->isVisible());
        ExpectIdle();
        EXPECT_EQ(lqtest::FileBytes(path), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("page.pdf")});
    }
    PrintTo(path);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(lqtest::IsWholePdf(lqtest::FileBytes(path)));
}

// The PDF job in the fault table (tests/common/save_fault_table.h): a fault at each step shows
// the print error box, keeps the editor and the old file; a kill leaves the old or the new file;
// the next job works.
TEST_F(PagePrint, PdfJobsInTheFaultTable) {
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    lqtest::SaveFaultTable table;
    table.Run({"page print to PDF", path, "old pdf", false,
               [&] {
                   OpenEditor();
                   AnswerPrinterDialog(true, path);
                   lqtest::SaveFaultTable::AnswerRest();
                   PrintButton(*form)->click();
                   const bool closed = !form->isVisible();
                   if (!closed) ExpectIdle();
                   return closed;
               },
               lqtest::IsWholePdf});
}

// The abort button stops the run at the yield after either axis: the page has what was drawn by
// then, the job ends and the editor closes. Clicked while the traces are drawn, it changes nothing.
TEST_F(PagePrint, AbortStopsAfterAnAxisOnly) {
    struct Case {
        const char* name;
        PrintYield at;
        int beforeTraceYields;
        bool traces;
    };
    const Case cases[] = {
        {"after the x axis", PrintYield::AfterXAxis, 0, false},
        {"after the y axis", PrintYield::AfterYAxes, 0, false},
        {"among the traces", PrintYield::BeforeTrace, 3, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (run++ > 0) OpenEditor();
        PrintImageMode = 1;
        const QString path = dir.filePath(QStringLiteral("abort%1.pdf").arg(run));
        std::vector<PrintYield> places;
        PrintYieldHook = [&](PrintYield place) {
            places.push_back(place);
            if (place == c.at && std::count(places.begin(), places.end(), c.at) == 1) {
                EXPECT_EQ(form->View.PrintAbortFlag, 3);
                PrintAbortButton(*form)->click();
                EXPECT_EQ(form->View.PrintAbortFlag, 0);
            }
        };
        PrintTo(path);
        EXPECT_EQ(std::count(places.begin(), places.end(), PrintYield::BeforeTrace), c.beforeTraceYields);
        EXPECT_EQ(std::count(places.begin(), places.end(), PrintYield::AfterYAxes),
                  c.at == PrintYield::AfterXAxis ? 0 : 1);
        EXPECT_EQ(places.back(), PrintYield::End);
        EXPECT_FALSE(form->isVisible());
        ExpectIdle();
        ASSERT_TRUE(QFile::exists(path));
        const QImage shown = PdfPage(path, 50);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(HasNear(shown, kRed), c.traces);
        EXPECT_TRUE(HasNear(shown, kLabels));
    }
}

// While a run draws, a second print, the print settings and the undo do nothing; afterwards the
// window closes as the run ends it.
TEST_F(PagePrint, CommandsWaitWhileARunDraws) {
    BeginUndoStep(kUndoFrameChanged);
    FillFrameSnapshot(NewestUndo());
    const int16_t undoCount = UndoCount;
    bool tried = false;
    PrintYieldHook = [&](PrintYield place) {
        if (place != PrintYield::AfterYAxes) return;
        tried = true;
        const int unscripted = UnscriptedModalCount();
        PrintPage(*form);
        ShowPrintSettings(*form);
        form->UndoLastStep();
        EXPECT_EQ(UnscriptedModalCount(), unscripted);
        EXPECT_EQ(UndoCount, undoCount);
        ExpectBusy();
    };
    PrintTo(dir.filePath(QStringLiteral("busy.pdf")));
    EXPECT_TRUE(tried);
    EXPECT_EQ(UndoCount, undoCount);
    EXPECT_FALSE(form->isVisible());
}

// Without a printer the command shows only its message.
TEST_F(PagePrint, WithoutAPrinterOnlyTheMessage) {
    PrinterCount = 0;
    QString text;
    int32_t code = 0;
    QueueModalScript([&](QDialog& d) {
        auto& box = lqtest::As<FormMsg>(d);
        text = box.MsgText;
        code = box.MsgCode;
        box.Command1->click();
    });
    PrintButton(*form)->click();
    EXPECT_EQ(text, QStringLiteral("使用出来るプリンターがありません"));
    EXPECT_EQ(code, 48);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(UserPrinter, QStringLiteral("before"));
}

// Mouse moves over the print buttons and the abort button bring the default pointer back.
TEST_F(PagePrint, MovesOverThePrintButtonsResetThePointer) {
    for (QPushButton* button : {PrintButton(*form), PrintAbortButton(*form), PrinterSetupButton(*form),
                                PrintSettingsButton(*form)}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->objectName().toStdString());
        SetAppPointer(kPointerMove);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &move);
        EXPECT_EQ(AppPointer(), kPointerDefault);
    }
}
