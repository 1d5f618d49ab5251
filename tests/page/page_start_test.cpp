// The start values of the page.

#include "page/model/page_start.h"

#include <gtest/gtest.h>

#include "page/model/state.h"

using namespace lq;

namespace {

TEST(PageStart, EveryPictureSlotIsFreeAndTheOrderHoldsOnlyTheParameterBlock) {
    for (int i = 0; i <= kMaxImageSlot; ++i) {
        ImageObjects[i].State = 1;
        ImageObjects[i].Width = 0.4f;
        ImageObjects[i].BorderShown = 1;
    }
    WorkspacePictureCount = 3;
    InitPageStartValues();
    for (int i = 0; i <= kMaxImageSlot; ++i) {
        SCOPED_TRACE(i);
        const ImageRecord& r = ImageObjects[i];
        EXPECT_EQ(r.State, -1);
        EXPECT_EQ(r.X, 0.0f);
        EXPECT_EQ(r.Width, 0.1f);
        EXPECT_EQ(r.Height, 0.1f);
        EXPECT_EQ(r.Aspect, 1.0f);
        EXPECT_EQ(r.BorderStyle, 0);
        EXPECT_EQ(r.BorderWidth, 1);
        EXPECT_EQ(r.BorderColor, 0xFFFFFF);
        EXPECT_EQ(r.BorderShown, 0);
    }
    EXPECT_EQ(WorkspacePictureCount, 0);
    ASSERT_EQ(DrawOrderCount, 1);
    EXPECT_EQ(DrawOrder[0].Kind, kDrawParameterBlock);
    EXPECT_EQ(DrawOrder[1].Kind, kDrawEndMark);
}

}  // namespace
