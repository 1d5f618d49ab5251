#include "core/path_utils.h"

#include <algorithm>
#include <vector>

#include "base/text/cp932.h"
#include "core/state.h"

namespace lq {
namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

int Columns(QChar c) { return cp932::CharByteLength(c); }

// Position (0-based) of the first doubled separator ("\\" or "//"), or -1.
qsizetype FirstDoubleSeparator(const QString& path) {
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        if (IsSeparator(path[i]) && path[i + 1] == path[i]) return i;
    return -1;
}

qsizetype FirstSeparator(const QString& path) {
    for (qsizetype i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i])) return i;
    return -1;
}

}  // namespace

QString SplitPath(const QString& path, QString& extension, QString& folder, QString& fileName,
                  int16_t upper) {
    const QString p = path;  // the outputs may be the caller's argument itself
    extension.clear();
    folder.clear();
    fileName.clear();
    QString result;
    if (p.size() < 3) return result;

    bool haveExtension = false;
    bool haveSeparator = false;
    for (qsizetype i = p.size() - 2; i >= 0; --i) {
        const QChar c = p[i];
        if (c == QLatin1Char('.') && !haveExtension) {
            result = p.mid(i);
            extension = result.toUpper();
            haveExtension = true;
        } else if (IsSeparator(c)) {
            folder = p.left(i);
            fileName = p.mid(i + 1);
            haveSeparator = true;
            break;
        }
    }
    if (!haveSeparator) fileName = p;
    if (upper == 1) fileName = fileName.toUpper();
    return result;
}

QString SplitPath(const QString& path, int16_t upper) {
    return SplitPath(path, PathExtension, PathFolder, PathFileName, upper);
}

QString ShortenedPath(const QString& path, const std::function<bool(const QString&)>& fits) {
    if (fits(path)) return path;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut <= 0) return path;
    // Where each name of the folder starts; the text between two starts ends in a separator.
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i + 1 < cut; ++i)
        if (IsSeparator(path[i])) starts.push_back(i + 1);
    const auto names = static_cast<qsizetype>(starts.size());
    // The first n - n / 2 names, "…", the last n / 2 names, each after its separator, then the file.
    const auto kept = [&](qsizetype n) {
        const qsizetype head = n - n / 2;
        const qsizetype tail = n / 2;
        QString shortened = path.left(head > 0 ? starts[size_t(head)] : 0) + QStringLiteral("…");
        if (tail > 0) {
            const qsizetype from = starts[size_t(names - tail)] - 1;  // the separator before the name
            shortened += path.mid(from, cut - from);
        }
        return shortened + path.mid(cut);
    };
    // The most names of the folder that fit, found by halving.
    qsizetype lo = 0, hi = names - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(kept(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return kept(lo);
}

QString ShortenPath(const QString& path, int32_t width) {
    if (path.isEmpty()) return QString();
    if (cp932::DisplayColumns(path) <= width) return path;

    // The head: through the first doubled separator (a share's "\\server\"), else through the
    // first separator. A path that starts with the doubled separator keeps only its first one.
    const qsizetype first = FirstSeparator(path);
    const QChar sep = first >= 0 ? path[first] : QLatin1Char('\\');
    const qsizetype dbl = FirstDoubleSeparator(path);
    QString head;
    if (dbl <= 0)
        head = first >= 0 ? path.left(first + 1) : QString();
    else
        head = path.left(dbl + 2);

    // The file name, and the innermost folder's name.
    SplitPath(path);
    const QString fileName = PathFileName;
    SplitPath(PathFolder);
    const QString innermost = PathFileName;

    const int32_t room = width - (4 + cp932::DisplayColumns(fileName) + static_cast<int32_t>(head.size()));
    const QString dots = QStringLiteral("...");
    if (room >= 0) {
        if (room > cp932::DisplayColumns(innermost) + 1) return head + dots + sep + innermost + sep + fileName;
        return head + dots + sep + fileName;
    }
    if (width <= 10) {
        int32_t used = 0;
        qsizetype start = path.size();
        do {
            --start;
            used += Columns(path[start]);
        } while (start > 0 && used < width - 3);
        return dots + path.mid(start);
    }
    return head + dots + RightByColumns(path, width - static_cast<int32_t>(head.size()) - 3);
}

QString RightByColumns(const QString& text, int32_t columns) {
    if (text.isEmpty()) return QString();
    int32_t used = 0;
    qsizetype start = text.size();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int c = Columns(text[i]);
        if (used > columns - c) break;
        used += c;
        start = i;
    }
    return text.mid(start);
}

}  // namespace lq
