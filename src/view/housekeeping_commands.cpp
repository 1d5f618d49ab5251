/*
 * Deletes one spectrum slot or all of them after a yes/no question, and shows the version and user
 * boxes. ClearSlot resets the slot's record fields, its list row, its menu checks and the comment
 * box. Deleting one slot then rebuilds the display rows of the slots that took it as reference,
 * and only after that repaints the plot. Deleting all clears each slot up to the last usable one
 * and repaints.
 */
#include "view/housekeeping_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "core/message_box.h"
#include "core/state.h"
#include "core/version.h"
#include "formats/reading/date_text.h"
#include "platform/forms/control_geometry.h"
#include "view/display_rows.h"
#include "view/main_window.h"

namespace lq {
namespace {

// Grey text of the row button of an empty slot.
constexpr int32_t kEmptyRowColor = 0xC0C0C0;
const QString kDeleteCaption = QStringLiteral("スペクトルの削除");

}  // namespace

void ClearSlot(UV_Form1& window, int16_t i) {
    SpectrumRecord& r = SpectrumSlots[i];
    r.Loaded = 0;
    r.Shown = 0;
    r.RefSlot = 0;
    SetForeColor(window.Option1[i], kEmptyRowColor);
    r.Comment.clear();
    window.Label2[i]->setText(QString());
    window.Label2[i]->setToolTip(QString());
    window.Label[i]->setText(QString());
    window.Picture3->Cls();
    r.FilePath.clear();
    r.PointCount = 0;
    r.RefFactor = 1.0f;
    r.Operation = kOpNone;
    r.Magnification = 1.0f;
    for (SlotMenu* menu : window.SlotMenus()) (*menu)[i]->setChecked(false);
}

void UV_Form1::m112_Click(int16_t Index) {
    // An index outside the list or a slot that is not loaded returns before any question is asked.
    if (Index < 0 || Index >= kListRows || SpectrumSlots[Index].Loaded != 1) return;
    const int16_t answer = ShowMessage(
        QStringLiteral("ｽﾍﾟｸﾄﾙNo.") + QString::number(Index + 1) + QStringLiteral("\rを削除しますか"),
        kStyleYesNo | kStyleQuestion, kDeleteCaption);
    // Either a Yes or an OK answer deletes; deleting all takes Yes alone.
    if (answer != kAnswerYes && answer != kAnswerOk) return;
    ClearSlot(*this, Index);
    // The slots that took it as their reference now stand without one.
    ComputeDisplayDataOfReferrers(Index);
    RepaintPlot();
}

void UV_Form1::m17_Click() {
    if (ShowMessage(QStringLiteral("全スペクトルを削除しますか"), kStyleYesNo | kStyleQuestion,
                    kDeleteCaption) != kAnswerYes)
        return;
    // Capped at the last list row: MaxEditingSpectrum 50 gives last = 39.
    const int last = std::min<int32_t>(MaxEditingSpectrum, kListRows - 1);
    for (int i = 0; i <= last; ++i) ClearSlot(*this, static_cast<int16_t>(i));
    RepaintPlot();
}

QString VersionBoxText(const QString& programFile) {
    QString text = QStringLiteral("Lumaquill\r") + VersionText();
    const QFileInfo info(programFile);
    // A missing file gives an invalid date, so no date line is added.
    const QDate date = info.exists() ? info.lastModified().date() : QDate();
    if (date.isValid())
        text += QStringLiteral("\r") + FormatDateSerial(DaySerial(date), QStringLiteral("yyyy/mmm/dd"));
    return text;
}

void UV_Form1::m91_Click() {
    ShowMessage(VersionBoxText(QCoreApplication::applicationFilePath()), kStyleOk,
                QStringLiteral("Version情報"));
}

void UV_Form1::m92_Click() {
    ShowMessage(QStringLiteral("        User名: ") + UserName + QStringLiteral("\r設定ファイル名: ") +
                    SettingsFileName,
                kStyleOk, QStringLiteral("User情報"));
}

}  // namespace lq
