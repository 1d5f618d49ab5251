/*
 * Keeps the in-place editor's undo stack as a vector whose front is the newest entry. count_
 * counts the real entries, while the vector always holds at least one element, so Top stays valid
 * on an empty stack. Also works out the raised-text offset and the size box's text.
 */
#include "page/undo/text_edit_undo.h"

#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"

namespace lq {

void TextEditUndoStack::Push() {
    if (count_ <= 0) {
        entries_.assign(1, TextEditUndoEntry{});
        count_ = 1;
    } else {
        if (count_ < kLimit) ++count_;
        // The new top starts as a copy of the old top. Once 100 entries are reached, count_ stays
        // at 100 and the resize drops the oldest entry at the back.
        entries_.insert(entries_.begin(), entries_.front());
        entries_.resize(static_cast<size_t>(count_));
    }
    entries_.front().Kind = 0;
}

void TextEditUndoStack::Pop() {
    if (count_ <= 1) {
        Clear();
        return;
    }
    entries_.erase(entries_.begin());
    --count_;
}

void TextEditUndoStack::Clear() {
    entries_.assign(1, TextEditUndoEntry{});
    count_ = 0;
}

int32_t RaisedTextOffset(double points) {
    int32_t offset = 10;
    ToInt32(6 * points, offset);
    return std::max(offset, 10);
}

QString SizeBoxText(float points) {
    QString text = FormatSingle(points, QStringLiteral("######.#"));
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

}  // namespace lq
