/*
 * Plans where the entries of a multi-spectrum read go among the display slots, and writes the
 * status note that reports it. PlanSlotsFrom walks the usable slots from n round to 0 and splits
 * them into slots this file may take and slots held by another file. It asks through ShowMessage
 * only when the chosen entries outnumber the open slots. PlanSlotsFromFirst fills from slot 0
 * without asking. PlacementNote turns a plan, including the caller's listed, unchosen and empty
 * fields, into text, with Runs compressing consecutive numbers. WithNote joins that note onto an
 * existing status text.
 */
#include "loadsave/slot_filling.h"

#include <QStringList>
#include <algorithm>

#include "base/text/number_text.h"
#include "core/message_box.h"
#include "core/state.h"

namespace lq {
namespace {

// Clamped so that a negative maximum still leaves slot 0 and a large one stops at kSlotCount - 1.
int16_t LastUsableSlot() {
    return static_cast<int16_t>(std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1));
}

QString Number(int64_t v) { return IntegerText(v); }

// "3", or "3〜5" for a run.
QString Run(int64_t first, int64_t last) {
    return first == last ? Number(first) : Number(first) + QStringLiteral("〜") + Number(last);
}

// Numbers as runs of consecutive ones: "1〜3、7、9〜10".
QString Runs(const std::vector<int64_t>& numbers) {
    QStringList runs;
    // Example: {1,2,3,7,9,10} gives "1〜3", "7" and "9〜10", joined by "、". An empty vector gives an
    // empty string.
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        runs << Run(numbers[i], numbers[j]);
        i = j + 1;
    }
    return runs.join(QStringLiteral("、"));
}

template <class T>
std::vector<int64_t> CountedFromOne(const std::vector<T>& v) {
    std::vector<int64_t> out;
    // Widening to int64_t before adding 1 keeps the display number from overflowing the element
    // type.
    for (const T x : v) out.push_back(int64_t{x} + 1);
    return out;
}

}  // namespace

SlotPlan PlanSlotsFrom(int16_t n, const QString& path, const std::vector<int32_t>& chosen, const QString& caption) {
    SlotPlan plan;
    const int16_t last = LastUsableSlot();
    const int count = last + 1;
    // Distance from n going upward and wrapping. With count 10 and n 7, slots 7, 8, 9 and 0 get
    // places 0, 1, 2 and 3.
    const auto place = [n, count](int16_t s) { return (s - n + count) % count; };  // from n upward and round

    // The slots from n upward and round: those a spectrum of this file may take, and the others.
    std::vector<int16_t> open, taken;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<int16_t>((n + i) % count);
        const SpectrumRecord& r = SpectrumSlots[static_cast<size_t>(s)];
        // Slot n is always open, whatever it holds. Any other slot is open when it is not loaded
        // (Loaded != 1) or holds a spectrum from this same path.
        const bool ours = s == n || r.Loaded != 1 || r.FilePath == path;
        (ours ? open : taken).push_back(s);
    }

    // At most count entries are kept, since there are no more slots than that.
    std::vector<int32_t> going(chosen.begin(), chosen.begin() + std::min<size_t>(chosen.size(), count));
    std::vector<int16_t> targets = open;
    if (going.size() > open.size()) {
        const size_t missing = going.size() - open.size();
        // taken is in wrap order from n, so the slots offered for replacement are the first held
        // ones after n. missing never exceeds taken.size(), because going.size() ≤ count =
        // open.size() + taken.size().
        const std::vector<int16_t> replace(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(missing));
        const QString question =
            QStringLiteral("選んだスペクトル%1個のうち%2個は、空いている番号に入りません。\r")
                .arg(going.size())
                .arg(missing) +
            QStringLiteral("他のファイルから読み込んだ No. %1 のスペクトルを置き換えますか\r\r")
                .arg(Runs(CountedFromOne(replace))) +
            QStringLiteral("いいえ：空いている番号に入る%1個だけを読み込みます\r").arg(open.size()) +
            QStringLiteral("Cancel：何も読み込みません");
        const int16_t answer =
            ShowMessage(question, kStyleYesNoCancel | kStyleQuestion | kStyleDefaultButton2, caption);
        if (answer == kAnswerYes) {
            targets.insert(targets.end(), replace.begin(), replace.end());
            // Sorting by place restores the upward-and-round order from n. Entries, in chosen
            // order, then get slots in that order, with the replaced slots among the open ones.
            std::sort(targets.begin(), targets.end(), [&](int16_t a, int16_t b) { return place(a) < place(b); });
            plan.replaced = replace;
            std::sort(plan.replaced.begin(), plan.replaced.end());
        } else if (answer == kAnswerNo) {
            // "No" keeps the first open.size() entries, and the rest go to leftOut in chosen
            // order.
            plan.leftOut.assign(going.begin() + static_cast<std::ptrdiff_t>(open.size()), going.end());
            going.resize(open.size());
        } else {
            plan.cancelled = true;
            return plan;
        }
    }
    // Without a question, targets holds open.size() ≥ going.size() slots. It is cut to one slot
    // per entry.
    targets.resize(going.size());
    plan.entries = std::move(going);
    plan.into = std::move(targets);
    return plan;
}

SlotPlan PlanSlotsFromFirst(const std::vector<int32_t>& entries) {
    SlotPlan plan;
    const size_t count = static_cast<size_t>(LastUsableSlot()) + 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i < count) {
            plan.entries.push_back(entries[i]);
            plan.into.push_back(static_cast<int16_t>(i));
        } else {
            plan.leftOut.push_back(entries[i]);
        }
    }
    return plan;
}

QString PlacementNote(const SlotPlan& plan) {
    QStringList notes;
    const auto loaded = static_cast<int64_t>(plan.entries.size());
    // listed 0 never exceeds loaded, so in that case no count sentence is written.
    if (plan.listed > loaded)
        notes
            << (loaded > 0
                    ? QStringLiteral("スペクトル%1個のうち%2個を読み込みました").arg(plan.listed).arg(loaded)
                    : QStringLiteral("スペクトル%1個のどれも読み込みませんでした").arg(plan.listed));
    // Runs of entries that went into consecutive slots.
    QStringList runs;
    for (size_t i = 0; i < plan.entries.size();) {
        size_t j = i;
        // A run continues only while both the entry numbers and the slot numbers step by one. For
        // example, entries 0, 1, 2 into slots 3, 4, 5 give "1〜3番目を No. 4〜6 に".
        while (j + 1 < plan.entries.size() && plan.entries[j + 1] == plan.entries[j] + 1 &&
               plan.into[j + 1] == plan.into[j] + 1)
            ++j;
        runs << Run(int64_t{plan.entries[i]} + 1, int64_t{plan.entries[j]} + 1) + QStringLiteral("番目を No. ") +
                    Run(int64_t{plan.into[i]} + 1, int64_t{plan.into[j]} + 1) + QStringLiteral(" に");
        i = j + 1;
    }
    if (!runs.isEmpty()) notes << runs.join(QStringLiteral("、")) + QStringLiteral("入れました");
    if (!plan.replaced.empty())
        notes << QStringLiteral("No. %1 のスペクトルは置き換えました").arg(Runs(CountedFromOne(plan.replaced)));
    // Each spectrum that did not go in, with the reason.
    const struct {
        const std::vector<int32_t>& entries;
        const char16_t* reason;
    } notIn[] = {
        {plan.leftOut, u"入る番号がない"}, {plan.unchosen, u"選ばなかった"}, {plan.empty, u"データ点がない"}};
    for (const auto& n : notIn) {
        if (n.entries.empty()) continue;
        std::vector<int32_t> sorted = n.entries;
        // Sorted because Runs merges only neighbours that ascend by one.
        std::sort(sorted.begin(), sorted.end());
        notes << QStringLiteral("%1番目は%2ため読み込みませんでした")
                     .arg(Runs(CountedFromOne(sorted)), QString::fromUtf16(n.reason));
    }
    // An empty plan with no listed count gives an empty note.
    return notes.join(QStringLiteral("。"));
}

QString WithNote(const QString& status, const QString& note) {
    // When either part is empty the other is returned alone, so no stray "。" appears.
    if (status.isEmpty()) return note;
    if (note.isEmpty()) return status;
    return status + QStringLiteral("。") + note;
}

}  // namespace lq
