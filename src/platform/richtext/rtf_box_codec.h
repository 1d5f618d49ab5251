#pragma once
// The rich-text box's own RTF reader and writer (see rich_text_box.h for the form they take).

#include <QFont>
#include <QString>
#include <QTextCursor>
#include <cstdint>
#include <vector>

#include "platform/richtext/rich_text_box.h"

class QTextCharFormat;
class QTextDocument;

namespace lq {

// Hidden text ("\v") of the RTF last read: not shown, and written back where it stands, the
// cursor following the edits of the text around it.
struct BoxHiddenText {
    QTextCursor At;
    QString Text;
};

// The tables of the RTF last read, and the face, size and colour its body starts with.
struct BoxRtfTables {
    std::vector<RichTextBox::FontEntry> Fonts;  // in their order, duplicates merged
    std::vector<int32_t> Colours;               // entries 1, 2, ... (0 is the automatic colour)
    int32_t BaseFont = -1;                      // index into Fonts of the body's first "\f"; -1: entry 0
    int32_t BaseHalfPoints = 0;                 // the body's first "\fs"; 0: the box font's size
    int32_t BaseColour = -1;                    // the body's first "\cf"; -1: automatic
    std::vector<BoxHiddenText> Hidden;          // in the order of the text
};

// The face of a run's format as the RTF names it (the box font's when the run has none), and the
// character set it writes its text in.
QString FaceOfFormat(const QTextCharFormat& format, const QFont& boxFont);
int16_t CharsetOfFormat(const QTextCharFormat& format, const QString& face);

// Replaces the document's text with that of `rtf` and returns its tables.
BoxRtfTables ReadBoxRtf(const QString& rtf, QTextDocument& doc, const QFont& boxFont);

// The document as RTF. Its tables begin with those of `tables`; the body starts in their base
// face, size and colour.
QString WriteBoxRtf(const QTextDocument& doc, const QFont& boxFont, const BoxRtfTables& tables);

}  // namespace lq
