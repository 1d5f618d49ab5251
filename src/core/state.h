#pragma once
// The program-wide state of the core: the spectrum slots, the program mode, the axis state and the
// facts of the run. Every subsystem reads and writes these directly.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "core/spectrum.h"

namespace lq {

inline constexpr int kSlotTableSize = 41;  // declared 0 .. 40; slots 0 .. 39 are used
inline constexpr int kSlotCount = 40;
inline constexpr int kRecentFileCount = 11;  // entries 0 .. 9 in use

// Program modes held in SpectrumKind.
enum : int16_t { kModeNone = -1, kModeUndecided = 0, kModeAbsorption = 1, kModeFluorescence = 2 };

inline std::array<SpectrumRecord, kSlotTableSize> SpectrumSlots;
inline std::array<SpectrumRecord, kSlotTableSize> SubtractSpectra;

// Program mode and axis state.
inline int16_t SpectrumKind = kModeNone;
inline int16_t XAxisMode = 0;  // 0 nm, 1 cm-1
inline int16_t YAxisMode = 0;  // 0 primary row, 1 secondary row
inline float YRangeMin = 0;
inline float YRangeMax = 0;
inline float YRangeMinMode1 = 0;
inline float YRangeMaxMode1 = 0;
inline float XAxisLeftNm = 0;
inline float XAxisRightNm = 0;
inline float XAxisLeftWavenumber = 0;
inline float XAxisRightWavenumber = 0;
inline float AxisBreakWavenumber = 0;
inline float Cursor1X = 0;
inline float Cursor2X = 0;
inline float Cursor1Pixel = 0;
inline float Cursor2Pixel = 0;
inline int32_t CurrentCursorColor = 0;
inline int16_t SelectedSpectrum = 0;
inline int32_t MaxEditingSpectrum = 24;

// Facts of the run.
inline QString AppPath;
inline QString UserName;
inline QString SettingsFileName;
inline QString PresetFileName;
inline int32_t OsPlatform = 0;
inline int32_t PrinterCount = 0;
inline QString TextFormatRtf;
inline QString DialogString;
inline std::array<QString, kRecentFileCount> RecentFiles;
inline QString PathExtension;
inline QString PathFolder;
inline QString PathFileName;
inline QString CommonComment;

// Fonts (filled by InitPrintTables at start).
inline std::vector<FontRecord> InstalledFonts;  // the screen fonts: Name and Charset only
inline int32_t InstalledFontCount = 0;
inline FontRecord WesternDefaultFont;   // charset 0, size 10, no styles
inline FontRecord JapaneseDefaultFont;  // size 10, no styles, colour 0
inline QString JapaneseFontName;        // JapaneseDefaultFont's name
inline FontRecord DefaultTextFont;      // copy of JapaneseDefaultFont: the base of all font settings
inline QString GreekFontName;           // "Symbol" when installed, else the western default's name
inline int16_t SymbolFontInstalled = 0;
inline float TextExtentWidth = 0;       // extent of the last text measured or drawn
inline float TextExtentHeight = 0;
inline std::array<QString, 17> ArrowStyleNames;  // 1 .. 16: arrow kind k has name k + 1
inline std::array<QString, 10> LineStyleNames;   // 0 .. 9, by line style
inline FontRecord ScratchFont;       // base font handed to the markup and rich-text editors
inline FontRecord MarkupEditorFont;  // base font handed to the markup source editor

// What the openers of the printer dialog (Form501) hand it, and what it hands back on "OK".
inline QString PrinterDlgDevice;          // printer to preselect; the printer's device name after OK
inline int32_t PrinterDlgPaperBin = 0;    // bin code; the fallback when no bin is chosen
inline int32_t PrinterDlgPaperSize = 9;   // paper code to preselect; written only with part bit &H1
inline int32_t PrinterDlgOrientation = 1; // 1 portrait, 2 landscape
inline int32_t PrinterDlgCopies = 1;
inline int32_t PrinterDlgDuplex = 1;      // 1 one-sided, 2 bound left, 3 bound at the top
inline FontRecord PrinterDlgListFont;     // font of printed lists; the list-font dialog edits it
inline int32_t PrinterDlgParts = 0;       // which parts the user may change (bits &H1 .. &H10000)

// Gives the spectrum tables, the modes, the axis state and the run variables their start values
// (the settings keep theirs; the defaults routine sets those).
void InitProgramState();

// Sets the four y ranges that belong to a program mode (absorption 0..1 and 0..100 %,
// fluorescence 0..200 and -1..3).
void SetYRangesForKind(int16_t kind);

}  // namespace lq
