#include "core/save_notes.h"

#include "core/message_box.h"
#include "core/text_losses.h"

namespace lq {

QString SaveNotesMessage(const QString& file, const std::vector<SaveNote>& notes) {
    QString text = file + QStringLiteral("には、次のものがそのままでは保存されません。\r");
    text += PlaceLines(notes, [](const SaveNote& n) { return n.note; });
    return text + QStringLiteral("\r\rOKでこのまま保存し、キャンセルで戻ります。");
}

bool ConfirmSaveNotes(const QString& file, const std::vector<SaveNote>& notes) {
    if (notes.empty()) return true;
    return ShowMessage(SaveNotesMessage(file, notes), kStyleOkCancel | kStyleExclamation | kStyleDefaultButton2,
                       QStringLiteral("保存されない内容")) == kAnswerOk;
}

}  // namespace lq
