#pragma once
// Writing and reading the whole workspace as one workspace file (".LQF"; layout in
// formats/workspace/workspace_layout.h): the spectra of the 40 slots and their subtract spectra, the display
// and print settings with their fonts, the axis titles, the common comment, and the page objects
// with their pictures and painting order.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/save_notes.h"
#include "core/text_losses.h"

namespace lq {

// The file image of the current workspace. Before the settings are taken, a non-zero axis display
// mode puts the long titles in place of the short ones and becomes 0; each text object's
// FilePosition receives its record's offset. The painting order itself is not changed.
QByteArray BuildWorkspaceImage();

// The texts the workspace file holds that lose what code page 932 cannot hold, with where the
// user meets them: the five fonts' names, the texts of each spectrum and subtract spectrum
// ("ｽﾍﾟｸﾄﾙ No. 3 のコメント", "ｽﾍﾟｸﾄﾙ No. 3 の演算File の File Name"), the common comment, the
// axis titles (the long ones in place first, as the write does) and the page texts' font names.
// A page text itself keeps every character (its RTF); the settings file's name in the header is
// not read back.
std::vector<StoredText> WorkspaceTexts();

// What the workspace file keeps otherwise than the program holds it, with where the user meets
// it: each text of a spectrum or subtract spectrum longer than its field (a file path is kept with
// the middle of its folder shortened, its file name whole; any other text cut at the field's end),
// each loaded slot's derivative ("D", "DD"), which the file has no place for, and each axis title
// longer than its field (the long ones in place first, as the write does).
std::vector<SaveNote> WorkspaceNotes();

// Writes the workspace to `path` in one write (a failed write leaves an earlier file as it was).
// Returns 0, or -1 after the file-error box "at Write Data LQF".
int16_t WriteDataLQF(const QString& path);

// Replaces the workspace with the one in the file at `path`, all or nothing: the file is decoded
// into a copy of the state, and only a file that decoded whole replaces the state, after which the
// list rows, the display rows and the painting order are brought up to date. Returns 0; -1 without
// a message for a file that is not a workspace file or lacks its directory or settings block; -1
// after the file-error box "at Read Data LQF" for a file that cannot be read or whose offsets,
// lengths or indexes lie outside the file or the stores. After -1 the state is as it was.
int16_t ReadDataLQF(const QString& path);

// The decoding part of ReadDataLQF for bytes already in memory, without the error box: 0 (state
// replaced), -1 (not a workspace file), or an error number (state unchanged).
int ReadWorkspaceBytes(const QByteArray& bytes);

}  // namespace lq
