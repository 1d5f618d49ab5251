#pragma once
// The check that brings DrawOrder back in line with the page-object stores before the page view
// paints: entries of freed pictures and duplicates are dropped, entries whose index lies outside
// their store are pointed at an object without an entry, objects without an entry and a missing
// parameter block are appended on top. Anything found is reported once, in a message box.

#include <QString>
#include <cstdint>

#include "core/page_records.h"

namespace lq {

// What a repair found. Each counter weighs the kinds so that each pair of decimal digits counts
// one kind: picture 1, circle 100, rectangle 10000, arrow 1000000, text 100000000. The counters
// are 64-bit, so a damaged workspace with many bad entries of one kind cannot overflow them.
struct DrawOrderRepairReport {
    int64_t Bad1 = 0;            // entries of freed pictures, or with an index outside their store
    int64_t Bad2 = 0;            // entries with an index outside their store that were re-pointed
    int64_t Dropped = 0;         // 10000 when duplicates were found, plus one per dropped entry
    int64_t Added = 0;           // objects that had no entry
    int64_t ParameterAdded = 0;  // 1 when the parameter block had no entry
    int32_t Beeps = 0;           // one per dropped entry, and one before the message

    bool FoundAny() const {
        return Bad1 != 0 || Bad2 != 0 || Dropped != 0 || Added != 0 || ParameterAdded != 0;
    }
};

// Repairs DrawOrder and DrawOrderCount against the stores and their counts (no object record
// changes). When anything was found it beeps and shows "表示順エラー" with the five counters. An
// entry that still points outside its store (every object of its kind already has an entry) stays
// in the list; painters leave it unpainted.
DrawOrderRepairReport RepairDrawOrder();

// True when a painting walk may paint the entry: a picture slot 1 .. 50 in use, an index inside
// its packed store, or the parameter block. An entry the repair could not mend (or one the print
// run meets unrepaired) is passed over, so no walk reads outside a store or a screen array.
bool DrawOrderEntryPaintable(const DrawOrderEntry& entry);

// The message text of a report: the heading, then the five counters on lines of their own.
QString DrawOrderRepairText(const DrawOrderRepairReport& report);

}  // namespace lq
