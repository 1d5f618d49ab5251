// The repair of the painting order, the removal of objects with their entries, and the angle
// normalisation of the page view.

#include "page/model/draw_order_repair.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "formats/reading/state.h"
#include "page/model/angle_normalisation.h"
#include "page/model/draw_order.h"
#include "page/model/page_object_removal.h"
#include "page/model/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/modal.h"

using namespace lq;

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

// Lists only the first DrawOrderCount entries as (kind, index) pairs, so the end mark and any
// stale entries past it never take part in a comparison.
Entries Used() {
    Entries out;
    for (int32_t i = 0; i < DrawOrderCount; ++i) out.emplace_back(DrawOrder[i].Kind, DrawOrder[i].Index);
    return out;
}

// Rebuilds the table from a list: every slot is reset, the count is set, and an entry of kind -1
// is written just past the last one. The list must therefore be shorter than the table.
void SetOrder(const Entries& entries) {
    DrawOrder.fill(DrawOrderEntry{});
    DrawOrderCount = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) DrawOrder[i] = {entries[i].first, entries[i].second};
    DrawOrder[entries.size()] = {-1, 0};
}

// The page with its stores emptied and every picture slot free.
void EmptyPage() {
    // All four object counts are set to zero and every picture slot is reset to a default record,
    // which reads as free. The default order built from this holds only the parameter block.
    TextCount = ArrowCount = CircleCount = RectangleCount = 0;
    ImageObjects.fill(ImageRecord{});
    WorkspacePictureCount = 0;
    BuildDefaultDrawOrder();
}

// What the message box showed: its text, style and caption; empty when none opened.
struct Shown {
    // The state 'none' is recognised by style, not by text: style stays -1 unless the script ran,
    // and the script runs only if the repair opens a message box.
    QString text;
    int32_t style = -1;
    QString caption;
};

// Runs the repair with a script ready for its message box.
std::pair<DrawOrderRepairReport, Shown> Repair() {
    Shown shown;
    // Scripts are cleared before and after. A script left unused, because no box opened, would
    // otherwise answer the next test's first modal.
    ClearModalScripts();
    QueueModalScript([&shown](QDialog& d) {
        auto* f = qobject_cast<FormMsg*>(&d);
        ASSERT_NE(f, nullptr);
        // Captures the box's text, code and caption, then clicks its first button so the modal
        // returns and RepairDrawOrder can finish.
        shown = {f->MsgText, f->MsgCode, f->MsgCaption};
        f->Command1_Click();
    });
    const DrawOrderRepairReport report = RepairDrawOrder();
    ClearModalScripts();
    return {report, shown};
}

class DrawOrderRepair : public ::testing::Test {
protected:
    void SetUp() override { EmptyPage(); }
    void TearDown() override { EmptyPage(); }
};

}  // namespace

TEST_F(DrawOrderRepair, MendsTheOrderAndReportsOnce) {
    struct Case {
        const char* name;
        int32_t texts, circles;
        std::vector<int32_t> picturesInUse;
        Entries before, after;
        QStringList lines;  // the five counters; empty: no message
        int32_t beeps;
    };
    // Kinds as the default order lays them out: 1 pictures, 2 circles, 4 arrows, 5 texts, 6 the
    // parameter block. For example, "two entries for one circle" drops the second {2,0}, reports
    // "10001" in the third counter and beeps twice.
    const std::vector<Case> cases = {
        {"consistent",
         2,
         1,
         {3},
         {{1, 3}, {2, 0}, {5, 1}, {6, 1}, {5, 0}},
         {{1, 3}, {2, 0}, {5, 1}, {6, 1}, {5, 0}},
         {},
         0},
        {"picture in slot 7 without an entry",
         0,
         0,
         {7},
         {{6, 1}},
         {{6, 1}, {1, 7}},
         {"0", "0", "0", "1", "0"},
         1},
        {"no parameter block",
         1,
         1,
         {},
         {{5, 0}, {2, 0}},
         {{5, 0}, {2, 0}, {6, 1}},
         {"0", "0", "0", "0", "1"},
         1},
        {"text entry at TextCount, pointed at the text without an entry",
         2,
         0,
         {},
         {{5, 0}, {5, 2}, {6, 1}},
         {{5, 0}, {5, 1}, {6, 1}},
         {"100000000", "100000000", "0", "0", "0"},
         1},
        {"text entry at TextCount when every text has one",
         2,
         0,
         {},
         {{5, 0}, {5, 1}, {5, 2}, {6, 1}},
         {{5, 0}, {5, 1}, {5, 2}, {6, 1}},
         {"100000000", "100000000", "0", "0", "0"},
         1},
        {"two entries for one circle",
         0,
         1,
         {},
         {{2, 0}, {6, 1}, {2, 0}},
         {{2, 0}, {6, 1}},
         {"0", "0", "10001", "0", "0"},
         2},
        {"entry of a freed picture slot", 0, 0, {}, {{1, 4}, {6, 1}}, {{6, 1}}, {"1", "0", "1", "0", "0"}, 2},
        {"picture entry 0 stays: slot 0 is never painted",
         0,
         0,
         {},
         {{1, 0}, {6, 1}},
         {{1, 0}, {6, 1}},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyPage();
        TextCount = c.texts;
        CircleCount = c.circles;
        // State 1 marks a picture slot as in use. Only the listed slots are in use, and all others
        // stay free from EmptyPage.
        for (int32_t slot : c.picturesInUse) ImageObjects[slot].State = 1;
        SetOrder(c.before);
        // BeepCount keeps counting across calls, so only the difference around this repair is
        // compared with the report.
        const int32_t beeps = BeepCount();
        const auto [report, shown] = Repair();
        EXPECT_EQ(Used(), c.after);
        EXPECT_EQ(report.Beeps, c.beeps);
        EXPECT_EQ(BeepCount() - beeps, c.beeps) << "every beep of the report is heard";
        if (c.lines.isEmpty()) {
            EXPECT_FALSE(report.FoundAny());
            EXPECT_EQ(shown.style, -1) << "no message";
            continue;
        }
        // Every case that finds something shows the same caption and style 16. The text is a fixed
        // first line followed by the five counters, separated by carriage returns.
        EXPECT_EQ(shown.caption, QStringLiteral("表示順エラー"));
        EXPECT_EQ(shown.style, 16);
        EXPECT_EQ(shown.text,
                  QStringLiteral("文字・図形等の表示にエラーがありました.\r") + c.lines.join(QChar(13)));
        // Repaired once, the order stays as it is.
        const auto [again, quiet] = Repair();
        // The "every text has one" case leaves its order unchanged, keeping {5,2} with TextCount
        // 2. A second repair therefore meets the same entry and reports again, so only the other
        // cases are checked for silence.
        if (std::string(c.name).find("every text has one") == std::string::npos) {
            EXPECT_FALSE(again.FoundAny());
            EXPECT_EQ(quiet.style, -1);
        }
    }
}

TEST_F(DrawOrderRepair, ThirtyBadTextEntriesAreCountedIn64Bits) {
    // 30 entries outside the store weigh 30 x 100000000 each way, beyond a 32-bit counter.
    TextCount = 30;
    Entries before;
    // Indices 1000..1029 all lie outside a store of 30 texts. The expected result re-points them,
    // in order, to texts 0..29.
    for (int32_t i = 0; i < 30; ++i) before.emplace_back(5, 1000 + i);
    before.emplace_back(6, 1);
    SetOrder(before);
    const auto [report, shown] = Repair();
    EXPECT_EQ(report.Bad1, 3000000000LL);
    EXPECT_EQ(report.Bad2, 3000000000LL);
    Entries after;
    for (int32_t i = 0; i < 30; ++i) after.emplace_back(5, i);
    after.emplace_back(6, 1);
    EXPECT_EQ(Used(), after);
    // The first line of the text is dropped by mid(1). The counters are expected to print in full,
    // not wrapped to 32 bits.
    EXPECT_EQ(shown.text.split(QChar(13)).mid(1), (QStringList{"3000000000", "3000000000", "0", "0", "0"}));
}

TEST_F(DrawOrderRepair, AFullListOfBadEntriesNeverRunsPastTheTable) {
    // Every entry points outside its store and every store is full: nothing can be re-pointed,
    // and the objects without an entry cannot all be appended.
    TextCount = kMaxTexts;
    CircleCount = kMaxCircles;
    RectangleCount = kMaxRectangles;
    ArrowCount = kMaxArrows;
    DrawOrder.fill(DrawOrderEntry{});
    // Fills every slot with a text index far beyond the store, leaving no end mark inside the
    // table. The repair must neither append past kDrawOrderSize nor grow the count.
    for (int32_t i = 0; i < kDrawOrderSize; ++i) DrawOrder[i] = {5, 5000 + i};
    DrawOrderCount = kDrawOrderSize;
    const auto [report, shown] = Repair();
    EXPECT_EQ(DrawOrderCount, kDrawOrderSize);
    EXPECT_TRUE(report.FoundAny());
    EXPECT_EQ(report.Bad1, int64_t{kDrawOrderSize} * 100000000);
}

TEST_F(DrawOrderRepair, RemovingObjectsKeepsTheInvariants) {
    struct Case {
        const char* name;
        int32_t kind, index;
        Entries after;
        int32_t texts, circles;
    };
    // Three texts, two circles and pictures in slots 3 and 9, with the parameter block in the
    // middle. Removing text 1 drops {5,1} and renumbers {5,2} to {5,1}, while {5,0} stays.
    const Entries start = {{5, 2}, {1, 3}, {2, 1}, {5, 0}, {6, 1}, {2, 0}, {5, 1}, {1, 9}};
    const std::vector<Case> cases = {
        {"text in the middle", 5, 1, {{5, 1}, {1, 3}, {2, 1}, {5, 0}, {6, 1}, {2, 0}, {1, 9}}, 2, 2},
        {"last text", 5, 2, {{1, 3}, {2, 1}, {5, 0}, {6, 1}, {2, 0}, {5, 1}, {1, 9}}, 2, 2},
        {"first circle", 2, 0, {{5, 2}, {1, 3}, {2, 0}, {5, 0}, {6, 1}, {5, 1}, {1, 9}}, 3, 1},
        {"picture: others keep their slots",
         1,
         3,
         {{5, 2}, {2, 1}, {5, 0}, {6, 1}, {2, 0}, {5, 1}, {1, 9}},
         3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyPage();
        TextCount = 3;
        CircleCount = 2;
        for (int32_t i = 0; i < 3; ++i) TextObjects[i].X = 10.0f + i;
        for (int32_t i = 0; i < 2; ++i) CircleObjects[i].CenterX = 20.0f + i;
        // Slot 3 is used by the "picture" case. Afterwards its state is expected to be negative,
        // and slot 9 keeps its entry {1,9} unchanged.
        ImageObjects[3].State = 1;
        ImageObjects[9].State = 1;
        SetOrder(start);
        ASSERT_TRUE(RemovePageObject(c.kind, c.index));
        EXPECT_EQ(Used(), c.after);
        EXPECT_EQ(DrawOrder[DrawOrderCount].Kind, -1);
        EXPECT_EQ(TextCount, c.texts);
        EXPECT_EQ(CircleCount, c.circles);
        // The records above the removed one moved down.
        if (c.kind == 5) {
            for (int32_t i = 0; i < TextCount; ++i)
                EXPECT_EQ(TextObjects[i].X, 10.0f + (i < c.index ? i : i + 1));
        }
        if (c.kind == 1) {
            EXPECT_LT(ImageObjects[3].State, 0);
        }
        // A repair after each removal must find nothing. This shows that RemovePageObject leaves
        // counts and entries consistent by itself.
        const auto [report, shown] = Repair();
        EXPECT_FALSE(report.FoundAny()) << shown.text.toStdString();
    }
    // Nothing to remove: a free slot, an index outside the store, a kind without objects.
    EmptyPage();
    TextCount = 1;
    SetOrder({{5, 0}, {6, 1}});
    // Each of these fails: slot 5 is free, index 1 equals TextCount, and kind 6 is refused. A
    // failed call must leave both the list and TextCount untouched.
    EXPECT_FALSE(RemovePageObject(1, 5));
    EXPECT_FALSE(RemovePageObject(5, 1));
    EXPECT_FALSE(RemovePageObject(6, 1));
    EXPECT_EQ(Used(), (Entries{{5, 0}, {6, 1}}));
    EXPECT_EQ(TextCount, 1);
}

TEST_F(DrawOrderRepair, OnlyEntriesOfExistingObjectsArePainted) {
    TextCount = 2;
    ArrowCount = 1;
    ImageObjects[5].State = 1;
    struct Case {
        int32_t kind, index;
        bool paintable;
    };
    // Pictures count only in a used slot from 1 up, so slot 0 and slot 51 are refused. Texts,
    // arrows and circles must lie below their counts. (6,1) passes, and kinds 0, -1 and 7 do not.
    const std::vector<Case> cases = {
        {1, 5, true},  {1, 6, false},  {1, 0, false}, {1, 51, false}, {5, 1, true},
        {5, 2, false}, {5, -1, false}, {4, 0, true},  {2, 0, false},  {6, 1, true},
        {0, 0, false}, {-1, 0, false}, {7, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ", " << c.index);
        EXPECT_EQ(DrawOrderEntryPaintable(DrawOrderEntry{c.kind, c.index}), c.paintable);
    }
}

TEST_F(DrawOrderRepair, AppendingMarksTheEndAndStopsAtAFullList) {
    SetOrder({{6, 1}});
    // A stale circle entry is placed where the new end mark must go. The append has to overwrite
    // it, not leave it past the end.
    DrawOrder[2] = {kDrawCircle, 4};  // left over from a longer list
    EXPECT_TRUE(AppendDrawOrderEntry(2, 0));
    EXPECT_EQ(Used(), (Entries{{6, 1}, {2, 0}}));
    EXPECT_EQ(DrawOrder[2].Kind, kDrawEndMark);
    // Forces the list to full. The append must refuse and keep the count where it is.
    DrawOrderCount = kDrawOrderSize;
    EXPECT_FALSE(AppendDrawOrderEntry(2, 1));
    EXPECT_EQ(DrawOrderCount, kDrawOrderSize);
}

TEST(PageAngles, TextsAndCirclesFoldIntoTheirRanges) {
    struct Case {
        float angle, text, circle;
        bool swapped;
    };
    // Texts fold into [0, 360) and circles into [-45, 45]. NaN and infinity become 0. A fold by 90
    // degrees swaps the half-axes: 100 becomes 10 with HalfWidth 1, while 135 becomes -45 by a
    // half turn with no swap.
    const std::vector<Case> cases = {
        {30, 30, 30, false},    {-30, 330, -30, false}, {720, 0, 0, false},      {100, 100, 10, true},
        {-60, 300, 30, true},   {135, 135, -45, false}, {45, 45, 45, false},     {225, 225, 45, false},
        {-45, 315, -45, false}, {NAN, 0, 0, false},     {INFINITY, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(NormalizedTextAngle(c.angle), c.text);
        ShapeRecord s;
        s.Angle = c.angle;
        s.HalfWidth = 2;
        s.HalfHeight = 1;
        NormalizeCircleAngle(s);
        EXPECT_FLOAT_EQ(s.Angle, c.circle);
        EXPECT_EQ(s.HalfWidth, c.swapped ? 1 : 2);
    }
    // Angles far beyond a turn are taken by remainder, in one step.
    for (float huge : {1e30f, -1e30f, 3.6e9f + 17}) {
        SCOPED_TRACE(huge);
        const float t = NormalizedTextAngle(huge);
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 360);
        ShapeRecord s;
        s.Angle = huge;
        NormalizeCircleAngle(s);
        EXPECT_GE(s.Angle, -45);
        EXPECT_LE(s.Angle, 45);
    }
}

TEST(PageAngles, RectanglesTakeAnotherCornerAndStayPut) {
    // On a page view whose frame is 300 x 200 units, a rectangle's four corners in device units.
    constexpr float kFw = 300, kFh = 200;
    // Corners are sorted, so a rectangle whose angle moved by a quarter turn, with its sides
    // exchanged, still matches when the same four points result.
    auto corners = [&](const ShapeRecord& r) {
        const double a = r.Angle * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        const double x = r.CenterX * kFw, y = r.CenterY * kFh;
        const double w = r.HalfWidth * kFw, h = r.HalfHeight * kFw;
        std::vector<std::pair<double, double>> out = {
            {x, y}, {x + h * s, y + h * c}, {x + w * c + h * s, y - w * s + h * c}, {x + w * c, y - w * s}};
        std::sort(out.begin(), out.end());
        return out;
    };
    for (float angle : {0.0f, 30.0f, -44.0f, 45.0f, 60.0f, 134.0f, 135.0f, 200.0f, 224.0f, -46.0f, -100.0f,
                        -135.0f, 400.0f, -700.0f, 1e12f}) {
        SCOPED_TRACE(angle);
        ShapeRecord r;
        r.CenterX = 0.4f;
        r.CenterY = 0.5f;
        r.HalfWidth = 0.3f;
        r.HalfHeight = 0.1f;
        r.Angle = angle;
        ShapeRecord folded = r;
        // The reference is folded with fmod first, so that cos and sin of huge angles such as 1e12
        // are taken from the same reduced angle the normaliser is expected to reach.
        folded.Angle = std::fmod(angle, 360.0f);
        const auto before = corners(folded);
        // The frame's aspect ratio is passed in, presumably because a quarter turn maps width and
        // height through different frame sides.
        NormalizeRectangleAngle(r, kFw / kFh);
        EXPECT_GE(r.Angle, -45);
        EXPECT_LT(r.Angle, 45);
        const auto after = corners(r);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(after[i].first, before[i].first, 1e-3);
            EXPECT_NEAR(after[i].second, before[i].second, 1e-3);
        }
    }
}
