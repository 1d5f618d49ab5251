#pragma once
// The warning before a save writes texts into a code page 932 file (the settings file, a
// workspace file, a print-settings file, an ASCII table, a JCAMP-DX file) that hold characters the
// code page has neither a form nor a look-alike for: the file writes each of them as "?"
// (cp932::Unwritable), so the save names them and where they stand first, and the user goes on or
// goes back to change them.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace lq {

// A text a save writes, and where the user meets it, as the forms name it ("ｽﾍﾟｸﾄﾙ No. 3 のコメント",
// "縦軸表示 Abs.").
struct StoredText {
    QString place;
    QString text;
};

// The texts of a spectrum that files hold.
enum class SpectrumText { Comment, ScanSpeed, Response, Sensitivity, Date, FilePath };

// Where a text of spectrum slot `slot` (0-based) stands: "ｽﾍﾟｸﾄﾙ No. 3 のコメント"; of the slot's
// subtract spectrum, "ｽﾍﾟｸﾄﾙ No. 3 の演算File のコメント".
QString SpectrumTextPlace(int slot, SpectrumText text, bool subtracts = false);

// A place whose text loses characters, with the characters (each once, in the text's order).
struct TextLoss {
    QString place;
    QStringList characters;
};

// The places of `texts` that lose characters, in their order; a place named twice (the same text
// kept in two fields) counts once, with the characters of both.
std::vector<TextLoss> TextLosses(const std::vector<StoredText>& texts);

// The warning's text for `losses` in the file `file` ("全データファイル(*.LQF)"): the places one to a
// line with their characters and codes, at most kLossLinesShown of them and then how many more.
inline constexpr int kLossLinesShown = 10;
QString TextLossMessage(const QString& file, const std::vector<TextLoss>& losses);

// The lines of a save's warning that name its places: for each of the first kLossLinesShown of
// `items`, a line of its `place` and what `what(item)` says of it, then how many more there are.
template <class Item, class What>
QString PlaceLines(const std::vector<Item>& items, What what) {
    QString text;
    const auto shown = std::min<size_t>(items.size(), kLossLinesShown);
    for (size_t i = 0; i < shown; ++i)
        text += QStringLiteral("\r　") + items[i].place + QStringLiteral(":  ") + what(items[i]);
    if (items.size() > shown) text += QStringLiteral("\r　ほか %1 か所").arg(items.size() - shown);
    return text;
}

// True when no text loses a character. Otherwise the warning is shown once ("保存できない文字", OK
// and Cancel, Cancel the default): true when the user goes on with OK (the file is then written
// with "?"), false when they go back (nothing is to be written).
bool ConfirmTextLosses(const QString& file, const std::vector<StoredText>& texts);

}  // namespace lq
