// Start values of every setting, before any settings file is read.

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"

namespace lq {
namespace {

// Appearance of slots 0 .. 25; later slots keep their zero colour, style and width.
struct SlotLook {
    int32_t color;
    int16_t style;
};
constexpr SlotLook kSlotLooks[] = {
    {0x000000, 0}, {0x004000, 1}, {0x00FF00, 2}, {0xFFFF00, 3}, {0x00FFFF, 4}, {0xFF0000, 5},
    {0x008080, 6}, {0x8000FF, 7}, {0x808000, 0}, {0x0000FF, 1}, {0x004080, 2}, {0x400080, 3},
    {0xFF8080, 4}, {0xFF80FF, 5}, {0x8080FF, 6}, {0x0080FF, 7}, {0x800000, 0}, {0xC08080, 1},
    {0xFF8000, 2}, {0x000080, 3}, {0x004080, 2}, {0x400080, 3}, {0xFF8080, 4}, {0xFF80FF, 5},
    {0x8080FF, 6}, {0x0080FF, 7},
};
constexpr int16_t kSlotLineWidth = 2;

FontRecord SizedCopy(const FontRecord& font, float size) {
    FontRecord f = font;
    f.Size = size;
    return f;
}

}  // namespace

void InitDefaultSettings() {
    MaxEditingSpectrum = 24;

    for (int i = 0; i < static_cast<int>(std::size(kSlotLooks)); ++i) {
        SpectrumSlots[i].Color = kSlotLooks[i].color;
        SpectrumSlots[i].LineStyle = kSlotLooks[i].style;
        SpectrumSlots[i].LineWidth = kSlotLineWidth;
    }

    GridLineColor = 0;
    ZeroLineColor = 0xC0C0FF;
    ParameterColor = 0;
    DragFrameColor = 0xFFFF00;
    PageDragFrameColor = 0xFFFF00;
    SelectionColor = 0x808080;
    AxesColor = 0;
    LabelColor = 0;

    PaperOrientation = 2;
    ListOrientation = 1;
    GridDisplayOn = 0;
    GridStepX = 1;
    GridStepY = 1;

    PrintFontXNumber = SizedCopy(DefaultTextFont, 15);
    PrintFontYNumber = SizedCopy(DefaultTextFont, 15);
    PrintFontXLabel = SizedCopy(DefaultTextFont, 20);
    PrintFontYLabel = SizedCopy(DefaultTextFont, 20);
    TickDirectionX = 0;
    TickDirectionY = 0;

    LengthXAxis = 150;
    LengthYAxis = 120;
    ShiftXAxis = 30;
    ShiftYAxis = 30;
    SampleLength = 10;
    PrintMode = 0;
    LineWidthSample = 2;
    LineWidthAxis = 1;
    GridWidth = 2;
    BaseLineWidth = 1;
    TickWidth = 1;
    TickHeightMajor = 10;
    TickHeightMinor = 5;
    TickAuto = 0;
    PrintImageMode = 0;
    PrintSpare1 = 0;
    PrintSpare2 = 0;
    PrintNo = 0;
    PrintTextLine = 0;

    DispFontXNumber = SizedCopy(DefaultTextFont, 15);
    DispFontYNumber = SizedCopy(DefaultTextFont, 15);
    DispFontXLabel = SizedCopy(DefaultTextFont, 20);
    DispFontYLabel = SizedCopy(DefaultTextFont, 20);
    DispMemoriAuto = 0;
    DispLineWidthSpec = 2;
    DispLineWidthAxis = 1;
    DispMemoriWidth = 1;
    DispMemoriMajor = 10;
    DispMemoriMinor = 5;

    CursorColor2 = 0x008000;
    CursorBaseLineColor = 0x0000FF;
    CursorColor1 = 0xFF7F00;

    ListFont = SizedCopy(DefaultTextFont, 9);
    CommentFont = SizedCopy(DefaultTextFont, 9);

    XAxisMode = 0;
    WindowSize = 0;

    PrintComment = 1;
    PrintFileName = 1;
    PrintExpandValue = 1;
    PrintDiffFile = 1;
    PrintDiffFactor = 1;
    PrintGlobalComment = 1;
    PrintGlobalFile = 1;
    PrintNoDirection = 0;
    PrintColorLine = 0;

    FilePatternIndex = 1;
    ImageFileIndex = 1;
    FileType = 1;
    FileType1 = 1;
    FileType3 = 1;
    PdfDirectory.clear();

    AveragingPoints = 10;
    YAxisDispMode = 0;
    XAxisDispMode = 0;

    XAxisLeftNm = 200;
    XAxisRightNm = 700;
    XAxisLeftWavenumber = 15000;
    XAxisRightWavenumber = 33000;

    ThresholdLevel = 0.01f;
    NoiseLevel = 0.005f;
    ThresholdLevelT = 100;
    NoiseLevelT = 0.5f;
    ThresholdLevelF = 1;
    NoiseLevelF = 0.5f;
    ThresholdLevelLF = 0.01f;
    NoiseLevelLF = 0.005f;

    Cursor1Pixel = 0;
    Cursor1X = XAxisLeftNm;
    Cursor2Pixel = 0;
    Cursor2X = XAxisLeftNm;

    DepressionRatio = 3;

    BmpDirectory = QStringLiteral("Temp.bmp");
    PngDirectory = QStringLiteral("Temp.png");

    XLabelL = UserStdXLabelL = QStringLiteral("\\< \\g1 l\\g0 /nm");
    XLabelN = UserStdXLabelN = QStringLiteral("\\< \\g1 n\\g0 /cm\\+1 -1\\+0 ");
    XLabelM = UserStdXLabelM = QStringLiteral("\\< \\g1 l\\g0 /\\g1 m\\g0 m");
    XLabelLW = UserStdXLabelLW = QStringLiteral("\\< Wavelength(nm)");
    XLabelNW = UserStdXLabelNW = QStringLiteral("\\< Wavenumber(cm\\+1 -1\\+0 )");
    XLabelMW = UserStdXLabelMW = QStringLiteral("\\< Wavelength(\\g1 m\\g0 m)");
    YLabelA = UserStdYLabelA = QStringLiteral("\\< Abs.");
    YLabelA1 = UserStdYLabelA1 = QStringLiteral("\\< Absorbance");
    YLabelT = UserStdYLabelT = QStringLiteral("\\< T(%)");
    YLabelT1 = UserStdYLabelT1 = QStringLiteral("\\< Transmittance(%)");
    YLabelF = UserStdYLabelF = QStringLiteral("\\< Fl. Int.");
    YLabelF1 = UserStdYLabelF1 = QStringLiteral("\\< Fluorescence Intensity");
    YLabelLF = UserStdYLabelLF = QStringLiteral("\\< Log(Int.)");
    YLabelLF1 = UserStdYLabelLF1 = QStringLiteral("\\< Log(Intensity)");

    FrameUpper = 1;
    FrameRight = 1;

    // The parameter block starts at the top-right corner of the plot frame, as large as the frame.
    ParameterWidth = LengthXAxis;
    ParameterHeight = LengthYAxis;
    ParameterLeft = LengthXAxis;
    ParameterTop = LengthYAxis;

    PaperSize = 9;
    ListPaperSize = 9;
    MagnifyPreset = 0.8f;

    TextEditFontSizeMode = 0;
    TextEditorColor = 0;
    TextEditorFont = SizedCopy(WesternDefaultFont, 12);
    TextEditorFormula = 1;
    EditTextAngle = 0;
    SuperSubSizeRatio = 0.65f;

    LineRootWidth = 2;
    LineArrowWidth = 20;
    LineArrowStyle = 1;
    LineRootStyle = 0;
    LineArrowColor = 0;
    ArrowFillColor = 0xFFFFFF;

    CircleEdColor = 0;
    CircleEdFillColor = 0xFFFFFF;
    CircleEdFill = 0;
    CircleEdLineStyle = 0;
    CircleEdLineWidth = 2;

    RectEdColor = 0;
    RectEdFillColor = 0xFFFFFF;
    RectEdFill = 0;
    RectEdLineStyle = 0;
    RectEdLineWidth = 2;

    PictureEdDispOn = 0;
    PictureEdLineStyle = 0;
    PictureEdLineWidth = 1;
    PictureEdLineColor = 0xFFFFFF;

    PrintSetFile = QStringLiteral("A4.prset");
    PrintSetDir = AppPath;
}

}  // namespace lq
