/*
 * Cuts blanks from both ends; a text with none is returned as it is, and an all-blank one comes
 * back empty.
 */
#include "base/text/text_trim.h"

namespace lq {

QString TrimBlanks(const QString& s) {
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return (a == 0 && b == s.size()) ? s : s.mid(a, b - a);
}

}  // namespace lq
