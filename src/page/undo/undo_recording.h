#pragma once
// Recording the steps that delete page objects, and the temporary files that keep deleted
// pictures until their step is taken back. The files live in the process's private temporary
// folder, never in the program folder; the step also keeps the picture's bytes, so a file that has
// gone missing does not lose the picture.

#include <QString>
#include <cstdint>

#include "platform/metafile/picture.h"

namespace lq {

// "Temp_Picture." and the number in the form "000" (more digits from 1000 on), in the private
// temporary folder.
QString TempPicturePath(int32_t number);
// Deletes every "Temp_Picture.*" file of the private temporary folder (the editor's back command
// and its closing).
void DeleteTempPictureFiles();

// Position of the last painting-order entry (kind, index), searched from the top; -1 when none.
int32_t FindDrawOrderEntry(int32_t kind, int32_t index);

// Frees picture slot `slot` (State -1), keeping its record and the picture in its holder, and
// removes its painting-order entry, searched from the top. Picture entries are never renumbered.
void FreePictureSlot(int32_t slot);

// Records the deletion of object `index` of `drawKind` (2 circle, 3 rectangle, 4 line, 5 text,
// 1 picture slot) as a step of kind 15, 18, 11, 2 or 21 with its snapshot and the position of its
// painting-order entry, then removes it (a picture's slot is freed by FreePictureSlot, so its
// border stays for the step to find). A picture is first saved to the temporary file numbered
// by TempPictureCounter, which then grows by one; when that file cannot be written the error is
// shown (ShowFileError) and the picture stays. The caller updates the undo menu and repaints.
// False, and no step recorded, when the index names no object or the picture could not be kept.
bool DeletePageObjectWithUndo(int32_t drawKind, int32_t index);

// The picture a kind-21 step brings back: its temporary file when it reads as a picture, else the
// bytes the step kept. An empty picture when neither is there. The file is deleted.
StdPicture TakeBackDeletedPicture(int32_t fileNumber, const QByteArray& keptBytes);

}  // namespace lq
