/*
 * Moves the print settings between the program-wide state and the dialog's working copy, and holds
 * the copy to its ranges. CopyPrintSettingsIn fills the copy when the dialog opens.
 * ClampPrintDialog runs after that, and again after the dialog's boxes are gathered.
 * CommitPrintSettings writes the copy back, and is called only on OK. The copy keeps widths as
 * floats in tenths of a millimetre while the program-wide widths are 16-bit integers, so a round
 * trip goes from integer to float and back to a rounded integer.
 */
#include "printing/print_settings_copy.h"

#include <cmath>

#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "page/model/state.h"

namespace lq {
namespace {

// Below the lower bound, or not a number: the lower bound; above the upper bound: the upper.
void Hold(float& v, float low, float high) {
    // The NaN test must come first: every comparison with NaN is false, so without it a NaN would
    // pass both bounds unchanged.
    if (std::isnan(v) || v < low)
        v = low;
    else if (v > high)
        v = high;
}

// A float width committed to its 16-bit setting, halves to even; one that does not fit leaves the
// setting as it was.
void CommitWidth(float width, int16_t& target) {
    ToInt16(static_cast<double>(width), target);
}

}  // namespace

void CopyPrintSettingsIn(PrintSettingsWorkingCopy& c) {
    c.PrintGlobalFile = PrintGlobalFile;
    c.PrintColorLine = PrintColorLine;
    c.PrintComment = PrintComment;
    c.PrintDiffFile = PrintDiffFile;
    c.PrintFileName = PrintFileName;
    c.PrintExpandValue = PrintExpandValue;
    c.PrintGlobalComment = PrintGlobalComment;
    c.PrintNo = PrintNo;
    c.PrintTextLine = PrintTextLine;
    c.FrameUpper = FrameUpper;
    c.FrameRight = FrameRight;
    c.GridDisplayOn = GridDisplayOn;
    c.PrintMode = PrintMode;
    c.PaperOrientation = PaperOrientation;
    c.PrintNoDirection = PrintNoDirection;

    c.LengthYAxis = LengthYAxis;
    c.LengthXAxis = LengthXAxis;
    c.ShiftXAxis = ShiftXAxis;
    c.ShiftYAxis = ShiftYAxis;
    c.SampleLength = SampleLength;
    c.ParameterTop = ParameterTop;
    c.ParameterLeft = ParameterLeft;
    c.ParameterWidth = ParameterWidth;
    c.ParameterHeight = ParameterHeight;
    c.PrintSpare2 = PrintSpare2;
    c.PrintSpare1 = PrintSpare1;

    c.PaperSize = PaperSize;

    c.PrintFontYNumber = PrintFontYNumber;
    c.PrintFontXNumber = PrintFontXNumber;
    c.PrintFontYLabel = PrintFontYLabel;
    c.PrintFontXLabel = PrintFontXLabel;
    c.CommentFont = CommentFont;

    c.YLabelA = YLabelA;
    c.YLabelT = YLabelT;
    c.YLabelF = YLabelF;
    c.YLabelLF = YLabelLF;
    c.XLabelL = XLabelL;
    c.XLabelN = XLabelN;
    c.XLabelM = XLabelM;

    c.TickDirectionY = TickDirectionY;
    c.TickDirectionX = TickDirectionX;
    // Every slot up to kPrintSlots is copied, not only the rows the dialog shows. Hidden slots
    // therefore come back on commit as they were filled, apart from what ClampPrintDialog changes.
    for (int i = 0; i < kPrintSlots; ++i) {
        c.SpectrumColors[i] = SpectrumSlots[i].Color;
        c.SpectrumWidths[i] = SpectrumSlots[i].LineWidth;
    }

    c.GridLineColor = GridLineColor;
    c.ZeroLineColor = ZeroLineColor;
    c.AxesColor = AxesColor;
    c.LabelColor = LabelColor;

    // These integer widths in tenths become floats here, and CommitWidth rounds them back, so a
    // width the user leaves alone, such as 15, returns as 15.
    c.LineWidthAxis = LineWidthAxis;
    c.LineWidthSample = LineWidthSample;
    c.BaseLineWidth = BaseLineWidth;
    c.GridWidth = GridWidth;
    c.TickWidth = TickWidth;
    c.TickHeightMajor = TickHeightMajor;
    c.TickHeightMinor = TickHeightMinor;

    c.TickAuto = TickAuto;
    c.PrintImageMode = PrintImageMode;
}

void ClampPrintDialog(PrintSettingsWorkingCopy& c) {
    for (int16_t& w : c.SpectrumWidths) {
        // Spectrum widths are integer tenths. A width of 0 or below becomes 1 (shown as 0.1 mm)
        // and 25 becomes 20 (2.0 mm), which matches the 0.1 to 2.0 bounds of the spectrum width
        // boxes.
        if (w <= 0)
            w = 1;
        else if (w > 20)
            w = 20;
    }
    // These four share the range 1 to 10 tenths. For example, a gathered 0.05 mm arrives as 0.5
    // and is raised to 1.
    for (float* w : {&c.LineWidthAxis, &c.BaseLineWidth, &c.GridWidth, &c.TickWidth}) Hold(*w, 1, 10);
    Hold(c.TickHeightMajor, 0.1f, 10);
    Hold(c.TickHeightMinor, 0.1f, 10);
    // Lengths and shifts are in millimetres, as the boxes show them. Their upper bounds are the
    // same as the boxes' range checks on lost focus.
    Hold(c.LengthYAxis, 1, 250);
    Hold(c.LengthXAxis, 1, 400);
    Hold(c.ShiftYAxis, 0, 250);
    Hold(c.ShiftXAxis, 0, 300);
    // The parameter box may start above or to the left of the frame's origin, hence the negative
    // lower bounds. The ParameterTop of -20 set by the portrait placement lies inside them.
    Hold(c.ParameterTop, -50, 300);
    Hold(c.ParameterLeft, -10, 400);
    Hold(c.ParameterWidth, 1, 400);
    Hold(c.ParameterHeight, 1, 400);
    Hold(c.LineWidthSample, 1, 20);
    Hold(c.SampleLength, 0.1f, 20);

    for (FontRecord* f :
         {&c.PrintFontYNumber, &c.PrintFontXNumber, &c.PrintFontYLabel, &c.PrintFontXLabel, &c.CommentFont})
        ValidateFontRecord(*f);
}

void CommitPrintSettings(const PrintSettingsWorkingCopy& c) {
    CommentFont = c.CommentFont;
    PrintFontYNumber = c.PrintFontYNumber;
    PrintFontXNumber = c.PrintFontXNumber;
    PrintFontYLabel = c.PrintFontYLabel;
    PrintFontXLabel = c.PrintFontXLabel;
    // These read the program-wide print fonts assigned just above, so they must stay after those
    // four assignments.
    CopyFontRecord(PrintFontXNumber, DispFontXNumber, 0);
    CopyFontRecord(PrintFontXLabel, DispFontXLabel, 0);
    CopyFontRecord(PrintFontYNumber, DispFontYNumber, 0);
    CopyFontRecord(PrintFontYLabel, DispFontYLabel, 0);

    YLabelA = c.YLabelA;
    YLabelT = c.YLabelT;
    YLabelF = c.YLabelF;
    YLabelLF = c.YLabelLF;
    XLabelL = c.XLabelL;
    XLabelN = c.XLabelN;
    XLabelM = c.XLabelM;
    TickDirectionX = c.TickDirectionX;
    TickDirectionY = c.TickDirectionY;

    for (int i = 0; i < kPrintSlots; ++i) {
        SpectrumSlots[i].Color = c.SpectrumColors[i];
        SpectrumSlots[i].LineWidth = c.SpectrumWidths[i];
    }

    GridLineColor = c.GridLineColor;
    ZeroLineColor = c.ZeroLineColor;
    AxesColor = c.AxesColor;
    LabelColor = c.LabelColor;
    // Rounding is half to even: 24.5 tenths becomes 24 and 25.5 becomes 26, while an untouched
    // 15.0 stays 15.
    CommitWidth(c.LineWidthAxis, LineWidthAxis);
    CommitWidth(c.LineWidthSample, LineWidthSample);
    CommitWidth(c.BaseLineWidth, BaseLineWidth);
    CommitWidth(c.GridWidth, GridWidth);
    CommitWidth(c.TickWidth, TickWidth);
    CommitWidth(c.TickHeightMajor, TickHeightMajor);
    CommitWidth(c.TickHeightMinor, TickHeightMinor);
    TickAuto = c.TickAuto;
    LengthYAxis = c.LengthYAxis;
    LengthXAxis = c.LengthXAxis;
    ShiftXAxis = c.ShiftXAxis;
    ShiftYAxis = c.ShiftYAxis;
    ParameterTop = c.ParameterTop;
    ParameterLeft = c.ParameterLeft;
    ParameterWidth = c.ParameterWidth;
    ParameterHeight = c.ParameterHeight;
    PrintSpare2 = c.PrintSpare2;
    PrintSpare1 = c.PrintSpare1;
    SampleLength = c.SampleLength;

    PrintFileName = c.PrintFileName;
    PrintExpandValue = c.PrintExpandValue;
    PrintDiffFile = c.PrintDiffFile;
    PrintComment = c.PrintComment;
    PrintTextLine = c.PrintTextLine;
    PrintGlobalComment = c.PrintGlobalComment;
    PrintGlobalFile = c.PrintGlobalFile;
    PrintNo = c.PrintNo;
    PrintColorLine = c.PrintColorLine;
    FrameUpper = c.FrameUpper;
    FrameRight = c.FrameRight;
    GridDisplayOn = c.GridDisplayOn;
    PrintMode = c.PrintMode;
    PaperOrientation = c.PaperOrientation;
    PrintNoDirection = c.PrintNoDirection;
    PaperSize = c.PaperSize;
    PrintImageMode = c.PrintImageMode;

    // ParameterShown is computed last, after every flag and parameter field above is written, so
    // it follows the committed settings rather than the previous ones.
    PageZoom = 1.0f;
    ParameterShown = ParameterShownBySettings();
}

}  // namespace lq
