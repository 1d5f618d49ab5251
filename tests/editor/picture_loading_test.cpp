// Pictures from files: the edit menu's open dialog and its settings, drops on the page box, the
// extension test with its messages, the free slot, the placing, the painting order, the undo step
// and the remembered folder and filter; damaged files change nothing.

#include "editor/picture_loading.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <random>
#include <vector>

#include "byte_image.h"
#include "core/aux_form.h"
#include "core/message_box.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "editor/editor_commands.h"
#include "editor/editor_shell.h"
#include "editor/state.h"
#include "editor_window_fixture.h"
#include "metafile_fixtures.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "page/undo/undo_recording.h"
#include "page/undo/undo_stack.h"
#include "page/view/page_view_geometry.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/metafile/metafile_surface.h"
#include "platform/metafile/picture.h"
#include "test_support.h"
#include "view/main_window.h"

using namespace lq;

namespace {

const QString kBadName = QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙの拡張子が 正しくない");
const QString kBadData = QStringLiteral("データが不正です");
const QString kNoSlot = QStringLiteral("これ以上イメージは貼り付けられません");

QImage Sample(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    for (int x = 0; x < w; ++x) img.setPixel(x, x * h / w, qRgb(0, 0, 0));  // a diagonal
    return img;
}

QByteArray Encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, format).write(img)) << format;
    return bytes;
}

// A GIF of one colour: a two-colour table, and LZW codes of three bits, a clear code before every
// two pixels so that the code width never grows.
QByteArray SolidGif(int w, int h, QRgb colour) {
    QByteArray g("GIF89a");
    const auto u16 = [&g](int v) {
        g.append(static_cast<char>(v & 0xFF));
        g.append(static_cast<char>(v >> 8));
    };
    u16(w);
    u16(h);
    g.append("\x80\x00\x00", 3);
    g.append(static_cast<char>(qRed(colour))).append(static_cast<char>(qGreen(colour)));
    g.append(static_cast<char>(qBlue(colour))).append(QByteArray(3, '\0'));
    g.append(',');
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    g.append('\0').append('\x02');
    std::vector<int> codes;
    for (int i = 0; i < w * h; i += 2) {
        codes.push_back(4);
        codes.push_back(0);
        if (i + 1 < w * h) codes.push_back(0);
    }
    codes.push_back(5);
    QByteArray data;
    uint32_t bits = 0;
    int count = 0;
    for (int c : codes) {
        bits |= uint32_t(c) << count;
        count += 3;
        while (count >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0) data.append(static_cast<char>(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        g.append(static_cast<char>(block.size())).append(block);
    }
    g.append('\0').append(';');
    return g;
}

// An EMF of 30 x 20 mm from the page export's metafile writer (hundredths of a millimetre, y
// growing upward): a yellow field with a blue box in its upper left.
QByteArray SampleEmf() {
    MetafileSurface dc(QRect(0, 0, 3000, 2000), QStringLiteral("test"));
    dc.FillRect(QRect(0, -2000, 3000, 2000), 0x00FFFF);
    dc.FillRect(QRect(500, -1000, 1000, 500), 0xFF0000);
    return dc.FileBytes();
}

// CRC-32 of PNG chunks.
uint32_t Crc32(const QByteArray& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) {
        c ^= static_cast<uint8_t>(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// Files whose headers ask for a picture of 60000 x 60000 pixels: a PNG (its header's checksum
// right), a BMP of plain rows, and a run-length BMP whose few bytes would fit.
std::vector<std::pair<QString, QByteArray>> HugeClaims() {
    const QByteArray png = Encoded(Sample(8, 8, qRgb(0, 0, 0)), "png");
    lqtest::ByteImage hugePng(png.size());
    hugePng.PutRaw(0, png).PutI32(16, 60000, lqtest::BE).PutI32(20, 60000, lqtest::BE);
    hugePng.PutI32(29, static_cast<int32_t>(Crc32(hugePng.Bytes().mid(12, 17))), lqtest::BE);
    const QByteArray bmp = Encoded(Sample(8, 8, qRgb(0, 0, 0)), "bmp");
    lqtest::ByteImage hugeBmp(bmp.size());
    hugeBmp.PutRaw(0, bmp).PutI32(18, 60000).PutI32(22, 60000);
    // 8 bits a pixel, run-length coded, a grey table of 256 colours, and one end-of-picture run.
    lqtest::ByteImage rle(14 + 40 + 1024 + 2);
    rle.PutAscii(0, "BM").PutI32(2, 14 + 40 + 1024 + 2).PutI32(10, 14 + 40 + 1024);
    rle.PutI32(14, 40).PutI32(18, 60000).PutI32(22, 60000).PutI16(26, 1).PutI16(28, 8).PutI32(30, 1);
    rle.PutI32(34, 2).PutBytes(14 + 40 + 1024, {0, 1});
    return {{QStringLiteral("huge.png"), hugePng.Bytes()},
            {QStringLiteral("huge.bmp"), hugeBmp.Bytes()},
            {QStringLiteral("huge_rle.bmp"), rle.Bytes()}};
}

struct Kind {
    const char* name;  // file name
    QByteArray bytes;
    StdPicture::Format format;
};

std::vector<Kind> EveryKind() {
    return {
        {"a.bmp", Encoded(Sample(60, 40, qRgb(255, 0, 0)), "bmp"), StdPicture::Format::Bmp},
        {"b.png", Encoded(Sample(50, 50, qRgb(0, 160, 0)), "png"), StdPicture::Format::Png},
        {"c.jpg", Encoded(Sample(64, 32, qRgb(0, 0, 255)), "jpeg"), StdPicture::Format::Jpeg},
        {"d.ico", Encoded(Sample(32, 32, qRgb(255, 0, 255)), "ico"), StdPicture::Format::Ico},
        {"e.gif", SolidGif(40, 30, qRgb(0, 200, 200)), StdPicture::Format::Gif},
        {"f.wmf", lqtest::MakeMetafileFixture(lqtest::MetafileFixture::Wmf), StdPicture::Format::Wmf},
        {"g.wmf", lqtest::MakeMetafileFixture(lqtest::MetafileFixture::PlaceableWmf),
         StdPicture::Format::Wmf},
        {"h.emf", SampleEmf(), StdPicture::Format::Emf},
    };
}

struct ShownBox {
    QString caption;
    QString text;
    int32_t style = 0;
};

struct ShownOpen {
    QString title;
    QString filter;
    QString directory;
    QString nameField;
};

// What a failed load must leave as it was.
struct PageSnapshot {
    std::vector<int32_t> states;
    std::vector<std::pair<int32_t, int32_t>> order;
    int16_t undoCount = 0;
    QString folder;
    bool operator==(const PageSnapshot&) const = default;
};

PageSnapshot Snapshot() {
    PageSnapshot s;
    for (int i = 1; i <= 50; ++i) s.states.push_back(ImageObjects[static_cast<size_t>(i)].State);
    for (int i = 0; i <= std::min(DrawOrderCount, kDrawOrderSize - 1); ++i)
        s.order.emplace_back(DrawOrder[static_cast<size_t>(i)].Kind, DrawOrder[static_cast<size_t>(i)].Index);
    s.undoCount = UndoCount;
    s.folder = ImageDataDirectory;
    return s;
}

class PictureLoadingTest : public testing_editor::EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        ImageFileIndex = 1;
        ImageDataDirectory = dir.path();
        Open();
        loading = PictureLoadingOf(*form);
        ASSERT_NE(loading, nullptr);
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        UnloadMainForm();
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // The next modal dialog is a message box, answered with `answer` (OK, Cancel, Retry).
    void NextBox(int16_t answer = kAnswerOk) {
        QueueModalScript([boxes = boxes_, answer](QDialog& d) {
            auto* box = qobject_cast<FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            boxes->push_back({box->MsgCaption, box->MsgText, box->MsgCode});
            // Retry and OK sit on the first button, Cancel on the second.
            (answer == kAnswerCancel ? box->Command2 : box->Command1)->click();
        });
    }
    // The next modal dialog is the open dialog: it chooses `path` (and filter entry `filter`, when
    // given), or is cancelled for an empty path.
    void NextOpen(const QString& path, int filter = 0) {
        QueueModalScript([opens = opens_, path, filter](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            ASSERT_NE(fd, nullptr) << "expected the open dialog, got " << d.windowTitle().toStdString();
            const auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            opens->push_back({fd->windowTitle(), fd->selectedNameFilter(), fd->directory().absolutePath(),
                              name ? name->text() : QString()});
            if (filter > 0) fd->selectNameFilter(fd->nameFilters().value(filter - 1));
            if (path.isEmpty()) {
                fd->reject();
                return;
            }
            fd->selectFile(path);
            QMetaObject::invokeMethod(fd, "accept", Qt::DirectConnection);
        });
    }

    // A drag over the page box and a drop of `urls`; the drop's file is loaded once the events
    // after the drop have run. Returns the action the drag and the drop showed.
    Qt::DropAction Drop(const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at(30, 30);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Picture1, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Picture1, &drop);
        EXPECT_TRUE(drop.isAccepted());
        QCoreApplication::processEvents();
        return drop.dropAction();
    }
    void DropFile(const QString& path) { Drop({QUrl::fromLocalFile(path)}); }

    // Loads through the menu (the dialog chooses `path` and filter entry `filter`) or a drop; a
    // message box that follows is answered with `answer`, unless it is kAnswerNone.
    void Load(const QString& path, bool menu, int16_t answer = kAnswerNone, int filter = 0) {
        if (menu) NextOpen(path, filter);
        if (answer != kAnswerNone) NextBox(answer);
        if (menu)
            loading->f39->trigger();
        else
            DropFile(path);
    }

    // The slot the newest undo step names, after checking that the step adds a picture.
    int32_t AddedSlot() {
        EXPECT_EQ(NewestUndo().Kind, kUndoPictureAdded);
        return NewestUndo().Lng[1];
    }

    const std::vector<ShownBox>& Boxes() const { return *boxes_; }
    const std::vector<ShownOpen>& Opens() const { return *opens_; }

    QTemporaryDir dir;
    PictureLoading* loading = nullptr;

private:
    std::shared_ptr<std::vector<ShownBox>> boxes_ = std::make_shared<std::vector<ShownBox>>();
    std::shared_ptr<std::vector<ShownOpen>> opens_ = std::make_shared<std::vector<ShownOpen>>();
};

// Each kind loads through both roads: into the first free slot, on top of the painting order,
// with one undo step; the page holding all of them is written out to be looked at.
TEST_F(PictureLoadingTest, EveryKindLoadsFromTheMenuAndFromADrop) {
    int32_t expected = 1;
    for (const Kind& k : EveryKind()) {
        SCOPED_TRACE(k.name);
        const QString path = Write(QString::fromLatin1(k.name), k.bytes);
        for (bool menu : {true, false}) {
            SCOPED_TRACE(menu ? "menu" : "drop");
            const int32_t orderBefore = DrawOrderCount;
            const int16_t undoBefore = UndoCount;
            Load(path, menu);
            EXPECT_EQ(PendingModalScripts(), 0);
            EXPECT_TRUE(Boxes().empty());
            const int32_t slot = AddedSlot();
            EXPECT_EQ(slot, expected++);
            EXPECT_EQ(UndoCount, undoBefore + 1);
            EXPECT_EQ(ImageObjects[static_cast<size_t>(slot)].State, 1);
            EXPECT_EQ(AuxForm().Picture40[static_cast<size_t>(slot)]->Picture.Kind(), k.format);
            ASSERT_EQ(DrawOrderCount, orderBefore + 1);
            EXPECT_EQ(DrawOrder[static_cast<size_t>(DrawOrderCount - 1)].Kind, kDrawPicture);
            EXPECT_EQ(DrawOrder[static_cast<size_t>(DrawOrderCount - 1)].Index, slot);
            EXPECT_EQ(form->f33->text(), QStringLiteral("取消(Imageの追加)"));
        }
    }
    // Spread the pictures out and look at the page.
    for (int32_t s = 1; s < expected; ++s) {
        ImageRecord& r = ImageObjects[static_cast<size_t>(s)];
        const int i = static_cast<int>(s - 1);
        FramePosition(form->View.FramePx, 10 + (i % 4) * form->View.PageWidthPx / 4.2,
                      10 + (i / 4) * form->View.PageHeightPx / 4.5, r.X, r.Y);
        r.Width = 0.2f;
        r.Height = r.Width * r.Aspect;
    }
    form->Picture1_Paint();
    form->Picture1->Image().save(lqtest::KeptPicturePath(QStringLiteral("pictures_from_files.png")));
}

// Rule of the two roads' common tail: the page's top-left corner, no remembered width, at most
// half the page width either way; the folder of the file is remembered.
TEST_F(PictureLoadingTest, PlacedAtThePageCornerWithTheHolderSize) {
    ClipImageValue = 0.2f;  // the paste's remembered width plays no part here
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    const struct { QSize pixels; } cases[] = {{{300, 200}}, {{8, 12}}, {{20, 400}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels.width());
        const QString path =
            Write(QStringLiteral("sub/p%1.bmp").arg(c.pixels.width()),
                  Encoded(Sample(c.pixels.width(), c.pixels.height(), qRgb(9, 9, 9)), "bmp"));
        DropFile(path);
        const ImageRecord& r = ImageObjects[static_cast<size_t>(AddedSlot())];
        float x = 0, y = 0;
        FramePosition(form->View.FramePx, 0, 0, x, y);
        EXPECT_FLOAT_EQ(r.X, x);
        EXPECT_FLOAT_EQ(r.Y, y);
        const double aspect = double(c.pixels.height()) / c.pixels.width();
        double width = std::min(0.5, c.pixels.width() * 15.0 / form->View.PageWidthPx);
        if (width * aspect > 0.5) width = 0.5 / aspect;
        EXPECT_NEAR(r.Width, width, 1e-5);
        EXPECT_NEAR(r.Height, width * aspect, 1e-5);
        EXPECT_LE(r.Width, 0.5f);
        EXPECT_LE(r.Height, 0.5f + 1e-6f);
        EXPECT_EQ(ImageDataDirectory, dir.filePath(QStringLiteral("sub")));
    }
    EXPECT_FLOAT_EQ(ClipImageValue, 0.2f);
}

// The extension decides whether a file is read at all, whatever its case; a refused one gives
// the name message: from the menu with Retry and Cancel, from a drop with OK only.
TEST_F(PictureLoadingTest, ExtensionsDecideTheRoad) {
    const QByteArray jpeg = Encoded(Sample(16, 16, qRgb(1, 2, 3)), "jpeg");
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"x.JpG", true}, {"x.jpeg", true}, {"x.PNG", false}, {"x.tif", false}, {"noextension", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The JPEG bytes under a .png name go down the PNG road and fail there as bad data.
        const bool pngName = QString::fromLatin1(c.name).endsWith(QStringLiteral(".PNG"));
        const QString path = Write(QString::fromLatin1(c.name), jpeg);
        for (bool menu : {true, false}) {
            SCOPED_TRACE(menu ? "menu" : "drop");
            const PageSnapshot before = Snapshot();
            const int32_t beeps = BeepCount();
            const size_t boxes = Boxes().size();
            Load(path, menu, c.accepted ? kAnswerNone : menu && !pngName ? kAnswerCancel : kAnswerOk);
            EXPECT_EQ(PendingModalScripts(), 0);
            if (c.accepted) {
                EXPECT_EQ(Boxes().size(), boxes);
                EXPECT_EQ(UndoCount, before.undoCount + 1);
                continue;
            }
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(BeepCount(), beeps + 1);
            ASSERT_EQ(Boxes().size(), boxes + 1);
            const ShownBox& box = Boxes().back();
            if (pngName) {
                EXPECT_EQ(box.text, kBadData);
                EXPECT_EQ(box.caption, QStringLiteral("データエラー"));
                EXPECT_EQ(box.style, menu ? 49 : 16);
            } else {
                EXPECT_EQ(box.text, kBadName);
                EXPECT_EQ(box.caption, QStringLiteral("ファイル名エラー"));
                EXPECT_EQ(box.style, menu ? 53 : 16);
            }
        }
    }
}

// Retry on the name message opens the dialog again, with the name last chosen; the file then
// chosen is loaded.
TEST_F(PictureLoadingTest, RetryOpensTheDialogAgain) {
    const QString tif = Write(QStringLiteral("scan.tif"), QByteArray("II*\0", 4));
    const QString bmp = Write(QStringLiteral("scan.bmp"), Encoded(Sample(10, 10, qRgb(0, 0, 0)), "bmp"));
    NextOpen(tif);
    NextBox(kAnswerRetry);
    NextOpen(bmp);
    loading->f39->trigger();
    EXPECT_EQ(PendingModalScripts(), 0);
    ASSERT_EQ(Opens().size(), 2u);
    EXPECT_EQ(Opens()[1].nameField, QStringLiteral("scan.tif"));
    EXPECT_EQ(AddedSlot(), 1);
    EXPECT_EQ(UndoCount, 1);
}

// A file that gives no picture leaves the slot free and nothing added: from the menu under style
// 49 (either button ends it), from a drop under 16.
TEST_F(PictureLoadingTest, WhatGivesNoPictureIsBadData) {
    const QString text = Write(QStringLiteral("notes.png"), QByteArray("just some text\r\n"));
    const QString missing = dir.filePath(QStringLiteral("gone.bmp"));
    const QString folder = Write(QStringLiteral("folder.gif/inside.txt"), "x");
    const QString emptyEmf = Write(QStringLiteral("empty.emf"), QByteArray());
    const struct {
        QString path;
        bool menu;
        int16_t answer;
    } cases[] = {
        {text, true, kAnswerOk},
        {text, true, kAnswerCancel},
        {text, false, kAnswerOk},
        {missing, false, kAnswerOk},
        {QFileInfo(folder).absolutePath(), false, kAnswerOk},
        {emptyEmf, false, kAnswerOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + (c.menu ? " menu" : " drop"));
        const PageSnapshot before = Snapshot();
        Load(c.path, c.menu, c.answer);
        EXPECT_EQ(PendingModalScripts(), 0);
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, kBadData);
        EXPECT_EQ(Boxes().back().caption, QStringLiteral("データエラー"));
        EXPECT_EQ(Boxes().back().style, c.menu ? 49 : 16);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_LT(ImageObjects[1].State, 0);
    }
}

// With the painting order full the picture cannot be shown: it is refused as bad data, and its
// slot and holder are left as they were.
TEST_F(PictureLoadingTest, AFullPaintingOrderRefusesThePicture) {
    const QString bmp = Write(QStringLiteral("late.bmp"), Encoded(Sample(10, 10, qRgb(0, 0, 0)), "bmp"));
    for (DrawOrderEntry& e : DrawOrder) e = {kDrawDead, 0};
    DrawOrderCount = kDrawOrderSize;
    const StdPicture holderBefore = AuxForm().Picture40[1]->Picture;
    const ImageRecord recordBefore = ImageObjects[1];
    const PageSnapshot before = Snapshot();
    Load(bmp, false, kAnswerOk);
    EXPECT_EQ(PendingModalScripts(), 0);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, kBadData);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(DrawOrderCount, kDrawOrderSize);
    EXPECT_EQ(AuxForm().Picture40[1]->Picture.FileBytes(), holderBefore.FileBytes());
    EXPECT_EQ(ImageObjects[1].Width, recordBefore.Width);
    EXPECT_EQ(ImageObjects[1].X, recordBefore.X);
}

// A drop takes its first entry only; a first entry that is no local file is refused by name.
TEST_F(PictureLoadingTest, DropTakesTheFirstEntryOnly) {
    const QString bmp = Write(QStringLiteral("one.bmp"), Encoded(Sample(10, 10, qRgb(0, 0, 0)), "bmp"));
    const QString png = Write(QStringLiteral("two.png"), Encoded(Sample(10, 10, qRgb(0, 0, 0)), "png"));
    const QString gif = Write(QStringLiteral("three.gif"), SolidGif(4, 4, qRgb(0, 0, 0)));
    EXPECT_EQ(Drop({QUrl::fromLocalFile(bmp), QUrl::fromLocalFile(png), QUrl::fromLocalFile(gif)}),
              Qt::CopyAction);
    EXPECT_EQ(AddedSlot(), 1);
    EXPECT_EQ(UndoCount, 1);
    EXPECT_LT(ImageObjects[2].State, 0);
    EXPECT_EQ(AuxForm().Picture40[1]->Picture.Kind(), StdPicture::Format::Bmp);

    const QList<QUrl> refused[] = {
        {QUrl(QStringLiteral("https://example.com/picture.png")), QUrl::fromLocalFile(png)},
        {},
    };
    for (const QList<QUrl>& urls : refused) {
        SCOPED_TRACE(urls.size());
        const PageSnapshot before = Snapshot();
        NextBox();
        Drop(urls);
        EXPECT_EQ(PendingModalScripts(), 0);
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, kBadName);
        EXPECT_EQ(Boxes().back().style, 16);
        EXPECT_EQ(Snapshot(), before);
    }
}

// Whatever is dragged over the page box, the drag shows a copy; a drag that can only be moved
// is not taken.
TEST_F(PictureLoadingTest, EveryDragShowsCopy) {
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    // Shift and Alt make a move and a link the proposed action.
    const struct {
        Qt::DropActions offered;
        Qt::KeyboardModifiers keys;
        bool taken;
    } cases[] = {
        {Qt::CopyAction, Qt::NoModifier, true},
        {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::ShiftModifier, true},
        {Qt::CopyAction | Qt::LinkAction, Qt::AltModifier, true},
        {Qt::MoveAction, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.offered));
        QDragEnterEvent enter(QPoint(5, 5), c.offered, &text, Qt::LeftButton, c.keys);
        QCoreApplication::sendEvent(form->Picture1, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDragMoveEvent move(QPoint(8, 9), c.offered, &text, Qt::LeftButton, c.keys);
        QCoreApplication::sendEvent(form->Picture1, &move);
        EXPECT_EQ(move.isAccepted(), c.taken);
        if (c.taken) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
            EXPECT_EQ(move.dropAction(), Qt::CopyAction);
        }
        QDropEvent drop(QPointF(8, 9), c.offered, &text, Qt::LeftButton, c.keys);
        if (c.taken) NextBox();  // no file: refused by name
        QCoreApplication::sendEvent(form->Picture1, &drop);
        QCoreApplication::processEvents();
        EXPECT_EQ(drop.isAccepted(), c.taken);
        if (c.taken) {
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
        EXPECT_EQ(PendingModalScripts(), 0);
    }
    EXPECT_EQ(UndoCount, 0);
    EXPECT_TRUE(form->Picture1->acceptDrops());
}

// The first free slot is taken, also one freed by a cut; with all 50 in use the message comes
// before any dialog, on both roads.
TEST_F(PictureLoadingTest, TheFirstFreeSlot) {
    const QString bmp = Write(QStringLiteral("s.bmp"), Encoded(Sample(10, 10, qRgb(0, 0, 0)), "bmp"));
    DropFile(bmp);
    DropFile(bmp);
    ASSERT_EQ(AddedSlot(), 2);
    ASSERT_TRUE(DeletePageObjectWithUndo(kDrawPicture, 1));
    DropFile(bmp);
    EXPECT_EQ(AddedSlot(), 1);

    for (int s = 1; s <= 50; ++s) ImageObjects[static_cast<size_t>(s)].State = 1;
    for (bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "drop");
        const PageSnapshot before = Snapshot();
        const int32_t beeps = BeepCount();
        NextBox();
        if (menu)
            loading->f39->trigger();
        else
            DropFile(bmp);
        EXPECT_EQ(PendingModalScripts(), 0);
        EXPECT_TRUE(Opens().empty());
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, kNoSlot);
        EXPECT_EQ(Boxes().back().caption, QStringLiteral("イメージ貼付けエラー"));
        EXPECT_EQ(Boxes().back().style, 48);
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(Snapshot(), before);
    }
}

// The dialog's settings, and the filter entry and folder remembered: a cancel keeps the entry,
// a refused file takes it, a load takes it with the file's folder.
TEST_F(PictureLoadingTest, TheDialogRemembersTheFilterAndTheFolder) {
    const QString jpg =
        Write(QStringLiteral("photos/cat.jpg"), Encoded(Sample(20, 20, qRgb(0, 0, 0)), "jpeg"));
    const QString tif = Write(QStringLiteral("scan.tif"), QByteArray("II*\0", 4));

    NextOpen(QString(), 2);  // JPEG, then Cancel
    loading->f39->trigger();
    EXPECT_EQ(ImageFileIndex, 1);
    ASSERT_EQ(Opens().size(), 1u);
    EXPECT_EQ(Opens()[0].title, QStringLiteral("読み込み"));
    EXPECT_EQ(Opens()[0].filter, QStringLiteral("ﾒﾀﾌｧｲﾙ(*.wmf;*.emf)"));
    EXPECT_EQ(Opens()[0].nameField, QStringLiteral("*.wmf;*.emf"));
    EXPECT_EQ(Opens()[0].directory, dir.path());
    const CommonDialog& cd = form->CMDialog1;
    EXPECT_EQ(cd.Filter, QStringLiteral("ﾒﾀﾌｧｲﾙ(*.wmf;*.emf)|*.wmf;*.emf|JPEG(*.jpg)|*.jpg;*.jpeg|"
                                        "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|アイコン(*.ico)|*.ico|PNG(*.png)|*.png|"
                                        "GIF(*.gif)|*.gif|すべてのﾌｧｲﾙ|*.*|"));
    EXPECT_EQ(cd.Flags, 0x201004);
    EXPECT_TRUE(cd.CancelError);
    EXPECT_TRUE(cd.DefaultExt.isEmpty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(UndoCount, 0);

    Load(tif, true, kAnswerCancel, 7);  // all files: refused by name, the entry is kept all the same
    EXPECT_EQ(ImageFileIndex, 7);
    EXPECT_EQ(ImageDataDirectory, dir.path());

    Load(jpg, true, kAnswerNone, 2);
    EXPECT_EQ(ImageFileIndex, 2);
    EXPECT_EQ(ImageDataDirectory, dir.filePath(QStringLiteral("photos")));
    NextOpen(QString());
    loading->f39->trigger();
    ASSERT_EQ(Opens().size(), 4u);
    EXPECT_EQ(Opens()[3].filter, QStringLiteral("JPEG(*.jpg)"));
    EXPECT_EQ(Opens()[3].nameField, QStringLiteral("*.jpg;*.jpeg"));
    EXPECT_EQ(Opens()[3].directory, dir.filePath(QStringLiteral("photos")));
}

TEST(PictureFileNameFor, EachEntryAndTheRest) {
    const struct {
        int16_t index;
        const char* name;
    } cases[] = {{1, "*.wmf;*.emf"}, {2, "*.jpg;*.jpeg"}, {3, "*.bmp"}, {4, "*.ico"}, {5, "*.png"},
                 {6, "*.gif"},       {7, "*.*"},          {0, "*.*"},   {-3, "*.*"},  {99, "*.*"}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureFileNameFor(c.index), QString::fromLatin1(c.name)) << c.index;
}

// Truncated copies of every kind, and copies with a header asking for a huge picture, give the
// data message and change nothing; copies with bytes changed at random either load whole or are
// refused the same way.
TEST_F(PictureLoadingTest, DamagedFilesChangeNothing) {
    std::mt19937 random(38);
    for (const Kind& k : EveryKind()) {
        SCOPED_TRACE(k.name);
        const qsizetype n = k.bytes.size();
        std::vector<qsizetype> cuts = {0, 1, 8, n / 4, n / 2, n - 2, n - 1};
        for (int i = 0; i < 6; ++i)
            cuts.push_back(std::uniform_int_distribution<qsizetype>(1, n - 1)(random));
        for (qsizetype cut : cuts) {
            SCOPED_TRACE(cut);
            const QString path =
                Write(QStringLiteral("cut_") + QString::fromLatin1(k.name), k.bytes.left(cut));
            const PageSnapshot before = Snapshot();
            NextBox();
            DropFile(path);
            EXPECT_EQ(PendingModalScripts(), 0);
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes().back().text, kBadData);
            EXPECT_EQ(Snapshot(), before);
        }
        for (int copy = 0; copy < 8; ++copy) {
            SCOPED_TRACE(copy);
            QByteArray bytes = k.bytes;
            for (int flip = 0; flip < 4; ++flip) {
                const auto at =
                    std::uniform_int_distribution<qsizetype>(0, std::min<qsizetype>(n - 1, 80))(random);
                bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
            }
            const QString path = Write(QStringLiteral("bad_") + QString::fromLatin1(k.name), bytes);
            const PageSnapshot before = Snapshot();
            const size_t boxes = Boxes().size();
            NextBox();
            DropFile(path);
            if (Boxes().size() == boxes) {
                ClearModalScripts();  // it loaded: the queued answer was not needed
                EXPECT_EQ(UndoCount, before.undoCount + 1);
                EXPECT_EQ(ImageObjects[static_cast<size_t>(AddedSlot())].State, 1);
                form->UndoLastStep();
            } else {
                EXPECT_EQ(Boxes().back().text, kBadData);
            }
            EXPECT_EQ(Snapshot(), before);
        }
    }
    for (const auto& [name, bytes] : HugeClaims()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = Write(name, bytes);
        const PageSnapshot before = Snapshot();
        Load(path, true, kAnswerOk);
        EXPECT_EQ(PendingModalScripts(), 0);
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, kBadData);
        EXPECT_EQ(Boxes().back().style, 49);
        EXPECT_EQ(Snapshot(), before);
    }
}

}  // namespace
