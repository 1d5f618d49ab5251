/*
 * Reads only as much of a workspace file as gives its program mode, following a chain of offsets:
 * the mark at byte 0, then the directory offset and length from the header, then the settings
 * entry of the directory, then the spectrum kind inside the settings block. A stored kind of 1
 * gives 1 and any other value gives 2. Reads that run past the end are caught through the view's
 * failed flag, not by checking each offset beforehand.
 */
#include "formats/workspace/workspace_mode_peek.h"

#include "formats/reading/byte_decoders.h"
#include "formats/reading/reader_contract.h"
#include "formats/workspace/workspace_layout.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

const QString kModeContext = QStringLiteral("at Read Mode LQF");

using lqf::kDirectoryLengthAt;
using lqf::kDirectoryOffsetAt;
using lqf::kSpectrumKindAt;

}  // namespace

bool HasWorkspaceMark(const ByteView& file) {
    for (int i = 0; i < lqf::kMagicCheckLength; ++i)
        if (file.Peek(i) != static_cast<unsigned char>(lqf::kMagic[i])) return false;
    return true;
}

int16_t ReadModeLQF(const QString& path) {
    BusyCursorScope busy;
    if (const int err = LoadFileBuffer(path, /*allowEmpty=*/true)) return ReaderErrorTail(err, kModeContext);
    const ByteView file = FileBufferView();  // shares the bytes; the buffer itself is not kept
    ReleaseFileBuffer();
    if (!HasWorkspaceMark(file)) return -1;

    // A read past the end only marks the view failed; the check after it turns that into the
    // file-error box rather than the silent -1 of a non-workspace file.
    const int32_t directoryLength = ReadInt32LE(file, kDirectoryLengthAt);
    if (file.Failed()) return ReaderErrorTail(kFileDataError, kModeContext);
    if (directoryLength <= 0) return -1;

    const int64_t directory = ReadInt32LE(file, kDirectoryOffsetAt);
    // The settings entry is the directory's first pair (kEntrySettings is 0): its offset at the
    // directory start and its length 4 bytes on. One Failed test after all three reads covers any
    // of them landing outside the file.
    const int64_t settings = ReadInt32LE(file, directory);
    const int32_t settingsLength = ReadInt32LE(file, directory + 4);
    if (file.Failed()) return ReaderErrorTail(kFileDataError, kModeContext);
    if (settingsLength <= 0) return -1;

    const int16_t kind = ReadInt16LE(file, settings + kSpectrumKindAt);
    if (file.Failed()) return ReaderErrorTail(kFileDataError, kModeContext);
    return kind == 1 ? 1 : 2;
}

}  // namespace lq
