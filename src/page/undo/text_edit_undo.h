#pragma once
// The in-place text editor's own undo stack: one entry per change of the box's RTF while the user
// types, newest first, at most 100. While it is empty it holds one placeholder of kind -1. And
// two small rules of the editor's format bar that tests hold on to.

#include <QString>
#include <cstdint>
#include <vector>

namespace lq {

struct TextEditUndoEntry {
    int32_t Kind = -1;    // 1 a typing step; 0 just pushed; -1 the placeholder of an empty stack
    QString PreviousRtf;  // the box's RTF before the step
};

class TextEditUndoStack {
public:
    static constexpr int16_t kLimit = 100;

    TextEditUndoStack() { Clear(); }

    // Opens a new top of kind 0; at 100 entries the oldest is dropped.
    void Push();
    // Drops the top; the last leaves the placeholder and count 0.
    void Pop();
    void Clear();

    TextEditUndoEntry& Top() { return entries_.front(); }
    int16_t Count() const { return count_; }

private:
    std::vector<TextEditUndoEntry> entries_;
    int16_t count_ = 0;
};

// The offset in twips by which SUPERSCRIPT raises (SUBSCRIPT lowers) text of `points`: six twips a
// point, halves to even, at least 10.
int32_t RaisedTextOffset(double points);

// A size as the size box shows it: "######.#" with a trailing "." cut (12 "12", 10.5 "10.5").
QString SizeBoxText(float points);

}  // namespace lq
