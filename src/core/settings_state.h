#pragma once
// The program-wide settings: colours, fonts, axis and page geometry, print choices, the defaults
// for new page objects, peak-detection thresholds and dialog folders. The settings file carries
// most of them from one run to the next; InitDefaultSettings gives them their start values.
// (The axis modes and ranges, the cursors, MaxEditingSpectrum and RecentFiles are in core/state.h;
// each slot's colour, line style and width are fields of its SpectrumRecord.)
//
// Colours are RGB with red in the low byte; widths are in tenths of a millimetre, lengths in
// millimetres, font sizes in points.

#include <QString>
#include <cstdint>

#include "core/font_record.h"

namespace lq {

// Plot and page colours.
inline int32_t GridLineColor = 0;
inline int32_t ZeroLineColor = 0;
inline int32_t AxesColor = 0;
inline int32_t LabelColor = 0;
inline int32_t ParameterColor = 0;
inline int32_t DragFrameColor = 0;      // XOR frame while something is dragged on the plot
inline int32_t PageDragFrameColor = 0;  // XOR marks and frames of the page editor
inline int32_t SelectionColor = 0;      // guide outlines of the page view
inline int32_t TextSelectColor = 0;     // text colour last chosen in the rich-text editor

// Paper, orientation and grid.
inline int16_t PaperOrientation = 0;  // 1 portrait, 2 landscape
inline int16_t ListOrientation = 0;   // orientation of printed peak lists
inline int16_t PaperSize = 0;         // paper code: 8 A3, 9 A4, 11 A5, 12 B4, 13 B5, 101, 102
inline int16_t ListPaperSize = 0;
inline int16_t GridDisplayOn = 0;
inline int16_t GridStepX = 0;  // grid lines per tick step; the display dialog offers up to kMostGridSteps
inline int16_t GridStepY = 0;
inline constexpr int16_t kMostGridSteps = 10;

// Print fonts of the axes and of the parameter block, and the font of printed lists.
inline FontRecord PrintFontXNumber;
inline FontRecord PrintFontXLabel;
inline FontRecord PrintFontYLabel;
inline FontRecord PrintFontYNumber;
inline FontRecord CommentFont;
inline FontRecord ListFont;

// The plot frame (PlotFrameBox) and the parameter block (ParameterBox) on the page, in mm. The
// block's left and top are measured from the frame's left and bottom edges.
inline float LengthXAxis = 0;
inline float LengthYAxis = 0;
inline float ShiftXAxis = 0;
inline float ShiftYAxis = 0;
inline float ParameterTop = 0;
inline float ParameterLeft = 0;
inline float ParameterWidth = 0;
inline float ParameterHeight = 0;

// Label boxes; carried by the settings file only.
inline float LabelVerTop = 0;
inline float LabelVerLeft = 0;
inline float LabelVerWidth = 0;
inline float LabelVerHeight = 0;
inline float LabelVerCenter = 0;
inline float LabelHorTop = 0;
inline float LabelHorLeft = 0;
inline float LabelHorWidth = 0;
inline float LabelHorHeight = 0;
inline float LabelHorCenter = 0;

// Print lines and ticks.
inline int16_t PrintMode = 0;        // 0 colour, 1 black solid lines, 2 black with line styles
inline float SampleLength = 0;       // length of a line sample in the parameter block, mm
inline int16_t LineWidthSample = 0;
inline int16_t LineWidthAxis = 0;
inline int16_t GridWidth = 0;
inline int16_t BaseLineWidth = 0;    // the zero line
inline int16_t TickWidth = 0;
inline int16_t TickHeightMajor = 0;
inline int16_t TickHeightMinor = 0;
inline int16_t TickAuto = 0;
inline int16_t TickDirectionX = 0;   // 0 inside the frame, 1 outside
inline int16_t TickDirectionY = 0;   // 0 right of the axis line, 1 left
inline int32_t PrintImageMode = 0;   // 1: the print job is named after the data
inline int16_t FrameUpper = 0;       // the plot frame has its top line
inline int16_t FrameRight = 0;       // the plot frame has its right line
inline int32_t PrintSpare1 = 0;      // carried along by the print settings, without effect
inline int32_t PrintSpare2 = 0;

// Screen axis fonts and lines.
inline FontRecord DispFontXNumber;
inline FontRecord DispFontXLabel;
inline FontRecord DispFontYLabel;
inline FontRecord DispFontYNumber;
inline int16_t DispMemoriAuto = 0;
inline int16_t DispLineWidthSpec = 0;  // pixels, 1 .. kMostScreenLineWidth
inline int16_t DispLineWidthAxis = 0;  // pixels, 1 .. kMostScreenLineWidth
inline constexpr int16_t kMostScreenLineWidth = 20;
inline int16_t DispMemoriWidth = 0;  // carried only
inline int16_t DispMemoriMajor = 0;
inline int16_t DispMemoriMinor = 0;

// Read-out cursor colours; baseline mode is on while CurrentCursorColor equals CursorBaseLineColor.
inline int32_t CursorColor1 = 0;
inline int32_t CursorColor2 = 0;
inline int32_t CursorBaseLineColor = 0;

// Main window.
inline int16_t WindowSize = 0;  // 0 normal, 1 minimised, 2 maximised

// Lines of the parameter block (1 = printed).
inline int16_t PrintFileName = 0;
inline int16_t PrintExpandValue = 0;
inline int16_t PrintDiffFile = 0;
inline int16_t PrintDiffFactor = 0;
inline int16_t PrintComment = 0;
inline int16_t PrintTextLine = 0;       // page texts, arrows and formula objects shown and printed
inline int16_t PrintGlobalComment = 0;
inline int16_t PrintGlobalFile = 0;
inline int16_t PrintNo = 0;             // 0: each line begins with its number
inline int16_t PrintNoDirection = 0;    // 0 ascending, 1 descending
inline int16_t PrintColorLine = 0;      // 1: a line sample before each spectrum of the parameter block

// Dialog indexes.
inline int16_t FilePatternIndex = 0;  // carried only
inline int16_t ImageFileIndex = 0;
inline int16_t FileType = 0;
inline int16_t FileType1 = 0;
inline int16_t FileType3 = 0;

inline int32_t AveragingPoints = 0;  // points averaged by the baseline commands
inline float DepressionRatio = 0;

// Axis titles in markup: short and long forms, and the user's standard copies.
inline QString XLabelL;   // wavelength in nm
inline QString XLabelN;   // wavenumber in cm-1
inline QString XLabelM;   // wavelength in micrometres
inline QString XLabelLW;
inline QString XLabelNW;
inline QString XLabelMW;
inline QString YLabelA;   // absorbance
inline QString YLabelA1;
inline QString YLabelT;   // transmittance
inline QString YLabelT1;
inline QString YLabelF;   // fluorescence intensity
inline QString YLabelF1;
inline QString YLabelLF;  // log of the intensity
inline QString YLabelLF1;
inline int16_t YAxisDispMode = 0;  // non-zero: the long y titles replace the short ones
inline int16_t XAxisDispMode = 0;
inline QString UserStdXLabelL;
inline QString UserStdXLabelN;
inline QString UserStdXLabelM;
inline QString UserStdXLabelLW;
inline QString UserStdXLabelNW;
inline QString UserStdXLabelMW;
inline QString UserStdYLabelA;
inline QString UserStdYLabelA1;
inline QString UserStdYLabelT;
inline QString UserStdYLabelT1;
inline QString UserStdYLabelF;
inline QString UserStdYLabelF1;
inline QString UserStdYLabelLF;
inline QString UserStdYLabelLF1;

// Page texts.
inline int32_t TextEditorColor = 0;
inline FontRecord TextEditorFont;
inline int32_t TextEditorFormula = 0;
inline int16_t TextEditFontSizeMode = 0;  // carried only
inline float EditTextAngle = 0;
inline float SuperSubSizeRatio = 0;  // size of super- and subscripts relative to the text

// New lines and arrows.
inline int16_t LineArrowStyle = 0;
inline int16_t LineArrowWidth = 0;
inline int32_t LineArrowColor = 0;
inline int32_t ArrowFillColor = 0;
inline int16_t LineRootStyle = 0;
inline int16_t LineRootWidth = 0;

// New circles and rectangles.
inline int32_t CircleEdColor = 0;
inline int32_t CircleEdFill = 0;
inline int32_t CircleEdFillColor = 0;
inline int32_t CircleEdLineWidth = 0;
inline int32_t CircleEdLineStyle = 0;
inline int32_t RectEdColor = 0;
inline int32_t RectEdFill = 0;
inline int32_t RectEdFillColor = 0;
inline int32_t RectEdLineWidth = 0;
inline int32_t RectEdLineStyle = 0;

// New pictures.
inline int32_t PictureEdDispOn = 0;
inline int32_t PictureEdLineStyle = 0;
inline int32_t PictureEdLineWidth = 0;
inline int32_t PictureEdLineColor = 0;

// Peak detection thresholds for absorbance, transmittance, intensity and log intensity.
inline float ThresholdLevel = 0;
inline float NoiseLevel = 0;
inline float ThresholdLevelT = 0;
inline float NoiseLevelT = 0;
inline float ThresholdLevelF = 0;
inline float NoiseLevelF = 0;
inline float ThresholdLevelLF = 0;
inline float NoiseLevelLF = 0;

// Page editor zoom preset.
inline float MagnifyPreset = 0;

// Folders and file names.
inline QString InitDirectory;
inline QString PdfDirectory;  // the folder of the last PDF file written, kept from run to run
inline QString PngDirectory;
inline QString BmpDirectory;
inline QString InitImageDirectory;
inline QString ImageDataDirectory;
inline QString CorrectData;  // carried only
inline QString PrintSetFile;
inline QString PrintSetDir;

// Printer.
inline int16_t DefPrinterMode = 0;
inline QString UserPrinter;

// Gives every setting its start value, before any settings file is read. Runs once at start-up,
// after the font tables are built.
void InitDefaultSettings();

}  // namespace lq
