#pragma once
// Program-wide state of the print settings: the working copy that the print settings dialog
// edits. It is filled from the program-wide print settings each time the dialog opens, edited
// there, and written back only when the dialog is accepted; the print-settings files store and
// restore it. It lives for the whole run.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/font_record.h"

namespace lq {

inline constexpr int kPrintSlots = 40;  // slots 0 .. 39 carry a colour and a width

// The print settings as the dialog holds them. The members carry the names and units of the
// program-wide settings, except that the widths are floats (still tenths of a millimetre) and the
// slots' colours and widths are held here rather than in the slots. Declared in the order the
// print-settings files and the page undo take them.
struct PrintSettingsWorkingCopy {
    int16_t PrintGlobalFile = 0;
    int16_t PrintColorLine = 0;
    int16_t PrintComment = 0;
    int16_t PrintDiffFile = 0;
    int16_t PrintFileName = 0;
    int16_t PrintExpandValue = 0;
    int16_t PrintGlobalComment = 0;
    int16_t PrintNo = 0;  // 0: numbered parameter lines
    int16_t PrintTextLine = 0;
    int16_t FrameUpper = 0;
    int16_t FrameRight = 0;
    int16_t GridDisplayOn = 0;
    int16_t PrintMode = 0;         // 0 colour, 1 black solid, 2 black with line styles
    int16_t PaperOrientation = 0;  // 1 portrait, 2 landscape
    int16_t PrintNoDirection = 0;
    int16_t PrintParameter = 0;  // only the print-settings files carry it; 0 at start

    float LengthYAxis = 0;  // mm
    float LengthXAxis = 0;
    float ShiftXAxis = 0;
    float ShiftYAxis = 0;
    float SampleLength = 0;
    float ParameterTop = 0;
    float ParameterLeft = 0;
    float ParameterWidth = 0;
    float ParameterHeight = 0;
    int32_t PrintSpare2 = 0;
    int32_t PrintSpare1 = 0;

    int16_t PaperSize = 0;

    FontRecord PrintFontYNumber;
    FontRecord PrintFontXNumber;
    FontRecord PrintFontYLabel;
    FontRecord PrintFontXLabel;
    FontRecord CommentFont;

    QString YLabelA;
    QString YLabelT;
    QString YLabelF;
    QString YLabelLF;
    QString XLabelL;
    QString XLabelN;
    QString XLabelM;

    int16_t TickDirectionY = 0;
    int16_t TickDirectionX = 0;
    std::array<int32_t, kPrintSlots> SpectrumColors{};  // RGB, red in the low byte
    std::array<int16_t, kPrintSlots> SpectrumWidths{};  // tenths of a millimetre

    int32_t GridLineColor = 0;
    int32_t ZeroLineColor = 0;
    int32_t AxesColor = 0;
    int32_t LabelColor = 0;

    float LineWidthAxis = 0;  // tenths of a millimetre
    float LineWidthSample = 0;
    float BaseLineWidth = 0;
    float GridWidth = 0;
    float TickWidth = 0;
    float TickHeightMajor = 0;
    float TickHeightMinor = 0;

    int16_t TickAuto = 0;
    int32_t PrintImageMode = 0;

    bool operator==(const PrintSettingsWorkingCopy&) const = default;
};

inline PrintSettingsWorkingCopy PrintSettingsCopy;

// The places where a page print run lets waiting events run.
enum class PrintYield {
    SetUp,        // once, while the printer is set up
    AfterXAxis,   // then the abort flag is looked at
    AfterYAxes,   // likewise
    BeforeTrace,  // before each trace that is drawn
    End,          // once, after the job has ended
};

// Called at each of these places after the waiting events have run (tests click the abort button
// there); empty when nothing is to happen.
inline std::function<void(PrintYield)> PrintYieldHook;

}  // namespace lq
