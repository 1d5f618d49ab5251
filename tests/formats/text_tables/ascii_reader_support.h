#pragma once
// What the tests of the ASCII table reader share: a fixture with a fresh program state that writes
// a table into a file of its own and checks the spectra a read leaves in the multi-spectrum buffer.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "core/state.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "reader_test_support.h"

namespace lqtest {

// (x in nm, y) of each point of a spectrum.
using Points = std::vector<std::pair<float, float>>;

class AsciiReaderTest : public ReaderTest {
protected:
    void SetUp() override {
        ReaderTest::SetUp();
        lq::FileXUnit = 0;
        lq::FileSpectrumKind = 1;
        lq::MultiReadSpectra.clear();
        lq::MultiReadCount = 0;
    }

    // A file of its own holding `bytes`.
    QString Write(const QByteArray& bytes) {
        return ByteImage::SaveBytes(QString("table%1.txt").arg(++files_), bytes);
    }

    static const lq::SpectrumRecord& Entry(int i) { return lq::MultiReadSpectra.at(static_cast<size_t>(i)); }

    // The entries hold these spectra: (x in nm, y) of every point, in rising x.
    static void ExpectSpectra(const std::vector<Points>& spectra) {
        ASSERT_EQ(lq::MultiReadCount, static_cast<int32_t>(spectra.size()));
        ASSERT_EQ(lq::MultiReadSpectra.size(), spectra.size());
        for (size_t e = 0; e < spectra.size(); ++e) {
            SCOPED_TRACE(testing::Message() << "spectrum " << e);
            const lq::SpectrumRecord& s = lq::MultiReadSpectra[e];
            const Points& want = spectra[e];
            ASSERT_EQ(s.PointCount, static_cast<int32_t>(want.size()));
            ASSERT_EQ(s.Points.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_FLOAT_EQ(s.Points[i].X, want[i].first) << i;
                EXPECT_FLOAT_EQ(s.Points[i].Y, want[i].second) << i;
            }
        }
    }

    // Reads each case's file and checks its spectra, comments and status line; a case without
    // spectra is a refusal (-1) that the status line explains.
    template <typename Case>
    void ExpectReads(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SetUp();
            const int16_t result = lq::ReadDataAsciiMulti(Write(c.file));
            EXPECT_EQ(StatusText().toStdString(), c.status.toStdString());
            if (c.spectra.empty()) {
                EXPECT_EQ(result, -1);
                EXPECT_EQ(lq::MultiReadCount, 0);
                continue;
            }
            if (result != 0) {
                ADD_FAILURE() << "refused";
                continue;
            }
            ExpectSpectra(c.spectra);
            for (size_t k = 0; k < c.comments.size() && k < lq::MultiReadSpectra.size(); ++k)
                EXPECT_EQ(Entry(static_cast<int>(k)).Comment.toStdString(), c.comments[k].toStdString()) << k;
        }
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

// A table read: the file, the spectra it holds, what the status line says, and the comments of
// the first spectra.
struct TableCase {
    const char* what;
    QByteArray file;
    std::vector<Points> spectra;
    QString status = {};
    std::vector<QString> comments = {};
};

}  // namespace lqtest
