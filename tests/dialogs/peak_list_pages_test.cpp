// The peak list laid out on pages, recorded: the header, the blocks of three columns and how they
// flow across and onto further pages, the number formats and their decimal points, and the pages
// that could not hold a row.

#include "dialogs/peak_list_pages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/message_box.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "dialogs/peak_list_window.h"
#include "dialogs/state.h"
#include "markup/markup_renderer.h"
#include "peak_fixture.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/forms/modal.h"

using namespace lq;

namespace {

using Kind = RecordingSurface::Kind;

// A4 at 30 pixels a centimetre: 1 cm top margin (30), 2 cm left margin (60).
constexpr float kScale = 30;
constexpr float kPageWidth = 630;
constexpr float kPageHeight = 891;

// One text drawn on a page.
struct Drawn {
    int page;
    QPoint at;
    int right;  // x just after its last character
    QString text;
};

class PeakPages : public lqtest::PeakTest {
protected:
    void SetUp() override {
        Start(1);
        SpectrumSlots[1].FilePath = QStringLiteral("C:\\data\\abc.spc");
        SpectrumSlots[1].Comment = QStringLiteral("\\<sample A\\>");
        PeakRangeStart = 0;
        PeakRangeEnd = 8;
        font.Name = QStringLiteral("Arial");
        font.Size = 10;
        font.Charset = 0;
        font.Color = 0x0000FF;
    }

    // Lays `rows` out in preview mode on recorded pages; returns the page count.
    int16_t Lay(const std::vector<PeakListRow>& rows, float pageHeight = kPageHeight,
                float pageWidth = kPageWidth) {
        pages.clear();
        pages.push_back(std::make_unique<RecordingSurface>());
        asked.clear();
        return DrawPeakListPages(*pages[0], rows, font, pageWidth, pageHeight, kScale, kScale, 1,
                                 [this](int16_t page) {
                                     asked.push_back(page);
                                     pages.push_back(std::make_unique<RecordingSurface>());
                                     return pages.back().get();
                                 });
    }

    std::vector<Drawn> Texts() const {
        std::vector<Drawn> out;
        for (size_t p = 0; p < pages.size(); ++p)
            for (const auto& c : pages[p]->CallsOf(Kind::Text))
                out.push_back({static_cast<int>(p), c.Points[0], c.Box.right() + 1, c.Text});
        return out;
    }
    std::vector<Drawn> TextsOn(int page) const {
        std::vector<Drawn> out;
        for (const Drawn& d : Texts())
            if (d.page == page) out.push_back(d);
        return out;
    }
    // The texts that equal `text`, in drawing order.
    std::vector<Drawn> Find(const QString& text) const {
        std::vector<Drawn> out;
        for (const Drawn& d : Texts())
            if (d.text == text) out.push_back(d);
        return out;
    }
    // Width of a text as the layout measures it.
    float Width(const QString& text) const {
        RecordingSurface probe;
        FontRecord measuring = font;
        measuring.Size = font.Size * 10;
        return MarkupTextWidth(probe, text, measuring, kScale * 2.54f / 72, 0, 400) / 10;
    }

    static std::vector<PeakListRow> Ramp(int n) {
        std::vector<PeakListRow> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(
                {QStringLiteral(" %1").arg(400 + 0.5 * i), QStringLiteral(" %1").arg(0.05 + 0.001 * i)});
        return rows;
    }

    FontRecord font;
    std::vector<std::unique_ptr<RecordingSurface>> pages;
    std::vector<int16_t> asked;
};

TEST_F(PeakPages, AnEmptyListDrawsNothingAndCountsOnePage) {
    EXPECT_EQ(Lay({}), 1);
    EXPECT_TRUE(pages[0]->Calls().empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(font.Color, 0);  // black, also in the caller's record
}

TEST_F(PeakPages, TheHeaderNamesTheSlotItsFileCommentAndRange) {
    ASSERT_EQ(Lay({{" 402.0", " 0.5"}}), 1);
    EXPECT_EQ(font.Color, 0);
    const std::vector<Drawn> texts = Texts();
    ASSERT_GE(texts.size(), 4u);
    QStringList lines;
    std::vector<int> tops;
    for (const Drawn& d : texts) {
        if (!tops.empty() && d.at.y() == tops.back()) {
            lines.back() += d.text;
        } else {
            lines << d.text;
            tops.push_back(d.at.y());
        }
    }
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Data No.= 2"));
    EXPECT_EQ(lines[1], QStringLiteral("File:  C:\\data\\abc.spc"));
    EXPECT_EQ(lines[2], QStringLiteral("Comment:  sample A"));
    EXPECT_EQ(lines[3], QStringLiteral("Search Region: 400.0 - 408.0 nm"));
    EXPECT_EQ(texts[0].at, QPoint(60, 30));  // 2 cm from the left, 1 cm from the top
    for (const auto& c : pages[0]->CallsOf(Kind::Text)) EXPECT_EQ(c.State.TextColor, 0);
}

TEST_F(PeakPages, BlocksFlowAcrossThePageAndOntoFurtherPages) {
    const std::vector<PeakListRow> rows = Ramp(300);
    const int16_t count = Lay(rows);
    ASSERT_GE(count, 2);
    EXPECT_EQ(static_cast<size_t>(count), pages.size());
    for (size_t k = 0; k < asked.size(); ++k) EXPECT_EQ(asked[k], static_cast<int16_t>(k + 1));

    // Every row once, in order.
    for (int i = 1; i <= 300; ++i) EXPECT_EQ(Find(QString::number(i)).size(), 1u) << "row " << i;

    const std::vector<Drawn> titles = Find(QStringLiteral("No."));
    const std::vector<Drawn> heightTitles = Find(QStringLiteral("Height(Abs)"));
    ASSERT_GE(titles.size(), 3u);
    ASSERT_EQ(titles.size(), heightTitles.size());
    // The second block starts at the first one's top, right of its end by the width of "12345".
    ASSERT_EQ(titles[1].page, 0);
    EXPECT_EQ(titles[1].at.y(), titles[0].at.y());
    const float blockWidth =
        heightTitles[0].at.x() + std::round(Width(QStringLiteral("\\< Height(Abs)"))) - 60;
    const int shift = titles[1].at.x() - titles[0].at.x();
    EXPECT_NEAR(shift - blockWidth, Width(QStringLiteral("12345")), 1.0);
    // The blocks of the first page start below the header.
    EXPECT_GT(titles[0].at.y(), Find(QStringLiteral("Search Region: 400.0 - 408.0 nm"))[0].at.y());

    // A later page: no header, its first block 1 cm from the top at the left margin.
    const std::vector<Drawn> second = TextsOn(1);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].text, QStringLiteral("No."));
    EXPECT_EQ(second[0].at.y(), 30);
    EXPECT_EQ(second[0].at.x(), titles[0].at.x());
    for (const Drawn& d : second) EXPECT_FALSE(d.text.startsWith(QStringLiteral("Data No.")));

    // Nothing beyond the page.
    for (const Drawn& d : Texts()) {
        EXPECT_LE(d.right, kPageWidth) << d.text.toStdString();
        EXPECT_LE(d.at.y() + 12, kPageHeight) << d.text.toStdString();
    }
}

TEST_F(PeakPages, DecimalPointsLineUpInEachColumn) {
    // Heights below 1 get five decimals, positions between 100 and 1000 three.
    std::vector<PeakListRow> rows{
        {" 402.0", " 0.5"}, {" 1.5", " 0.31"}, {" 999.25", " 0.001"}, {" 55.0", " -0.25"}};
    Lay(rows);
    const QStringList positions{"402.000", "1.500", "999.250", "55.000"};
    const QStringList heights{"0.50000", "0.31000", "0.00100", "-0.25000"};
    // Where each text's decimal point stands: its anchor plus the measured width of its integer part.
    std::vector<float> positionPoints, heightPoints;
    for (const Drawn& d : Texts()) {
        const float point = d.at.x() + Width(d.text.left(d.text.indexOf('.')));
        if (positions.contains(d.text)) positionPoints.push_back(point);
        if (heights.contains(d.text)) heightPoints.push_back(point);
    }
    ASSERT_EQ(positionPoints.size(), 4u);
    ASSERT_EQ(heightPoints.size(), 4u);
    for (float p : positionPoints) EXPECT_NEAR(p, positionPoints[0], 1);
    for (float p : heightPoints) EXPECT_NEAR(p, heightPoints[0], 1);
    EXPECT_GT(heightPoints[0], positionPoints[0]);
}

TEST_F(PeakPages, TheLargestValueOfAColumnSetsItsDecimals) {
    struct Case {
        const char* what;
        PeakListRow row;
        QString position, height;
    };
    const Case cases[] = {
        {"a height of exactly 1", {" 402.0", " 1.0"}, "402.000", "1.0000"},
        {"small positions, large heights", {" 5.0", " 12345.0"}, "5.00000", "12345"},
        {"positions of 1000 and more", {" 2500.5", " 50.0"}, "2500.50", "50.000"},
        {"a position without decimals", {" 123456.0", " 0.5"}, "123456", "0.50000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay({c.row});
        EXPECT_EQ(Find(c.position).size(), 1u);
        EXPECT_EQ(Find(c.height).size(), 1u);
    }
    // Without a decimal point the whole text stands right-aligned on the column's decimal place,
    // here the column's right edge, where its title ends.
    Lay({{" 123456.0", " 0.5"}});
    ASSERT_EQ(Find(QStringLiteral("123456")).size(), 1u);
    const Drawn value = Find(QStringLiteral("123456"))[0];
    const Drawn title = Find(QStringLiteral("Wavelength(nm)"))[0];
    EXPECT_NEAR(value.at.x() + Width(value.text),
                title.at.x() + std::round(Width(QStringLiteral("\\< Wavelength(nm)"))), 1);
}

TEST_F(PeakPages, WavenumberAndTransmittanceTitles) {
    XAxisMode = 1;
    YAxisMode = 1;
    Lay({{" 24875.622", " 31.62"}});
    EXPECT_EQ(Find(QStringLiteral("Height(%)")).size(), 1u);
    EXPECT_EQ(Find(QStringLiteral("Search Region: 25000.0 - 24509.8")).size() +
                  Find(QStringLiteral("Search Region: 25000.0 - 24509.8 cm")).size(),
              1u);
    QString all;
    for (const Drawn& d : Texts()) all += d.text + QLatin1Char('|');
    EXPECT_TRUE(all.contains(QStringLiteral("Wavenumber(cm|-1|)"))) << all.toStdString();
}

// Every page height from cramped to roomy: each row appears exactly once, never below the page,
// also where a block's titles would push its first row past the bottom.
TEST_F(PeakPages, EveryRowAppearsWhateverThePageHeight) {
    const std::vector<PeakListRow> rows = Ramp(40);
    for (float height = 120; height <= 400; height += 3) {
        SCOPED_TRACE(testing::Message() << "page height " << height);
        Lay(rows, height);
        for (int i = 1; i <= 40; ++i) ASSERT_EQ(Find(QString::number(i)).size(), 1u) << "row " << i;
        for (const Drawn& d : Texts()) ASSERT_LE(d.at.y() + 11.6, height) << d.text.toStdString();
    }
    EXPECT_EQ(UnscriptedModalCount(), 0);
}

TEST_F(PeakPages, ARowThatFitsNoPageStopsWithAMessage) {
    // 1 cm of margin and a row of about 12 pixels with its titles do not fit 50 pixels.
    QString caption;
    QueueModalScript([&caption](QDialog& d) {
        auto* box = qobject_cast<FormMsg*>(&d);
        ASSERT_NE(box, nullptr);
        caption = box->MsgCaption;
        box->Command1->click();
    });
    const int16_t count = Lay(Ramp(5), 50);
    EXPECT_LE(count, 2);
    EXPECT_LE(pages.size(), 2u);
    EXPECT_EQ(PendingModalScripts(), 0);
    EXPECT_EQ(UnscriptedModalCount(), 0);
    EXPECT_EQ(caption, QStringLiteral("印刷エラー"));
    EXPECT_TRUE(Find(QStringLiteral("1")).empty());
}

TEST_F(PeakPages, OnThePrinterThePageAndScalesComeFromTheDevice) {
    // 254 pixels an inch: 100 pixels a centimetre, 20 mm margin on the left, 10 mm on top.
    RecordingSurface device(BitmapCaps(QSize(2100, 2970), 254));
    std::vector<std::unique_ptr<RecordingSurface>> more;
    const int16_t count = DrawPeakListPages(device, Ramp(100), font, 1, 1, 1, 1, 0, [&more](int16_t) {
        more.push_back(std::make_unique<RecordingSurface>(BitmapCaps(QSize(2100, 2970), 254)));
        return more.back().get();
    });
    EXPECT_EQ(count, 1);
    const auto texts = device.CallsOf(Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].Points[0], QPoint(200, 100));
}

// Painted pages: black ink that keeps to the margins, as many pages as the recorded layout. With
// LQ_PEAK_SCREENSHOTS set, the pages are saved there as pictures.
TEST_F(PeakPages, PaintedPagesKeepToTheMargins) {
    font.Name = QStringLiteral("ＭＳ Ｐゴシック");
    font.Charset = 128;
    const int16_t recorded = Lay(Ramp(300));
    std::vector<std::unique_ptr<QImage>> images;
    std::vector<std::unique_ptr<PainterSurface>> surfaces;
    auto add = [&]() -> Surface* {
        images.push_back(std::make_unique<QImage>(static_cast<int>(kPageWidth), static_cast<int>(kPageHeight),
                                                  QImage::Format_RGB32));
        images.back()->fill(Qt::white);
        surfaces.push_back(std::make_unique<PainterSurface>(*images.back()));
        return surfaces.back().get();
    };
    Surface* first = add();
    const int16_t count = DrawPeakListPages(*first, Ramp(300), font, kPageWidth, kPageHeight, kScale, kScale,
                                            1, [&](int16_t) { return add(); });
    for (auto& s : surfaces) s->End();
    EXPECT_EQ(count, recorded);
    ASSERT_EQ(images.size(), static_cast<size_t>(count));
    for (size_t p = 0; p < images.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const QImage& img = *images[p];
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), 60);
        EXPECT_GE(ink.top(), 30);
    }
    const QString dir = qEnvironmentVariable("LQ_PEAK_SCREENSHOTS");
    for (size_t p = 0; !dir.isEmpty() && p < images.size(); ++p)
        images[p]->save(QDir(dir).filePath(QStringLiteral("peak_list_page%1.png").arg(p + 1)));
}

// The pages read back what the peak list window lists.
TEST_F(PeakPages, ThePagesShowTheWindowsRows) {
    Cursor1X = 400;
    Cursor2X = 409;
    Form10 form;
    ASSERT_EQ(form.RowTexts().size(), 3u);
    Lay(form.RowTexts());
    for (const char* text : {"1", "402.000", "0.50000", "2", "405.000", "0.30000", "3", "407.000", "0.31000"})
        EXPECT_EQ(Find(QString::fromLatin1(text)).size(), 1u) << text;
    EXPECT_EQ(Find(QStringLiteral("Search Region: 400.0 - 408.0 nm")).size(), 1u);
}

}  // namespace
