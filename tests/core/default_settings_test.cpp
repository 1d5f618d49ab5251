#include <gtest/gtest.h>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"

using namespace lq;

namespace {

class DefaultSettings : public testing::Test {
protected:
    void SetUp() override {
        InitProgramState();
        InitPrintTables();
    }
};

}  // namespace

TEST_F(DefaultSettings, SlotAppearance) {
    // Slots 26 .. 39 are left as they are: whatever they hold survives.
    for (int i = 26; i < kSlotCount; ++i) {
        SpectrumSlots[i].Color = 0x123456;
        SpectrumSlots[i].LineStyle = 9;
        SpectrumSlots[i].LineWidth = 7;
    }
    SpectrumSlots[20].Color = 0x111111;
    InitDefaultSettings();

    const struct { int slot; int32_t color; int16_t style; } looks[] = {
        {0, 0x000000, 0}, {1, 0x004000, 1}, {7, 0x8000FF, 7}, {8, 0x808000, 0}, {10, 0x004080, 2},
        {15, 0x0080FF, 7}, {16, 0x800000, 0}, {19, 0x000080, 3}, {20, 0x004080, 2}, {25, 0x0080FF, 7},
    };
    for (const auto& l : looks) {
        EXPECT_EQ(SpectrumSlots[l.slot].Color, l.color) << "slot " << l.slot;
        EXPECT_EQ(SpectrumSlots[l.slot].LineStyle, l.style) << "slot " << l.slot;
    }
    for (int i = 0; i <= 25; ++i) EXPECT_EQ(SpectrumSlots[i].LineWidth, 2) << "slot " << i;
    // Slots 20 .. 25 repeat slots 10 .. 15.
    for (int i = 20; i <= 25; ++i) {
        EXPECT_EQ(SpectrumSlots[i].Color, SpectrumSlots[i - 10].Color);
        EXPECT_EQ(SpectrumSlots[i].LineStyle, SpectrumSlots[i - 10].LineStyle);
    }
    for (int i = 26; i < kSlotCount; ++i) {
        EXPECT_EQ(SpectrumSlots[i].Color, 0x123456);
        EXPECT_EQ(SpectrumSlots[i].LineStyle, 9);
        EXPECT_EQ(SpectrumSlots[i].LineWidth, 7);
    }
}

TEST_F(DefaultSettings, NumbersAndColours) {
    XAxisLeftNm = 321;
    LengthXAxis = 99;
    InitDefaultSettings();
    const struct { const char* name; double value, expected; } values[] = {
        {"MaxEditingSpectrum", double(MaxEditingSpectrum), 24},
        {"ZeroLineColor", double(ZeroLineColor), 0xC0C0FF},
        {"DragFrameColor", double(DragFrameColor), 0xFFFF00},
        {"PageDragFrameColor", double(PageDragFrameColor), 0xFFFF00},
        {"SelectionColor", double(SelectionColor), 0x808080},
        {"PaperOrientation", double(PaperOrientation), 2},
        {"ListOrientation", double(ListOrientation), 1},
        {"GridStepX", double(GridStepX), 1},
        {"LengthXAxis", double(LengthXAxis), 150},
        {"LengthYAxis", double(LengthYAxis), 120},
        {"ShiftXAxis", double(ShiftXAxis), 30},
        {"ShiftYAxis", double(ShiftYAxis), 30},
        {"ParameterLeft", double(ParameterLeft), 150},
        {"ParameterTop", double(ParameterTop), 120},
        {"ParameterWidth", double(ParameterWidth), 150},
        {"ParameterHeight", double(ParameterHeight), 120},
        {"SampleLength", double(SampleLength), 10},
        {"GridWidth", double(GridWidth), 2},
        {"TickHeightMajor", double(TickHeightMajor), 10},
        {"DispMemoriMinor", double(DispMemoriMinor), 5},
        {"CursorColor1", double(CursorColor1), 0xFF7F00},
        {"CursorColor2", double(CursorColor2), 0x008000},
        {"CursorBaseLineColor", double(CursorBaseLineColor), 0x0000FF},
        {"PrintGlobalFile", double(PrintGlobalFile), 1},
        {"PrintDiffFactor", double(PrintDiffFactor), 1},
        {"AveragingPoints", double(AveragingPoints), 10},
        {"XAxisLeftNm", double(XAxisLeftNm), 200},
        {"XAxisRightWavenumber", double(XAxisRightWavenumber), 33000},
        {"Cursor1X", double(Cursor1X), 200},
        {"Cursor2X", double(Cursor2X), 200},
        {"ThresholdLevelT", double(ThresholdLevelT), 100},
        {"NoiseLevelLF", double(NoiseLevelLF), 0.005f},
        {"DepressionRatio", double(DepressionRatio), 3},
        {"FrameUpper", double(FrameUpper), 1},
        {"PaperSize", double(PaperSize), 9},
        {"MagnifyPreset", double(MagnifyPreset), 0.8f},
        {"TextEditorFormula", double(TextEditorFormula), 1},
        {"SuperSubSizeRatio", double(SuperSubSizeRatio), 0.65f},
        {"LineArrowWidth", double(LineArrowWidth), 20},
        {"LineArrowStyle", double(LineArrowStyle), 1},
        {"ArrowFillColor", double(ArrowFillColor), 0xFFFFFF},
        {"CircleEdFillColor", double(CircleEdFillColor), 0xFFFFFF},
        {"RectEdLineWidth", double(RectEdLineWidth), 2},
        {"PictureEdLineWidth", double(PictureEdLineWidth), 1},
        {"PictureEdLineColor", double(PictureEdLineColor), 0xFFFFFF},
    };
    for (const auto& v : values) EXPECT_EQ(v.value, v.expected) << v.name;
}

TEST_F(DefaultSettings, FontsTitlesAndFiles) {
    InitDefaultSettings();
    const struct { const char* name; const FontRecord& font; const FontRecord& from; float size; } fonts[] = {
        {"PrintFontXNumber", PrintFontXNumber, DefaultTextFont, 15}, {"PrintFontYNumber", PrintFontYNumber, DefaultTextFont, 15},
        {"PrintFontXLabel", PrintFontXLabel, DefaultTextFont, 20},   {"PrintFontYLabel", PrintFontYLabel, DefaultTextFont, 20},
        {"DispFontXNumber", DispFontXNumber, DefaultTextFont, 15},   {"DispFontYLabel", DispFontYLabel, DefaultTextFont, 20},
        {"ListFont", ListFont, DefaultTextFont, 9},                  {"CommentFont", CommentFont, DefaultTextFont, 9},
        {"TextEditorFont", TextEditorFont, WesternDefaultFont, 12},
    };
    for (const auto& f : fonts) {
        FontRecord expected = f.from;
        expected.Size = f.size;
        EXPECT_EQ(f.font, expected) << f.name;
    }
    EXPECT_FALSE(DefaultTextFont.Name.isEmpty());

    EXPECT_EQ(XLabelN, QStringLiteral("\\< \\g1 n\\g0 /cm\\+1 -1\\+0 "));
    EXPECT_EQ(XLabelMW, QStringLiteral("\\< Wavelength(\\g1 m\\g0 m)"));
    EXPECT_EQ(YLabelLF1, QStringLiteral("\\< Log(Intensity)"));
    EXPECT_EQ(UserStdXLabelN, XLabelN);
    EXPECT_EQ(UserStdYLabelT1, QStringLiteral("\\< Transmittance(%)"));
    EXPECT_EQ(BmpDirectory, QStringLiteral("Temp.bmp"));
    EXPECT_EQ(PngDirectory, QStringLiteral("Temp.png"));
    EXPECT_EQ(PrintSetFile, QStringLiteral("A4.prset"));
    EXPECT_EQ(PrintSetDir, AppPath);
}

