/*
 * Checks the export helpers on the page. The proposed name replaces or adds the extension of the
 * last path part, and the extension check ignores letter case. The bitmap side limit follows the
 * global OsPlatform. A size typed in either box keeps the aspect (height over width) and stays
 * within the limit. The file also checks how the box text is read and the text of the file-size
 * estimate.
 */
#include "page/export/page_export_rules.h"

#include <gtest/gtest.h>

#include "core/state.h"

using namespace lq;

TEST(PageExportRules, ProposedNamesAndExtensionCheck) {
    struct Case {
        const char* Path;
        const char* Extension;
        const char* Proposed;
    };
    // An empty path gives the bare extension.
    const Case cases[] = {
        {"/data/run 3/work.uvw", ".png", "/data/run 3/work.png"},
        {"/data/run.3/work", ".emf", "/data/run.3/work.emf"},  // a dot in a folder is no extension
        {"/data/work.bmp", ".bmp", "/data/work.bmp"},
        {"", ".png", ".png"},
        {"fig.png", ".emf", "fig.emf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(ProposedExportName(c.Path, c.Extension), QString(c.Proposed));
    }
    EXPECT_TRUE(HasExportExtension("/tmp/fig.png", ".PNG"));
    EXPECT_TRUE(HasExportExtension("/tmp/fig.Png", ".PNG"));
    EXPECT_FALSE(HasExportExtension("/tmp/fig.jpg", ".PNG"));
    EXPECT_FALSE(HasExportExtension("/tmp/fig", ".PNG"));
    // Only the last extension counts, so ".png.emf" is not a PNG name.
    EXPECT_FALSE(HasExportExtension("/tmp/fig.png.emf", ".PNG"));
}

TEST(PageExportRules, SizesKeepTheAspectWithinTheLimits) {
    // OsPlatform is shared program state, so it is put back before the later checks.
    const int32_t saved = OsPlatform;
    OsPlatform = 1;
    EXPECT_EQ(BitmapSideLimit(), 2048);
    OsPlatform = 2;
    EXPECT_EQ(BitmapSideLimit(), 16384);
    OsPlatform = saved;

    // The panel's first proposal: at most 5000 a side.
    EXPECT_EQ(InitialBitmapSize(3000, 1500, 0.5f), (BitmapSize{3000, 1500}));
    // 10000 is cut to 5000 and the height follows at 5000 × 0.5 = 2500.
    EXPECT_EQ(InitialBitmapSize(10000, 5000, 0.5f), (BitmapSize{5000, 2500}));
    // With aspect 4.5 the height is the side held at 5000, and the width is 5000 / 4.5 = 1111.1,
    // which truncates to 1111.
    EXPECT_EQ(InitialBitmapSize(2000, 9000, 4.5f), (BitmapSize{1111, 5000}));

    struct Case {
        const char* Name;
        bool Width;  // typed into the width box, else the height box
        int32_t Typed;
        float Aspect;
        int32_t Limit;
        BitmapSize Result;
    };
    // A negative entry counts by its size, so -500 gives 500 × 250. If the other side would pass
    // the limit, that side is held instead: 2000 × 4 = 8000 > 2048, so the height is 2048 and the
    // width 512.
    const Case cases[] = {
        {"width within", true, 3000, 0.5f, 16384, {3000, 1500}},
        {"width above the limit", true, 20000, 0.5f, 16384, {16384, 8192}},
        {"width at the small limit", true, 3000, 0.5f, 2048, {2048, 1024}},
        {"negative width", true, -500, 0.5f, 16384, {500, 250}},
        {"negative width beyond the limit", true, -20000, 0.5f, 16384, {16384, 8192}},
        {"tall range: height held", true, 2000, 4.0f, 2048, {512, 2048}},
        {"height within", false, 1500, 0.5f, 16384, {3000, 1500}},
        {"wide range: width held", false, 2000, 0.25f, 2048, {2048, 512}},
        {"negative height", false, -100, 2.0f, 2048, {50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BitmapSize s =
            c.Width ? SizeFromWidth(c.Typed, c.Aspect, c.Limit) : SizeFromHeight(c.Typed, c.Aspect, c.Limit);
        EXPECT_EQ(s, c.Result) << s.Width << " x " << s.Height;
    }
}

TEST(PageExportRules, BoxTextAndEstimate) {
    int32_t v = 7;
    EXPECT_TRUE(ReadSizeBox(" 1500 ", v));
    EXPECT_EQ(v, 1500);
    EXPECT_TRUE(ReadSizeBox("1500.5", v));
    EXPECT_EQ(v, 1500);  // halves to the even neighbour
    EXPECT_TRUE(ReadSizeBox("-500", v));
    EXPECT_EQ(v, -500);
    // "1e40" fails because it is too large for a 32-bit value.
    for (const char* bad : {"abc", "", "12x", "1e40"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ReadSizeBox(bad, v));
    }
    // The estimate uses 3 bytes per pixel over 1000: 3000 × 1500 × 3 = 13,500,000 bytes gives
    // 13500.0, and 10 × 7 × 3 = 210 bytes gives 0.21.
    EXPECT_EQ(BitmapSizeEstimate({3000, 1500}), QString("13500.0 Kbyte"));
    EXPECT_EQ(BitmapSizeEstimate({10, 7}), QString("0.21 Kbyte"));
}
