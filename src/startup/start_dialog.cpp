/*
 * Builds the start dialog and turns its answer into a ready run. The constructor lays out the
 * caption, the user combo and the three buttons, and Form_Load fills Combo1 from the folder's
 * LQSYS*.ini files, with SettingsFiles kept in the same order. A kind button goes through
 * ChooseKind, which checks the name and loads the run forms. It then picks the settings file
 * through SettingsFileFor, reads it, colours the main window's cells and answers "OK". "終了"
 * answers "CLOSE" and ends the run.
 */
#include "startup/start_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/files/paths.h"
#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/ui.h"
#include "startup/run_settings.h"
#include "startup/startup.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Outer size of the dialog in twips, frame and caption included.
constexpr double kWidthTwips = 7800;
constexpr double kHeightTwips = 5000;
constexpr double kClientWidthTwips = kWidthTwips - kFormFrameTwips;
constexpr int32_t kBackColor = 0x0040C0;
constexpr int32_t kWhite = 0xFFFFFF;

// This is the file read and written for the shared user. A new user instead reads "LQSYS.ini",
// which FindFileNoCase matches in any letter case.
const QString kSharedFileName = QStringLiteral("LQSYS.INI");


QLabel* WhiteLabel(QWidget* parent, const char* name, const QString& text, const TwipRect& rect, double points) {
    QLabel* l = NewLabel(parent, name, text, rect, {kFormFace, points});
    SetForeColor(l, kWhite);
    return l;
}

QPushButton* KindButton(QWidget* parent, const char* name, const QString& text, const TwipRect& rect) {
    QPushButton* b = NewButton(parent, name, text, rect, {kFormFace, 12, true});
    b->setAutoDefault(false);
    return b;
}

// The window state the setting WINDOW SIZE names: 0 normal, 1 minimised, 2 maximised; any other
// value leaves the state.
void SetWindowStateFromSetting(QWidget& window) {
    switch (WindowSize) {
        case 0:
            window.setWindowState(Qt::WindowNoState);
            break;
        case 1:
            window.setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            window.setWindowState(Qt::WindowMaximized);
            break;
        default:
            break;
    }
}

bool IsAllowedInUserName(char32_t c) {
    // U+3000 is the ideographic space. For example "山田 太郎" passes, but "A/B" fails on "/".
    return QChar::isLetter(c) || QChar::isDigit(c) || c == U' ' || c == U'\u3000' || c == U'_' || c == U'-';
}

}  // namespace

bool IsValidUserName(const QString& name) {
    // toUcs4 makes a character outside the BMP one code point, not two surrogates.
    for (const char32_t c : name.toUcs4())
        if (!IsAllowedInUserName(c)) return false;
    return true;
}

Form0::Form0(QWidget* parent) : AnswerDialog(parent, DialogString, QString()) {
    setObjectName(QStringLiteral("Form0"));
    setWindowTitle(QStringLiteral("スペクトルデータの書き出し"));
    SetFixedOuterSize(this, kWidthTwips, kHeightTwips);
    SetBackColor(this, kBackColor);

    Label1 = WhiteLabel(this, "Label1", QStringLiteral("書き出すスペクトルの種類を決めて下さい"),
                        {0, 240, kClientWidthTwips, 600}, 18);
    Label1->setAlignment(Qt::AlignCenter);
    Label3 = WhiteLabel(this, "Label3", QStringLiteral("使用者名を選択するか新たに入力してください。"),
                        {600, 1080, kClientWidthTwips - 1200, 330}, 11);

    Combo1 = NewControl<QComboBox>(this, "Combo1", {600, 1440, 4200, 390}, {kFormFace, 12});
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    Label4 = WhiteLabel(this, "Label4", QStringLiteral("色・線種等の設定は個人別です。"),
                        {600, 1920, kClientWidthTwips - 1200, 330}, 11);

    Command1 = KindButton(this, "Command1", QStringLiteral("吸収(IR)スペクトル"), {600, 2640, 3120, 720});
    Command2 = KindButton(this, "Command2", QStringLiteral("蛍光(発光)スペクトル"),
                          {kClientWidthTwips - 600 - 3120, 2640, 3120, 720});
    Command3 = KindButton(this, "Command3", QStringLiteral("終了"), {kClientWidthTwips - 600 - 1500, 3720, 1500, 480});

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Form_Load();
}

void Form0::Form_Load() {
    SetBusyCursor(false);
    Combo1->clear();
    // SettingsFiles is cleared with Combo1 because index k of one must match index k of the other.
    SettingsFiles.clear();
    AppPath = ProgramFolder();

    // The settings files of the folder, "LQSYS*.ini" in any letter case, in name order.
    QDir folder(AppPath);
    const QStringList files =
        folder.entryList({QStringLiteral("LQSYS*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // With no file found, the list still offers the shared user, paired with an empty file name.
    if (files.isEmpty()) {
        SettingsFiles.append(QString());
        Combo1->addItem(kSharedUserName);
    }
    for (const QString& file : files) {
        const QString upper = file.toUpper();
        // For example "lqsysTanaka.ini" gives the stem "LQSYSTANAKA" and the entry "TANAKA", and
        // "LQSYS.ini" gives the shared user's entry.
        const qsizetype dot = upper.indexOf(QStringLiteral(".INI"));
        if (dot < 1) continue;
        const QString stem = upper.left(dot);
        SettingsFiles.append(file);
        Combo1->addItem(stem == QStringLiteral("LQSYS") ? kSharedUserName : stem.mid(5));
    }
    // The edit text starts as the shared user, so a kind button clicked straight away chooses the
    // shared file.
    Combo1->setEditText(kSharedUserName);
}

void Form0::Command1_Click() { ChooseKind(kModeAbsorption); }
void Form0::Command2_Click() { ChooseKind(kModeFluorescence); }

void Form0::Command3_Click() {
    // The run ends, and closes this dialog with every other form.
    AnswerAndStay(QStringLiteral("CLOSE"));
    UnloadRun();
}

QString Form0::SettingsFileFor(const QString& name) const {
    if (name == kSharedUserName) {
        SettingsFileName = kSharedFileName;
        return kSharedFileName;
    }
    // Both bounds hold the loop inside the two parallel lists, so a missing pair stops the search.
    for (int k = 0; k < Combo1->count() && k < SettingsFiles.size(); ++k) {
        if (Combo1->itemText(k) != name) continue;
        SettingsFileName = SettingsFiles[k];
        return SettingsFiles[k];
    }
    // A new user starts from the shared settings and gets a file of their own at exit.
    SettingsFileName = QStringLiteral("LQSYS") + name + QStringLiteral(".ini");
    // For example, the new name "TANAKA" sets SettingsFileName to "LQSYSTANAKA.ini" but reads
    // "LQSYS.ini".
    return QStringLiteral("LQSYS.ini");
}

void Form0::ChooseKind(int16_t kind) {
    // DoEvents further down lets a second click in, and this guard turns that click away.
    if (choosing_ || Answered()) return;
    // The name is upper-cased to match the entries, which come from upper-cased file stems, so
    // "tanaka" finds "TANAKA".
    const QString name = Combo1->currentText().trimmed().toUpper();
    // A name that is not in the list becomes part of a new file name: only harmless characters.
    if (Combo1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0 && !IsValidUserName(name)) {
        ShowMessage(QStringLiteral("使用者名に使えない文字が含まれています。") + QLatin1Char('\r') +
                        QStringLiteral("文字・数字・空白・「_」・「-」だけで入力してください。"),
                    kStyleExclamation, QStringLiteral("使用者名の確認"));
        Combo1->setFocus(Qt::OtherFocusReason);
        Combo1->lineEdit()->selectAll();
        return;
    }
    // choosing_ is set only after the name passes, so a refused name leaves the buttons usable.
    choosing_ = true;
    // The hidden forms load now, before the settings that fill them are read.
    LoadRunForms();

    SpectrumKind = kind;
    SetBusyCursor(true);
    UserName = name;
    const QString readFile = SettingsFileFor(name);
    SetYRangesForKind(kind);
    ReadRunSettings(FindFileNoCase(AppPath, readFile));  // a missing file keeps the current values
    SelectUserPrinter();

    Label1->setText(kind == kModeAbsorption ? QStringLiteral("吸収(IR)ｽﾍﾟｸﾄﾙの初期設定中です")
                                            : QStringLiteral("蛍光ｽﾍﾟｸﾄﾙの初期設定中です"));
    // For example, a height of 5000 gives a 500-twip label placed 1750 twips down, with a 20-point
    // font.
    const double labelHeight = kHeightTwips * 0.1;
    SetTwipGeometry(Label1, 0, kHeightTwips * 0.35, kClientWidthTwips, labelHeight);
    SetFontSize(Label1, labelHeight / 25);
    Command1->hide();
    Command2->hide();
    Command3->hide();
    // DoEvents lets the new caption and the hidden buttons paint before the rest of the work.
    DoEvents();

    // The forms are already loaded, so this call only returns the main window.
    UV_Form1& main = LoadRunForms();
    // The clamp keeps the index inside SpectrumSlots, and the loop includes last. For example, a
    // limit of 20 colours cells 0 .. 20 when kSlotCount is above 20.
    const int last = std::min<int>(MaxEditingSpectrum, kSlotCount - 1);
    for (int i = 0; i <= last; ++i) main.SetFileCellColor(static_cast<int16_t>(i), SpectrumSlots[i].Color);
    CurrentCursorColor = CursorColor1;
    ApplyModeCaption(kind);
    // Only the fluorescence kind applies the saved window state to the main window.
    if (kind == kModeFluorescence) SetWindowStateFromSetting(main);

    Answer(QStringLiteral("OK"));
    SetBusyCursor(false);
}

void Form0::closeEvent(QCloseEvent* event) {
    // A close request that comes from the window system is refused, while a close made by the
    // program, such as done() from UnloadRun, goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

}  // namespace lq
