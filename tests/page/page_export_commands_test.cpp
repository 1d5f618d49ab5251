// The page editor's export commands, driven through the modal hook in a temporary folder: the
// bitmap panel and its size boxes, PNG, BMP and clipboard exports with their backups and failures,
// the extension check with its Retry, and the metafile command.

#include <gtest/gtest.h>
#include <uemf.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>

#include "../common/file_size_limit.h"
#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "page/export/page_export_rules.h"
#include "page/export/region_export.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/window/page_editor_window.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/metafile/metafile_player.h"
#include "save_fault_table.h"
#include "test_support.h"
#include "view/display_rows.h"
#include "view/main_window.h"

using namespace lq;

namespace {

struct ShownBox {
    QString Caption, Text;
};

class PageExport : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitDefaultSettings();
        PaperSize = kPaperA4;
        PaperOrientation = kPortrait;
        XAxisMode = 0;
        XAxisLeftNm = 400;
        XAxisRightNm = 700;
        YAxisMode = 0;
        YRangeMin = 0;
        YRangeMax = 1;
        SpectrumSlots[0] = SpectrumRecord{};
        for (int i = 0; i <= 300; ++i) {
            const float x = 400.0f + i;
            SpectrumSlots[0].Points.push_back(
                {x, 0.2f + 0.6f * std::exp(-std::pow((x - 550) / 40.0f, 2.0f)), 0});
        }
        SpectrumRecord& r = SpectrumSlots[0];
        r.PointCount = int32_t(r.Points.size());
        r.Loaded = r.Shown = 1;
        r.Magnification = r.RefFactor = 1;
        r.Color = 0x0000C0;
        r.LineWidth = 5;
        r.RangeLow = 400;
        r.RangeHigh = 700;
        ComputeDisplayData(0);
        InitPageStartValues();
        OsPlatform = 2;
        CopyRangeLeft = 0, CopyRangeRight = 1, CopyRangeTop = 0, CopyRangeBottom = 1;
        ASSERT_TRUE(dir_.isValid());
        MainForm().setWindowTitle("DA/VA/VA   " + dir_.filePath("work.uvw"));
        InitImageDirectory = dir_.path();
        form = std::make_unique<Form8>();
        form->resize(900, 700);
        PageEditorResizeEnabled = 1;
        form->LayoutPageEditor();
        ClearModalScripts();
    }
    void TearDown() override {
        ClearModalScripts();
        form.reset();
        UnloadMainForm();
        SpectrumSlots[0] = SpectrumRecord{};
        PageEditorResizeEnabled = 0;
        InitDefaultSettings();
        InitProgramState();
        InitPageStartValues();
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The next save dialog: records the name it proposes, then chooses `path` (cancelled when
    // empty).
    void NextSave(const QString& path) {
        QueueModalScript([path, proposed = proposed_](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr) << "expected the save dialog, got " << d.windowTitle().toStdString();
            proposed->push_back(fd->selectedFiles().value(0));
            if (path.isEmpty()) return fd->reject();
            // The dialog's own question before replacing a file is answered yes.
            fd->setOption(QFileDialog::DontConfirmOverwrite, true);
            fd->selectFile(path);
            QMetaObject::invokeMethod(fd, "accept", Qt::DirectConnection);
        });
    }
    // The next modal dialog is a message box: recorded and answered with Command1 or Command2.
    void NextBox(int button = 1) {
        QueueModalScript([boxes = boxes_, button](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            boxes->push_back({box->MsgCaption, box->MsgText});
            (button == 2 ? box->Command2 : box->Command1)->click();
        });
    }

    // Opens the panel on the whole page and sets the width box.
    void OpenPanelAt(int width) {
        form->Command3_Click();
        ASSERT_TRUE(form->S_Frame->isVisibleTo(form.get()));
        form->Combo51->setEditText(QString::number(width));
    }

    std::unique_ptr<Form8> form;
    QTemporaryDir dir_;
    std::shared_ptr<std::vector<QString>> proposed_ = std::make_shared<std::vector<QString>>();
    std::shared_ptr<std::vector<ShownBox>> boxes_ = std::make_shared<std::vector<ShownBox>>();
};

QByteArray Bytes(const QString& path) {
    QByteArray b;
    ReadWholeFile(path, b);
    return b;
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The y title's ink in a picture of the page whose labels are blue: the leftmost strip of columns
// with blue in them (the tick labels stand apart, right of it). Its box, and where the ink's
// centre lies along it: for "Abs." read from bottom to top the capital sits low, so the centre
// lies below the box's middle.
struct TitleInk {
    QRect Box;
    double CentreY = 0;
};

TitleInk YTitleInk(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto blue = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qBlue(p) > 120 && qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) - qRed(p) > 60;
    };
    const auto column = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (blue(x, y)) return true;
        return false;
    };
    TitleInk ink;
    int x = 0;
    while (x < image.width() && !column(x)) ++x;
    double sum = 0, count = 0;
    for (; x < image.width() && column(x); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (blue(x, y)) {
                ink.Box |= QRect(x, y, 1, 1);
                sum += y;
                ++count;
            }
    ink.CentreY = count > 0 ? sum / count : 0;
    return ink;
}

// The metafile drawn by emf2svg-conv and rsvg-convert at `width` pixels; null, and a failure,
// without the tools.
QImage RenderedByEmf2Svg(const QString& emf, int width) {
    const QString toSvg = lqtest::ToolPath(QStringLiteral("emf2svg-conv"), "emf2svg");
    const QString toPng = lqtest::ToolPath(QStringLiteral("rsvg-convert"), "librsvg2-bin");
    if (toSvg.isEmpty() || toPng.isEmpty()) return {};
    const QString svg = emf + QStringLiteral(".svg"), png = emf + QStringLiteral(".png");
    if (QProcess::execute(toSvg, {QStringLiteral("-i"), emf, QStringLiteral("-o"), svg}) != 0) return {};
    if (QProcess::execute(toPng, {QStringLiteral("-w"), QString::number(width), QStringLiteral("-b"),
                                  QStringLiteral("white"), svg, QStringLiteral("-o"), png}) != 0)
        return {};
    return QImage(png);
}

}  // namespace

TEST_F(PageExport, PanelProposesSizesWithinTheLimits) {
    struct Case {
        const char* Name;
        int32_t Platform;
        float PageWidth, PageHeight;  // the page view in pixels; the range is its top-left quarter
        int Width, Height;
    };
    const Case cases[] = {
        {"3000 x 1500 on the small limit", 1, 6000, 3000, 2048, 1024},
        {"3000 x 1500 on the large limit", 2, 6000, 3000, 3000, 1500},
        {"10000 x 5000 held to 5000 a side", 2, 20000, 10000, 5000, 2500},
    };
    CopyRangeRight = 0.5f, CopyRangeBottom = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OsPlatform = c.Platform;
        form->View.PageWidthPx = c.PageWidth;
        form->View.PageHeightPx = c.PageHeight;
        form->Command3_Click();
        EXPECT_TRUE(form->S_Frame->isVisibleTo(form.get()));
        EXPECT_EQ(form->Combo51->currentText(), QString::number(c.Width));
        EXPECT_EQ(form->Combo52->currentText(), QString::number(c.Height));
        EXPECT_EQ(form->Label55->text(), BitmapSizeEstimate({c.Width, c.Height}));
        EXPECT_FALSE(form->CMDFrame->isEnabled());
        for (QMenu* menu : {form->f0, form->f3, form->f6}) EXPECT_FALSE(menu->isEnabled());
        EXPECT_FALSE(form->Picture1->isEnabled());
        form->Command52->click();
        EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
        EXPECT_TRUE(form->CMDFrame->isEnabled());
        for (QMenu* menu : {form->f0, form->f3, form->f6}) EXPECT_TRUE(menu->isEnabled());
        EXPECT_TRUE(form->Picture1->isEnabled());
    }
}

TEST_F(PageExport, SizeBoxesFollowEachOther) {
    form->View.PageWidthPx = 6000;
    form->View.PageHeightPx = 3000;
    CopyRangeRight = 0.5f, CopyRangeBottom = 0.5f;
    form->Command3_Click();
    struct Case {
        const char* Name;
        bool WidthBox;
        const char* Typed;
        const char* Width;
        const char* Height;
    };
    const Case cases[] = {
        {"width", true, "4000", "4000", "2000"},
        {"width above the limit", true, "20000", "16384", "8192"},
        {"negative width", true, "-500", "500", "250"},
        {"height", false, "900", "1800", "900"},
        {"decimals", false, "99.5", "200", "100"},
        {"letters empty the box", true, "abc", "", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        (c.WidthBox ? form->Combo51 : form->Combo52)->setEditText(c.Typed);
        EXPECT_EQ(form->Combo51->currentText(), QString(c.Width));
        EXPECT_EQ(form->Combo52->currentText(), QString(c.Height));
        EXPECT_EQ(form->Combo51Guard, 0);
        EXPECT_EQ(form->Combo52Guard, 0);
    }
    // With a box empty the exports do nothing: no dialog is asked for.
    ResetUnscriptedModalCount();
    form->Command51->click();
    form->Command54->click();
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_TRUE(form->S_Frame->isVisibleTo(form.get()));
}

TEST_F(PageExport, EmptyRangeOpensNoPanel) {
    CopyRangeRight = CopyRangeLeft = 0.3f;
    NextBox();
    form->Command3_Click();
    ASSERT_EQ(boxes_->size(), 1u);
    EXPECT_EQ((*boxes_)[0].Caption, QString("範囲エラー"));
    EXPECT_EQ((*boxes_)[0].Text, QString("コピーする範囲を設定してください"));
    EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
    NextBox();
    form->Command9_Click();
    ASSERT_EQ(boxes_->size(), 2u);
    EXPECT_EQ((*boxes_)[1].Caption, QString("範囲設定エラー"));
    EXPECT_EQ((*boxes_)[1].Text, QString("コピーする範囲を再設定してください"));
}

// A file export at the chosen size, and a second one that keeps the first as the backup.
TEST_F(PageExport, PngAndBmpFilesWithTheirBackups) {
    struct Case {
        const char* Name;
        QPushButton* Form8::*Button;
        const char* File;
        const char* Backup;
        const char* Format;
    };
    const Case cases[] = {
        {"PNG", &Form8::Command51, "fig.png", "fig.$PNG", "png"},
        {"BMP", &Form8::Command53, "fig.bmp", "fig.$BMP", "bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(c.File);
        OpenPanelAt(420);
        NextSave(path);
        (form.get()->*c.Button)->click();
        EXPECT_EQ(PendingModalScripts(), 0);
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.Format));
        EXPECT_EQ(reader.size(), QSize(420, 594));
        EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
        EXPECT_TRUE(form->CMDFrame->isEnabled());
        EXPECT_TRUE(form->Picture3.isNull());
        EXPECT_EQ(InitImageDirectory, dir_.path());
        EXPECT_EQ(QString(c.Format) == "png" ? PngDirectory : BmpDirectory, path);
        const QByteArray first = Bytes(path);

        OpenPanelAt(210);
        NextSave(path);
        (form.get()->*c.Button)->click();
        EXPECT_EQ(QImageReader(path).size(), QSize(210, 297));
        EXPECT_EQ(Bytes(Path(c.Backup)), first);
        EXPECT_FALSE(QFile::exists(Path(QString(c.Backup).replace("$", "$$"))));
    }
    // A new name leaves no backups.
    OpenPanelAt(100);
    NextSave(Path("new.png"));
    form->Command51->click();
    EXPECT_TRUE(QFile::exists(Path("new.png")));
    EXPECT_FALSE(QFile::exists(Path("new.$PNG")));
}

// A write that fails (the disk full) is reported with the command's context and leaves the file and
// its backup as they were, with no partial file beside them.
TEST_F(PageExport, FailedWriteLeavesTheFilesAsTheyWere) {
    WriteWholeFile(Path("fig.png"), "current");
    WriteWholeFile(Path("fig.$PNG"), "previous");
    OpenPanelAt(2000);
    NextSave(Path("fig.png"));
    NextBox();
    {
        lqtest::FileSizeLimit limit(64);
        form->Command51->click();
    }
    ASSERT_EQ(boxes_->size(), 1u);
    EXPECT_TRUE((*boxes_)[0].Text.contains("at Command51"));
    EXPECT_EQ(Bytes(Path("fig.png")), QByteArray("current"));
    EXPECT_EQ(Bytes(Path("fig.$PNG")), QByteArray("previous"));
    EXPECT_EQ(Files(dir_.path()), QStringList({"fig.$PNG", "fig.png"}));
    EXPECT_NE(PngDirectory, Path("fig.png"));
    EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
}

// The metafile export reports the error its write met, as the PNG and BMP exports do: a full disk
// as a full disk, a folder it may not write in as such, never one fixed text.
TEST_F(PageExport, MetafileWriteFailureNamesItsError) {
    WriteWholeFile(Path("fig.emf"), "current");
    const struct {
        const char* what;
        int err;  // injected at the new file's reservation; 0: the file size limit
        const char* text;
    } cases[] = {
        {"disk full", 0, "ディスクがいっぱいです(at Command9)"},
        {"folder not writable", EACCES, "書き込みできません(at Command9)"},
        {"device error", EIO, "内部ディスクエラーが発生しました(at Command9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_->clear();
        NextSave(Path("fig.emf"));
        NextBox();
        InitImageDirectory = QStringLiteral("/before");
        if (c.err != 0) {
            SetFileStepHook(
                [&c](FileStep step, const QString&) { return step == FileStep::Reserve ? c.err : 0; });
            form->Command9_Click();
            SetFileStepHook({});
        } else {
            lqtest::FileSizeLimit limit(64);
            form->Command9_Click();
        }
        ASSERT_EQ(boxes_->size(), 1u);
        EXPECT_EQ((*boxes_)[0].Text, QString::fromUtf8(c.text));
        EXPECT_EQ(Bytes(Path("fig.emf")), QByteArray("current"));
        EXPECT_EQ(InitImageDirectory, QStringLiteral("/before"));
        EXPECT_EQ(Files(dir_.path()), QStringList({"fig.emf"}));
    }
}

// An export into a folder that is there but takes no new file (/proc) says that the file cannot
// be written there, for each kind of file, and the image folder stays.
TEST_F(PageExport, AnExportIntoAFolderThatTakesNoFileCannotBeWritten) {
    const struct {
        const char* file;
        const char* text;
        std::function<void(Form8&)> run;
    } cases[] = {
        {"/proc/fig.emf", "書き込みできません(at Command9)", [](Form8& f) { f.Command9_Click(); }},
        {"/proc/fig.png", "書き込みできません(at Command51)", [](Form8& f) { f.Command51->click(); }},
        {"/proc/fig.bmp", "書き込みできません(at Command53)", [](Form8& f) { f.Command53->click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxes_->clear();
        InitImageDirectory = QStringLiteral("/before");
        if (QString::fromLatin1(c.file).endsWith(QLatin1String(".emf"))) {
            form->Command52_Click();
        } else {
            OpenPanelAt(200);
        }
        NextSave(QString::fromLatin1(c.file));
        NextBox();
        c.run(*form);
        EXPECT_EQ(PendingModalScripts(), 0);
        ASSERT_EQ(boxes_->size(), 1u);
        EXPECT_EQ((*boxes_)[0].Caption, QStringLiteral("ディスク エラー"));
        EXPECT_EQ((*boxes_)[0].Text, QString::fromUtf8(c.text));
        EXPECT_EQ(InitImageDirectory, QStringLiteral("/before"));
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(c.file)));
    }
}

// EMF, PNG and BMP in the fault table (tests/common/save_fault_table.h): a fault and a kill at each
// step of the save over a file with an earlier backup; a failure names its error and leaves the
// image folder as it was.
TEST_F(PageExport, ExportRoadsInTheFaultTable) {
    const QString emf = Path("fig.emf"), png = Path("fig.png"), bmp = Path("fig.bmp");
    const QString before = QStringLiteral("/before");
    // The save dialog chooses `path`, an existing file, as the user confirms it.
    const auto chooseOver = [](const QString& path) {
        QueueModalScript([path](QDialog& d) {
            auto& fd = lqtest::As<QFileDialog>(d);
            fd.selectFile(path);
            fd.QDialog::accept();
        });
        lqtest::SaveFaultTable::AnswerRest();
    };
    const auto exportBitmap = [&](const QString& path, QPushButton* button) {
        InitImageDirectory = before;
        PngDirectory = BmpDirectory = before;
        OpenPanelAt(120);
        chooseOver(path);
        button->click();
        EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
        return (path == png ? PngDirectory : BmpDirectory) == path && InitImageDirectory != before;
    };
    lqtest::SaveFaultTable table;
    table.Run({"EMF (Command9)", emf, "old emf", true, [&] {
                   InitImageDirectory = before;
                   chooseOver(emf);
                   form->Command9_Click();
                   return InitImageDirectory != before;
               }});
    table.Run({"PNG (Command51)", png, "old png", true, [&] { return exportBitmap(png, form->Command51); }});
    table.Run({"BMP (Command53)", bmp, "old bmp", true, [&] { return exportBitmap(bmp, form->Command53); }});
}

// A wrong extension asks again; Retry proposes the workspace's name with ".png" in the PNG dialog
// and the name just chosen with ".emf" in the metafile dialog. Cancel closes the panel.
TEST_F(PageExport, WrongExtensionAndRetry) {
    OpenPanelAt(300);
    NextSave(Path("fig.jpg"));
    NextBox(1);  // Retry
    NextSave(QString());
    form->Command51->click();
    ASSERT_EQ(boxes_->size(), 1u);
    EXPECT_EQ((*boxes_)[0].Caption, QString("ファイル名エラー"));
    EXPECT_EQ((*boxes_)[0].Text,
              QString("ﾌｧｲﾙが不正です。または,") + QChar(13) + "ﾌｧｲﾙ名の拡張子が png でない");
    ASSERT_EQ(proposed_->size(), 2u);
    EXPECT_EQ((*proposed_)[0], Path("work.png"));
    EXPECT_EQ((*proposed_)[1], Path("work.png"));
    EXPECT_TRUE(form->S_Frame->isVisibleTo(form.get()));  // the dialog was cancelled
    NextSave(Path("fig.jpg"));
    NextBox(2);  // Cancel: the command ends as after an export
    form->Command51->click();
    EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
    EXPECT_FALSE(QFile::exists(Path("fig.jpg")));

    proposed_->clear();
    NextSave(Path("fig.jpg"));
    NextBox(1);
    NextSave(QString());
    form->Command9_Click();
    ASSERT_EQ(proposed_->size(), 2u);
    EXPECT_EQ((*proposed_)[0], Path("work.emf"));
    EXPECT_EQ((*proposed_)[1], Path("fig.emf"));
    EXPECT_TRUE(boxes_->back().Text.endsWith("emf でない"));
    EXPECT_EQ(Files(dir_.path()), QStringList());
}

// The metafile command writes the whole page through the safe save: the description names the
// path the user chose, and a second export keeps the first as the backup.
TEST_F(PageExport, MetafileOfTheWholePage) {
    SettingsFileName = "lab.ini";
    const QString path = Path("fig.emf");
    NextSave(path);
    form->Command9_Click();
    const QByteArray first = Bytes(path);
    ASSERT_GT(first.size(), int(sizeof(U_EMRHEADER)));
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(first.constData());
    EXPECT_EQ(header->rclFrame.right, 21000);
    EXPECT_EQ(header->rclFrame.bottom, 29700);
    ASSERT_LE(qsizetype(header->offDescription + 2 * header->nDescription), first.size());
    const QString description(reinterpret_cast<const QChar*>(first.constData() + header->offDescription),
                              header->nDescription);
    EXPECT_EQ(description,
              "UV and Fluorescence Spectra (lab.ini)" + QString(QChar(0)) + path + QChar(0) + QChar(0));
    EXPECT_EQ(InitImageDirectory, dir_.path());
    EXPECT_FALSE(form->Frame7->isVisibleTo(form.get()));

    NextSave(path);
    form->f02->trigger();
    EXPECT_EQ(Bytes(Path("fig.$EMF")), first);
    EXPECT_EQ(Files(dir_.path()), QStringList({"fig.$EMF", "fig.emf"}));
}

// The metafile looks like the page: its vertical axis title reads from bottom to top where the
// page has it, played by the program's own player and drawn by an outside renderer alike. (The
// outside renderer draws the face with a font of its own and sets texts a little lower, so there
// it is only held to the title's column and to its length overlapping the page's.)
TEST_F(PageExport, MetafileYTitleReadsAsOnThePage) {
    SpectrumKind = kModeAbsorption;  // the title "Abs."
    LabelColor = 0xFF0000;           // blue
    const QString path = Path("fig.emf");
    NextSave(path);
    form->Command9_Click();
    const QByteArray emf = Bytes(path);
    constexpr int kWidth = 600, kHeight = 848;  // A4 portrait

    const TitleInk page = YTitleInk(RenderClipToBitmap(kWidth, kHeight));
    ASSERT_FALSE(page.Box.isEmpty());
    ASSERT_GT(page.Box.height(), 2 * page.Box.width());
    EXPECT_GT(page.CentreY, page.Box.center().y());  // the page reads bottom to top

    QImage played(kWidth, kHeight, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        PainterSurface s(played);
        ASSERT_EQ(PlayMetafileFile(emf, s, MetafileRect{0, 0, kWidth, kHeight}), 0);
    }
    struct Rendering {
        const char* name;
        QImage image;
        int tolerance;  // pixels off the page's title along it
    };
    std::vector<Rendering> renderings = {{"the program's player", played, 2}};
    const QImage outside = RenderedByEmf2Svg(path, kWidth);
    ASSERT_FALSE(outside.isNull());
    // Centres less than one title's length apart: the two titles overlap along their length.
    renderings.push_back({"emf2svg-conv", outside, page.Box.height()});
    for (const Rendering& r : renderings) {
        SCOPED_TRACE(r.name);
        const TitleInk title = YTitleInk(r.image);
        ASSERT_FALSE(title.Box.isEmpty());
        EXPECT_GT(title.Box.height(), 2 * title.Box.width());
        EXPECT_GT(title.CentreY, title.Box.center().y());
        EXPECT_NEAR(title.Box.center().x(), page.Box.center().x(), 4);
        EXPECT_NEAR(title.Box.center().y(), page.Box.center().y(), r.tolerance);
    }
}

// Every character the metafile writes comes back when the program plays it: the axis numbers'
// minus sign (the Symbol font's minus, written as U+2212) too.
TEST_F(PageExport, MetafileTextsComeBackWhenPlayed) {
    YRangeMin = -1;
    const QString path = Path("fig.emf");
    NextSave(path);
    form->Command9_Click();
    const QByteArray emf = Bytes(path);
    QString written;
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        uint32_t type = 0, size = 0;
        std::memcpy(&type, emf.constData() + at, 4);
        std::memcpy(&size, emf.constData() + at + 4, 4);
        ASSERT_TRUE(size >= 8 && at + qsizetype(size) <= emf.size());
        if (type == U_EMR_EXTTEXTOUTW) {
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(emf.constData() + at);
            ASSERT_LE(qsizetype(t->emrtext.offString + 2 * t->emrtext.nChars), qsizetype(size));
            written += QString(reinterpret_cast<const QChar*>(emf.constData() + at + t->emrtext.offString),
                               t->emrtext.nChars);
        }
        at += size;
    }
    ASSERT_TRUE(written.contains(QChar(0x2212))) << written.toStdString();

    RecordingSurface dc;
    ASSERT_EQ(PlayMetafileFile(emf, dc, MetafileRect{0, 0, 2100, 2970}), 0);
    QString played;
    for (const auto& call : dc.CallsOf(RecordingSurface::Kind::Text)) played += call.Text;
    EXPECT_EQ(played, written);
}

TEST_F(PageExport, ClipboardGetsTheBitmapAtTheChosenSize) {
    OpenPanelAt(330);
    const int height = form->Combo52->currentText().toInt();
    ASSERT_GT(height, 400);
    form->Command54->click();
    EXPECT_EQ(Clipboard::GetImage().size(), QSize(330, height));
    EXPECT_FALSE(form->S_Frame->isVisibleTo(form.get()));
    EXPECT_TRUE(form->Picture3.isNull());
}

// The panel is dragged by the left button: it moves by the pointer's distance from the press.
TEST_F(PageExport, PanelDrag) {
    form->Command3_Click();
    const QPoint start = form->S_Frame->pos();
    form->S_Frame_MouseDown(1, 20, 10);
    form->S_Frame_MouseMove(1, 35, 4);
    EXPECT_EQ(form->S_Frame->pos(), start + QPoint(15, -6));
    form->S_Frame_MouseMove(0, 90, 90);
    EXPECT_EQ(form->S_Frame->pos(), start + QPoint(15, -6));
    form->S_Frame_MouseUp();
}

// Under a display server another program reads the bitmap from the system clipboard. The suites
// named "...OnDisplay" run under an X display (ctest runs them under Xvfb, as page_display).
using PageExportOnDisplay = PageExport;

TEST_F(PageExportOnDisplay, ClipboardBitmapReachesOtherPrograms) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    const QString xclip = lqtest::ToolPath(QStringLiteral("xclip"), "xclip");
    ASSERT_FALSE(xclip.isEmpty());
    OpenPanelAt(250);
    const int height = form->Combo52->currentText().toInt();
    ASSERT_GT(height, 300);
    form->Command54->click();
    // xclip runs while this program keeps answering the clipboard's requests.
    QProcess p;
    p.start(xclip, {"-o", "-selection", "clipboard", "-t", "image/png"});
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        p.waitForFinished(20);
    }
    const QImage read = QImage::fromData(p.readAllStandardOutput(), "png");
    EXPECT_EQ(read.size(), QSize(250, height));
}
