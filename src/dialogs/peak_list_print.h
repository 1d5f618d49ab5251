#pragma once
// Printing the peak list (the peak list window's menu m2, Form10::m2_Click): the printer dialog
// (the system's or the program's own, by DefPrinterMode), the print preview with working copies
// of the list print settings, again and again until the preview answers "OK", then the pages on
// the printer object's device, in a job named after the spectrum's file.

#include <QString>

namespace lq {

// The print job's name for a spectrum file: its file name with "(PeakList)" before the extension,
// which comes out upper-cased ("C:\data\abc.spc" gives "abc(PeakList).SPC"). The name is cut
// where the extension first appears in it ("a.spc.spc" gives "a(PeakList).SPC"); a name without an
// extension, or one that starts with it, gets "(PeakList)" at its end.
QString PeakListJobName(const QString& path);

}  // namespace lq
