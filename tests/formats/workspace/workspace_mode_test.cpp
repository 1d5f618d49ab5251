// The mode peek of workspace files, on files built byte by byte.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/message_box.h"
#include "formats/reading/state.h"
#include "formats/workspace/workspace_mode_peek.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "test_support.h"

using namespace lq;

namespace {

// Writes `v` little-endian, low byte first: 256 becomes 00 01 00 00, and -5 becomes FB FF FF FF.
void Put32(QByteArray& b, int at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(QByteArray& b, int at, int16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Header, directory at 256 (length 256) and a settings block at 512 (length 4096).
QByteArray Workspace(int16_t kind) {
    // 4608 is 512 + 4096, so the settings block ends exactly at the end of the file.
    QByteArray b(4608, '\0');
    // Only the 14-byte mark is written; bytes 14 and 15 stay zero.
    b.replace(0, 14, "QLMV_DAT VER.2");
    // The directory's offset goes at 16 and its length at 20.
    Put32(b, 16, 256);
    Put32(b, 20, 256);
    // The directory's first entry gives the settings block's offset and length.
    Put32(b, 256, 512);
    Put32(b, 260, 4096);
    // The mode sits 288 bytes into the settings block, at file offset 800.
    Put16(b, 512 + 288, kind);
    return b;
}

class WorkspaceMode : public ::testing::Test {
protected:
    // Clearing the scripts keeps a script left by an earlier test from answering this test's
    // boxes.
    void SetUp() override {
        folder = lqtest::FreshProgramFolder();
        ClearModalScripts();
        ResetUnscriptedModalCount();
    }
    // Every call writes the same path, so each case overwrites the file of the one before.
    QString Write(const QByteArray& bytes) {
        const QString path = folder + QStringLiteral("/w.lqf");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The result, and the text of the error box shown meanwhile ("" for none).
    int16_t Peek(const QString& path, QString& error) {
        QueueModalScript([&error](QDialog& d) { error = lqtest::As<FormMsg>(d).MsgText; });
        error.clear();
        const int16_t result = ReadModeLQF(path);
        // When no box came up, the queued script is still waiting; clearing it keeps it from
        // answering a box in a later Peek.
        if (error.isEmpty()) ClearModalScripts();
        return result;
    }
    QString folder;
};

TEST_F(WorkspaceMode, TheStoredModeDecides) {
    struct Case {
        int16_t stored;
        int16_t result;
    };
    // Only a stored 1 comes back as itself; 0, -1, 3 and 2 all give 2.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{0, 2}, Case{-1, 2}, Case{3, 2}}) {
        QString error;
        EXPECT_EQ(Peek(Write(Workspace(c.stored)), error), c.result) << c.stored;
        EXPECT_TRUE(error.isEmpty());
    }
    EXPECT_TRUE(FileBuffer.isEmpty());
}

TEST_F(WorkspaceMode, AnyVersionAfterTheMarkIsReadAsTheCurrentLayout) {
    QByteArray b = Workspace(1);
    // Bytes 8 to 13 change from " VER.2" to " VER.9"; only "QLMV_DAT" is left as it was.
    b.replace(8, 6, " VER.9");
    QString error;
    EXPECT_EQ(Peek(Write(b), error), 1);
}

TEST_F(WorkspaceMode, OtherFilesAndMissingPartsGiveMinusOneSilently) {
    QByteArray noDirectory = Workspace(1);
    Put32(noDirectory, 20, 0);
    QByteArray noSettings = Workspace(1);
    Put32(noSettings, 260, -5);
    QByteArray otherMark = Workspace(1);
    otherMark[3] = 'X';
    const QByteArray cases[] = {noDirectory, noSettings, otherMark, QByteArray("QLMV_DA"), QByteArray(),
                                QByteArray("400 0.5\r\n")};
    for (const QByteArray& bytes : cases) {
        QString error;
        EXPECT_EQ(Peek(Write(bytes), error), -1) << bytes.left(16).toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST_F(WorkspaceMode, ADamagedOrMissingFileIsReported) {
    QByteArray shortHeader("QLMV_DAT VER.2");
    QByteArray directoryOutside = Workspace(1);
    // The directory offset lies far past the 4608 bytes of the file.
    Put32(directoryOutside, 16, 1 << 30);
    QByteArray settingsOutside = Workspace(1);
    // This offset plus the length of 4096 goes past the largest int32 value.
    Put32(settingsOutside, 256, 0x7FFFFFF0);
    QByteArray negativeOffset = Workspace(1);
    Put32(negativeOffset, 16, -8);
    QByteArray truncated = Workspace(1).left(700);  // the settings block ends before its mode
    for (const QByteArray& bytes : {shortHeader, directoryOutside, settingsOutside, negativeOffset, truncated}) {
        QString error;
        EXPECT_EQ(Peek(Write(bytes), error), -1);
        EXPECT_TRUE(error.contains(QStringLiteral("at Read Mode LQF"))) << error.toStdString();
    }
    QString error;
    // A file that does not exist also gives -1 and shows the box.
    EXPECT_EQ(Peek(folder + QStringLiteral("/none.lqf"), error), -1);
    EXPECT_TRUE(error.contains(QStringLiteral("at Read Mode LQF")));
}

}  // namespace
