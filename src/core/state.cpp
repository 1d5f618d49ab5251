/*
 * Resets the program-wide state declared in state.h to its start values, and sets the y ranges
 * that belong to a program mode. InitProgramState clears every slot of both spectrum tables,
 * keeping only the colour, line style and width of SpectrumSlots. It then puts the mode, axes,
 * cursors and run texts back. SetYRangesForKind writes the four y ranges for absorption or
 * fluorescence and leaves them as they are for any other kind.
 */
#include "core/state.h"

#include "base/files/paths.h"

namespace lq {

void InitProgramState() {
    for (int i = 0; i < kSlotTableSize; ++i) {
        SpectrumRecord& r = SpectrumSlots[i];
        // Colour, line style and width belong to the settings: they survive a reset.
        const int32_t color = r.Color;
        const int16_t style = r.LineStyle;
        const int16_t width = r.LineWidth;
        r = SpectrumRecord{};
        r.ScanMode = -1;
        r.RefFactor = 1.0f;
        r.Color = color;
        r.LineStyle = style;
        r.LineWidth = width;
        SubtractSpectra[i] = SpectrumRecord{};
    }
    SpectrumKind = kModeNone;
    YAxisMode = 0;
    XAxisMode = 0;
    AxisBreakWavenumber = 2000;
    XAxisLeftNm = 200.0f;
    XAxisRightNm = 700.0f;
    XAxisLeftWavenumber = 15000;
    XAxisRightWavenumber = 33000;
    // Both cursors start on the left end of the nm axis, 200, so XAxisLeftNm must be set before
    // these lines.
    Cursor1X = XAxisLeftNm;
    Cursor2X = XAxisLeftNm;
    Cursor1Pixel = 0;
    Cursor2Pixel = 0;
    SelectedSpectrum = 0;
    YRangeMin = 0;
    YRangeMax = 0;
    YRangeMinMode1 = 0;
    YRangeMaxMode1 = 0;

    AppPath = ProgramFolder();
    UserName.clear();
    SettingsFileName.clear();
    PresetFileName.clear();
    OsPlatform = 2;
    TextFormatRtf.clear();
    DialogString.clear();
    for (QString& f : RecentFiles) f.clear();
    PathExtension.clear();
    PathFolder.clear();
    PathFileName.clear();
    CommonComment.clear();
}

void SetYRangesForKind(int16_t kind) {
    if (kind == kModeFluorescence) {
        YRangeMin = 0;
        YRangeMax = 200.0f;
        YRangeMinMode1 = -1.0f;
        YRangeMaxMode1 = 3.0f;
    } else if (kind == kModeAbsorption) {
        YRangeMin = 0;
        YRangeMax = 1.0f;
        YRangeMinMode1 = 0;
        YRangeMaxMode1 = 100.0f;
    }
}

}  // namespace lq
