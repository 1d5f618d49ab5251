#pragma once
// JCAMP-DX files of UV-visible, infrared, Raman and fluorescence spectra whose table is
// "(X++(Y..Y))": in plain decimal numbers, where a sign after a digit starts the next value, or in
// the compressed forms (SQZ, DIF, DUP and PAC, with the Y check after a line that ends in DIF
// form). Each line's printed abscissa places its points; where the printed abscissae are rounded,
// the points lie on the grid of FIRSTX, LASTX and NPOINTS. A table of x, y pairs, "(XY..XY)" under
// XYDATA or XYPOINTS, gives its points in the file's order: free-format numbers, "x y" or "x, y",
// one or more pairs a line. A file whose numeric labels are written with a decimal comma has its
// tables read with it. A line holds as many ordinates as its writer puts on it. A table holds
// NPOINTS points (what it writes past them is not kept, and said), or without it no more than a
// spectrum holds, and runs from FIRSTX to LASTX where the header gives them (else it is refused,
// saying so). The
// abscissa is in the unit XUNITS writes; points of no wavelength (0 or below) are left out and
// said. Of a LINK file, the first block of a spectrum with a table is read. Other data types and
// files without such a table are refused as files of another kind.

#include <QString>
#include <cstdint>
#include <span>

#include "core/spectrum.h"

namespace lq {

// The status text of a file refused because its table's abscissae cannot be placed: they lie on no
// grid that FIRSTX, LASTX, DELTAX and NPOINTS make, or more than one of these is off them.
inline const QString kOffTheHeaderText =
    QStringLiteral("ファイルが違います（データ表の横軸がFIRSTX、LASTX、NPOINTSと合いません）");
// The status text of a file refused for a table read with the point as the decimal sign (no numeric
// label is written with a decimal comma) whose lines hold a "," between two digits, where the
// table cannot be placed, or a line fails and the table reads with "," as its decimal sign: the
// "," may have been that sign.
inline const QString kDecimalCommaUnknownText =
    QStringLiteral("ファイルが違います（データ表の「,」が小数点か区切りか、FIRSTXなどの数値からは判りません）");

// Reads the file into `record`: points in ascending nm as absorbance (or intensity), with its title as the
// comment and its date. Sets FileXUnit, FileSpectrumKind, XAxisMode and YAxisMode from the file. Returns 0,
// or -1 (status text for a file it does not read, the file-error box for a run-time failure).
int16_t ReadDataJCAMP(const QString& path, SpectrumRecord& record);

// A labelled line "##LABEL= v0 v1 ...": the upper-cased label before the first "=" or TAB, and its
// first four values (fields separated by blanks, TABs and commas). A line that does not begin with
// "##" gives an empty label and empty values. At most values.size() entries are written.
void ParseJcampTagValues(const QString& line, QString& label, std::span<QString> values);

// The same line as its label and the whole upper-cased value text (control characters as blanks,
// trimmed).
void ParseJcampTagText(const QString& line, QString& label, QString& value);

}  // namespace lq
