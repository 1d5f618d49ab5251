/*
 * Copies the global object stores and their counts into one PageObjectRecords value. The images
 * are copied without any count of their own.
 */
#include "page/model/state.h"

namespace lq {

PageObjectRecords PageObjectRecordsOfStores() {
    PageObjectRecords records;
    records.Texts = TextObjects;
    records.TextCount = TextCount;
    records.Arrows = ArrowObjects;
    records.ArrowCount = ArrowCount;
    records.Circles = CircleObjects;
    records.CircleCount = CircleCount;
    records.Rectangles = RectangleObjects;
    records.RectangleCount = RectangleCount;
    records.Images = ImageObjects;
    return records;
}

}  // namespace lq
