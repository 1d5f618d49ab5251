/*
 * Builds the format tool bar's buttons with painted glyph icons and places an OK/Cancel frame over
 * a bar. FormatActions turns button clicks into formatting changes on the selection of box_. After
 * each change it sets the pressed states from the selection again. The special-character button
 * opens Form105_X modally, and the answer code is turned into text that suits the font's charset.
 * Ctrl with E, L or R is swallowed before the box handles it.
 */
#include "markup/format_tool_bar.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "base/text/rounding.h"
#include "base/text/picker_characters.h"
#include "core/font_services.h"
#include "core/state.h"
#include "markup/character_picker.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/input_codes.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/modal.h"

namespace lq {
namespace {

// SwallowAlignmentKeys zeroes these key codes when Ctrl alone is held.
constexpr int16_t kKeyE = 69;
constexpr int16_t kKeyL = 76;
constexpr int16_t kKeyR = 82;

// Our own icons: a glyph drawn in a 16-pixel square.
QIcon GlyphIcon(const QString& glyph, const QString& small = QString(), bool raised = true, bool bold = false,
                bool italic = false, bool underline = false, bool strike = false) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Size 0 is only a placeholder, because setPixelSize sets the real size next.
    QFont f = FontOfFace(QStringLiteral("Times New Roman"), 0);
    f.setPixelSize(small.isEmpty() ? 14 : 12);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    p.setFont(f);
    p.setPen(Qt::black);
    if (small.isEmpty()) {
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    } else {
        // With a small mark, the main glyph shrinks to 12 px in the left 10 columns, and the 8-px
        // blue mark fills the right 7 columns, at the top (y 0) when raised or the bottom (y 8)
        // when not.
        p.drawText(QRect(0, 2, 10, 14), Qt::AlignCenter, glyph);
        QFont s = f;
        s.setPixelSize(8);
        p.setFont(s);
        p.setPen(QColor(0, 0, 192));
        p.drawText(QRect(9, raised ? 0 : 8, 7, 8), Qt::AlignCenter, small);
    }
    return QIcon(pixmap);
}

}  // namespace

void AddFormatButtons(ToolBar& bar, double placeholderTwips, const FormatToolTips& tips) {
    bar.AddButton(ToolBar::kPlaceholder, QString(), QString(), QIcon(), placeholderTwips);
    bar.AddButton(ToolBar::kCheck, QString(), QString(), QIcon());
    // With the 1-based indexes that ButtonClick loops over, index 2 is the unnamed check button
    // just added, so it stays hidden.
    bar.SetButtonVisible(2, false);
    bar.AddButton(ToolBar::kCheck, QStringLiteral("ITALIC"), tips[0],
                  GlyphIcon(QStringLiteral("I"), {}, true, true, true));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("BOLD"), tips[1],
                  GlyphIcon(QStringLiteral("B"), {}, true, true));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("UNDERLINE"), tips[2],
                  GlyphIcon(QStringLiteral("U"), {}, true, false, false, true));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("GREESE"), tips[3], GlyphIcon(QStringLiteral("α")));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("STRIKE"), tips[4],
                  GlyphIcon(QStringLiteral("S"), {}, true, false, false, false, true));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("SUPERSCRIPT"), tips[5],
                  GlyphIcon(QStringLiteral("x"), QStringLiteral("2"), true));
    bar.AddButton(ToolBar::kCheck, QStringLiteral("SUBSCRIPT"), tips[6],
                  GlyphIcon(QStringLiteral("x"), QStringLiteral("2"), false));
    bar.AddButton(ToolBar::kPlaceholder, QString(), QString(), QIcon(), ToolBar::kButtonTwips / 3);
    bar.AddButton(ToolBar::kCheck, QStringLiteral("SPECIALCHR"), tips[7], GlyphIcon(QStringLiteral("±")));
}

AnswerFrame PlaceAnswerFrame(ToolBar& bar, double width, const QString& cancelCaption, double buttonHeight,
                             const FaceAndSize& font) {
    AnswerFrame f;
    f.Frame = new QWidget(&bar);
    f.Frame->setObjectName(QStringLiteral("Frame1"));
    SetTwipGeometry(f.Frame, 0, 0, width, TwipHeight(&bar));
    f.Ok = NewButton(f.Frame, "Command1", QStringLiteral("OK"), {60, 45, 972, buttonHeight}, font);
    // The buttons sit at fixed twip offsets, each 972 wide, so the frame needs a width of at least
    // 1092 + 972 = 2064 twips to show Cancel whole.
    f.Cancel = NewButton(f.Frame, "Command2", cancelCaption, {1092, 45, 972, buttonHeight}, font);
    return f;
}

void FormatActions::ButtonClick(int16_t index) {
    // Every button is released first, so the check buttons act as momentary. UpdateFormatButtons
    // then presses them again from the selection.
    for (int16_t i = 1; i <= bar_.ButtonCount(); ++i) bar_.SetPressed(i, false);
    // At the caret the special character is inserted there, and Greek is switched for what is
    // typed next; the other buttons need a selection.
    if (box_.SelText().isEmpty()) {
        if (index == kButtonSpecial) InsertSpecialCharacter();
        if (index == kButtonGreek) ToggleGreek();
        if (index == kButtonSpecial || index == kButtonGreek) UpdateFormatButtons();
        return;
    }
    // A raised or lowered run is 6 times the box font's size in twips, at least 10.
    auto amount = static_cast<int32_t>(RoundHalfEven(6 * box_.Font().pointSizeF()));
    if (amount < 10) amount = 10;
    // Any state other than On, such as off or mixed, turns the style on, and On turns it off.
    const auto toggle = [](SelState state, auto set) { set(state != SelState::On); };
    switch (index) {
        case kButtonItalic:
            toggle(box_.SelItalic(), [this](bool on) { box_.SetSelItalic(on); });
            break;
        case kButtonBold:
            toggle(box_.SelBold(), [this](bool on) { box_.SetSelBold(on); });
            break;
        case kButtonUnderline:
            toggle(box_.SelUnderline(), [this](bool on) { box_.SetSelUnderline(on); });
            break;
        case kButtonStrike:
            toggle(box_.SelStrikeThru(), [this](bool on) { box_.SetSelStrikeThru(on); });
            break;
        case kButtonGreek:
            ToggleGreek();
            break;
        case kButtonSuperscript:
            // Only an offset of exactly 0 is raised. Any other offset, including a lowered or
            // mixed one with no value, resets to 0.
            box_.SetSelCharOffset(box_.SelCharOffset() == 0 ? amount : 0);
            break;
        case kButtonSubscript:
            box_.SetSelCharOffset(box_.SelCharOffset() == 0 ? -amount : 0);
            break;
        case kButtonSpecial:
            InsertSpecialCharacter();
            break;
        default:
            break;
    }
    UpdateFormatButtons();
}

void FormatActions::ToggleGreek() {
    const QString name = box_.SelFontName();
    if (name == QLatin1String("Symbol")) {
        // A font that was never remembered falls back to the box font's family.
        box_.SetSelFontName(RememberedFont.isEmpty() ? box_.Font().family() : RememberedFont);
    } else if (!box_.SelText().contains(u'\\')) {
        // An empty font name leaves the previous RememberedFont in place. A selection that
        // contains a backslash is not switched at all.
        if (!name.isEmpty()) RememberedFont = name;
        box_.SetSelFontName(QStringLiteral("Symbol"));
    }
}

void FormatActions::UpdateFormatButtons() {
    bar_.SetPressed(kButtonItalic, box_.SelItalic() == SelState::On);
    bar_.SetPressed(kButtonBold, box_.SelBold() == SelState::On);
    bar_.SetPressed(kButtonUnderline, box_.SelUnderline() == SelState::On);
    bar_.SetPressed(kButtonStrike, box_.SelStrikeThru() == SelState::On);
    bar_.SetPressed(kButtonGreek, box_.SelFontName() == QLatin1String("Symbol"));
    // A mixed offset counts as lowered.
    const std::optional<int32_t> offset = box_.SelCharOffset();
    bar_.SetPressed(kButtonSuperscript, offset && *offset > 0);
    // An offset of 0 leaves both buttons released.
    bar_.SetPressed(kButtonSubscript, !offset || *offset < 0);
}

void FormatActions::InsertSpecialCharacter() {
    Form105_X picker(owner_);
    ShowModal(picker);
    // The answer is read from DialogString after the modal dialog returns. Empty means the user
    // cancelled or closed the window.
    const QString answer = DialogString;
    if (answer.isEmpty()) return;
    QString face = box_.SelFontName();
    int32_t charset = FontCharsetOf(face);
    // A negative charset means the face is not known. The box font is tried next, and then
    // CharsetOfFace for that face.
    if (charset < 0) {
        face = box_.Font().family();
        charset = FontCharsetOf(face);
        if (charset < 0) charset = CharsetOfFace(face);
    }
    const QString text = SpecialCharacterText(answer, charset, face);
    // An answer with no matching entry gives empty text and leaves the selection unchanged.
    if (!text.isEmpty()) box_.SetSelText(text);
}

void FormatActions::SwallowAlignmentKeys(int16_t& KeyCode, int16_t Shift) {
    // Shift must equal kCtrlMask exactly, so Ctrl+Shift+E still passes through.
    if (Shift == kCtrlMask && (KeyCode == kKeyE || KeyCode == kKeyL || KeyCode == kKeyR)) KeyCode = 0;
}

QString SpecialCharacterText(const QString& answer, int32_t charset, const QString& face) {
    for (const SpecialCharacter& s : kSpecialCharacters) {
        if (answer != QLatin1String(s.answer)) continue;
        // Charsets at or above kShiftJisCharset take the Unicode character as it is. Lower ones
        // convert the entry's single byte in the given face, and C-DEG then appends a 'C'.
        if (charset >= kShiftJisCharset) return QString(QChar(s.character));
        QString text =
            TextOfBytes(QByteArray(1, static_cast<char>(s.code)), static_cast<int16_t>(charset), face);
        if (answer == QLatin1String("C-DEG")) text += u'C';
        return text;
    }
    return QString();
}

}  // namespace lq
