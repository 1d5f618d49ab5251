#include "markup/wrapped_markup_block.h"

#include <gtest/gtest.h>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/drawing/recording_surface.h"

using namespace lq;

namespace {

class WrappedBlock : public ::testing::Test {
protected:
    void SetUp() override {
        InitDefaultSettings();
        font = DefaultTextFont;
        font.Name = QStringLiteral("Arial");
        font.Charset = 0;
        font.Size = 10;
        font.Color = 0x0000FF;
    }

    // The texts drawn, with their anchors.
    std::vector<std::pair<QPoint, QString>> Drawn() const {
        std::vector<std::pair<QPoint, QString>> out;
        for (const auto& c : s.CallsOf(RecordingSurface::Kind::Text)) out.emplace_back(c.Points[0], c.Text);
        return out;
    }

    QString Joined() const {
        QString all;
        for (const auto& [at, text] : Drawn()) all += text;
        return all;
    }

    RecordingSurface s;
    FontRecord font;
};

}  // namespace

TEST_F(WrappedBlock, BreaksTheTextIntoLinesInsideTheArea) {
    // Scale 2: line height 22; the recording surface gives each character half the font height.
    const AreaRect area{0, 1000, 50, 450};
    float x = 120;
    const float y = DrawWrappedMarkupBlock(
        s, 1, QStringLiteral("\\<alpha beta gamma delta epsilon zeta eta theta iota kappa"), x, 100, area,
        area, 10, font, 2, 10);
    const auto lines = Drawn();
    ASSERT_EQ(lines.size(), 2u);                  // 33 characters of 10 pixels fit the first line
    EXPECT_EQ(lines[0].first, QPoint(120, 100));  // the first line at x
    for (size_t k = 1; k < lines.size(); ++k) EXPECT_EQ(lines[k].first.x(), 60);  // the rest at X1 + indent
    EXPECT_EQ(lines[1].first.y(), 122);
    EXPECT_EQ(y, 100 + 22.0f * (lines.size() - 1));
    QString words = Joined().simplified();
    EXPECT_EQ(words.remove(QLatin1Char(' ')),
              QStringLiteral("alphabetagammadeltaepsilonzetaetathetaiotakappa"));
    for (const auto& c : s.CallsOf(RecordingSurface::Kind::Text)) EXPECT_EQ(c.State.TextColor, 0x0000FF);
    EXPECT_GT(x, 60);  // the end of the last line
    EXPECT_LE(x, 450);
}

TEST_F(WrappedBlock, LinesOutsideTheVisibleAreaAreOnlyMeasured) {
    const AreaRect area{0, 1000, 0, 200};
    const AreaRect visible{130, 1000, 0, 200};  // from the third line on
    float x = 0;
    const float y =
        DrawWrappedMarkupBlock(s, 1, QStringLiteral("\\<one two three four five six seven eight nine ten"), x,
                               100, area, visible, 0, font, 2, 10);
    const auto lines = Drawn();
    ASSERT_FALSE(lines.empty());
    EXPECT_GE(lines.front().first.y(), 122);  // the first line, 100 .. 122, lies above the visible area
    EXPECT_GT(y, 122);
}

TEST_F(WrappedBlock, StopsAtTheEndOfTheArea) {
    // Room for two lines of 22 between 100 and 150.
    const AreaRect area{0, 150, 0, 120};
    float x = 0;
    const float y =
        DrawWrappedMarkupBlock(s, 1, QStringLiteral("\\<one two three four five six seven eight nine ten"), x,
                               100, area, area, 0, font, 2, 10);
    EXPECT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(y, 144);  // the first line that did not fit

    // Upwards the area ends above.
    s.ClearCalls();
    x = 0;
    const AreaRect up{200, 150, 0, 120};
    DrawWrappedMarkupBlock(s, -1, QStringLiteral("\\<one two three four five six seven eight nine ten"), x,
                           200, up, up, 0, font, 2, 10);
    EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(WrappedBlock, AnAreaNarrowerThanTwelveDrawsNothing) {
    const AreaRect area{0, 1000, 0, 30};
    float x = 10;
    const float y =
        DrawWrappedMarkupBlock(s, 1, QStringLiteral("\\<text"), x, 100, area, area, 0, font, 2, 10);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(y, 100);
}
