#pragma once
// The warning before a save writes a file that keeps some of what the program holds otherwise
// than it stands: a text longer than its field in the file (kept shortened, or cut), or a setting
// the file has no place for. The save names each place and what the file keeps of it before it
// writes, and the user goes on or goes back. (Characters code page 932 lacks are warned of by
// text_losses.h, first.)

#include <QString>
#include <vector>

namespace lq {

// A place the file keeps otherwise, as the forms name it ("ｽﾍﾟｸﾄﾙ No. 3 の File Name"), and what
// the file keeps of it.
struct SaveNote {
    QString place;
    QString note;
};

// The warning's text for `notes` in the file `file` ("全データファイル(*.LQF)"): the places one to a
// line with their notes, at most kLossLinesShown of them and then how many more.
QString SaveNotesMessage(const QString& file, const std::vector<SaveNote>& notes);

// True when there is no note. Otherwise the warning is shown once ("保存されない内容", OK and
// Cancel, Cancel the default): true when the user goes on with OK, false when they go back
// (nothing is to be written).
bool ConfirmSaveNotes(const QString& file, const std::vector<SaveNote>& notes);

}  // namespace lq
