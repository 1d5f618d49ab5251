#pragma once
// The road from a chosen path to spectra, shared by the load commands: the reader the file-kind
// table names for a file (by its extension and, for ".SPC" and ".JWS", by the model a sniffer
// finds), the small dialogs some files need before they are read, and how a spectrum read takes
// its place in a slot and in the main window's list. The open dialogs' filters come from the same
// table (formats/kinds/file_kinds.h).

#include <QString>
#include <cstdint>
#include <vector>

#include "core/spectrum.h"
#include "formats/kinds/file_kinds.h"
#include "loadsave/slot_filling.h"

namespace lq {

// Flags of the spectrum open dialogs: long names, the file must exist, no read-only box.
inline constexpr int32_t kOpenDialogFlags = 0x201004;

// Outcome of a read.
enum : int16_t { kReadDone = 0, kReadFailed = -1, kReadCancelled = 1 };

struct FileRead {
    int16_t result = kReadFailed;
    bool toBuffer = false;   // the spectra are in MultiReadSpectra, not in the record
    int16_t xAxisMode = -1;  // the plot's axis modes for this file on success; -1 keeps a mode
    int16_t yAxisMode = -1;
};

// Reads `path` as a file of `kind` (FileKindOfExtension). A single-spectrum
// reader fills `record`; a multi-spectrum reader fills MultiReadSpectra instead (toBuffer), after
// MultiReadCount has been set to 0. An ASCII table is preceded by the read options (Form100) and a
// transient file of several pages by the page chooser (Form14); cancelling either gives
// kReadCancelled with nothing read. A reader that reports success without a spectrum (no points,
// an empty buffer) counts as failed. The readers report their own failures.
FileRead ReadSpectrumFile(const QString& path, const FileKind& kind, SpectrumRecord& record);

// A spectrum as a load puts it into a slot: the fields its reader filled (taken from `read`, whose
// points move along when it is handed over), the path, loaded and shown, magnification 1,
// reference factor 1, no smoothing window, no baseline offset. Nothing else of `read` comes along.
SpectrumRecord LoadedSpectrum(SpectrumRecord read, const QString& path);
// Puts a loaded spectrum into display slot `slot`, which keeps its own colour, line style and
// width, reference slot, operation, derivative order, raw and display offsets, and the room of its
// display rows for the rows made next.
void PutIntoSlot(int16_t slot, SpectrumRecord loaded);
// Puts an entry of the multi-spectrum buffer into display slot `slot`, which keeps only its own
// colour (and the room of its display rows); every other field, the line style and width, the
// reference, operation, derivative and offsets too, comes from the entry.
void PutEntryIntoSlot(int16_t slot, SpectrumRecord entry);

// Entries of MultiReadSpectra that can be used (MultiReadCount, bounded by what it holds).
int32_t MultiReadEntries();
// Entry `k` of MultiReadSpectra is among the usable entries and has a point to show.
bool EntryHasPoints(int32_t k);
void EmptyMultiReadBuffer();

// What the placement note of `plan` says of the buffer's other entries: how many it holds, those
// with points that are not among `chosen`, and those without points.
void NoteOtherEntries(SlotPlan& plan, const std::vector<int32_t>& chosen);

// Row `slot` of the main window shows the slot's spectrum from `path`: the magnification and
// file-name cells, the cell in the trace colour, the row button in black, the nine per-slot menu
// items checked, and the row selected.
void ShowLoadedRow(int16_t slot, const QString& path);

// The status note for slots just loaded with spectra of a kind that the program's mode does not
// show as what they are: fluorescence in the absorption mode (its axis reads "Abs."), absorption,
// infrared or circular dichroism in the fluorescence mode; it names the mode command. Empty when
// every spectrum fits the mode.
QString ModeMismatchNote(const std::vector<int16_t>& loaded);

// `status` with the notes of a load that kept the axis modes: the out-of-sight note (after the
// range has been widened to show the slots `loaded`, see ShowSpectraOutOfSight), then the
// mode-mismatch note.
QString NotesAfterLoad(const QString& status, const std::vector<int16_t>& loaded);

}  // namespace lq
