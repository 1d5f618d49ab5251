#pragma once
// Where the spectra of one multi-spectrum file go among the display slots, and the status line
// that says where they went.
//
// A load into slot n puts the first chosen spectrum into n and the others into the free slots
// after it, from n upward and round to slot 0. A slot that holds a spectrum of the same file counts
// as free (the file loaded again takes its own slots back). A spectrum loaded from another file is
// replaced only when the person says yes: when the chosen spectra do not all fit, a question
// offers to replace as few of them as are needed (the first after n), or to leave the last chosen
// spectra out.

#include <QString>
#include <cstdint>
#include <vector>

namespace lq {

struct SlotPlan {
    std::vector<int32_t> entries;   // the buffer entries that go in, in the order chosen
    std::vector<int16_t> into;      // the slot of each, from n upward and round
    std::vector<int32_t> leftOut;   // chosen entries that go into no slot
    std::vector<int16_t> replaced;  // slots of `into` that held a spectrum of another file
    bool cancelled = false;         // the person answered Cancel: nothing goes in
    // What the note says of the file's other spectra, set by the caller: how many the file gave
    // (0: no count is said), those not chosen, and those without points, which cannot be chosen.
    int32_t listed = 0;
    std::vector<int32_t> unchosen;
    std::vector<int32_t> empty;
};

// Plans a load of the buffer entries `chosen` from file `path` into slot `n` (a usable slot) and
// onward, asking (under `caption`) when they do not all fit into the free slots.
SlotPlan PlanSlotsFrom(int16_t n, const QString& path, const std::vector<int32_t>& chosen, const QString& caption);

// Plans the batch load of `entries`: into the usable slots from 0 upward, whatever they hold; the
// entries beyond the last usable slot are left out.
SlotPlan PlanSlotsFromFirst(const std::vector<int32_t>& entries);

// The status note of a plan, entries numbered from 1 as the spectrum chooser lists them: how many
// of the `listed` went in where not all did ("スペクトル30個のうち22個を読み込みました"), where
// they went ("1〜22番目を No. 4〜25 に入れました", runs joined by "、"), the replaced slots, and
// every spectrum of the file that did not go in, with the reason ("23〜25番目は入る番号がないため
// 読み込みませんでした", then those not chosen and those without points).
QString PlacementNote(const SlotPlan& plan);

// `status` with `note` after it, the two parted by "。".
QString WithNote(const QString& status, const QString& note);

}  // namespace lq
