// ASCII tables of every writer profile (tests/common/ascii_table_profiles.h), each read through the
// load dispatch as a load command reads it, after the read options, and compared point by point
// with the spectra it was made from, with their comments, and with what the status line says.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "ascii_table_reads.h"
#include "formats/text_tables/ascii_reader.h"
#include "load_test_support.h"

using namespace lq;

using AsciiTableProfiles = lqtest::LoadTest;

TEST_F(AsciiTableProfiles, EveryProfileReadsAsItWasMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QRandomGenerator rng(8121);
    for (int round = 0; round < 2000; ++round) {
        const lqtest::TableProfile profile = lqtest::RandomProfile(rng);
        const uint32_t seed = rng.generate();
        const lqtest::MadeTable table = lqtest::MakeTable(profile, seed, kMostTableSpectra);
        SCOPED_TRACE(testing::Message() << "round " << round << ", seed " << seed << ": " << profile.Describe());
        EXPECT_EQ(lqtest::ReadAndCompare(table, path, *form->Label5), "") << table.bytes.toStdString();
        if (HasFailure()) break;  // one table to look at
    }
    EXPECT_EQ(PendingModalScripts(), 0);
}
