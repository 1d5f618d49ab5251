// The spectrum list's rows and their selection, the redraw button and the two comment boxes.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_renderer.h"
#include "platform/forms/control_geometry.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int32_t kLoadedRowColor = 0x000000;
constexpr int32_t kEmptyRowColor = 0xC0C0C0;

bool IsRow(int16_t i) { return i >= 0 && i < kListRows; }

}  // namespace

// Click of a row button or of a file-name cell. Selecting a row neither repaints the plot nor
// leaves baseline mode; the row button never keeps the focus.
void UV_Form1::SelectRow(int16_t Index) {
    if (!IsRow(Index)) return;
    if (Index != SelectedSpectrum) {
        SelectedSpectrum = Index;
        Option1[Index]->setChecked(true);
        SetCursor1(Cursor1X, CurrentCursorColor);
        SetCursor2(Cursor2X, CursorColor2);
        RefreshCommentBox();
    }
    Picture1->setFocus(Qt::OtherFocusReason);
}

void UV_Form1::Option1_Click(int16_t Index) { SelectRow(Index); }
void UV_Form1::Option1_DblClick(int16_t Index) { SelectRow(Index); }
void UV_Form1::Option1_GotFocus(int16_t Index) { SelectRow(Index); }

void UV_Form1::Option1_KeyDown(int16_t /*Index*/, int16_t KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); }

void UV_Form1::Label2_Click(int16_t Index) {
    rowBeforeClick_ = SelectedSpectrum;
    SelectRow(Index);
}

void UV_Form1::ShowRowLoaded(int16_t Index) {
    if (!IsRow(Index)) return;
    const SpectrumRecord& r = SpectrumSlots[Index];
    SetForeColor(Option1[Index], r.Loaded != 0 && r.Shown != 0 ? kLoadedRowColor : kEmptyRowColor);
}

void UV_Form1::SetFileCellColor(int16_t Index, int32_t Color) {
    if (!IsRow(Index)) return;
    SetBackColor(Label2[Index], Color);
    SetForeColor(Label2[Index], SwatchTextColor(Color));
}

void UV_Form1::RefreshCommentBox() {
    if (!IsRow(SelectedSpectrum)) return;
    DrawCommentBox(Picture3, SpectrumSlots[SelectedSpectrum].Comment, CommentFont, 0);
}

void UV_Form1::DrawCommentBox(PictureBox* box, const QString& comment, const FontRecord& font, float x) {
    box->Cls();
    FontRecord copy = font;
    if (!(copy.Size > 0)) return;  // a font without a size gives no scale
    Surface& dc = box->Dc();
    // The base font shows at 10 points whatever size the record holds.
    const float scale = static_cast<float>(dc.Caps().LogPixelsY) / 72.0f * 10.0f / copy.Size;
    QString text = comment;
    float width = 0;
    float height = 0;
    DrawMarkupText(dc, 1, text, x, 0, 0, 0, kMarkupAllLines, width, height, 0, copy, scale, 400);
}

void UV_Form1::Command1_Click() { RepaintPlot(); }

// Edits the comment of the selected slot; nothing for an empty slot.
void UV_Form1::Command2_Click() {
    if (!IsRow(SelectedSpectrum) || SpectrumSlots[SelectedSpectrum].Loaded == 0) return;
    emit SlotCommentEditRequested();
}

// Edits the common comment, also when no spectrum is loaded.
void UV_Form1::Command3_Click() { emit CommonCommentEditRequested(); }

void UV_Form1::Picture3_Click() { Command2_Click(); }
void UV_Form1::Picture3_DblClick() { Command2_Click(); }
void UV_Form1::Picture5_Click() { Command3_Click(); }
void UV_Form1::Picture5_DblClick() { Command3_Click(); }

}  // namespace lq
