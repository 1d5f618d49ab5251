/*
 * Supplies the print settings' preset axis names, the markup editor's caption for each axis-name
 * row, and the edit of one name in that editor. The edit talks to the editor only through the
 * globals DialogString and ScratchFont, so it must fill both before the editor opens and read
 * DialogString after it closes. The user sets are read from the current settings at each call, and
 * the standard sets are fixed markup.
 */
#include "printing/axis_name_editing.h"

#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_conversions.h"
#include "markup/markup_editor.h"
#include "markup/rtf_conversions.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/modal.h"
#include "platform/forms/picture_box.h"
#include "platform/richtext/rich_text_box.h"
#include "printing/print_settings_dialog.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Shows the markup editor on `rtf` (the name as MarkupToRtf gives it, on ScratchFont). It
// answers in DialogString: its text as RTF after OK, "CANCEL" after Cancel.
void ShowMarkupEditor(QWidget* owner, const QString& caption, const QString& rtf) {
    Form105 form(owner);
    form.setWindowTitle(caption);
    // The editor's font comes from ScratchFont, so the caller must set ScratchFont before this
    // call, as EditAxisName does.
    form.RichTextBox1->SetFont(FontOfFace(ScratchFont.Name, ScratchFont.Size));
    form.RichTextBox1->SetTextRTF(rtf);
    form.setWindowIcon(MainForm().windowIcon());
    // ShowModal returns only when the form has closed, so DialogString already holds the editor's
    // answer when this function returns.
    ShowModal(form);
}

}  // namespace

// The four names come back in row order 0 .. 3, and the user sets are copied from the settings as
// they stand at the call.
std::array<QString, 4> YNamesOf(AxisNameSet set) {
    switch (set) {
        case AxisNameSet::StandardLong:
            return {QStringLiteral("\\< Absorbance"), QStringLiteral("\\< Transmittance(%)"),
                    QStringLiteral("\\< Fluorescence Intensity"), QStringLiteral("\\< Log(Intensity)")};
        case AxisNameSet::StandardShort:
            return {QStringLiteral("\\< Abs"), QStringLiteral("\\< T(%)"), QStringLiteral("\\< Fl. Int."),
                    QStringLiteral("\\< Log(Int)")};
        case AxisNameSet::User1:
            return {UserStdYLabelA, UserStdYLabelT, UserStdYLabelF, UserStdYLabelLF};
        case AxisNameSet::User2:
            return {UserStdYLabelA1, UserStdYLabelT1, UserStdYLabelF1, UserStdYLabelLF1};
    }
    // An AxisNameSet value outside the four cases gives four empty names.
    return {};
}

// The three names come back in row order 20 .. 22.
std::array<QString, 3> XNamesOf(AxisNameSet set) {
    switch (set) {
        case AxisNameSet::StandardLong:
            return {QStringLiteral("\\< Wavelength(nm)"), QStringLiteral("\\< Wavenumber(cm\\+1 -1\\+0 )"),
                    QStringLiteral("\\< Wavelength(\\g1 m\\g0 m)")};
        case AxisNameSet::StandardShort:
            return {QStringLiteral("\\< \\g1 l\\g0 /nm"), QStringLiteral("\\< \\g1 n\\g0 /cm\\+1 -1\\+0 "),
                    QStringLiteral("\\< \\g1 l\\g0 /\\g1 m\\g0 m")};
        case AxisNameSet::User1:
            return {UserStdXLabelL, UserStdXLabelN, UserStdXLabelM};
        case AxisNameSet::User2:
            return {UserStdXLabelLW, UserStdXLabelNW, UserStdXLabelMW};
    }
    return {};
}

// Indexes 4 .. 19 and any value above 22 fall to the default and get an empty caption.
QString AxisNameEditorCaption(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("Absで表示のY軸名称");
        case 1:
            return QStringLiteral("T(%)で表示のY軸名称");
        case 2:
            return QStringLiteral("Int.で表示のY軸名称");
        case 3:
            return QStringLiteral("log(Int.)で表示のY軸名称");
        case 20:
            return QStringLiteral("nmで表示のX軸名称");
        case 21:
            return QStringLiteral("cm-1で表示のX軸名称");
        // The μm row's editor caption names kHz, as it always has.
        case 22:
            return QStringLiteral("kHzで表示のX軸名称");
        default:
            return QString();
    }
}

// ScratchFont is a copy of `font` with its size forced to 12, so the caller's font record keeps
// its own size.
bool EditAxisName(QWidget* owner, QString& name, const QString& caption, const FontRecord& font,
                  PictureBox* preview) {
    DialogString = name;
    ScratchFont = font;
    ScratchFont.Size = 12;
    ShowMarkupEditor(owner, caption, MarkupToRtf(name, ScratchFont, 0));
    if (DialogString == QLatin1String("CANCEL")) return false;
    // The RTF is turned back into markup against ScratchFont, and then the size and font codes are
    // stripped. `name` is written only on this path, so after Cancel it keeps its old value.
    name = StripSizeAndFontCodes(RtfToMarkup(DialogString, ScratchFont, 0));
    // A null `preview` skips the drawing, but the name still takes the edited text.
    if (preview) DrawAxisNamePreview(preview, name, ScratchFont);
    return true;
}

}  // namespace lq
