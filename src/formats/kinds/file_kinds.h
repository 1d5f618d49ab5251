#pragma once
// The one table of the spectrum files the program reads: a row per kind of file (by extension)
// and a row per instrument model that a sniffer finds inside ".SPC" and ".JWS" files. The load
// commands take their reader and axis modes from it, the start takes the program mode a file
// named on the command line asks for, and the open dialogs take their filters from it.
//
// Adding a reader for a new extension is one row in file_kinds.cpp (before the row of any other
// file, so that the filter indexes kept in the settings stay as they are), next to the reader's
// own files.

#include <QString>
#include <cstdint>
#include <span>

#include "core/spectrum.h"

namespace lq {

using RecordReader = int16_t (*)(const QString&, SpectrumRecord&);  // fills one record
using BufferReader = int16_t (*)(const QString&);                   // fills MultiReadSpectra

// How a file of a kind is read.
enum class FileRoute {
    Spc,          // the SPC model sniffer, then the reader of the model's row
    Jws,          // the JASCO layout sniffer, then the reader of the layout's row
    Single,       // the row's record reader
    Ascii,        // the read options, then the table reader into the multi-spectrum buffer
    Transient,    // the page count, the page chooser, then the page reader
    Unclaimed,    // an extension no row claims: the row's record reader (a UV-2200 data file)
    NoExtension,  // no extension at all: the same
};

// Start kind of a row whose sniffer's model decides.
inline constexpr int16_t kStartKindByModel = -2;

struct FileKind {
    const char* extensions[2];  // first four characters of the upper-cased extension; nullptr ends
    FileRoute route;
    RecordReader reader;  // Single, Unclaimed, NoExtension
    int16_t xAxisMode;    // the plot's axis modes after a read; -1 keeps the mode
    int16_t yAxisMode;
    int16_t startKind;    // program mode a file named at start asks for (kMode...), or by model
    const char* filter;   // the open dialogs' filter text; nullptr: no filter of its own
    const char* pattern;  // the filter's pattern
    const char* offered;  // the file name offered when the filter was the last one chosen
    const char* referenceFilter = nullptr;   // the reference load's text, when it differs
    const char* referenceOffered = nullptr;  // the reference load's offered name, when it differs
};

struct ModelKind {
    FileRoute sniffer;    // Spc or Jws
    const char* model;    // as the sniffer names it
    RecordReader record;  // one of the two readers
    BufferReader buffer;
    int16_t startKind;  // program mode a file of this model named at start asks for
};

// Every kind of file, in the order of the open dialogs' filters.
std::span<const FileKind> FileKinds();
// Every model the sniffers name and the program reads.
std::span<const ModelKind> ModelKinds();

// The row of an extension (its first four characters, any case): the row that claims it, the row
// of files without extension for "", else the row of any other file.
const FileKind& FileKindOfExtension(const QString& extension);
// The row of a model its sniffer found; nullptr for a model no reader reads.
const ModelKind* ModelKindOf(FileRoute sniffer, const QString& model);
// Runs the sniffer of a Spc or Jws row on `path`: the sniffer's result (0 read, -1 after its
// error box); `model` as the sniffer named it ("" for none).
int16_t SniffModel(const FileKind& kind, const QString& path, QString& model);

// The program mode a file named at start asks for by its kind (the workspace file aside): 1 or
// 2, 0 for a neutral kind or a model of no known kind, -1 for a file the start does not open.
// A sniffer's buffer is released again.
int16_t StartKindOfFile(const QString& path, const QString& extension);

// The open dialogs' filter string, "text|pattern|" for each row with a filter.
QString SpectrumOpenFilter(bool reference);
// The file name offered for filter `fileType` (1-based, as FileType keeps it); "*.*" for others.
QString DefaultSpectrumPattern(int16_t fileType, bool reference);

// Files that hold a table of several spectra, which the batch load reads whole and the batch save
// writes: the ASCII tables and the JASCO ".jwsv" files. Their filters differ from the single
// load's, so they are rows of their own, in the batch load's filter order.
struct TableFileKind {
    const char* head;      // upper-cased start of the extension, compared on its own length
    FileRoute route;       // Ascii, or Jws for a compound-document file
    const char* filter;    // the batch dialogs' filter text and pattern
    const char* pattern;
    int16_t saveIndex;     // place in the batch save's filter (1-based); 0: not saved
    const char* saveExtension;
};
std::span<const TableFileKind> TableFileKinds();
// The row whose head starts `extension` (any case); nullptr for any other file.
const TableFileKind* TableFileKindOf(const QString& extension);

// The batch load's filter (the rows, then all files), the file name it offers for filter
// `fileType` ("*.*" for others), and the filter index of a path's extension (all files for others).
QString BatchLoadFilter();
QString BatchLoadPattern(int16_t fileType);
int16_t BatchLoadFileType(const QString& extension);

// The batch save's filter (the rows it writes, in their save order, then all files) and the
// extension it proposes for filter `fileType` ("csv" for others).
QString BatchSaveFilter();
QString BatchSaveExtension(int16_t fileType);

}  // namespace lq
