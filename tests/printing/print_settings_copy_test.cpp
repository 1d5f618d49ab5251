// The working copy of the print settings without its dialog: taking the settings in, holding the
// copy to its ranges, and committing it back.

#include "printing/print_settings_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"
#include "platform/forms/control_geometry.h"
#include "printing/state.h"

using namespace lq;

namespace {

class PrintSettingsCopyTest : public ::testing::Test {
protected:
    // SetUp and TearDown both call Reset, so globals one test changes, including the shared
    // working copy, PageZoom and ParameterShown, start from the same baseline in the next test.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // InitProgramState runs before InitDefaultSettings, and the shared PrintSettingsCopy is
    // replaced by a value-initialized copy. PageZoom goes back to 1.0 and ParameterShown to 0, the
    // two globals the commit tests read after CommitPrintSettings.
    static void Reset() {
        InitProgramState();
        InitDefaultSettings();
        PrintSettingsCopy = PrintSettingsWorkingCopy{};
        PageZoom = 1.0f;
        ParameterShown = 0;
    }
};

// Gives every program-wide print setting and slots 0 .. 39 a value of their own, none a default.
void SetDistinctSettings() {
    // Each value here is chosen to differ from what InitDefaultSettings gives, so
    // EveryMemberTravelsInAndBack can tell a copied member from one left at its default.
    PrintGlobalFile = 0;
    PrintColorLine = 1;
    PrintComment = 0;
    PrintDiffFile = 0;
    PrintFileName = 0;
    PrintExpandValue = 0;
    PrintGlobalComment = 0;
    PrintNo = 1;
    PrintTextLine = 1;
    FrameUpper = 0;
    FrameRight = 0;
    GridDisplayOn = 1;
    PrintMode = 2;
    PaperOrientation = 1;
    PrintNoDirection = 1;
    LengthYAxis = 101;
    LengthXAxis = 202;
    ShiftXAxis = 13;
    ShiftYAxis = 14;
    SampleLength = 7.5f;
    // A negative top of -15 stays inside the -50 .. 300 range that ClampHoldsEachValueToItsRange
    // checks, so a clamp would not change it.
    ParameterTop = -15;
    ParameterLeft = 222;
    ParameterWidth = 33;
    ParameterHeight = 44;
    PrintSpare2 = 77;
    PrintSpare1 = 66;
    PaperSize = 12;
    PrintFontYNumber.Size = 11;
    PrintFontXNumber.Size = 12;
    PrintFontYLabel.Size = 13;
    PrintFontXLabel.Size = 14;
    CommentFont.Size = 8;
    PrintFontXLabel.Bold = -1;
    YLabelA = QStringLiteral("\\< a");
    YLabelT = QStringLiteral("\\< t");
    YLabelF = QStringLiteral("\\< f");
    YLabelLF = QStringLiteral("\\< lf");
    XLabelL = QStringLiteral("\\< l");
    XLabelN = QStringLiteral("\\< n");
    XLabelM = QStringLiteral("\\< m");
    TickDirectionY = 1;
    TickDirectionX = 1;
    // Slot colours step by 0x010203: slot 0 gets 0x010203 and slot 1 gets 0x020406. Widths cycle
    // through 1 .. 20, so slot 19 gets 20 and slot 20 gets 1 again. This keeps every width inside
    // the 1 .. 20 range that the clamp test expects.
    for (int i = 0; i < kPrintSlots; ++i) {
        SpectrumSlots[i].Color = 0x010203 * (i + 1);
        SpectrumSlots[i].LineWidth = static_cast<int16_t>(1 + i % 20);
    }
    GridLineColor = 0x111111;
    ZeroLineColor = 0x222222;
    AxesColor = 0x333333;
    LabelColor = 0x444444;
    LineWidthAxis = 3;
    LineWidthSample = 4;
    BaseLineWidth = 5;
    GridWidth = 6;
    TickWidth = 7;
    TickHeightMajor = 8;
    TickHeightMinor = 9;
    TickAuto = 1;
    PrintImageMode = 1;
}

// SetDistinctSettings is followed by InitDefaultSettings, so each expectation below also checks
// that the defaults overwrite a non-default value. The parameter box's left and top, 150 and 120,
// equal the X and Y axis lengths.
TEST_F(PrintSettingsCopyTest, DefaultsGiveTheLandscapeA4FrameAndAParameterBoxOfTheFramesLengths) {
    SetDistinctSettings();
    InitDefaultSettings();
    // Fills the fixture's shared working copy, not a local one.
    CopyPrintSettingsIn(PrintSettingsCopy);
    const PrintSettingsWorkingCopy& c = PrintSettingsCopy;
    EXPECT_EQ(c.LengthXAxis, 150);
    EXPECT_EQ(c.LengthYAxis, 120);
    EXPECT_EQ(c.ShiftXAxis, 30);
    EXPECT_EQ(c.ShiftYAxis, 30);
    EXPECT_EQ(c.PaperSize, 9);
    EXPECT_EQ(c.PaperOrientation, 2);
    EXPECT_EQ(c.ParameterLeft, 150);
    EXPECT_EQ(c.ParameterTop, 120);
    EXPECT_EQ(c.ParameterWidth, 150);
    EXPECT_EQ(c.ParameterHeight, 120);
    EXPECT_EQ(c.PrintColorLine, 0);
    EXPECT_EQ(c.PrintNo, 0);  // numbered lines
    EXPECT_EQ(c.PrintTextLine, 0);
    EXPECT_EQ(c.TickAuto, 0);
    EXPECT_EQ(c.PrintSpare1, 0);
    EXPECT_EQ(c.PrintSpare2, 0);
}

// Every member travels: settings -> copy -> (defaults in between) -> settings -> copy gives the
// same copy, and that copy differs from the defaults' copy in every member the table names.
TEST_F(PrintSettingsCopyTest, EveryMemberTravelsInAndBack) {
    // Taken before SetDistinctSettings, so this copy holds the fixture's defaults. Every member in
    // the table below must differ from it.
    PrintSettingsWorkingCopy defaults;
    CopyPrintSettingsIn(defaults);

    SetDistinctSettings();
    PrintSettingsWorkingCopy taken;
    // A preset of 5 shows that CopyPrintSettingsIn leaves PrintParameter unchanged, because the
    // expectation holds only if it is not overwritten.
    taken.PrintParameter = 5;
    CopyPrintSettingsIn(taken);
    EXPECT_EQ(taken.PrintParameter, 5) << "PrintParameter is only the files' to set";

    // Settings go back to defaults and every slot is zeroed, so any non-default value found
    // afterwards must come from CommitPrintSettings(taken).
    InitDefaultSettings();
    // The chained assignment sets LineWidth to 0 first and then assigns that 0 to Color.
    for (int i = 0; i < kPrintSlots; ++i) SpectrumSlots[i].Color = SpectrumSlots[i].LineWidth = 0;
    CommitPrintSettings(taken);
    PrintSettingsWorkingCopy back;
    // The same preset of 5 is needed because CopyPrintSettingsIn leaves PrintParameter alone, and
    // operator== would otherwise compare 5 against a value-initialized member.
    back.PrintParameter = 5;
    CopyPrintSettingsIn(back);
    EXPECT_TRUE(back == taken);

    using C = PrintSettingsWorkingCopy;
    // Each entry compares one member by name. A member that CopyPrintSettingsIn or
    // CommitPrintSettings skipped would still hold its default and compare equal to defaults.
    const std::pair<const char*, std::function<bool(const C&, const C&)>> members[] = {
        {"PrintGlobalFile", [](const C& a, const C& b) { return a.PrintGlobalFile == b.PrintGlobalFile; }},
        {"PrintColorLine", [](const C& a, const C& b) { return a.PrintColorLine == b.PrintColorLine; }},
        {"PrintComment", [](const C& a, const C& b) { return a.PrintComment == b.PrintComment; }},
        {"PrintDiffFile", [](const C& a, const C& b) { return a.PrintDiffFile == b.PrintDiffFile; }},
        {"PrintFileName", [](const C& a, const C& b) { return a.PrintFileName == b.PrintFileName; }},
        {"PrintExpandValue", [](const C& a, const C& b) { return a.PrintExpandValue == b.PrintExpandValue; }},
        {"PrintGlobalComment",
         [](const C& a, const C& b) { return a.PrintGlobalComment == b.PrintGlobalComment; }},
        {"PrintNo", [](const C& a, const C& b) { return a.PrintNo == b.PrintNo; }},
        {"PrintTextLine", [](const C& a, const C& b) { return a.PrintTextLine == b.PrintTextLine; }},
        {"FrameUpper", [](const C& a, const C& b) { return a.FrameUpper == b.FrameUpper; }},
        {"FrameRight", [](const C& a, const C& b) { return a.FrameRight == b.FrameRight; }},
        {"GridDisplayOn", [](const C& a, const C& b) { return a.GridDisplayOn == b.GridDisplayOn; }},
        {"PrintMode", [](const C& a, const C& b) { return a.PrintMode == b.PrintMode; }},
        {"PaperOrientation", [](const C& a, const C& b) { return a.PaperOrientation == b.PaperOrientation; }},
        {"PrintNoDirection", [](const C& a, const C& b) { return a.PrintNoDirection == b.PrintNoDirection; }},
        {"LengthYAxis", [](const C& a, const C& b) { return a.LengthYAxis == b.LengthYAxis; }},
        {"LengthXAxis", [](const C& a, const C& b) { return a.LengthXAxis == b.LengthXAxis; }},
        {"ShiftXAxis", [](const C& a, const C& b) { return a.ShiftXAxis == b.ShiftXAxis; }},
        {"ShiftYAxis", [](const C& a, const C& b) { return a.ShiftYAxis == b.ShiftYAxis; }},
        {"SampleLength", [](const C& a, const C& b) { return a.SampleLength == b.SampleLength; }},
        {"ParameterTop", [](const C& a, const C& b) { return a.ParameterTop == b.ParameterTop; }},
        {"ParameterLeft", [](const C& a, const C& b) { return a.ParameterLeft == b.ParameterLeft; }},
        {"ParameterWidth", [](const C& a, const C& b) { return a.ParameterWidth == b.ParameterWidth; }},
        {"ParameterHeight", [](const C& a, const C& b) { return a.ParameterHeight == b.ParameterHeight; }},
        {"PrintSpare2", [](const C& a, const C& b) { return a.PrintSpare2 == b.PrintSpare2; }},
        {"PrintSpare1", [](const C& a, const C& b) { return a.PrintSpare1 == b.PrintSpare1; }},
        {"PaperSize", [](const C& a, const C& b) { return a.PaperSize == b.PaperSize; }},
        {"PrintFontYNumber", [](const C& a, const C& b) { return a.PrintFontYNumber == b.PrintFontYNumber; }},
        {"PrintFontXNumber", [](const C& a, const C& b) { return a.PrintFontXNumber == b.PrintFontXNumber; }},
        {"PrintFontYLabel", [](const C& a, const C& b) { return a.PrintFontYLabel == b.PrintFontYLabel; }},
        {"PrintFontXLabel", [](const C& a, const C& b) { return a.PrintFontXLabel == b.PrintFontXLabel; }},
        {"CommentFont", [](const C& a, const C& b) { return a.CommentFont == b.CommentFont; }},
        {"YLabelA", [](const C& a, const C& b) { return a.YLabelA == b.YLabelA; }},
        {"YLabelT", [](const C& a, const C& b) { return a.YLabelT == b.YLabelT; }},
        {"YLabelF", [](const C& a, const C& b) { return a.YLabelF == b.YLabelF; }},
        {"YLabelLF", [](const C& a, const C& b) { return a.YLabelLF == b.YLabelLF; }},
        {"XLabelL", [](const C& a, const C& b) { return a.XLabelL == b.XLabelL; }},
        {"XLabelN", [](const C& a, const C& b) { return a.XLabelN == b.XLabelN; }},
        {"XLabelM", [](const C& a, const C& b) { return a.XLabelM == b.XLabelM; }},
        {"TickDirectionY", [](const C& a, const C& b) { return a.TickDirectionY == b.TickDirectionY; }},
        {"TickDirectionX", [](const C& a, const C& b) { return a.TickDirectionX == b.TickDirectionX; }},
        {"SpectrumColors", [](const C& a, const C& b) { return a.SpectrumColors == b.SpectrumColors; }},
        {"SpectrumWidths", [](const C& a, const C& b) { return a.SpectrumWidths == b.SpectrumWidths; }},
        {"GridLineColor", [](const C& a, const C& b) { return a.GridLineColor == b.GridLineColor; }},
        {"ZeroLineColor", [](const C& a, const C& b) { return a.ZeroLineColor == b.ZeroLineColor; }},
        {"AxesColor", [](const C& a, const C& b) { return a.AxesColor == b.AxesColor; }},
        {"LabelColor", [](const C& a, const C& b) { return a.LabelColor == b.LabelColor; }},
        {"LineWidthAxis", [](const C& a, const C& b) { return a.LineWidthAxis == b.LineWidthAxis; }},
        {"LineWidthSample", [](const C& a, const C& b) { return a.LineWidthSample == b.LineWidthSample; }},
        {"BaseLineWidth", [](const C& a, const C& b) { return a.BaseLineWidth == b.BaseLineWidth; }},
        {"GridWidth", [](const C& a, const C& b) { return a.GridWidth == b.GridWidth; }},
        {"TickWidth", [](const C& a, const C& b) { return a.TickWidth == b.TickWidth; }},
        {"TickHeightMajor", [](const C& a, const C& b) { return a.TickHeightMajor == b.TickHeightMajor; }},
        {"TickHeightMinor", [](const C& a, const C& b) { return a.TickHeightMinor == b.TickHeightMinor; }},
        {"TickAuto", [](const C& a, const C& b) { return a.TickAuto == b.TickAuto; }},
        {"PrintImageMode", [](const C& a, const C& b) { return a.PrintImageMode == b.PrintImageMode; }},
    };
    for (const auto& [name, same] : members) {
        SCOPED_TRACE(name);
        // EXPECT_FALSE requires each member to differ from the defaults' copy. SCOPED_TRACE names
        // the member in any failure.
        EXPECT_FALSE(same(back, defaults)) << "did not travel";
    }
}

TEST_F(PrintSettingsCopyTest, ClampHoldsEachValueToItsRange) {
    using C = PrintSettingsWorkingCopy;
    // NaN is one of the probes, and the expected result for it is the low end of the range.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // A pointer to a float member lets one loop probe every ranged field. These fields are
        // floats in the working copy, while the commit test compares the committed globals with
        // integers.
        float C::*member;
        float low, high;
    };
    const Case cases[] = {
        {"LineWidthAxis", &C::LineWidthAxis, 1, 10},
        {"BaseLineWidth", &C::BaseLineWidth, 1, 10},
        {"GridWidth", &C::GridWidth, 1, 10},
        {"TickWidth", &C::TickWidth, 1, 10},
        {"TickHeightMajor", &C::TickHeightMajor, 0.1f, 10},
        {"TickHeightMinor", &C::TickHeightMinor, 0.1f, 10},
        {"LengthYAxis", &C::LengthYAxis, 1, 250},
        {"LengthXAxis", &C::LengthXAxis, 1, 400},
        {"ShiftYAxis", &C::ShiftYAxis, 0, 250},
        {"ShiftXAxis", &C::ShiftXAxis, 0, 300},
        {"ParameterTop", &C::ParameterTop, -50, 300},
        {"ParameterLeft", &C::ParameterLeft, -10, 400},
        {"ParameterWidth", &C::ParameterWidth, 1, 400},
        {"ParameterHeight", &C::ParameterHeight, 1, 400},
        {"LineWidthSample", &C::LineWidthSample, 1, 20},
        {"SampleLength", &C::SampleLength, 0.1f, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Worked number: for TickHeightMajor the middle is (0.1 + 10) / 2 = 5.05, which must come
        // back unchanged.
        const float mid = (k.low + k.high) / 2;
        // The six probes are: just below low gives low, above high gives high, NaN gives low, and
        // the middle and both ends stay as they are. For LengthXAxis (1 .. 400) that means 0.95
        // gives 1, 401 gives 400 and NaN gives 1.
        const std::pair<float, float> values[] = {{k.low - 0.05f, k.low}, {k.high + 1, k.high},
                                                  {nan, k.low},           {mid, mid},
                                                  {k.low, k.low},         {k.high, k.high}};
        for (const auto& [in, out] : values) {
            PrintSettingsWorkingCopy c;
            // Each probe starts from a fresh copy of the current settings, so only the probed
            // member is out of range when ClampPrintDialog runs.
            CopyPrintSettingsIn(c);
            // The member is written through the pointer-to-member before the clamp, so the
            // expectation reads the clamped value back through the same pointer.
            c.*k.member = in;
            ClampPrintDialog(c);
            EXPECT_EQ(c.*k.member, out) << "from " << in;
        }
    }

    PrintSettingsWorkingCopy c;
    CopyPrintSettingsIn(c);
    // Spectrum widths are held to 1 .. 20: 0 and -3 become 1, 21 becomes 20, and 20 stays.
    c.SpectrumWidths[0] = 0;
    c.SpectrumWidths[1] = -3;
    c.SpectrumWidths[2] = 21;
    c.SpectrumWidths[3] = 20;
    c.PaperSize = 10;        // not clamped
    c.PaperOrientation = 7;  // not clamped
    // An empty face name is expected to make the whole font equal DefaultTextFont, not just its
    // name.
    c.CommentFont.Name.clear();
    // A size of 900 is expected to come back as 500, and an Underline of -1 as 0.
    c.PrintFontXLabel.Size = 900;
    c.PrintFontXLabel.Underline = -1;
    ClampPrintDialog(c);
    EXPECT_EQ(c.SpectrumWidths[0], 1);
    EXPECT_EQ(c.SpectrumWidths[1], 1);
    EXPECT_EQ(c.SpectrumWidths[2], 20);
    EXPECT_EQ(c.SpectrumWidths[3], 20);
    EXPECT_EQ(c.PaperSize, 10);
    EXPECT_EQ(c.PaperOrientation, 7);
    EXPECT_EQ(c.CommentFont, DefaultTextFont);
    EXPECT_EQ(c.PrintFontXLabel.Size, 500);
    EXPECT_EQ(c.PrintFontXLabel.Underline, 0);
}

TEST_F(PrintSettingsCopyTest, CommitRoundsWidthsHalfToEvenAndKeepsTheScreenFontSizes) {
    // Screen font sizes and a zoom of 2.5 are set before the copy is taken, so the test can show
    // that commit keeps these sizes and resets the zoom.
    DispFontXLabel.Size = 33;
    DispFontYNumber.Size = 44;
    PageZoom = 2.5f;
    PrintSettingsWorkingCopy c;
    CopyPrintSettingsIn(c);
    // The widths are committed as integers, rounding half to even: 1.5 gives 2, 2.5 gives 2 and
    // 3.5 gives 4. Values off the half round to nearest, so 1.4 gives 1 and 2.6 gives 3.
    c.LineWidthAxis = 1.5f;
    c.GridWidth = 2.5f;
    c.TickWidth = 3.5f;
    c.BaseLineWidth = 1.4f;
    c.LineWidthSample = 2.6f;
    // The face name and style flags of the print fonts are expected on the matching Disp fonts
    // after commit, while those fonts keep their own sizes of 33 and 44.
    c.PrintFontXLabel.Name = QStringLiteral("Some Face");
    c.PrintFontXLabel.Size = 21;
    c.PrintFontXLabel.Italic = -1;
    c.PrintFontYNumber.Bold = -1;
    c.PrintFontYNumber.Size = 17;
    CommitPrintSettings(c);
    EXPECT_EQ(LineWidthAxis, 2);
    EXPECT_EQ(GridWidth, 2);
    EXPECT_EQ(TickWidth, 4);
    EXPECT_EQ(BaseLineWidth, 1);
    EXPECT_EQ(LineWidthSample, 3);
    EXPECT_EQ(PrintFontXLabel.Size, 21);
    EXPECT_EQ(DispFontXLabel.Name, QStringLiteral("Some Face"));
    EXPECT_EQ(DispFontXLabel.Italic, -1);
    EXPECT_EQ(DispFontXLabel.Size, 33);
    EXPECT_EQ(DispFontYNumber.Bold, -1);
    EXPECT_EQ(DispFontYNumber.Size, 44);
    // Commit resets PageZoom from 2.5 back to 1.0.
    EXPECT_EQ(PageZoom, 1.0f);
}

// The parameter block is shown when any line of it is printed; PrintNo counts with its value 1
// (no numbers), and PrintDiffFactor, which the dialog does not show, counts too.
TEST_F(PrintSettingsCopyTest, ParameterShownFollowsTheParameterLines) {
    using C = PrintSettingsWorkingCopy;
    // A null member means the case sets the global PrintDiffFactor, which is not part of the
    // working copy.
    struct Case {
        const char* name;
        int16_t C::*member;  // nullptr: PrintDiffFactor
        int16_t value;
        int16_t shown;
    };
    const Case cases[] = {
        {"none", nullptr, 0, 0},
        {"PrintDiffFactor", nullptr, 1, 1},
        {"PrintNo 1 (no numbers)", &C::PrintNo, 1, 1},
        {"PrintGlobalFile", &C::PrintGlobalFile, 1, 1},
        {"PrintFileName", &C::PrintFileName, 1, 1},
        {"PrintExpandValue", &C::PrintExpandValue, 1, 1},
        {"PrintColorLine", &C::PrintColorLine, 1, 1},
        {"PrintDiffFile", &C::PrintDiffFile, 1, 1},
        {"PrintGlobalComment", &C::PrintGlobalComment, 1, 1},
        {"PrintComment", &C::PrintComment, 1, 1},
        {"PrintTextLine is no parameter line", &C::PrintTextLine, 1, 0},
        {"GridDisplayOn is no parameter line", &C::GridDisplayOn, 1, 0},
        {"a flag of 2 is not 1", &C::PrintComment, 2, 0},
    };
    // Every case starts from a fresh copy, so one case's flag cannot carry over into the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PrintSettingsWorkingCopy c;
        CopyPrintSettingsIn(c);
        // All ten flags are zeroed first, so only the case's single member, or PrintDiffFactor,
        // can turn the block on. PrintTextLine and GridDisplayOn are included so the test shows
        // that they alone do not.
        for (int16_t C::*m : {&C::PrintGlobalFile, &C::PrintFileName, &C::PrintNo, &C::PrintExpandValue,
                              &C::PrintColorLine, &C::PrintDiffFile, &C::PrintGlobalComment, &C::PrintComment,
                              &C::PrintTextLine, &C::GridDisplayOn})
            c.*m = 0;
        // PrintDiffFactor is a global outside the copy, so it is cleared on every pass.
        PrintDiffFactor = 0;
        if (k.member)
            c.*k.member = k.value;
        else
            PrintDiffFactor = k.value;
        // The sentinel 7 is neither 0 nor 1, so a commit that never wrote ParameterShown would
        // fail every case.
        ParameterShown = 7;
        CommitPrintSettings(c);
        EXPECT_EQ(ParameterShown, k.shown);
    }
}

// The cases sit on both sides of a channel sum of 384. 0x808080 (128 × 3 = 384) and 0x8100FF (129
// + 0 + 255 = 384) get white text, while 0x808081 and 0x8200FF (sum 385) get black.
TEST_F(PrintSettingsCopyTest, SwatchTextIsWhiteUpTo384) {
    const std::pair<int32_t, int32_t> cases[] = {
        {0x808080, 0xFFFFFF}, {0x808081, 0x000000}, {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000},
        {0x0000FF, 0xFFFFFF}, {0x8100FF, 0xFFFFFF}, {0x8200FF, 0x000000}};
    for (const auto& [colour, text] : cases) {
        // The trace prints the colour as a decimal integer.
        SCOPED_TRACE(colour);
        EXPECT_EQ(SwatchTextColor(colour), text);
    }
}

}  // namespace
