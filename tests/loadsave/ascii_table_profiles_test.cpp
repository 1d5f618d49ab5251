// ASCII tables of every writer profile (tests/common/ascii_table_profiles.h), each read through the
// load dispatch as a load command reads it, after the read options, and compared point by point
// with the spectra it was made from, with their comments, and with what the status line says.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include "ascii_table_profiles.h"
#include "load_test_support.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_dispatch.h"

using namespace lq;

namespace {

class AsciiTableProfiles : public lqtest::LoadTest {
protected:
    // Reads the table as a load command does, the read options answered with its unit.
    FileRead Read(const lqtest::MadeTable& table, const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(table.bytes);
        f.close();
        Next<Form100>([wavenumbers = table.wavenumbers](Form100& d) {
            (wavenumbers ? d.Option2 : d.Option1)->setChecked(true);
            d.Command1->click();
        });
        FileXUnit = 0;
        FileSpectrumKind = 1;
        form->Label5->clear();
        SpectrumRecord record;
        return ReadSpectrumFile(path, FileKindOfExtension(QStringLiteral(".CSV")), record);
    }
};

}  // namespace

TEST_F(AsciiTableProfiles, EveryProfileReadsAsItWasMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QRandomGenerator rng(8121);
    for (int round = 0; round < 2000; ++round) {
        const lqtest::TableProfile profile = lqtest::RandomProfile(rng);
        const uint32_t seed = rng.generate();
        const lqtest::MadeTable table = lqtest::MakeTable(profile, seed, MaxEditingSpectrum + 1);
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed << ": " << profile.Describe());
        const FileRead read = Read(table, path);
        EXPECT_EQ(read.result, kReadDone);
        EXPECT_TRUE(read.toBuffer);
        EXPECT_EQ(lqtest::DifferenceFromBuffer(table), "") << table.bytes.toStdString();
        EXPECT_EQ(form->Label5->text().toStdString(), table.status.toStdString());
        EmptyMultiReadBuffer();
        if (HasFailure()) break;  // one table to look at
    }
    EXPECT_EQ(PendingModalScripts(), 0);
}
