#pragma once
// Page stores and DialogString set up for the property dialogs of the page objects, and the
// clicks and presses the tests give them.

#include <gtest/gtest.h>

#include "core/state.h"
#include "page/model/state.h"

namespace lqtest {

class PropertyDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        lq::ArrowObjects.fill({});
        lq::CircleObjects.fill({});
        lq::RectangleObjects.fill({});
        lq::TextObjects.fill({});
        lq::ImageObjects.fill({});
        lq::ArrowCount = lq::CircleCount = lq::RectangleCount = lq::TextCount = 0;
        lq::DialogString.clear();
    }
};

}  // namespace lqtest
