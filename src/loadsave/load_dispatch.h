#pragma once
// The road from a chosen path to spectra, shared by the load commands: the open dialog's filters,
// which reader reads a file (by its extension and, for ".SPC" and ".JWS", by the model a sniffer
// finds), the small dialogs some files need before they are read, and how a spectrum read takes
// its place in a slot and in the main window's list.

#include <QString>
#include <cstdint>

#include "core/spectrum.h"

namespace lq {

// Flags of the spectrum open dialogs: long names, the file must exist, no read-only box.
inline constexpr int32_t kOpenDialogFlags = 0x201004;

// Filter text of the spectrum open dialogs (twelve filters); the reference load names its first
// filter "UV-2400,RF-5300,V-500(*.spc)".
QString SpectrumOpenFilter(bool reference);
// The file name offered for the filter last chosen (FileType) when there is no path to offer.
QString DefaultSpectrumPattern(int16_t fileType, bool reference);

// Where a file goes, by the first four characters of its upper-cased extension.
enum class FileRoute {
    Spc,          // ".SPC": the model sniffer, then the model's reader
    Jws,          // ".JWS" (and ".JWSV"): the JASCO sniffer, then its reader
    Irs,          // ".IRS"
    Mdw,          // ".MDW"
    Ascii,        // ".CSV", ".TXT", ".ASC", ".DAT": the read options, then the table reader
    Jcamp,        // ".DX", ".JDX"
    Spa,          // ".SPA"
    Transient,    // ".LFP": the page count, the page chooser, then the page reader
    Unclaimed,    // any other extension
    NoExtension,  // none at all: a UV-2200 data file
};
FileRoute RouteOfExtension(const QString& extension);

// Outcome of a read.
enum : int16_t { kReadDone = 0, kReadFailed = -1, kReadCancelled = 1 };

struct FileRead {
    int16_t result = kReadFailed;
    bool toBuffer = false;   // the spectra are in MultiReadSpectra, not in the record
    int16_t xAxisMode = -1;  // the plot's axis modes for this file on success; -1 keeps a mode
    int16_t yAxisMode = -1;
};

// Reads `path` along `route`; Unclaimed and NoExtension go to the UV-2200 reader. A single-spectrum
// reader fills `record`; a multi-spectrum reader fills MultiReadSpectra instead (toBuffer), after
// MultiReadCount has been set to 0. An ASCII table is preceded by the read options (Form100) and a
// transient file of several pages by the page chooser (Form14); cancelling either gives
// kReadCancelled with nothing read. A reader that reports success without a spectrum (no points,
// an empty buffer) counts as failed. The readers report their own failures.
FileRead ReadSpectrumFile(const QString& path, FileRoute route, SpectrumRecord& record);

// A spectrum as a load puts it into a slot: the fields its reader filled, the path, loaded and
// shown, magnification 1, reference factor 1, no smoothing window, no baseline offset. Nothing
// else of `read` comes along.
SpectrumRecord LoadedSpectrum(const SpectrumRecord& read, const QString& path);
// What a slot keeps of its own through a load: colour, line style and width, reference slot,
// operation, derivative order, raw and display offsets.
void KeepDisplaySettings(SpectrumRecord& into, const SpectrumRecord& slot);

// Entries of MultiReadSpectra that can be used (MultiReadCount, bounded by what it holds).
int32_t MultiReadEntries();
void EmptyMultiReadBuffer();

// Row `slot` of the main window shows the slot's spectrum from `path`: the magnification and
// file-name cells, the cell in the trace colour, the row button in black, the nine per-slot menu
// items checked, and the row selected.
void ShowLoadedRow(int16_t slot, const QString& path);

}  // namespace lq
