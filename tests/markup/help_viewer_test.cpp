// The markup source editor Form105Ext and the help viewer Form80: answers, previews, the layout of
// the help text, and its print on both roads to a printer.

#include "markup/help_viewer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/font_services.h"
#include "core/message_box.h"
#include "core/printer_dialog.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor_test_support.h"
#include "markup/markup_source_editor.h"
#include "modal_scripts.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"
#include "platform/printer/printer.h"
#include "test_support.h"

using namespace lq;
using lqtest::ValidFont;

namespace {

// A help text: a 14-point title and a 10-point line.
const QString kHelp = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue128;}"
    "\\pard\\f0\\fs20\\cf1\\b\\fs28 Markup codes\\cf0\\b0\\fs20\\par\\par \\\\i1 italic  \\\\+1 "
    "raised\\par}");

// The rows and columns of an image that hold ink (darker than mid-grey): {top, bottom, left, right}.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// ---- Source editor ----

// Opens Form105Ext as the page editor's text properties do.
void Fill(Form105Ext& form, const QString& markup, const FontRecord& font) {
    form.setWindowTitle(QStringLiteral("文字列の修正"));
    MarkupEditorFont = font;
    form.Text1->setPlainText(markup);
}

TEST(MarkupSourceEditor, AnswersTheTextOrCancelAlsoAfterTheHelp) {
    TextFormatRtf = kHelp;
    struct Case {
        const char* name;
        bool help;
        bool ok;
        const char* answer;
    };
    const Case cases[] = {
        {"OK", false, true, "\\< a\\i1 b\r\nc\\>"},
        {"Cancel after the help", true, false, "CANCEL"},
        {"OK after the help", true, true, "\\< a\\i1 b\r\nc\\>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearModalScripts();
        Form105Ext form;
        Fill(form, QStringLiteral("\\< a\\i1 b\nc\\>"), ValidFont("Arial", 12));
        QString helpTitle;
        QString helpText;
        QString during;
        QueueModalScript([&](QDialog& d) {
            auto& f = lqtest::As<Form105Ext>(d);
            if (c.help) {
                QueueModalScript([&](QDialog& v) {
                    auto& viewer = lqtest::As<Form80>(v);
                    helpTitle = viewer.windowTitle();
                    helpText = viewer.HelpText;
                    viewer.m1->trigger();
                });
                f.Command3->click();
                during = DialogString;
                EXPECT_TRUE(f.isVisible());
            }
            (c.ok ? f.Command1 : f.Command2)->click();
        });
        ShowModal(form);
        EXPECT_EQ(DialogString, QString::fromUtf8(c.answer));
        if (c.help) {
            EXPECT_EQ(helpTitle, "制御コードの解説");
            EXPECT_EQ(helpText, kHelp);
            EXPECT_EQ(during, kHelp);
        }
        EXPECT_EQ(PendingModalScripts(), 0);
    }
}

TEST(MarkupSourceEditor, PreviewShowsTheBaseAtTwelvePointsAndCutsOff) {
    std::vector<int> heights;
    for (const float size : {24.0f, 12.0f}) {
        SCOPED_TRACE(size);
        Form105Ext form;
        const QSize box = form.Picture1->size();
        Fill(form, QStringLiteral("\\< ||||\\>"), ValidFont("Arial", size));
        const QRect ink = InkBox(form.Picture1->Image());
        ASSERT_FALSE(ink.isEmpty());
        heights.push_back(ink.height());
        // A long text is cut at the edge; the preview keeps its size.
        form.Text1->setPlainText(QString(400, u'W'));
        EXPECT_EQ(form.Picture1->size(), box);
        EXPECT_EQ(InkBox(form.Picture1->Image()).right(), box.width() - 1);
    }
    EXPECT_NEAR(heights[0], heights[1], 1);
}

// ---- Help viewer ----

TEST(HelpViewer, WindowFollowsTheTextAndClosesOnAClick) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"help text", kHelp},
        {"a longer line", QString(kHelp).replace("Markup codes", "Markup codes and what each of them does")},
        {"no help text", QString()},
    };
    std::vector<int32_t> widths;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogString = c.text;
        Form80 viewer;
        DialogString = QStringLiteral("changed");
        EXPECT_EQ(viewer.HelpText, c.text);
        EXPECT_EQ(viewer.WindowWidthTwips(),
                  static_cast<int32_t>(TwipLeft(viewer.Picture1) + TwipWidth(viewer.Picture1) + 250));
        widths.push_back(viewer.WindowWidthTwips());
        const QRect ink = InkBox(viewer.Picture1->Image());
        if (c.text.isEmpty()) {
            EXPECT_TRUE(ink.isEmpty());
        } else {
            // Drawn from (4, 4) and inside the picture.
            EXPECT_GE(ink.left(), 4);
            EXPECT_GE(ink.top(), 4);
            EXPECT_LT(ink.right(), viewer.Picture1->width());
            EXPECT_LT(ink.bottom(), viewer.Picture1->height());
        }
        bool closed = false;
        QueueModalScript([&closed](QDialog& d) {
            auto& v = lqtest::As<Form80>(d);
            emit v.Picture1->Click();
            closed = !v.isVisible();
        });
        ShowModal(viewer);
        EXPECT_TRUE(closed);
    }
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_LT(widths[2], widths[0]);
}

TEST(HelpViewer, PagePlacesTheTextTwoCentimetresInAtItsOwnSizes) {
    RecordingSurface page(BitmapCaps(QSize(6000, 4000), 600));
    DrawHelpPage(page, kHelp, ValidFont("Arial", 10));
    const auto texts = page.CallsOf(RecordingSurface::Kind::Text);
    ASSERT_GE(texts.size(), 2u);
    // 2 cm and 1 cm at 600 pixels an inch.
    EXPECT_NEAR(texts[0].Points[0].x(), 2 * 600 / 2.54, 1);
    EXPECT_NEAR(texts[0].Points[0].y(), 600 / 2.54, 1);
    // 14 and 10 points at 600 pixels an inch.
    EXPECT_NEAR(std::abs(texts[0].Font.Height), 14 * 600 / 72.0, 1);
    EXPECT_NEAR(std::abs(texts[1].Font.Height), 10 * 600 / 72.0, 1);
}

// ---- Printing the help text ----

class HelpPrint : public ::testing::Test {
protected:
    void SetUp() override {
        ClearModalScripts();
        SetPrinterTable(std::vector<PrinterEntry>{});
        Printer().SelectByName(kPdfPrinterName);
        PrinterCount = static_cast<int32_t>(PrinterList().size());
        PaperSize = 9;
        PaperOrientation = 1;
        ListFont = ValidFont("Arial", 10);
        UserPrinter.clear();
        const QString keep = qEnvironmentVariable("LQ_PRINTER_PICTURES");
        folder = keep.isEmpty() ? dir.path() : keep;
    }
    void TearDown() override {
        ClearModalScripts();
        SetPrinterTable(std::nullopt);
        DefPrinterMode = 0;
        Printer().SetOrientation(1);
    }

    // The next save dialog chooses `path`.
    static void NextSave(const QString& path) {
        QueueModalScript([path](QDialog& d) {
            auto& save = lqtest::As<QFileDialog>(d);
            save.selectFile(path);
            QMetaObject::invokeMethod(&save, "accept", Qt::DirectConnection);
        });
    }
    // The next message box is recorded and closed.
    void NextBox() {
        QueueModalScript([this](QDialog& d) {
            auto& box = lqtest::As<FormMsg>(d);
            boxText = box.MsgText;
            boxCode = box.MsgCode;
            boxCaption = box.MsgCaption;
            box.Command1->click();
        });
    }
    // A viewer on the help text, titled as the source editor opens it.
    static std::unique_ptr<Form80> Viewer() {
        DialogString = kHelp;
        auto viewer = std::make_unique<Form80>();
        viewer->setWindowTitle(QStringLiteral("制御コードの解説"));
        return viewer;
    }

    QTemporaryDir dir;
    QString folder;
    QString boxText, boxCaption;
    int32_t boxCode = 0;
};

TEST_F(HelpPrint, LandscapePdfOnBothRoads) {
    struct Case {
        const char* name;
        int16_t mode;
    };
    for (const Case& c : {Case{"printer dialog", 1}, Case{"system print dialog", 0}}) {
        SCOPED_TRACE(c.name);
        DefPrinterMode = c.mode;
        Printer().SetOrientation(1);
        const QString path = folder + QStringLiteral("/help_mode%1.pdf").arg(c.mode);
        QFile::remove(path);
        auto viewer = Viewer();
        QString button;
        if (c.mode == 1) {
            QueueModalScript([&button](QDialog& d) {
                auto& f = lqtest::As<Form501>(d);
                button = f.Command1->text();
                f.Combo1->setCurrentIndex(f.Combo1->findText(kPdfPrinterName));
                f.Option2->click();  // "横"
                f.Command1->click();
            });
        } else {
            // The file is chosen in the print dialog's file box: no second question.
            QueueModalScript([path](QDialog& d) {
                auto& dialog = lqtest::As<QPrintDialog>(d);
                dialog.printer()->setPageOrientation(QPageLayout::Landscape);
                dialog.printer()->setOutputFileName(path);
                dialog.done(QDialog::Accepted);
            });
        }
        if (c.mode == 1) NextSave(path);
        viewer->m2->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
        if (c.mode == 1) {
            EXPECT_EQ(button, "印刷実行");
        }
        const QSizeF pt = lqtest::PdfPageSize(path);
        EXPECT_NEAR(pt.width(), 297 / 25.4 * 72, 1.0);
        EXPECT_NEAR(pt.height(), 210 / 25.4 * 72, 1.0);
        // The printer used becomes the user's printer; the system's default is followed on the
        // system dialog's road only.
        EXPECT_EQ(UserPrinter, kPdfPrinterName);
        EXPECT_EQ(Printer().TrackDefault(), c.mode == 0);
        EXPECT_EQ(Printer().DocumentName(), "制御コードの解説");
        EXPECT_NE(viewer->result(), QDialog::Accepted);  // printing leaves the viewer open
    }
}

TEST_F(HelpPrint, NothingIsPrintedWithoutAPrinterOrAfterCancel) {
    auto viewer = Viewer();
    // No printer at all.
    PrinterCount = 0;
    NextBox();
    viewer->m2->trigger();
    EXPECT_EQ(boxText, "使用出来るプリンターがありません");
    EXPECT_EQ(boxCode, 48);
    EXPECT_EQ(boxCaption, "プリンターエラー");
    EXPECT_TRUE(UserPrinter.isEmpty());

    // A cancelled dialog of either kind prints nothing.
    PrinterCount = 1;
    DefPrinterMode = 1;
    QueueModalScript([](QDialog& d) { lqtest::As<Form501>(d).Command2->click(); });
    viewer->m2->trigger();
    DefPrinterMode = 0;
    QueueModalScript([](QDialog& d) { d.reject(); });
    viewer->m2->trigger();
    EXPECT_TRUE(UserPrinter.isEmpty());
    EXPECT_EQ(PendingModalScripts(), 0);
}

TEST_F(HelpPrint, AFileThatCannotBeCreatedIsAFailedStart) {
    DefPrinterMode = 1;
    auto viewer = Viewer();
    QueueModalScript([](QDialog& d) { lqtest::As<Form501>(d).Command1->click(); });
    NextSave(dir.path() + QStringLiteral("/no such folder/help.pdf"));
    NextBox();
    viewer->m2->trigger();
    EXPECT_EQ(boxText, "印刷出来ません\rやり直してください");
    EXPECT_EQ(boxCode, 16);
    EXPECT_EQ(boxCaption, "印刷エラー");
    EXPECT_EQ(PendingModalScripts(), 0);
}

}  // namespace
