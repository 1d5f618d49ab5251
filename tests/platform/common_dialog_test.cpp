#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "platform/common_dialog.h"
#include "platform/modal.h"

using namespace lq;

namespace {

const QString kFilter = QStringLiteral("ASCII(*.txt)|*.txt*|JCAMP(*.dx;*jdx)|*.dx*;*.jdx|全てのファイル|*.*|");

// The next open dialog: records what it shows, then chooses `path` in filter `index` (0 keeps it)
// or, for an empty path, is cancelled.
struct Seen {
    QString title, directory, filter;
    QStringList filters;
};
void NextOpen(Seen& seen, const QString& path, int index = 0) {
    QueueModalScript([&seen, path, index](QDialog& d) {
        auto& fd = static_cast<QFileDialog&>(d);
        seen = {fd.windowTitle(), fd.directory().absolutePath(), fd.selectedNameFilter(), fd.nameFilters()};
        if (path.isEmpty()) return fd.reject();
        if (index > 0) fd.selectNameFilter(fd.nameFilters().value(index - 1));
        fd.selectFile(path);
        QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
    });
}

TEST(CommonDialog, FiltersBecomeQtNameFilters) {
    EXPECT_EQ(CommonDialog::NameFiltersOf(kFilter),
              QStringList({"ASCII(*.txt) (*.txt*)", "JCAMP(*.dx;*jdx) (*.dx* *.jdx)", "全てのファイル (*.*)"}));
    EXPECT_EQ(CommonDialog::PatternsOf(kFilter), QStringList({"*.txt*", "*.dx*;*.jdx", "*.*"}));
}

TEST(CommonDialog, OpenChoosesAFileAndReportsItsFilter) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.dx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    CommonDialog dlg;
    dlg.Filter = kFilter;
    dlg.DialogTitle = QStringLiteral("ﾌｧｲﾙの読込(No.1)");
    dlg.InitDir = dir.path();
    dlg.FileName = QStringLiteral("*.jdx;*.dx");  // a pattern: opens on the filter of those files
    dlg.Flags = CommonDialog::kFileMustExist | CommonDialog::kHideReadOnly | CommonDialog::kLongNames;
    dlg.CancelError = true;
    Seen seen;
    NextOpen(seen, file);
    ASSERT_EQ(dlg.ShowOpen(), 0);
    EXPECT_EQ(seen.title, "ﾌｧｲﾙの読込(No.1)");
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.filter, "JCAMP(*.dx;*jdx)");  // shown without the pattern details
    EXPECT_EQ(dlg.FileName, file);
    EXPECT_EQ(dlg.FilterIndex, 2);

    // A second use keeps the filter index; another filter chosen is reported.
    dlg.FileName = file;
    NextOpen(seen, file, 3);
    ASSERT_EQ(dlg.ShowOpen(), 0);
    EXPECT_EQ(dlg.FilterIndex, 3);

    // Cancelled: an error with CancelError, else an empty file name.
    NextOpen(seen, QString());
    EXPECT_EQ(dlg.ShowOpen(), CommonDialog::kCancelled);
    EXPECT_EQ(dlg.FileName, file);
    dlg.CancelError = false;
    NextOpen(seen, QString());
    EXPECT_EQ(dlg.ShowOpen(), 0);
    EXPECT_TRUE(dlg.FileName.isEmpty());
}

TEST(CommonDialog, WithoutAnInitialFolderOpensWhereItWasLeft) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CommonDialog dlg;
    dlg.Filter = kFilter;
    dlg.Flags = CommonDialog::kFileMustExist;
    Seen seen;
    NextOpen(seen, file);
    ASSERT_EQ(dlg.ShowOpen(), 0);
    dlg.FileName = QStringLiteral("*.txt*");
    NextOpen(seen, QString());
    dlg.ShowOpen();
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.filter, "ASCII(*.txt)");
}

}  // namespace

TEST(CommonDialog, ColourDialogStartsFromColorAndAnswersTheChoice) {
    struct Case {
        const char* name;
        bool ok;
        bool cancelError;
        int32_t result;
        int32_t color;  // Color afterwards
    };
    const Case cases[] = {
        {"ok", true, true, 0, 0x00A010},
        {"cancel with the error", false, true, CommonDialog::kCancelled, 0x3050FF},
        {"cancel without it", false, false, 0, 0x3050FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonDialog dlg;
        dlg.Flags = CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen;
        dlg.Color = 0x3050FF;  // red FF, green 50, blue 30
        dlg.CancelError = c.cancelError;
        QColor start;
        QueueModalScript([&start, ok = c.ok](QDialog& d) {
            auto& cd = dynamic_cast<QColorDialog&>(d);
            start = cd.currentColor();
            cd.setCurrentColor(QColor(0x10, 0xA0, 0x00));
            if (ok)
                cd.accept();
            else
                cd.reject();
        });
        EXPECT_EQ(dlg.ShowColor(), c.result);
        EXPECT_EQ(start, QColor(0xFF, 0x50, 0x30));
        EXPECT_EQ(dlg.Color, c.color);
    }
}
