#pragma once
// Line ends between the program's texts and Qt's controls: the program's texts end their lines
// in CR LF or a bare CR, Qt's controls break lines at LF alone.

#include <QString>

namespace lq {

// The text with every CR LF and every bare CR made an LF.
inline QString WithLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace lq
