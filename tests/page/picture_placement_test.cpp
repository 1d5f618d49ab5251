// Placing and sizing a picture new on the page.

#include <gtest/gtest.h>

#include <QImage>

#include "core/aux_form.h"
#include "page/model/state.h"
#include "page/view/picture_placement.h"

namespace lq {
namespace {

// A view 800 pixels wide with a frame from x 100 to 700 and y 50 (top) to 650 (bottom).
PageViewState View800() {
    PageViewState v;
    v.PageWidthPx = 800;
    v.PageHeightPx = 1131;
    v.FramePx.Left = 100;
    v.FramePx.Right = 700;
    v.FramePx.Width = 600;
    v.FramePx.Top = 50;
    v.FramePx.YOrigin = 650;
    v.FramePx.Bottom = 650;
    v.FramePx.SignedHeight = -600;
    return v;
}

void LoadHolder(int slot, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    AuxForm().Picture40[static_cast<size_t>(slot)]->Picture = StdPicture::FromImage(image);
}

TEST(PicturePlacement, SizesByHolderOrRememberedWidthWithinHalfThePage) {
    struct Case {
        const char* name;
        int w, h;
        float remembered;
        float width, height;
    };
    // The holder's width counts in twips (15 a pixel) over the page's pixels.
    const Case cases[] = {
        {"wide picture clamped to half the page", 300, 200, 0, 0.5f, 0.5f * 200 / 300},
        {"small picture keeps its twip width", 20, 10, 0, 20 * 15 / 800.0f, 10 * 15 / 800.0f},
        {"tall picture clamped by its height", 10, 40, 0, 0.125f, 0.5f},
        {"remembered width used as it is", 300, 200, 0.2f, 0.2f, 0.2f * 200 / 300},
        {"remembered width above 1 ignored", 20, 10, 1.5f, 20 * 15 / 800.0f, 10 * 15 / 800.0f},
        {"remembered width above half clamped", 100, 100, 0.9f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadHolder(7, c.w, c.h);
        ImageObjects[7] = ImageRecord{};
        ImageObjects[7].BorderColor = 0x123456;
        PlaceNewPicture(7, 0, 0, c.remembered, View800());
        EXPECT_NEAR(ImageObjects[7].Width, c.width, 1e-6);
        EXPECT_NEAR(ImageObjects[7].Height, c.height, 1e-6);
        EXPECT_NEAR(ImageObjects[7].Aspect, float(c.h) / c.w, 1e-6);
        EXPECT_EQ(ImageObjects[7].BorderColor, 0x123456);  // the border is left alone
        EXPECT_EQ(ImageObjects[7].State, -1);
    }
}

TEST(PicturePlacement, AnchorBecomesFrameFractions) {
    LoadHolder(3, 30, 30);
    PlaceNewPicture(3, 0, 0, 0, View800());
    EXPECT_NEAR(ImageObjects[3].X, -100.0f / 600, 1e-6);
    EXPECT_NEAR(ImageObjects[3].Y, -50.0f / 600, 1e-6);
    PlaceNewPicture(3, 400, 350, 0.1f, View800());
    EXPECT_NEAR(ImageObjects[3].X, 0.5f, 1e-6);
    EXPECT_NEAR(ImageObjects[3].Y, 0.5f, 1e-6);
}

TEST(PicturePlacement, SlotOutsideTheTableChangesNothing) {
    for (int slot : {0, -1, kPictureHolderCount}) {
        SCOPED_TRACE(slot);
        PlaceNewPicture(slot, 10, 10, 0.2f, View800());
    }
    EXPECT_EQ(ImageObjects[0].Width, ImageRecord{}.Width);
}

}  // namespace
}  // namespace lq
