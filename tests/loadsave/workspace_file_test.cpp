// The workspace file: its layout as written, a write read back into a state that differs in every
// field, older blocks built by hand, and damaged files that must leave the state untouched.

#include "loadsave/workspace_file.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/text/cp932.h"
#include "base/text/stored_text.h"
#include "byte_image.h"
#include "core/aux_form.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/state.h"
#include "formats/workspace/workspace_layout.h"
#include "formats/workspace/workspace_mode_peek.h"
#include "markup/markup_conversions.h"
#include "markup/rtf_conversions.h"
#include "page/model/state.h"
#include "platform/forms/modal.h"
#include "view/display_rows.h"
#include "workspace_test_support.h"

using namespace lq;
using lqtest::ByteImage;
using lqtest::DescribeWorkspace;
using lqtest::StateTable;

namespace {

int32_t I32(const QByteArray& b, int64_t at) {
    return ReadInt32LE(ByteView(b), at);
}
int32_t Dir(const QByteArray& b, int entry) {
    return I32(b, lqf::kDirectoryStart + entry);
}
// `b` with `value` at `at` in place of what was there.
void SetI32(QByteArray& b, int64_t at, int64_t value) {
    b = ByteImage(0).PutRaw(0, b).PutI32(at, static_cast<int32_t>(value)).Bytes();
}

void ExpectSameState(const StateTable& expected, const StateTable& actual) {
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(actual[i].first.toStdString(), expected[i].first.toStdString());
        EXPECT_EQ(actual[i].second.toStdString(), expected[i].second.toStdString());
        if (actual[i].first != expected[i].first) return;
    }
    EXPECT_EQ(expected.size(), actual.size());
}

// A state that differs from FillWorkspace's in every field the file holds.
void Scramble() {
    InitProgramState();
    lqtest::ResetPage();
    for (int i = 0; i < kSlotCount; ++i) {
        SpectrumSlots[i] = lqtest::MadeSpectrum(2, 100.0f, QStringLiteral("\\<old %1\\>").arg(i));
        SpectrumSlots[i].Color = 0x777777;
        SpectrumSlots[i].LineWidth = 9;
    }
    for (const lqf::SettingsField& f : lqf::SettingsFields()) {
        switch (f.type) {
            case lqf::FieldType::I16:
                *static_cast<int16_t*>(f.variable) = 99;
                break;
            case lqf::FieldType::I32:
                *static_cast<int32_t*>(f.variable) = 99;
                break;
            case lqf::FieldType::F32:
                *static_cast<float*>(f.variable) = 99;
                break;
        }
    }
    SubtractSpectra[2] = lqtest::MadeSpectrum(3, 50.0f);
    for (QString* t : lqf::AxisTitles()) *t = QStringLiteral("\\<other\\>");
    CommonComment.clear();
    PrintMode = 0;
    TextCount = 1;
    TextObjects[0].Markup = QStringLiteral("\\<gone\\>");
    ArrowCount = 3;
    DrawOrderCount = 0;
}

class WorkspaceFile : public lqtest::WorkspaceTest {};

TEST_F(WorkspaceFile, EmptyWorkspaceLayout) {
    DrawOrderCount = 1;  // the parameter block alone
    EXPECT_EQ(Dir(BuildWorkspaceImage(), lqf::kEntryDrawOrder + 4), 32 + 8);
    DrawOrderCount = 0;
    const QByteArray b = BuildWorkspaceImage();
    EXPECT_EQ(b.left(14), QByteArray("QLMV_DAT VER.2"));
    EXPECT_EQ(I32(b, 16), 256);
    EXPECT_EQ(I32(b, 20), 256);
    const struct {
        int entry;
        int32_t offset;
        int32_t length;
    } fixed[] = {{lqf::kEntrySettings, 512, 4096},
                 {lqf::kEntrySpectra, 6656, 160},
                 {lqf::kEntrySubtracts, 6832, 160},
                 {lqf::kEntryExtended, 4608, 2048}};
    for (const auto& f : fixed) {
        SCOPED_TRACE(f.entry);
        EXPECT_EQ(Dir(b, f.entry), f.offset);
        EXPECT_EQ(Dir(b, f.entry + 4), f.length);
    }
    for (int entry : {lqf::kEntryTexts, lqf::kEntryArrows, lqf::kEntryPictures, lqf::kEntryPictureBorders,
                      lqf::kEntryCircles, lqf::kEntryRectangles, lqf::kEntryDrawOrder}) {
        SCOPED_TRACE(entry);
        EXPECT_GT(Dir(b, entry), 6832);
        EXPECT_EQ(Dir(b, entry + 4), 0);
    }
    for (int i = 0; i < 40; ++i) EXPECT_EQ(I32(b, 6656 + 4 * i), 0);
    EXPECT_EQ(Dir(b, lqf::kEntryAxisTitles + 4), 3586);
    EXPECT_EQ(b.at(512 + 688), 0);  // no axis titles in the settings block
    EXPECT_EQ(ReadModeLQF(QString()), -1);
}

TEST_F(WorkspaceFile, SectionsAtMultiplesOf16WithZeroGaps) {
    const struct {
        const char* name;
        void (*fill)();
    } workspaces[] = {
        {"empty", [] {}},
        {"spectra only", [] { SpectrumSlots[4] = lqtest::MadeSpectrum(9); }},
        {"everything", &lqtest::FillWorkspace},
    };
    for (const auto& w : workspaces) {
        SCOPED_TRACE(w.name);
        InitProgramState();
        lqtest::ResetPage();
        w.fill();
        const QByteArray b = BuildWorkspaceImage();
        const ByteView v(b);
        std::vector<std::pair<int32_t, int32_t>> sections;
        for (int entry :
             {lqf::kEntrySpectra, lqf::kEntrySubtracts, lqf::kEntryCommentBracket, lqf::kEntryCommentMarkup,
              lqf::kEntryAxisTitles, lqf::kEntryTexts, lqf::kEntryArrows, lqf::kEntryPictures,
              lqf::kEntryPictureBorders, lqf::kEntryCircles, lqf::kEntryRectangles, lqf::kEntryDrawOrder}) {
            int32_t length = Dir(b, entry + 4);
            // The border section's marker and count stand even when it holds no entry.
            if (entry == lqf::kEntryPictureBorders) length = std::max(length, 20);
            sections.emplace_back(Dir(b, entry), length);
        }
        std::sort(sections.begin(), sections.end());
        EXPECT_EQ(sections.front().first, 6656);
        for (size_t i = 0; i < sections.size(); ++i) {
            SCOPED_TRACE(sections[i].first);
            EXPECT_EQ(sections[i].first % 16, 0);
            const int64_t end = sections[i].first + sections[i].second;
            const int64_t next =
                i + 1 < sections.size() ? sections[i + 1].first : Dir(b, lqf::kEndPositionAt);
            ASSERT_LE(end, next);
            for (int64_t p = end; p < next; ++p) ASSERT_EQ(v.Byte(p), 0) << "at " << p;
        }
        const int32_t endPosition = Dir(b, lqf::kEndPositionAt);
        EXPECT_EQ(endPosition % 16, 0);
        EXPECT_GE(b.size(), endPosition + 4);
    }
}

TEST_F(WorkspaceFile, WriteThenReadGivesTheSameState) {
    lqtest::FillWorkspace();
    XAxisDispMode = 1;  // the long x titles are written in place of the short ones
    const QByteArray image = BuildWorkspaceImage();
    EXPECT_EQ(XAxisDispMode, 0);
    EXPECT_EQ(XLabelL, XLabelLW);
    EXPECT_EQ(TextObjects[1].FilePosition % 2, 0);
    const StateTable expected = DescribeWorkspace();

    Scramble();
    ASSERT_EQ(ReadWorkspaceBytes(image), 0);
    // What the file does not hold, or holds in another form: the derivative order, z (made from x
    // and y), the display rows, the style effects and colours of fonts, dates (re-formatted), the
    // picture slots (renumbered in painting order, unpainted ones dropped); DescribeWorkspace leaves
    // those out.
    ExpectSameState(expected, DescribeWorkspace());

    // Pictures come back byte for byte in the slots of their painting order; the unpainted one is gone.
    const Form1& holders = AuxForm();
    EXPECT_EQ(holders.Picture40[1]->Picture.FileBytes(), lqtest::EmfBytes());
    EXPECT_EQ(holders.Picture40[2]->Picture.FileBytes(), lqtest::SmallPng());
    EXPECT_EQ(ImageObjects[3].State, -1);
    EXPECT_EQ(WorkspacePictureCount, 2);
    // The screen fonts follow the print fonts, whose size they keep.
    EXPECT_EQ(DispFontXLabel.Name, PrintFontXLabel.Name);
    EXPECT_EQ(DispFontXLabel.Bold, -1);
    // Display rows are rebuilt; fluorescence z from x and y.
    EXPECT_EQ(SpectrumSlots[2].DisplayData.Count, 7);
    const SpectrumPoint& p = SpectrumSlots[23].Points[1];
    EXPECT_FLOAT_EQ(p.Z, p.X * p.X * p.Y * 1e-7f);
    // Rows show the slots read; the empty ones are cleared.
    EXPECT_EQ(form->Label2[2]->text(), QStringLiteral("a7.spc"));
    EXPECT_EQ(form->Label[0]->text(), QStringLiteral("1.5×"));
    EXPECT_TRUE(form->m51[31]->isChecked());
    EXPECT_FALSE(form->m51[5]->isChecked());
    EXPECT_EQ(form->Label2[5]->text(), QString());
    EXPECT_EQ(SelectedSpectrum, 2);  // the last subtract spectrum read selects its row
}

TEST_F(WorkspaceFile, ReaderClampsAndResets) {
    lqtest::FillWorkspace();
    QByteArray image = BuildWorkspaceImage();
    ByteImage b(0);
    b.PutRaw(0, image);
    b.PutI16(512 + 98, 25);                       // slot 0's line width: at most 10 in the settings block
    b.PutI16(512 + 290, 0);                       // tick width 0 keeps the current one
    b.PutI16(512 + 320, 0);                       // orientation 0 becomes landscape
    b.PutI16(512 + 398, -4);                      // grid width at least 1
    b.PutI16(512 + 344, 7);                       // print mode code other than 0 and 1: mode 2
    b.PutI16(512 + 288, 0);                       // a stored program mode other than 1 reads as fluorescence
    b.PutI32(Dir(image, lqf::kEntryTexts), 500);  // text count at most 200
    InitDefaultSettings();
    TickWidth = 5;
    ASSERT_EQ(ReadWorkspaceBytes(b.Bytes()), 0);
    EXPECT_EQ(SpectrumSlots[0].LineWidth, 10);
    EXPECT_EQ(SpectrumSlots[31].LineWidth, 25);
    EXPECT_EQ(TickWidth, 5);
    EXPECT_EQ(PaperOrientation, 2);
    EXPECT_EQ(GridWidth, 1);
    EXPECT_EQ(PrintMode, 2);
    EXPECT_EQ(SpectrumKind, kModeFluorescence);
    EXPECT_EQ(TextCount, 200);
    // The counts no longer match the painting order: the default one, pictures first.
    EXPECT_EQ(DrawOrder[0].Kind, kDrawPicture);
    EXPECT_EQ(DrawOrderCount, 2 + 2 + 1 + 2 + 200 + 1);
}

// The widths of the page's frame, ticks, grid, base line and sample line and of every slot's
// trace, in tenths of a millimetre as stored, are held to 1 .. the widest line a page shows. A
// stored tick or sample width of 0 or less keeps the current one, as before; the traces of slots
// 0 .. 19 stay within 1 .. 10, those of the others keep a width of 0 (the unused slots' default).
TEST_F(WorkspaceFile, StoredLineWidthsAreHeldToWhatAPageShows) {
    const int32_t widest = WidestPageLineTenths();
    constexpr int16_t kCurrent = 5;  // the tick and sample widths before the read
    const auto slot = [](int i) { return [i] { return int32_t{SpectrumSlots[i].LineWidth}; }; };
    const struct {
        const char* name;
        int entry;   // the section that holds the width
        int offset;  // its place there
        std::function<int32_t()> read;
        std::vector<std::pair<int16_t, int32_t>> stored;  // stored width, width read
    } cases[] = {
        {"tick width", lqf::kEntrySettings, 290, [] { return int32_t{TickWidth}; },
         {{32767, widest}, {10290, widest}, {10289, widest}, {7, 7}, {0, kCurrent}, {-32768, kCurrent}}},
        {"sample line width", lqf::kEntrySettings, 350, [] { return int32_t{LineWidthSample}; },
         {{32767, widest}, {7, 7}, {-3, kCurrent}}},
        {"frame line width", lqf::kEntrySettings, 352, [] { return int32_t{LineWidthAxis}; },
         {{32767, widest}, {10290, widest}, {7, 7}, {0, 1}, {-32768, 1}}},
        {"grid width", lqf::kEntrySettings, 398, [] { return int32_t{GridWidth}; },
         {{32767, widest}, {7, 7}, {-4, 1}}},
        {"base line width", lqf::kEntrySettings, 402, [] { return int32_t{BaseLineWidth}; },
         {{32767, widest}, {7, 7}, {0, 1}}},
        {"slot 0's trace", lqf::kEntrySettings, lqf::kSlotLineWidthAt, slot(0),
         {{32767, 10}, {25, 10}, {-5, 1}}},
        {"slot 20's trace", lqf::kEntryExtended, lqf::kExtendedLineWidthAt, slot(20),
         {{32767, widest}, {25, 25}, {0, 0}, {-32768, 1}}},
        {"slot 39's trace", lqf::kEntryExtended, lqf::kExtendedLineWidthAt + 4 * 19, slot(39),
         {{10290, widest}, {10289, widest}, {-7, 1}}},
    };
    lqtest::FillWorkspace();
    const QByteArray image = BuildWorkspaceImage();
    for (const auto& c : cases) {
        for (const auto& [stored, read] : c.stored) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(stored));
            InitDefaultSettings();
            TickWidth = LineWidthSample = kCurrent;
            const QByteArray patched =
                ByteImage(0).PutRaw(0, image).PutI16(Dir(image, c.entry) + c.offset, stored).Bytes();
            ASSERT_EQ(ReadWorkspaceBytes(patched), 0);
            EXPECT_EQ(c.read(), read);
        }
    }
}

// A workspace file of the older layouts: a spectrum block without the marker, a subtract block
// without the layout flag, the axis titles in the settings block and a text record without RTF.
TEST_F(WorkspaceFile, OlderBlocksRead) {
    ByteImage b(16000);
    b.PutAscii(0, "QLMV_DAT VER.1").PutI32(16, 256).PutI32(20, 256);
    b.PutI32(256 + 0, 512).PutI32(256 + 4, 4096);
    b.PutI32(256 + 8, 6656).PutI32(256 + 12, 1000);
    b.PutI32(256 + 16, 8000).PutI32(256 + 20, 1000);
    b.PutI32(256 + 192, 10000).PutI32(256 + 196, 3000);
    b.PutI16(512 + 96 + 4 * 3, 6).PutI16(512 + 98 + 4 * 3, 3);  // slot 3's style and width
    b.PutI16(512 + 292, 1);                                     // long y titles
    b.PutI16(512 + 288, 2);
    for (int k = 0; k < 14; ++k)
        b.PutAscii(512 + 688 + 64 * k, QStringLiteral("t%1").arg(k).toLatin1().constData());

    const int64_t e = 6656 + 160;
    b.PutI32(6656 + 4 * 3, static_cast<int32_t>(e));
    b.PutI16(e, 0).PutI32(e + 4, 2).PutI16(e + 8, 1).PutI16(e + 12, 0).PutI16(e + 14, 0);
    b.PutF32(e + 20, 2.0f);
    b.PutAscii(e + 80, "old comment")
        .PutAscii(e + 208, "  fast  ")
        .PutAscii(e + 224, "1 s")
        .PutAscii(e + 240, "hi");
    b.PutAscii(e + 256, "2001/02/03 04:05:06").PutAscii(e + 288, " C:\\d\\old.spc ");
    for (int k = 0; k < 3; ++k) b.PutF32(e + 560 + 8 * k, 500.0f - 10 * k).PutF32(e + 564 + 8 * k, 1.0f + k);

    const int64_t s = 8000 + 160;
    b.PutI32(8000 + 4 * 3, static_cast<int32_t>(s));
    b.PutI32(s + 4, 1).PutI16(s + 16, -1).PutI16(s + 36, 1).PutI32(s + 76, 0);
    b.PutAscii(s + 80, "  C:\\d\\ref.spc");
    b.PutF32(s + 352, 400).PutF32(s + 356, 0.5f).PutF32(s + 360, 410).PutF32(s + 364, 0.25f);

    const int64_t p = 10000 + 2048;
    b.PutI32(10000, 1).PutI32(10004, static_cast<int32_t>(p));
    b.PutF32(p, 0.5f).PutI32(p + 16, 0x0000FF).PutF32(p + 20, 12).PutI16(p + 30, 0).PutAscii(p + 32, "Arial");
    b.PutAscii(p + 64, "\\<old text\\>");

    ASSERT_EQ(ReadWorkspaceBytes(b.Bytes()), 0);
    const SpectrumRecord& r = SpectrumSlots[3];
    EXPECT_EQ(r.Loaded, 1);
    EXPECT_EQ(r.DataKind, kKindFluorescence);  // derived from the scan mode
    EXPECT_EQ(r.Comment, BracketToMarkup(QStringLiteral("old comment")));
    EXPECT_EQ(r.ScanSpeed, QStringLiteral("fast"));
    EXPECT_EQ(r.Response, QStringLiteral("1 s"));
    EXPECT_EQ(r.Sensitivity, QStringLiteral("hi"));
    EXPECT_EQ(r.DateText, QStringLiteral("2001/Feb/03 04:05:06"));
    EXPECT_EQ(r.FilePath, QStringLiteral("C:\\d\\old.spc"));
    ASSERT_EQ(r.PointCount, 3);
    EXPECT_EQ(r.Points[2].X, 480.0f);
    EXPECT_FLOAT_EQ(r.Points[2].Z, 480.0f * 480.0f * 3.0f * 1e-7f);
    EXPECT_EQ(r.RangeLow, 480.0f);  // taken from the points, lower first
    EXPECT_EQ(r.RangeHigh, 500.0f);
    EXPECT_EQ(r.LineStyle, 6);
    EXPECT_EQ(SpectrumSlots[0].Loaded, 0);
    EXPECT_EQ(SpectrumKind, 2);

    const SpectrumRecord& ref = SubtractSpectra[3];
    EXPECT_EQ(ref.FilePath, QStringLiteral("C:\\d\\ref.spc"));
    ASSERT_EQ(ref.PointCount, 2);
    EXPECT_EQ(ref.Points[1].Y, 0.25f);
    EXPECT_EQ(ref.DataKind, 1);

    EXPECT_EQ(XLabelL, BracketToMarkup(QStringLiteral("t0")));
    EXPECT_EQ(YLabelA, BracketToMarkup(QStringLiteral("t7")));  // the long title, mode 1
    EXPECT_EQ(YAxisDispMode, 0);

    ASSERT_EQ(TextCount, 1);
    EXPECT_EQ(TextObjects[0].Markup, QStringLiteral("\\<old text\\>"));
    EXPECT_EQ(TextObjects[0].Rtf, MarkupToRtf(TextObjects[0].Markup, TextObjects[0].Font, 0x0000FF));
    EXPECT_EQ(DrawOrder[DrawOrderCount - 1].Kind, kDrawParameterBlock);
}

// Damaged files: the read gives -1, shows the error box when the file claims to be a workspace,
// and leaves the state as it was, byte for byte: every setting, every slot with its points and
// display rows.
TEST_F(WorkspaceFile, DamagedFilesLeaveTheStateAlone) {
    lqtest::FillWorkspace();
    SpectrumSlots[2].Derivative = 1;  // not in the file
    for (int16_t i = 0; i < kSlotCount; ++i) ComputeDisplayData(i);
    const QByteArray good = BuildWorkspaceImage();
    const int64_t lastData = Dir(good, lqf::kEntryDrawOrder) + Dir(good, lqf::kEntryDrawOrder + 4);

    std::mt19937 rng(20261214);
    auto pick = [&rng](int64_t lo, int64_t hi) {
        return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    struct Damage {
        QString name;
        QByteArray bytes;
    };
    std::vector<Damage> damaged;
    for (int i = 0; i < 40; ++i) {
        const int64_t cut = pick(8, lastData - 1);
        damaged.push_back({QStringLiteral("cut at %1").arg(cut), good.left(cut)});
    }
    // Offsets and lengths of the directory, counts of sections and blocks, and picture data
    // places, each pointed past the end of the file or below its start.
    const int64_t pictures = Dir(good, lqf::kEntryPictures);
    std::vector<int64_t> places;
    for (int entry : {8, 16, 24, 32, 40, 176, 184, 192, 200, 208, 216, 224, 232}) {
        places.push_back(256 + entry);
        if (Dir(good, entry + 4) > 0 && entry != 216) places.push_back(256 + entry + 4);
    }
    places.push_back(pictures + 20);
    places.push_back(pictures + 24);
    places.push_back(I32(good, 6656) + 4);                           // slot 0's point count
    places.push_back(Dir(good, lqf::kEntryDrawOrder) + 32 + 8 + 4);  // an index of the painting order
    for (int64_t at : places) {
        // A negative length says "no section", which the reader takes as it is.
        const bool length = at < pictures && (at - 256) % 8 == 4;
        for (int32_t value : {static_cast<int32_t>(good.size() + pick(1, 1 << 20)),
                              length ? 0x7FFFFFF0 : -static_cast<int32_t>(pick(1, 1 << 20)), 0x7FFFFFF0}) {
            ByteImage b(0);
            b.PutRaw(0, good).PutI32(at, value);
            damaged.push_back({QStringLiteral("%1 at %2").arg(value).arg(at), b.Bytes()});
        }
    }
    for (int i = 0; i < 20; ++i) {
        QByteArray b = good;
        for (qsizetype k = 8; k < b.size(); ++k) b[k] = static_cast<char>(pick(0, 255));
        damaged.push_back({QStringLiteral("random bytes %1").arg(i), b});
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.lqf"));
    const QByteArray before = BuildWorkspaceImage();
    const QByteArray arrays = lqtest::SpectrumArrays();
    ASSERT_EQ(SpectrumSlots[2].DisplayData.Count, 7);
    int boxes = 0;
    int refusedWithoutBox = 0;
    for (const Damage& d : damaged) {
        SCOPED_TRACE(d.name.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d.bytes);
        f.close();
        ResetUnscriptedModalCount();
        const int16_t result = ReadDataLQF(path);
        const int shown = UnscriptedModalCount();
        // Negative or zero directory and settings lengths only say "no workspace": -1 without a box.
        const ByteView v(d.bytes);
        const bool claimsWorkspace = ReadInt32LE(v, 20) > 0 && ReadInt32LE(v, ReadInt32LE(v, 16) + 4) > 0;
        if (result == 0) {
            ADD_FAILURE() << "a damaged file was read";
            return;
        }
        EXPECT_EQ(result, -1);
        if (claimsWorkspace || v.Failed()) {
            EXPECT_EQ(shown, 1);
            ++boxes;
        } else {
            EXPECT_EQ(shown, 0);
            ++refusedWithoutBox;
        }
        ASSERT_EQ(BuildWorkspaceImage(), before);
        ASSERT_EQ(lqtest::SpectrumArrays(), arrays);
        ASSERT_EQ(SpectrumSlots[2].Derivative, 1);
    }
    EXPECT_GT(boxes, 80);
}

TEST_F(WorkspaceFile, IndexOutsideItsStoreFails) {
    lqtest::FillWorkspace();
    const QByteArray good = BuildWorkspaceImage();
    const int64_t order = Dir(good, lqf::kEntryDrawOrder);
    const int64_t arrows = Dir(good, lqf::kEntryArrows);
    const struct {
        const char* name;
        int64_t at;
        int32_t value;
        bool wide;
    } cases[] = {
        {"text index past the store", order + 32 + 8 * 2 + 4, kMaxTexts + 1, true},
        {"picture number 0", order + 32 + 4, 0, true},
        {"picture number 51", order + 32 + 4, 51, true},
        {"arrow kind below 0", arrows + 4 + 20, -1000, false},
    };
    const QByteArray before = BuildWorkspaceImage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteImage b(0);
        b.PutRaw(0, good);
        if (c.wide)
            b.PutI32(c.at, c.value);
        else
            b.PutI16(c.at, static_cast<int16_t>(c.value));
        EXPECT_GT(ReadWorkspaceBytes(b.Bytes()), 0);
        EXPECT_EQ(BuildWorkspaceImage(), before);
    }
}

TEST_F(WorkspaceFile, OtherFilesRefusedWithoutMessage) {
    lqtest::FillWorkspace();
    const QByteArray before = BuildWorkspaceImage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.lqf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("##TITLE=not a workspace\r\n");
    f.close();
    ResetUnscriptedModalCount();
    EXPECT_EQ(ReadDataLQF(path), -1);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(BuildWorkspaceImage(), before);
}

TEST_F(WorkspaceFile, WrittenFileAndItsMode) {
    lqtest::FillWorkspace();
    SpectrumKind = kModeFluorescence;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.lqf"));
    ASSERT_EQ(WriteDataLQF(path), 0);
    EXPECT_EQ(ReadModeLQF(path), 2);
    SpectrumKind = kModeAbsorption;
    ASSERT_EQ(WriteDataLQF(path), 0);
    EXPECT_EQ(ReadModeLQF(path), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), BuildWorkspaceImage());
    // A folder that does not exist: the error box, -1.
    ResetUnscriptedModalCount();
    EXPECT_EQ(WriteDataLQF(dir.filePath(QStringLiteral("no/such/w.lqf"))), -1);
    EXPECT_EQ(UnscriptedModalCount(), 1);
}

}  // namespace

namespace {

// Texts longer than their fields are cut; the field after each keeps its own text.
TEST_F(WorkspaceFile, LongTextsAreCutToTheirFields) {
    SpectrumRecord r = lqtest::MadeSpectrum(2);
    r.Comment = QStringLiteral("\\<") + QString(300, QLatin1Char('c'));
    r.ScanSpeed = QString(20, QLatin1Char('s'));
    r.Response = QStringLiteral("resp");
    r.DateText = QStringLiteral("2020/Jan/02 03:04:05");
    r.FilePath = QStringLiteral("/") + QString(299, QLatin1Char('p'));
    r.Sensitivity = QStringLiteral("ア") + QString(15, QLatin1Char('x'));  // 17 bytes: the last one cut
    SpectrumSlots[0] = r;
    ASSERT_EQ(ReadWorkspaceBytes(BuildWorkspaceImage()), 0);
    const SpectrumRecord& back = SpectrumSlots[0];
    EXPECT_EQ(back.Comment, r.Comment.left(256));
    EXPECT_EQ(back.ScanSpeed, r.ScanSpeed.left(16));
    EXPECT_EQ(back.Response, QStringLiteral("resp"));
    EXPECT_EQ(back.Sensitivity, r.Sensitivity.left(15));
    EXPECT_EQ(back.DateText, r.DateText);
    // The path's field takes 255 bytes, and a longer path keeps one byte more, inside the 256 that
    // are read back.
    EXPECT_EQ(back.FilePath, r.FilePath.left(256));
}

}  // namespace

namespace {

// `bytes` placed at the next multiple of 16 past the end of `image`; returns their offset.
int64_t Append(QByteArray& image, const QByteArray& bytes) {
    const int64_t at = (image.size() + 15) / 16 * 16;
    image.resize(at, '\0');
    image += bytes;
    image += QByteArray(8, '\0');
    return at;
}

// A common comment section holding `text` for directory entry `entry`.
void PutCommentSection(QByteArray& image, int entry, const QByteArray& text) {
    SetI32(image, lqf::kDirectoryStart + entry, Append(image, text));
    SetI32(image, lqf::kDirectoryStart + entry + 4, text.size() + lqf::kCommentTrailer);
}

// Text record 0 moved to the end of the file with `markup` and `rtf` as its texts.
void PutTextRecord(QByteArray& image, const QByteArray& markup, const QByteArray& rtf) {
    const int64_t texts = Dir(image, lqf::kEntryTexts);
    const int64_t old = I32(image, texts + lqf::kTextIndexAt);
    const QByteArray record = image.mid(old, lqf::text::kMarkup) + markup + QByteArray(4, '\0') + rtf;
    SetI32(image, texts + lqf::kTextIndexAt, Append(image, record));
}

// Texts that no one types mark a damaged file: the common comment past its bound in either of its
// sections, a page text's markup or RTF past theirs, whether the excess is one character or
// megabytes. Such a file is refused whole with the error box, and the state stays as it was; a
// text at its bound is read.
TEST_F(WorkspaceFile, TextsPastTheirBoundsRefuseTheFile) {
    lqtest::FillWorkspace();
    ASSERT_EQ(ReadWorkspaceBytes(BuildWorkspaceImage()), 0);  // pictures renumbered as a read leaves them
    for (int16_t i = 0; i < kSlotCount; ++i) ComputeDisplayData(i);
    const QByteArray good = BuildWorkspaceImage();
    const QByteArray arrays = lqtest::SpectrumArrays();
    const auto comment = [](qsizetype n) { return QByteArray("\\<") + QByteArray(n - 2, 'c'); };
    const QByteArray kana = lq::cp932::Encode(QStringLiteral("ア"));
    const qsizetype page = lqf::kMaxPageTextLength;
    const struct {
        const char* name;
        std::function<void(QByteArray&)> change;
        bool read;
    } cases[] = {
        {"comment at its bound", [&](QByteArray& b) { PutCommentSection(b, lqf::kEntryCommentBracket,
                                                                            comment(kMaxStoredTextLength)); },
         true},
        {"comment of double-byte characters at its bound",
         [&](QByteArray& b) { PutCommentSection(b, lqf::kEntryCommentBracket, kana.repeated(kMaxStoredTextLength)); },
         true},
        {"comment one past its bound", [&](QByteArray& b) { PutCommentSection(b, lqf::kEntryCommentBracket,
                                                                                  comment(kMaxStoredTextLength + 1)); },
         false},
        {"comment of double-byte characters one past its bound",
         [&](QByteArray& b) {
             PutCommentSection(b, lqf::kEntryCommentBracket, kana.repeated(kMaxStoredTextLength + 1));
         },
         false},
        {"comment of 16 MB",
         [&](QByteArray& b) { PutCommentSection(b, lqf::kEntryCommentBracket, comment(16 << 20)); }, false},
        {"markup copy of the comment past its bound, without the bracket copy",
         [&](QByteArray& b) {
             SetI32(b, lqf::kDirectoryStart + lqf::kEntryCommentBracket + 4, 0);
             PutCommentSection(b, lqf::kEntryCommentMarkup, comment(kMaxStoredTextLength + 1));
         },
         false},
        {"page text at its bound",
         [&](QByteArray& b) { PutTextRecord(b, comment(page), QByteArray(page, 'r')); }, true},
        {"page text markup one past its bound",
         [&](QByteArray& b) { PutTextRecord(b, comment(page + 1), "{\\rtf1 r}"); }, false},
        {"page text RTF one past its bound",
         [&](QByteArray& b) { PutTextRecord(b, "\\<t", QByteArray(page + 1, 'r')); }, false},
        {"page text RTF of double-byte characters past its bound",
         [&](QByteArray& b) { PutTextRecord(b, "\\<t", kana.repeated(page + 1)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = good;
        c.change(bytes);
        const QString path = Write(QStringLiteral("long.lqf"), bytes);
        ResetUnscriptedModalCount();
        const int16_t result = ReadDataLQF(path);
        if (c.read) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(UnscriptedModalCount(), 0);
            ASSERT_EQ(ReadWorkspaceBytes(good), 0);  // back to the state the cases start from
            for (int16_t i = 0; i < kSlotCount; ++i) ComputeDisplayData(i);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(UnscriptedModalCount(), 1);
        }
        ASSERT_EQ(BuildWorkspaceImage(), good);
        ASSERT_EQ(lqtest::SpectrumArrays(), arrays);
    }
}

// The writer cuts a common comment or a page text longer than the reader takes to that length, so
// every file it writes reads back.
TEST_F(WorkspaceFile, WriterCutsTextsToTheLengthTheReaderTakes) {
    lqtest::FillWorkspace();
    const QString longComment = QStringLiteral("\\<") + QString(kMaxStoredTextLength + 100, QLatin1Char('c'));
    const QString longMarkup = QStringLiteral("\\<") + QString(lqf::kMaxPageTextLength, QChar(u'日'));
    const QString longRtf = QStringLiteral("{\\rtf1 ") + QString(lqf::kMaxPageTextLength, QLatin1Char('r'));
    CommonComment = longComment;
    TextObjects[1].Markup = longMarkup;
    TextObjects[1].Rtf = longRtf;
    ASSERT_EQ(ReadWorkspaceBytes(BuildWorkspaceImage()), 0);
    EXPECT_EQ(CommonComment, BracketToMarkup(MarkupToBracket(longComment).left(kMaxStoredTextLength)));
    EXPECT_EQ(TextObjects[1].Markup, longMarkup.left(lqf::kMaxPageTextLength));
    EXPECT_EQ(TextObjects[1].Rtf, longRtf.left(lqf::kMaxPageTextLength));
    EXPECT_EQ(TextObjects[0].Markup, QStringLiteral("\\<text 0 日本\\>"));
}

}  // namespace

namespace {

// A text field that another writer filled with bytes that are no printable character (control
// codes, the single bytes that are no character, a lead byte before a blank) is written again as
// those bytes by the next save, and so by every save after it.
TEST_F(WorkspaceFile, TextFieldsOfOtherWritersComeBackByteForByte) {
    lqtest::FillWorkspace();
    QByteArray image = BuildWorkspaceImage();
    const QByteArray field("a\x01\x1A\x1C\x7F\x80\xA0\xFD\xFE\xFF\x82 b", 14);
    const auto scanSpeedAt = [](const QByteArray& img) {
        return I32(img, lqf::kSpectrumSectionStart + 4 * 2) + lqf::kCurrentTexts.scanSpeed;
    };
    const QByteArray zeros(lqf::kInstrumentTextWidth + 2, '\0');
    image = ByteImage(0)
                .PutRaw(0, image)
                .PutRaw(scanSpeedAt(image), zeros)
                .PutRaw(scanSpeedAt(image), field)
                .Bytes();
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        ASSERT_EQ(ReadWorkspaceBytes(image), 0);
        image = BuildWorkspaceImage();
        EXPECT_EQ(image.mid(scanSpeedAt(image), field.size() + 2).toHex(' ').toStdString(),
                  (field + QByteArray(2, '\0')).toHex(' ').toStdString());
    }
}

}  // namespace
