// Workspaces whose points fill many pieces: the save writes the points piece by piece beside the
// image of the other bytes, and a read reuses the room the slots and its file buffer already have.
// Both must give the bytes and the state the plain forms give: the whole image built at once, and
// a read into an empty state.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <vector>

#include "base/files/file_replace.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/workspace/workspace_layout.h"
#include "loadsave/workspace_file.h"
#include "platform/forms/modal.h"
#include "workspace_test_support.h"

using namespace lq;

namespace {

// A slot's spectrum of `points` points whose values differ from point to point and slot to slot.
SpectrumRecord Varied(int points, int seed, int16_t kind = kKindAbsorption) {
    SpectrumRecord r = lqtest::MadeSpectrum(0, 1.0f, QStringLiteral("\\<slot %1\\>").arg(seed));
    r.Points.resize(static_cast<size_t>(points));
    for (int k = 0; k < points; ++k) {
        const float x = 200.0f + 0.001f * static_cast<float>(k);
        const float y = std::sin(0.01f * static_cast<float>(k) + static_cast<float>(seed));
        r.Points[static_cast<size_t>(k)] = {x, y, y};
    }
    r.PointCount = points;
    r.DataKind = kind;
    if (kind == kKindFluorescence) r.ScanMode = 0;
    r.RangeLow = 200.0f;
    r.RangeHigh = 200.0f + 0.001f * static_cast<float>(points - 1);
    return r;
}

// One layout of the slots: {slot, points} for the display slots and the subtract spectra.
struct Layout {
    std::vector<std::pair<int, int>> spectra;
    std::vector<std::pair<int, int>> subtracts;
};

// Point counts around the save's piece of 1 MB (131,072 pairs), and far from it.
const Layout kLayoutA = {{{0, 1}, {1, 131071}, {2, 131072}, {3, 131073}, {7, 300001}, {39, 5}},
                         {{2, 200000}, {5, 3}, {20, 4}}};
// Other sizes in the same slots and others: larger, much smaller, gone, new.
// (A subtract spectrum the file has no block for keeps what it held; each file has the same ones.)
const Layout kLayoutB = {{{0, 250000}, {1, 1000}, {3, 131073}, {7, 12}, {20, 140000}},
                         {{2, 1000}, {5, 150000}, {20, 70000}}};

void Fill(const Layout& layout) {
    InitProgramState();
    lqtest::ResetPage();
    for (int i = 0; i < kSlotCount; ++i) SpectrumSlots[i] = SubtractSpectra[i] = SpectrumRecord{};
    for (const auto& [slot, n] : layout.spectra)
        SpectrumSlots[slot] = Varied(n, slot, slot == 39 ? kKindFluorescence : kKindAbsorption);
    for (const auto& [slot, n] : layout.subtracts) {
        SubtractSpectra[slot] = Varied(n, 100 + slot);
        SpectrumSlots[slot].Operation = kOpDifference;
    }
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The state as text and the slots' arrays as bytes.
struct Snapshot {
    std::string fields;
    QByteArray arrays;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take() {
    Snapshot s;
    for (const auto& [name, value] : lqtest::DescribeWorkspace())
        s.fields += (name + QLatin1Char('=') + value + QLatin1Char('\n')).toStdString();
    s.arrays = lqtest::SpectrumArrays();
    return s;
}

class WorkspaceLarge : public lqtest::WorkspaceTest {
protected:
    void TearDown() override {
        SetFileStepHook({});
        lqtest::WorkspaceTest::TearDown();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// The file holds what the whole image holds, and each block's pairs are the slot's x and y.
TEST_F(WorkspaceLarge, SavedInPiecesAsTheWholeImage) {
    for (const Layout* layout : {&kLayoutA, &kLayoutB}) {
        SCOPED_TRACE(layout == &kLayoutA ? "layout A" : "layout B");
        Fill(*layout);
        const QString path = Path(QStringLiteral("w.lqf"));
        ASSERT_EQ(WriteDataLQF(path), 0);
        const QByteArray file = Bytes(path);
        EXPECT_TRUE(file == BuildWorkspaceImage());

        const ByteView view(file);
        for (const bool subtracts : {false, true}) {
            const int32_t section = ReadInt32LE(
                view, lqf::kDirectoryStart + (subtracts ? lqf::kEntrySubtracts : lqf::kEntrySpectra));
            for (const auto& [slot, n] : subtracts ? layout->subtracts : layout->spectra) {
                SCOPED_TRACE(slot);
                const SpectrumRecord& r = subtracts ? SubtractSpectra[slot] : SpectrumSlots[slot];
                const int64_t at = ReadInt32LE(view, section + 4 * slot) + lqf::kCurrentTexts.points;
                ASSERT_TRUE(view.HasArray(at, n, 8));
                for (const int k : {0, n / 2, n - 1}) {
                    EXPECT_EQ(ReadSingleLE(view, at + 8 * int64_t{k}), r.Points[static_cast<size_t>(k)].X);
                    EXPECT_EQ(ReadSingleLE(view, at + 8 * int64_t{k} + 4),
                              r.Points[static_cast<size_t>(k)].Y);
                }
            }
        }
    }
}

// A save that fails while it writes (the first piece, one in the middle, the last) shows the error
// box, leaves the earlier file whole and no new file behind; the next save writes the workspace.
TEST_F(WorkspaceLarge, FailedSaveLosesNothing) {
    const QString path = Path(QStringLiteral("w.lqf"));
    Fill(kLayoutB);
    ASSERT_EQ(WriteDataLQF(path), 0);
    const QByteArray earlier = Bytes(path);

    Fill(kLayoutA);
    int writes = 0;
    SetFileStepHook([&writes](FileStep step, const QString&) {
        writes += step == FileStep::Write ? 1 : 0;
        return 0;
    });
    ASSERT_EQ(WriteDataLQF(Path(QStringLiteral("count.lqf"))), 0);
    ASSERT_GT(writes, 3);

    for (const int failing : {1, writes / 2, writes}) {
        SCOPED_TRACE(failing);
        int seen = 0;
        SetFileStepHook([&seen, failing](FileStep step, const QString&) {
            return step == FileStep::Write && ++seen == failing ? ENOSPC : 0;
        });
        ResetUnscriptedModalCount();
        EXPECT_EQ(WriteDataLQF(path), -1);
        EXPECT_EQ(UnscriptedModalCount(), 1);
        EXPECT_TRUE(Bytes(path) == earlier);
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(IsNewFileOf(name, path)) << name.toStdString();
    }
    SetFileStepHook({});
    ASSERT_EQ(WriteDataLQF(path), 0);
    EXPECT_TRUE(Bytes(path) == BuildWorkspaceImage());
}

// A read over a loaded state of other sizes (larger and smaller arrays, slots gone and new), and
// reads of files of other lengths one after the other, give the state a read into an empty state
// gives: a slot the file leaves empty keeps no points or display rows of the spectrum it held. A
// damaged file read after them changes nothing.
TEST_F(WorkspaceLarge, ReadOverLoadedStateAsIntoEmpty) {
    const QString a = Path(QStringLiteral("a.lqf"));
    const QString b = Path(QStringLiteral("b.lqf"));
    Fill(kLayoutA);
    ASSERT_EQ(WriteDataLQF(a), 0);
    Fill(kLayoutB);
    ASSERT_EQ(WriteDataLQF(b), 0);

    const auto readIntoEmpty = [](const QString& path) {
        InitProgramState();
        lqtest::ResetPage();
        for (int i = 0; i < kSlotCount; ++i) SpectrumSlots[i] = SubtractSpectra[i] = SpectrumRecord{};
        EXPECT_EQ(ReadDataLQF(path), 0);
        return Take();
    };
    const Snapshot intoEmptyA = readIntoEmpty(a);
    const Snapshot intoEmptyB = readIntoEmpty(b);
    ASSERT_FALSE(intoEmptyA == intoEmptyB);

    readIntoEmpty(a);
    for (const QString& path : {b, a, a, b, b, a}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(ReadDataLQF(path), 0);
        EXPECT_TRUE(Take() == (path == a ? intoEmptyA : intoEmptyB));
    }

    // The last read was of a; a cut copy of b is refused and leaves a's state.
    const QString cut = Path(QStringLiteral("cut.lqf"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(Bytes(b).left(Bytes(b).size() / 2));
    out.close();
    ResetUnscriptedModalCount();
    EXPECT_EQ(ReadDataLQF(cut), -1);
    EXPECT_EQ(UnscriptedModalCount(), 1);
    EXPECT_TRUE(Take() == intoEmptyA);
}

}  // namespace
