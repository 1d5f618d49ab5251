#include "core/text_losses.h"

#include <algorithm>

#include "base/text/cp932.h"
#include "core/message_box.h"

namespace lq {
namespace {

// Characters named on one line of the warning; more are shown as "…".
constexpr qsizetype kCharactersShown = 8;

// "é (U+00E9)", "x̂ (U+0078 U+0302)"; a lone lead byte read from a file by its byte, "バイト E9",
// since the character that stands for it is a private one that no face draws.
QString Named(const QString& piece) {
    if (piece.size() == 1) {
        const int byte = cp932::LoneLeadByteOf(piece.front());
        if (byte >= 0) return QStringLiteral("バイト %1").arg(byte, 2, 16).toUpper();
    }
    QStringList codes;
    for (const char32_t u : piece.toUcs4())
        codes << QStringLiteral("U+%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper();
    return piece + QStringLiteral(" (") + codes.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

QString SpectrumTextPlace(int slot, SpectrumText text, bool subtracts) {
    // By SpectrumText, in its order.
    static const char* const kNames[] = {"コメント", "Scan Speed", "Response", "感度", "測定", "File Name"};
    return QStringLiteral("ｽﾍﾟｸﾄﾙ No. %1 の").arg(slot + 1) +
           (subtracts ? QStringLiteral("演算File の") : QString()) +
           QString::fromUtf8(kNames[static_cast<size_t>(text)]);
}

std::vector<TextLoss> TextLosses(const std::vector<StoredText>& texts) {
    std::vector<TextLoss> losses;
    for (const StoredText& t : texts) {
        const QStringList lost = cp932::Unwritable(t.text);
        if (lost.isEmpty()) continue;
        auto same =
            std::find_if(losses.begin(), losses.end(), [&](const TextLoss& l) { return l.place == t.place; });
        if (same == losses.end()) {
            losses.push_back({t.place, lost});
            continue;
        }
        for (const QString& c : lost)
            if (!same->characters.contains(c)) same->characters.append(c);
    }
    return losses;
}

QString TextLossMessage(const QString& file, const std::vector<TextLoss>& losses) {
    QString text =
        file + QStringLiteral("に保存できない文字があります。\r次の文字は「?」として保存されます。\r");
    text += PlaceLines(losses, [](const TextLoss& l) {
        QStringList named;
        for (qsizetype k = 0; k < l.characters.size() && k < kCharactersShown; ++k)
            named << Named(l.characters[k]);
        if (l.characters.size() > kCharactersShown) named << QStringLiteral("…");
        return named.join(QStringLiteral("  "));
    });
    return text + QStringLiteral("\r\rOKで「?」のまま保存し、キャンセルで戻ります。");
}

bool ConfirmTextLosses(const QString& file, const std::vector<StoredText>& texts) {
    const std::vector<TextLoss> losses = TextLosses(texts);
    if (losses.empty()) return true;
    return ShowMessage(TextLossMessage(file, losses),
                       kStyleOkCancel | kStyleExclamation | kStyleDefaultButton2,
                       QStringLiteral("保存できない文字")) == kAnswerOk;
}

}  // namespace lq
