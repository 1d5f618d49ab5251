#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "core/file_error.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/state.h"
#include "modal_scripts.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"

using namespace lq;

namespace {

struct Shown {
    QString text, title;
    QStringList buttons;
    int icon = 0;
};

// Runs ShowFileError, answering the box with the button of index `button` (0-based).
int16_t ReportError(int32_t number, const QString& context, int button, Shown* shown = nullptr) {
    QueueModalScript([=](QDialog& d) {
        auto& f = lqtest::As<FormMsg>(d);
        if (shown) {
            shown->text = f.Label1->text();
            shown->title = f.windowTitle();
            for (QPushButton* b : {f.Command1, f.Command2, f.Command3})
                if (b->isVisible()) shown->buttons << b->text();
            for (int i = 1; i <= 4; ++i)
                if (f.Image1[i]->isVisible()) shown->icon = i;
        }
        QPushButton* buttons[3] = {f.Command1, f.Command2, f.Command3};
        buttons[button]->click();
    });
    return ShowFileError(number, context);
}

}  // namespace

TEST(ShowFileError, FileNotFoundWithContext) {
    Shown s;
    const int32_t beeps = BeepCount();
    EXPECT_EQ(ReportError(53, "at Read Data SPA", 0, &s), 2);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(s.text, "ファイルが見つかりません(at Read Data SPA)");
    EXPECT_EQ(s.title, "ディスク エラー");
    EXPECT_EQ(s.buttons, QStringList{"OK"});
    EXPECT_EQ(s.icon, 3);
}

TEST(ShowFileError, TextsAndAnswers) {
    struct Case {
        int32_t number;
        QString context;
        int button;
        int16_t result;
        QString text;
    };
    const Case cases[] = {
        {71, "at Write Ini", 0, 0, "ディスクをドライブに入れてドアを閉じて下さい(at Write Ini)"},
        {71, "at Write Ini", 1, 2, "ディスクをドライブに入れてドアを閉じて下さい(at Write Ini)"},
        {61, "", 0, 2, "ディスクがいっぱいです"},
        {62, "ReadCom/RW1D", 0, 2,
         "ファイルの EOF 記号が標準と異なりますまたは、EOF 記号を越えてデータを読み込もうとしました(ReadCom/RW1D)"},
        {76, "x", 0, 2, "指定したパスが存在しません(x)"},
        {70, "", 0, 2, "書き込みできません"},
        {9999, "", 0, 2, "アプリケーション定義またはオブジェクト定義のエラーです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Shown s;
        EXPECT_EQ(ReportError(c.number, c.context, c.button, &s), c.result);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.buttons.size(), c.number == 71 ? 2 : 1);
    }
}

TEST(ShowFileError, ErrorZeroShowsNothing) {
    ResetUnscriptedModalCount();
    const int32_t beeps = BeepCount();
    EXPECT_EQ(ShowFileError(0, "at Read Mode LQF"), 0);
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_TRUE(ShownModalTitles().isEmpty());
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

TEST(ShowFileError, UnansweredBoxIsUnknown) {
    DialogString = "CANCEL";
    QueueModalScript([](QDialog&) {});
    EXPECT_EQ(ShowFileError(53, ""), 3);
}

TEST(SplitPath, Cases) {
    struct Case {
        QString path;
        int16_t upper;
        QString result, extension, folder, fileName;
    };
    const Case cases[] = {
        {"C:\\data\\a.b\\file", 0, "", "", "C:\\data\\a.b", "file"},
        {"file.txt", 0, ".txt", ".TXT", "", "file.txt"},
        {"file.txt", 1, ".txt", ".TXT", "", "FILE.TXT"},
        {"C:\\x.Spc", 0, ".Spc", ".SPC", "C:", "x.Spc"},
        {"C:\\data\\sample.jws", 1, ".jws", ".JWS", "C:\\data", "SAMPLE.JWS"},
        {"D:\\dir\\name.", 0, "", "", "D:\\dir", "name."},          // the last dot is never looked at
        {"D:\\dir\\a.b.", 0, ".b.", ".B.", "D:\\dir", "a.b."},
        {"/home/lab/run.2/spectrum.spa", 0, ".spa", ".SPA", "/home/lab/run.2", "spectrum.spa"},
        {"/x.asc", 0, ".asc", ".ASC", "", "x.asc"},
        {"C:/mixed\\style/f.dx", 0, ".dx", ".DX", "C:/mixed\\style", "f.dx"},
        {"ab", 0, "", "", "", ""},
        {"", 0, "", "", "", ""},
        {"a.b", 0, ".b", ".B", "", "a.b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString ext = "old", folder = "old", name = "old";
        EXPECT_EQ(SplitPath(c.path, ext, folder, name, c.upper), c.result);
        EXPECT_EQ(ext, c.extension);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.fileName);
    }
}

TEST(SplitPath, SharedOutputsAndAliasedArgument) {
    EXPECT_EQ(SplitPath("C:\\data\\x.lqf"), ".lqf");
    EXPECT_EQ(PathExtension, ".LQF");
    EXPECT_EQ(PathFolder, "C:\\data");
    EXPECT_EQ(PathFileName, "x.lqf");
    // The folder output may be the path handed in.
    SplitPath(PathFolder);
    EXPECT_EQ(PathFolder, "C:");
    EXPECT_EQ(PathFileName, "data");
}

TEST(ShortenPath, Cases) {
    const QString longPath = "C:\\Users\\lab\\Documents\\spectra\\sample001.spc";
    ASSERT_EQ(longPath.size(), 44);
    struct Case {
        QString path;
        int32_t width;
        QString result;
    };
    const Case cases[] = {
        {longPath, 44, longPath},
        {longPath, 40, "C:\\...\\spectra\\sample001.spc"},
        {longPath, 30, "C:\\...\\spectra\\sample001.spc"},
        {longPath, 20, "C:\\...\\sample001.spc"},  // room exactly 0
        {longPath, 8, "...1.spc"},
        {longPath, 2, "...c"},                     // at least one character
        {longPath, 15, "C:\\...le001.spc"},        // room < 0 and width > 10
        {"\\\\server\\share\\deep\\folder\\file.txt", 35, "\\\\server\\share\\deep\\folder\\file.txt"},
        {"\\\\server\\share\\deep\\folder\\file.txt", 30, "\\...\\folder\\file.txt"},
        {"C:\\a\\\\b\\cc\\dddd\\file.txt", 20, "C:\\a\\\\...\\file.txt"},   // head through the "\\"
        {"C:\\a\\\\b\\cc\\dddd\\file.txt", 14, "C:\\a\\\\...e.txt"},
        {"/home/lab/Documents/spectra/sample001.spc", 30, "/.../spectra/sample001.spc"},
        {"", 10, ""},
        {"anything at all", 15, "anything at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.toStdString() << " " << c.width);
        EXPECT_EQ(ShortenPath(c.path, c.width), c.result);
    }
    // The shared outputs hold the split of the folder afterwards.
    ShortenPath(longPath, 30);
    EXPECT_EQ(PathFileName, "spectra");
    EXPECT_EQ(PathFolder, "C:\\Users\\lab\\Documents");
}

TEST(ShortenPath, DoubleByteNamesCountTwoColumns) {
    const QString path = "C:\\データ\\スペクトル\\試料.spc";  // 3 + 6+1 + 10+1 + 8 = 29 columns
    EXPECT_EQ(ShortenPath(path, 29), path);
    EXPECT_EQ(ShortenPath(path, 28), "C:\\...\\スペクトル\\試料.spc");
    EXPECT_EQ(ShortenPath(path, 15), "C:\\...\\試料.spc");
}

TEST(RightByColumns, Cases) {
    struct Case {
        QString text;
        int32_t columns;
        QString result;
    };
    const Case cases[] = {
        {"", 5, ""},
        {"abcdef", 3, "def"},
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"あいう", 5, "いう"},  // one column less than asked
        {"あいう", 4, "いう"},
        {"aあb", 3, "あb"},
        {"aあb", 2, "b"},       // the double-byte character does not fit and ends the scan
        {"ｱｲｳ", 2, "ｲｳ"},      // half-width katakana take one column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.toStdString() << " " << c.columns);
        EXPECT_EQ(RightByColumns(c.text, c.columns), c.result);
    }
}
