#pragma once
// Adding an object's entry to the painting order and removing an object with its entry, so that
// every caller keeps the page's invariants: each object and each picture slot in use has exactly
// one entry, the packed stores hold their objects in 0 .. count - 1, and the entries of a packed
// store follow its objects when they move down.

#include <cstddef>
#include <cstdint>

namespace lq {

// Appends the entry (kind, index) on top of the painting order (kind and index as DrawOrderEntry
// has them); the entry after it gets the end mark. False, and nothing changed, when the list is full.
bool AppendDrawOrderEntry(int32_t kind, int32_t index);

// Puts `record` after the last object of a packed store (`kind` 2 circle, 3 rectangle, 4 arrow,
// 5 text) with its entry on top of the painting order, and counts it. False, and nothing changed,
// when the store or the painting order is full.
template <class Store>
bool AppendPackedObject(Store& store, int32_t& count, int32_t limit, int32_t kind,
                        const typename Store::value_type& record) {
    if (count < 0 || count >= limit || !AppendDrawOrderEntry(kind, count)) return false;
    store[static_cast<size_t>(count)] = record;
    ++count;
    return true;
}

// Removes object `index` of `kind` (2 circle, 3 rectangle, 4 arrow, 5 text: the records above it
// move down one place and the count drops; 1 picture: the slot becomes a free slot, keeping its
// number) together with its entries in the painting order; the later entries move down and those
// of the same packed store that pointed above the object are lowered by one. The entry after the
// last gets the end mark. False, and nothing changed, for a kind without objects or an index
// outside the store (a free picture slot included).
bool RemovePageObject(int32_t kind, int32_t index);

}  // namespace lq
