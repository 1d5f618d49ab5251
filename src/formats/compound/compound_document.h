#pragma once
// Block scanner for the compound documents of two instrument formats (the UV-2500 ".SPC" file and
// the newer JASCO ".JWS"/".jwsv" file).
//
// The scanner does not follow the container's sector tables or directory tree. It looks at the
// file as a row of 128-byte blocks (the size of one directory entry), guesses from the first bytes
// what each block is, and rebuilds the few streams the readers need:
//   - streams of 4096 bytes or more are cut out of the file whole by the two cutters, which assume
//     512-byte sectors laid out one after another from each stream's start sector;
//   - every other block that is neither a directory entry nor a sector table is taken to belong to
//     the mini stream; concatenated in file order they form the small-stream image, in which a small
//     stream with start sector m begins at byte m * 64.
// A file that breaks these assumptions gives missing or wrong streams; the readers then fail.
//
// Every read is bounds-safe: a byte past the end of a buffer counts as 0, every run taken from a
// directory entry is clamped to the file, and a run whose position or size does not fit is not cut.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace lq {

// What a 128-byte block looks like.
enum CfbBlockKind : int32_t {
    kCfbUnknown = -1,      // no rule matched
    kCfbZero = 0,          // begins with four zero bytes but is not an empty directory entry
    kCfbDirectory = 2,     // directory entry (an empty one is named "NULL")
    kCfbSectorTable = 3,   // 32 values that all look like sector numbers or chain marks
    kCfbData = 4,          // the fourth byte is neither 0 nor 0xFF
};

struct CfbBlock {
    int32_t Kind = kCfbUnknown;
    QString Name;  // directory entries only; low byte of each UTF-16 unit
};

// One stream found in a compound document.
struct StreamEntry {
    int32_t NameCode = 0;     // code of the scanner's name table
    int32_t StartSector = 0;  // byte 116 of the directory entry
    int32_t StreamSize = 0;   // byte 120 of the directory entry (low 32 bits)
};

// The entry list and the small-stream image of one scan.
struct CfbScan {
    std::vector<StreamEntry> Entries;
    // Sized to the file length and zero past ImageLength, so offsets taken from the entries can
    // be read anywhere below the file length.
    QByteArray Image;
    int32_t ImageLength = 0;
};

// Cutter outputs. Each buffer has the file's length and is zero past what was copied into it.
struct JwsLargeStreams {
    QByteArray Rest;   // the file without the cut runs
    QByteArray Large;  // the "Y-DATA" runs back to back, in directory order
    int32_t LargeLength = 0;  // bytes of runs in Large
};

struct UV2500LargeStreams {
    QByteArray Rest;
    QByteArray X;  // the "X DATA.1" run from index 0
    QByteArray Y;  // the "Y DATA.1" run from index 0
    int32_t XLength = 0;  // bytes of the run in X (0: none was cut)
    int32_t YLength = 0;
};

// Stream name codes of the JASCO table.
enum JwsNameCode : int32_t {
    kJwsRootEntry = 1,
    kJwsSampleInfo = 2,
    kJwsUserInfo = 3,
    kJwsBaseInfo = 4,
    kJwsDataInfo = 5,
    kJwsYData = 6,
    kJwsMeasInfo = 7,
    kJwsModuleInfo = 8,
    kJwsMeasParam = 9,
    kJwsHistories = 10,
    kJwsResults = 11,
    kJwsMicroImages = 12,
    kJwsViewInfo = 13,
    kJwsHeader = 14,
    kJwsNull = 15,
    kJwsXData = 16,           // "X-DATA": abscissae of a file whose x values are not evenly spaced
    kJwsSpectrumGroup = 100,  // "SPECTRUM-nn" is 100 + nn
};

// The stream name codes the UV-2500 reader uses (the table knows 36 names, codes 1 and 3 .. 37).
enum UV2500NameCode : int32_t {
    kUV2500RootEntry = 1,
    kUV2500DataHeader1 = 9,
    kUV2500DataSetHeaderInfo = 15,
    kUV2500XData1 = 36,
    kUV2500YData1 = 37,
};

// Size of the blocks the scanner works in, and the stream size from which the container keeps a
// stream in regular sectors instead of the mini stream.
inline constexpr int32_t kCfbBlockSize = 128;
inline constexpr int32_t kCfbMiniSectorSize = 64;
inline constexpr int32_t kCfbSectorSize = 512;
inline constexpr int32_t kCfbLargeStreamSize = 4096;
inline constexpr int32_t kJwsMaxLargeRuns = 1001;

// Classifies the 128-byte block at `offset`.
CfbBlock ClassifyCfbBlock(const QByteArray& buffer, int64_t offset);

// Code of a directory entry name in the JASCO table, 0 when the name is not in it.
int32_t JwsNameCodeOf(const QString& name);
// Code of a directory entry name in the UV-2500 table, 0 when the name is not in it.
int32_t UV2500NameCodeOf(const QString& name);

// Entries and small-stream image of a JASCO document: directory entries from offset 1024 to 1920,
// then from 2048 to the end, where every block but a directory entry or a sector table goes into
// the image. A block that only looks like an entry (stream text) goes into the image unless its
// name is a known one.
CfbScan ScanJwsDirectory(const QByteArray& buffer, int32_t fileLen);

// Entries and small-stream image of a UV-2500 document: one pass from offset 1024; a sector table
// skips its block and the next; other blocks after offset 2560 go into the image. The pass stops at
// the first block that overhangs the end of the buffer.
CfbScan ScanUV2500Directory(const QByteArray& buffer, int32_t fileLen);

// Cuts every "Y-DATA" stream of 4096 bytes or more out of the file, in the order of its directory
// entries; runs met out of order are left in the rest.
JwsLargeStreams SplitJwsLargeStreams(const QByteArray& buffer, int32_t fileLen);

// Cuts the "X DATA.1" and "Y DATA.1" streams of 4096 bytes or more out of the file.
UV2500LargeStreams SplitUV2500LargeStreams(const QByteArray& buffer, int32_t fileLen);

}  // namespace lq
