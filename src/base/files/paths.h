#pragma once
// The program folder, the private folder for temporary files, and file lookup by name without
// regard to case (names such as "LQSYS.INI" are found whatever case they are stored in).

#include <QString>

namespace lq {

// The program folder without a trailing separator: $LUMAQUILL_HOME when set, else the folder of
// the executable.
QString ProgramFolder();

// A folder of this process alone for the temporary files the program makes; created on first use,
// removed by RemovePrivateTempFolder (called at exit) or when the process ends normally.
QString PrivateTempFolder();
void RemovePrivateTempFolder();

// folder + "/" + name, where name is matched without regard to case against the files already in
// the folder; when none matches, the name as given.
QString FindFileNoCase(const QString& folder, const QString& name);

// folder + "/" + name (no doubled separator).
QString JoinPath(const QString& folder, const QString& name);

}  // namespace lq
