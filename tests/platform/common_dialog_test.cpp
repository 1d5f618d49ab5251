#include "platform/forms/common_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "typing.h"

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
        auto& fd = lqtest::As<QFileDialog>(d);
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

// What the dialog shows once its folder is read: the name field and the files the list holds.
struct Listing {
    QString nameField;
    QStringList files;
};

TEST(CommonDialog, ListsTheFolderByTheFilterWithTheNameProposed) {
    QTemporaryDir dir;
    for (const char* n : {"a.spc", "b.spc", "c.jws", "d.SPC"}) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const struct {
        const char* what;
        QString fileName;
        int16_t filterIndex;
        Listing expected;
    } cases[] = {
        {"the last file proposed", dir.filePath("a.spc"), 1, {"a.spc", {"a.spc", "b.spc", "d.SPC"}}},
        {"no name to propose: the pattern", "*.spc*", 3, {"*.spc*", {"a.spc", "b.spc", "d.SPC"}}},
        {"a pattern of another filter", "*.jws*", 1, {"*.jws*", {"c.jws"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommonDialog dlg;
        dlg.Filter = QStringLiteral("UV(*.spc)|*.spc*|JASCO(*.jws)|*.jws*|全てのファイル|*.*|");
        dlg.InitDir = dir.path();
        dlg.FileName = c.fileName;
        dlg.FilterIndex = c.filterIndex;
        dlg.CancelError = true;
        Listing seen;
        QueueModalScript([&seen](QDialog& d) {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            ASSERT_NE(list, nullptr);
            // The folder is read in the background.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 3000 && list->model()->rowCount(list->rootIndex()) < 3)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            seen.nameField = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
                seen.files << list->model()->index(r, 0, list->rootIndex()).data().toString();
            seen.files.sort(Qt::CaseInsensitive);
            d.reject();
        });
        EXPECT_EQ(dlg.ShowOpen(), CommonDialog::kCancelled);
        EXPECT_EQ(seen.nameField, c.expected.nameField);
        EXPECT_EQ(seen.files, c.expected.files);
    }
}

TEST(CommonDialog, AnOpenDialogLeftWithAPatternChoosesNothing) {
    QTemporaryDir dir;
    CommonDialog dlg;
    dlg.Filter = kFilter;
    dlg.InitDir = dir.path();
    dlg.FileName = QStringLiteral("*.txt*");
    dlg.CancelError = true;
    QueueModalScript([](QDialog& d) { QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection); });
    EXPECT_EQ(dlg.ShowOpen(), CommonDialog::kCancelled);
    // A save dialog never offers a pattern as the name to save under.
    QString nameField = "unset";
    QueueModalScript([&nameField](QDialog& d) {
        nameField = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        d.reject();
    });
    EXPECT_EQ(dlg.ShowSave(), CommonDialog::kCancelled);
    EXPECT_EQ(nameField, "");
}

// Chooses the dialog's filter `index` (from 1) as a person does: a click opens the list of file
// types, the keys pick the entry.
void ChooseFileType(QDialog& d, int index) {
    auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    lqtest::ClickOn(types);
    for (int k = 0; k < types->count(); ++k) lqtest::KeyToFocus(Qt::Key_Up);
    for (int k = 1; k < index; ++k) lqtest::KeyToFocus(Qt::Key_Down);
    lqtest::KeyToFocus(Qt::Key_Return);
    EXPECT_EQ(types->currentIndex(), index - 1);
}

// A name typed in full into the open dialog's name field, as a person types it where the names
// are completed: the open button follows it as it follows a name clicked in the list (an existing
// file opens, whatever filter lists the folder or listed it before, its names in Japanese or not;
// a name of nothing does not), and Enter does what the button does.
TEST(CommonDialog, OpenFollowsANameTypedInFull) {
    QTemporaryDir shown;
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkdir(QStringLiteral("データ")));
    const QString japanese = other.filePath(QStringLiteral("データ/試料1.jws"));
    for (const QString& path :
         {shown.filePath(QStringLiteral("c.jws")), other.filePath(QStringLiteral("x.jws")),
          other.filePath(QStringLiteral("y.spc")), japanese}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString x = other.filePath(QStringLiteral("x.jws"));
    const struct {
        const char* what;
        int readFirst;  // the filter under which the completion first lists the file's folder (0: none)
        int filterIndex;
        QString typed;
        bool opens;
    } cases[] = {
        {"a file of the filter in another folder", 0, 2, x, true},
        {"a file of the filter, its folder listed before under another filter", 1, 2, x, true},
        {"a file that the filter does not list", 0, 1, x, true},
        {"a file that every file lists", 0, 3, other.filePath(QStringLiteral("y.spc")), true},
        {"a file of the folder shown, by its name", 0, 2, QStringLiteral("c.jws"), true},
        {"a file named in Japanese in a folder named in Japanese", 0, 2, japanese, true},
        {"a name of nothing", 0, 2, other.filePath(QStringLiteral("none.jws")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommonDialog dlg;
        dlg.Filter = QStringLiteral("UV(*.spc)|*.spc*|JASCO(*.jws)|*.jws*|全てのファイル|*.*|");
        dlg.InitDir = shown.path();
        dlg.FileName =
            CommonDialog::PatternsOf(dlg.Filter).value((c.readFirst > 0 ? c.readFirst : c.filterIndex) - 1);
        dlg.Flags = 0x201004;  // hide the read-only box, the file must exist, long names
        dlg.CancelError = true;
        struct {
            bool enabled = false, closedByEnter = false;
        } seen;
        QueueModalScript([&seen, &c, &other](QDialog& d) {
            auto* box = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = d.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(box && buttons);
            lqtest::ClickThroughWindow(box);
            if (c.readFirst > 0) {
                // The folder's file of this filter is completed, then the filter changed.
                lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
                ASSERT_TRUE(
                    lqtest::TypePathWithCompletion(box->completer(), other.filePath(QStringLiteral("y"))));
                ChooseFileType(d, c.filterIndex);
                lqtest::ClickThroughWindow(box);
            }
            lqtest::KeyToFocus(Qt::Key_A, Qt::ControlModifier);
            // A name the filter hides gets no list: a short wait for it.
            lqtest::TypePathWithCompletion(box->completer(), c.typed, 1000);
            seen.enabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
            // (Enter on a name of nothing brings the dialog's own warning.)
            if (!c.opens) return;
            lqtest::KeyToFocus(Qt::Key_Return);
            seen.closedByEnter = !d.isVisible();
        });
        const int32_t result = dlg.ShowOpen();
        EXPECT_EQ(seen.enabled, c.opens);
        EXPECT_EQ(seen.closedByEnter, c.opens);
        EXPECT_EQ(result, c.opens ? 0 : CommonDialog::kCancelled);
        if (c.opens) {
            EXPECT_EQ(QFileInfo(dlg.FileName).canonicalFilePath(),
                      QFileInfo(QDir(shown.path()), c.typed).canonicalFilePath());
            EXPECT_EQ(dlg.FilterIndex, c.filterIndex);
        }
    }
}

TEST(CommonDialog, ColourDialogStartsFromColorAndAnswersTheChoice) {
    struct Case {
        const char* name;
        int32_t flags;
        bool cancelError;
        QColor choice;  // invalid: cancelled
        QColor start;
        int32_t result;
        int32_t color;
    };
    const Case cases[] = {
        {"chosen", CommonDialog::kColorRgbInit | CommonDialog::kColorFullOpen, true, QColor(0x10, 0x20, 0x30),
         QColor(0x33, 0x22, 0x11), 0, 0x302010},
        {"cancelled with CancelError", CommonDialog::kColorRgbInit, true, QColor(), QColor(0x33, 0x22, 0x11),
         CommonDialog::kCancelled, 0x112233},
        {"cancelled without CancelError", CommonDialog::kColorRgbInit, false, QColor(), QColor(0x33, 0x22, 0x11), 0,
         0x112233},
        {"without RGB-init the dialog starts from black", 0, true, QColor(), QColor(Qt::black),
         CommonDialog::kCancelled, 0x112233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommonDialog dlg;
        dlg.Color = 0x112233;  // red in the low byte
        dlg.Flags = c.flags;
        dlg.CancelError = c.cancelError;
        QColor shown;
        QueueModalScript([&](QDialog& d) {
            auto* cd = qobject_cast<QColorDialog*>(&d);
            ASSERT_NE(cd, nullptr);
            shown = cd->currentColor();
            if (!c.choice.isValid()) return cd->reject();
            cd->setCurrentColor(c.choice);
            cd->accept();
        });
        EXPECT_EQ(dlg.ShowColor(), c.result);
        EXPECT_EQ(shown, c.start);
        EXPECT_EQ(dlg.Color, c.color);
    }
}
