/*
 * Builds the two-frame dialog for user axis names from a list of rows, each bound to a
 * program-wide QString setting; Form31 and Form32 differ only in title, frame captions, rows and
 * font. The constructor places the controls by row index, then Form_Load copies each setting into
 * Names and draws its preview. Edits change only Names until Command1_Click copies them back.
 * Command2_Click first compares Names with the settings. Both buttons end the dialog through
 * Answer with an empty string.
 */
#include "printing/user_axis_names.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/beep.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/framed_box.h"
#include "platform/forms/ui.h"
#include "printing/axis_name_editing.h"
#include "printing/print_settings_dialog.h"

namespace lq {
namespace {

const QString kFace = QStringLiteral("ＭＳ Ｐゴシック");

// Rows of a frame, in twips: the first row's top, the step from row to row, the frame's margin.
constexpr double kFirstRowTop = 270;
constexpr double kRowStep = 360;
constexpr double kFrameBottom = 60;
constexpr double kFrameLeft = 120;
constexpr double kFrameGap = 120;
constexpr double kFrameWidth = 5400;
constexpr double kCaptionWidth = 2100;
constexpr double kPreviewLeft = 2280;
constexpr double kPreviewWidth = 2400;
constexpr double kPreviewHeight = 315;
constexpr double kChangeLeft = 4740;
constexpr double kChangeWidth = 540;
constexpr double kButtonWidth = 1200;
constexpr double kButtonHeight = 420;

// The dialogs answer no one: their effect is the settings they write.
QString gUnusedAnswer;

// Builds control names such as "Frame1(0)" or "RowCaption(12)".
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace

UserAxisNamesDialog::UserAxisNamesDialog(QWidget* parent, const char* name, const QString& title,
                                         const std::array<QString, 2>& frames,
                                         std::vector<UserAxisNameRow> rows, const FontRecord& font)
    : AnswerDialog(parent, gUnusedAnswer, std::nullopt), rows_(std::move(rows)), font_(font) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setFont(FontOfFace(kFace, 9));

    // Only rows below 10 are counted, and both frames get this height. For the y rows, 4 rows give
    // 270 + 4 * 360 + 60 = 1770 twips.
    int perFrame = 0;
    for (const UserAxisNameRow& r : rows_)
        if (r.index < 10) ++perFrame;
    const double frameHeight = kFirstRowTop + perFrame * kRowStep + kFrameBottom;
    // The second frame starts one frame height and one gap lower: 120 + (1770 + 120) = 2010 for
    // the y rows.
    for (int k = 0; k < 2; ++k) {
        Frame1[k] = new QGroupBox(frames[k], this);
        DesignControl(Frame1[k], Indexed("Frame1", k).toLatin1().constData(),
                      {kFrameLeft, kFrameGap + k * (frameHeight + kFrameGap), kFrameWidth, frameHeight},
                      {kFace, 9});
    }
    for (const UserAxisNameRow& r : rows_) {
        const int i = r.index;
        if (i < 0 || i >= kRowIndexes) continue;
        // Indexes 10 and up go in the second frame. The row position comes from i % 10, so index
        // 12 sits in the third row of the second frame.
        QGroupBox* frame = Frame1[i < 10 ? 0 : 1];
        const double top = kFirstRowTop + (i % 10) * kRowStep;
        RowCaption[i] = NewLabel(frame, Indexed("RowCaption", i).toLatin1().constData(), r.caption,
                                 {120, top + 30, kCaptionWidth, 270}, {kFace, 9});
        Picture1[i] = new FramedBox(frame);
        Picture1[i]->setObjectName(Indexed("Picture1", i));
        SetTwipGeometry(Picture1[i], kPreviewLeft, top, kPreviewWidth, kPreviewHeight);
        Command3[i] = NewButton(frame, Indexed("Command3", i).toLatin1().constData(), QStringLiteral("変更"),
                                {kChangeLeft, top, kChangeWidth, kPreviewHeight}, {kFace, 9});
        const auto index = static_cast<int16_t>(i);
        connect(Command3[i], &QPushButton::clicked, this, [this, index] { Command3_Click(index); });
        // A click on the preview does the same as its "変更" button.
        connect(Picture1[i], &PictureBox::Click, this, [this, index] { Command3_Click(index); });
    }

    // The buttons sit below both frames: 120 + 2 * (1770 + 120) = 3900 twips for the y rows.
    const double buttonsTop = kFrameGap + 2 * (frameHeight + kFrameGap);
    const double right = kFrameLeft + kFrameWidth;
    // "確定" stands two button widths plus a 120-twip gap left of the frames' right edge: 5520 -
    // 2400 - 120 = 3000.
    Command1 =
        NewButton(this, "Command1", QStringLiteral("確定"),
                  {right - 2 * kButtonWidth - 120, buttonsTop, kButtonWidth, kButtonHeight}, {kFace, 9});
    Command2 = NewButton(this, "Command2", QStringLiteral("キャンセル"),
                         {right - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight}, {kFace, 9});
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The fixed size repeats the left margin on the right and leaves one gap below the buttons.
    setFixedSize(TwipsToPixels(right + kFrameLeft), TwipsToPixels(buttonsTop + kButtonHeight + kFrameGap));

    // Runs after all previews exist, because Form_Load draws into them.
    Form_Load();
}

void UserAxisNamesDialog::Form_Load() {
    // All names are copied before any preview is drawn, because the preview loop reads Names.
    for (const UserAxisNameRow& r : rows_) Names[r.index] = *r.setting;
    for (const UserAxisNameRow& r : rows_) DrawAxisNamePreview(Picture1[r.index], Names[r.index], font_);
}

void UserAxisNamesDialog::Command3_Click(int16_t Index) {
    // The loop finds the row only for its editor caption. The edit goes into Names[Index] and its
    // preview, not into the setting.
    for (const UserAxisNameRow& r : rows_)
        if (r.index == Index) EditAxisName(this, Names[Index], r.editorCaption, font_, Picture1[Index]);
}

void UserAxisNamesDialog::Command1_Click() {
    // The settings change only here, on "確定".
    for (const UserAxisNameRow& r : rows_) *r.setting = Names[r.index];
    Answer(QString());
}

void UserAxisNamesDialog::Command2_Click() {
    bool changed = false;
    // Once one name differs, the rest of the comparison is skipped.
    for (const UserAxisNameRow& r : rows_) changed = changed || Names[r.index] != *r.setting;
    if (changed) {
        Beep();
        // Any answer but yes returns before Answer, so the dialog stays open with the edits kept.
        if (ShowMessage(QStringLiteral("変更されています。破棄しますか"), kStyleYesNo | kStyleExclamation,
                        QStringLiteral("確認")) != kAnswerYes)
            return;
    }
    Answer(QString());
}

void UserAxisNamesDialog::closeEvent(QCloseEvent* event) {
    // The close request is ignored; Esc still reaches Command2_Click through reject.
    event->ignore();
}

namespace {

// The editor caption of row `index` of a user-standard set: the print settings dialog's caption
// of the same name, marked "(short)" for user standard 1 and "(Long)" for user standard 2.
QString UserEditorCaption(int printRow, int index) {
    // The suffix depends only on the row index: below 10 gives "(short)", otherwise "(Long)".
    return AxisNameEditorCaption(printRow) + (index < 10 ? QStringLiteral("(short)") : QStringLiteral("(Long)"));
}

std::vector<UserAxisNameRow> YRows() {
    return {
        {0, QStringLiteral("Abs."), &UserStdYLabelA, UserEditorCaption(0, 0)},
        {1, QStringLiteral("T(%)"), &UserStdYLabelT, UserEditorCaption(1, 1)},
        {2, QStringLiteral("Fl. Int."), &UserStdYLabelF, UserEditorCaption(2, 2)},
        {3, QStringLiteral("Log(Int.)"), &UserStdYLabelLF, UserEditorCaption(3, 3)},
        {10, QStringLiteral("Absorbance"), &UserStdYLabelA1, UserEditorCaption(0, 10)},
        {11, QStringLiteral("Transmittance"), &UserStdYLabelT1, UserEditorCaption(1, 11)},
        {12, QStringLiteral("Fluorescence Intensity"), &UserStdYLabelF1, UserEditorCaption(2, 12)},
        {13, QStringLiteral("Log(Intensity)"), &UserStdYLabelLF1, UserEditorCaption(3, 13)},
    };
}

// The x rows use editor captions 20 .. 22 of the print settings dialog, where the y rows use 0 ..
// 3.
std::vector<UserAxisNameRow> XRows() {
    return {
        {0, QStringLiteral("λ/nm"), &UserStdXLabelL, UserEditorCaption(20, 0)},
        {1, QStringLiteral("ν/cm-1"), &UserStdXLabelN, UserEditorCaption(21, 1)},
        {2, QStringLiteral("λ/μm"), &UserStdXLabelM, UserEditorCaption(22, 2)},
        {10, QStringLiteral("Wavelength(nm)"), &UserStdXLabelLW, UserEditorCaption(20, 10)},
        {11, QStringLiteral("Wavenumber(cm-1)"), &UserStdXLabelNW, UserEditorCaption(21, 11)},
        {12, QStringLiteral("Wavelength(μm)"), &UserStdXLabelMW, UserEditorCaption(22, 12)},
    };
}

}  // namespace

// font_ keeps a reference to PrintFontYLabel, so each preview uses the font as it stands when it
// is drawn.
Form31::Form31(QWidget* parent)
    : UserAxisNamesDialog(parent, "Form31", QStringLiteral("User設定の標準縦軸名称を作成"),
                          {QStringLiteral("縦軸表示(User-1)"), QStringLiteral("縦軸表示(User-2)")}, YRows(),
                          PrintFontYLabel) {}

Form32::Form32(QWidget* parent)
    : UserAxisNamesDialog(parent, "Form32", QStringLiteral("User設定の標準横軸名称を作成"),
                          {QStringLiteral("横軸表示(User-1)"), QStringLiteral("横軸表示(User-2)")}, XRows(),
                          PrintFontXLabel) {}

}  // namespace lq
