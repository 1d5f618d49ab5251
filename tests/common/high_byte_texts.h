#pragma once
// Texts for the tests of the readers' text fields: every byte from 80 to FF, in pieces of `piece`
// bytes in their order, then a comment written in a Western code page, with an accented letter
// before a letter and one before a blank.

#include <QByteArray>
#include <vector>

namespace lqtest {

inline std::vector<QByteArray> HighByteTexts(qsizetype piece) {
    QByteArray all;
    for (int b = 0x80; b <= 0xFF; ++b) all += static_cast<char>(b);
    std::vector<QByteArray> texts;
    for (qsizetype at = 0; at < all.size(); at += piece) texts.push_back(all.mid(at, piece));
    texts.push_back(QByteArray("R\xE9solution \xE0 4159"));
    return texts;
}

}  // namespace lqtest
