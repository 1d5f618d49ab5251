#pragma once
// The peek into a workspace file (".LQF") before it is loaded: its mark and the program mode it
// stores. The workspace itself is read in loadsave/workspace_reader.cpp.

#include <QString>
#include <cstdint>

namespace lq {

class ByteView;

// True when the bytes begin with "QLMV_DAT", the mark of every workspace file whatever version
// text follows it.
bool HasWorkspaceMark(const ByteView& file);

// The program mode stored in a workspace file: 1 absorption and infrared, 2 any other stored
// mode. -1 when the file is not a workspace file (it does not begin with "QLMV_DAT"), or when the
// directory or the settings block it announces has no positive length; no message then. A file
// that cannot be read, or whose announced directory or settings block lies outside it, shows the
// file-error box with "at Read Mode LQF" and gives -1.
int16_t ReadModeLQF(const QString& path);

}  // namespace lq
