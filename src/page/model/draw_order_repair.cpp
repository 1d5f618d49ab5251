#include "page/model/draw_order_repair.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "page/model/state.h"
#include "platform/forms/beep.h"

namespace lq {
namespace {

// Weight of each kind in the counters; kinds 2 .. 5 also have a store with a count.
struct StoreKind {
    int32_t kind;
    int64_t weight;
    int32_t count;  // objects 0 .. count - 1, bounded by the store's limit
};

int32_t Bounded(int32_t count, int32_t limit) {
    return std::clamp(count, 0, limit);
}

std::array<StoreKind, 4> StoreKinds() {
    return {StoreKind{kDrawCircle, 100, Bounded(CircleCount, kMaxCircles)},
            StoreKind{kDrawRectangle, 10000, Bounded(RectangleCount, kMaxRectangles)},
            StoreKind{kDrawArrow, 1000000, Bounded(ArrowCount, kMaxArrows)},
            StoreKind{kDrawText, 100000000, Bounded(TextCount, kMaxTexts)}};
}

bool SlotInUse(int32_t slot) {
    return ImageObjects[static_cast<size_t>(slot)].State >= 0;
}

// The lowest place of `table` that is still -1, or -1 when every place is taken.
int32_t FirstWithoutEntry(const std::vector<int32_t>& table, int32_t from) {
    for (int32_t k = from; k < static_cast<int32_t>(table.size()); ++k)
        if (table[static_cast<size_t>(k)] == -1) return k;
    return -1;
}

}  // namespace

bool DrawOrderEntryPaintable(const DrawOrderEntry& e) {
    switch (e.Kind) {
        case kDrawPicture:
            return e.Index >= 1 && e.Index <= kMaxImageSlot && SlotInUse(e.Index);
        case kDrawParameterBlock:
            return true;
        default:
            break;
    }
    if (e.Kind < kDrawCircle || e.Kind > kDrawText) return false;
    for (const StoreKind& s : StoreKinds())
        if (s.kind == e.Kind) return e.Index >= 0 && e.Index < s.count;
    return false;
}

QString DrawOrderRepairText(const DrawOrderRepairReport& r) {
    QString text = QStringLiteral("文字・図形等の表示にエラーがありました.");
    for (int64_t v : {r.Bad1, r.Bad2, r.Dropped, r.Added, r.ParameterAdded})
        text += QChar(13) + QString::number(v);
    return text;
}

DrawOrderRepairReport RepairDrawOrder() {
    DrawOrderRepairReport report;
    const int32_t n = std::clamp(DrawOrderCount, 0, kDrawOrderSize);
    const std::array<StoreKind, 4> stores = StoreKinds();

    // Per object, the position of its entry (-1: none seen): picture slots 0 .. 50, then one table
    // per store.
    std::vector<int32_t> pictures(kMaxImageSlot + 1, -1);
    std::array<std::vector<int32_t>, 4> objects;
    for (size_t s = 0; s < stores.size(); ++s) objects[s].assign(static_cast<size_t>(stores[s].count), -1);
    auto storeOf = [&](int32_t kind) { return static_cast<size_t>(kind - kDrawCircle); };
    auto isStoreKind = [](int32_t kind) { return kind >= kDrawCircle && kind <= kDrawText; };

    // 1. Entries of freed pictures die; the others are noted at their object.
    bool parameterSeen = false;
    for (int32_t i = 0; i < n; ++i) {
        DrawOrderEntry& e = DrawOrder[static_cast<size_t>(i)];
        if (e.Kind == kDrawPicture) {
            if (e.Index < 1 || e.Index > kMaxImageSlot) continue;
            if (!SlotInUse(e.Index)) {
                e.Kind = kDrawDead;
                report.Bad1 += 1;
            } else {
                pictures[static_cast<size_t>(e.Index)] = i;
            }
        } else if (isStoreKind(e.Kind)) {
            const size_t s = storeOf(e.Kind);
            if (e.Index >= 0 && e.Index < stores[s].count)
                objects[s][static_cast<size_t>(e.Index)] = i;
            else
                report.Bad1 += stores[s].weight;
        } else if (e.Kind == kDrawParameterBlock) {
            parameterSeen = true;
        }
    }

    // 2. Entries outside their store point at the first object that has no entry yet.
    for (int32_t i = 0; i < n; ++i) {
        DrawOrderEntry& e = DrawOrder[static_cast<size_t>(i)];
        if (e.Kind == kDrawPicture && (e.Index < 0 || e.Index > kMaxImageSlot)) {
            report.Bad2 += 1;
            const int32_t slot = FirstWithoutEntry(pictures, 1);
            if (slot >= 0) {
                e.Index = slot;
                pictures[static_cast<size_t>(slot)] = i;
            }
        } else if (isStoreKind(e.Kind)) {
            const size_t s = storeOf(e.Kind);
            if (e.Index >= 0 && e.Index < stores[s].count) continue;
            report.Bad2 += stores[s].weight;
            const int32_t k = FirstWithoutEntry(objects[s], 0);
            if (k >= 0) {
                e.Index = k;
                objects[s][static_cast<size_t>(k)] = i;
            }
        }
    }

    // 3. A later entry with the kind and index of an earlier one dies (dead entries included).
    std::set<std::pair<int32_t, int32_t>> seen;
    bool duplicates = false;
    for (int32_t i = 0; i < n; ++i) {
        DrawOrderEntry& e = DrawOrder[static_cast<size_t>(i)];
        if (!seen.insert({e.Kind, e.Index}).second) {
            e.Kind = kDrawDead;
            duplicates = true;
        }
    }
    if (duplicates) report.Dropped = 10000;

    // 4. The living entries move together; each dead one is counted with a beep.
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        const DrawOrderEntry e = DrawOrder[static_cast<size_t>(i)];
        if (e.Kind == kDrawDead) {
            report.Dropped += 1;
            ++report.Beeps;
            Beep();
            continue;
        }
        DrawOrder[static_cast<size_t>(kept++)] = e;
    }
    for (int32_t i = kept; i < kDrawOrderSize; ++i) DrawOrder[static_cast<size_t>(i)] = DrawOrderEntry{};
    DrawOrderCount = kept;

    // 5. Objects without an entry go on top: pictures in use, then each store by index. The list
    // has room for every object once; entries beyond it (a damaged list) are not appended.
    auto append = [](int32_t kind, int32_t index) {
        if (DrawOrderCount >= kDrawOrderSize) return false;
        DrawOrder[static_cast<size_t>(DrawOrderCount)] = {kind, index};
        ++DrawOrderCount;
        return true;
    };
    for (int32_t slot = 0; slot <= kMaxImageSlot; ++slot) {
        if (pictures[static_cast<size_t>(slot)] != -1 || !SlotInUse(slot)) continue;
        if (append(kDrawPicture, slot)) report.Added += 1;
    }
    for (size_t s = 0; s < stores.size(); ++s) {
        for (int32_t k = 0; k < stores[s].count; ++k) {
            if (objects[s][static_cast<size_t>(k)] != -1) continue;
            if (append(stores[s].kind, k)) report.Added += stores[s].weight;
        }
    }

    // 6. The parameter block on top of everything.
    if (!parameterSeen && append(kDrawParameterBlock, 1)) report.ParameterAdded = 1;

    // 7. One report of everything found.
    if (report.FoundAny()) {
        ++report.Beeps;
        Beep();
        ShowMessage(DrawOrderRepairText(report), kStyleStop, QStringLiteral("表示順エラー"));
    }
    return report;
}

}  // namespace lq
