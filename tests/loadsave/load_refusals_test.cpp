// Files that no reader takes, loaded as a user loads them: every refusal is seen, either as the
// red status text (with a beep) or as the reader's error box, never as silence.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/state.h"
#include "platform/modal.h"
#include "test_support.h"
#include "view/main_window.h"

using namespace lq;

namespace {

// Fixture with its own folder for written files and a way to cut real test files short.
class LoadRefusals : public lqtest::LoadTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // Returns the first `keep` bytes of a test-data file; asking for more than the file holds
    // gives the whole file.
    static QByteArray Real(const char* relative, qsizetype keep) {
        QFile f(lqtest::TestDataPath(QString::fromLatin1(relative)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << relative;
        return f.readAll().left(keep);
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(LoadRefusals, EveryRefusedFileIsSeen) {
    // A fixed seed makes the 700 noise bytes the same on every run.
    QRandomGenerator random(44);
    QByteArray noise(700, '\0');
    for (char& c : noise) c = static_cast<char>(random.bounded(256));
    // The first 36864 bytes of a real file, reused whole under a .jrs name and cut to 1500 bytes
    // for another case.
    const QByteArray jws = Real("jasco-jws/legacy_trans_512.jws", 36864);
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random .jws", "noise.jws", noise},
        {"random .spc", "noise.spc", noise},
        {"random .SPA", "noise.SPA", noise},
        {"random .irs", "noise.irs", noise},
        {"random .mdw", "noise.mdw", noise},
        {"random .lfp", "noise.lfp", noise},
        {"random .jdx", "noise.jdx", noise},
        {"random .csv", "noise.csv", noise},
        {"random, no extension", "noise", noise},
        {"an instrument's .jrs copy of a .jws file", "copy.jrs", jws},
        {"empty .spc", "empty.spc", QByteArray()},
        {"empty, unclaimed extension", "empty.abc", QByteArray()},
        {"cut compound .jws", "cut.jws", jws.left(1500)},
        {"cut older .jws", "cut_old.jws", Real("jasco-jws/uvvis_abs.jws", 300)},
        {"cut UV-2500 .spc", "cut.spc", Real("shimadzu-spc/ShimadzuDemo.spc", 3000)},
        {"cut .SPA", "cut.SPA", Real("spa/spectre.SPA", 400)},
        {"cut .dx", "cut.dx", Real("jcamp-dx/LABCALC.DX", 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp and TearDown run around each case, so every load starts from a fresh program
        // state.
        SetUp();
        // Cleared so that any status text afterwards comes from this load.
        form->Label5->setText(QString());
        // The load command reads this path instead of asking for one.
        PresetFileName = Write(QString::fromLatin1(c.name), c.bytes);
        // An ASCII table asks for its unit first: OK.
        if (QString::fromLatin1(c.name).endsWith(".csv"))
            Next<Form100>([](Form100& f) { f.Command1->click(); });
        form->m110_Click(0);
        const bool loaded = SpectrumSlots[0].Loaded == 1;
        // A refusal counts as seen through the status label's text, or through any dialog shown
        // without a queued script, as the reader's error box is.
        const bool seen = !form->Label5->text().isEmpty() || UnscriptedModalCount() > 0;
        EXPECT_TRUE(loaded || seen) << "refused in silence";
        TearDown();
    }
}
