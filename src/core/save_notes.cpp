#include "core/save_notes.h"

#include <algorithm>

#include "core/message_box.h"
#include "core/text_losses.h"

namespace lq {

QString SaveNotesMessage(const QString& file, const std::vector<SaveNote>& notes) {
    QString text = file + QStringLiteral("には、次のものがそのままでは保存されません。\r");
    const auto shown = std::min<size_t>(notes.size(), kLossLinesShown);
    for (size_t i = 0; i < shown; ++i)
        text += QStringLiteral("\r　") + notes[i].place + QStringLiteral(":  ") + notes[i].note;
    if (notes.size() > shown) text += QStringLiteral("\r　ほか %1 か所").arg(notes.size() - shown);
    return text + QStringLiteral("\r\rOKでこのまま保存し、キャンセルで戻ります。");
}

bool ConfirmSaveNotes(const QString& file, const std::vector<SaveNote>& notes) {
    if (notes.empty()) return true;
    return ShowMessage(SaveNotesMessage(file, notes), kStyleOkCancel | kStyleExclamation | kStyleDefaultButton2,
                       QStringLiteral("保存されない内容")) == kAnswerOk;
}

}  // namespace lq
