#pragma once
// Lines of text that end in a raised or lowered run, and where that run lies against the text before
// it, read from two pictures of one surface: the line without the run and the line with it. A
// surface that shows text on the screen is held to the print's layout of the same two lines,
// scaled: the run begins as far from the text before it as on the print, and the line is as long.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/font_record.h"
#include "core/font_services.h"
#include "markup/format_tool_bar.h"
#include "markup/markup_renderer.h"
#include "platform/drawing/painter_surface.h"
#include "platform/forms/tool_bar.h"
#include "typing.h"

namespace lqtest {

// A line whose last run is raised or lowered, with blanks, "?" and characters code page 932 lacks
// before it: each blank and each character is a place where a run drawn at another size than it
// was measured at drifts from its layout.
struct ScriptLine {
    const char* Name;
    QString Text;  // the text before the run
    QString Run;
    bool Raised;  // else lowered

    QString MarkupWithout() const { return QStringLiteral("\\< ") + Text + QStringLiteral("\\>"); }
    // `runCodes` stand before the run's own (a colour, say).
    QString MarkupWith(const QString& runCodes = {}) const {
        return QStringLiteral("\\< ") + Text + runCodes +
               (Raised ? QStringLiteral("\\+1 ") : QStringLiteral("\\-1 ")) + Run +
               (Raised ? QStringLiteral("\\+0 ") : QStringLiteral("\\-0 ")) + QStringLiteral("\\>");
    }
};

inline const ScriptLine kScriptLines[] = {
    {"blanks before a raised run", QStringLiteral("a b c d e f g h i j cm"), QStringLiteral("-1"), true},
    {"more blanks before a lowered run", QStringLiteral("a b c d e f g h i j k l m n CH"),
     QStringLiteral("4"), false},
    {"\"?\" and characters the code page lacks before a raised run",
     QStringLiteral("a ?? b \u0151\u0151 c ? d \u00E9 e ??? f ?? g \u0151 h ? nm"), QStringLiteral("2"),
     true},
};

// Types the line's run at the caret of the focused box, selects it with Shift+Left and raises or
// lowers it with the format tool bar's button.
inline void TypeScriptRun(lq::ToolBar& formatBar, const ScriptLine& line) {
    TypeToFocus(line.Run);
    for (qsizetype i = 0; i < line.Run.size(); ++i) KeyToFocus(Qt::Key_Left, Qt::ShiftModifier);
    ClickOn(formatBar.Button(line.Raised ? lq::kButtonSuperscript : lq::kButtonSubscript));
}

// The faces of the comments (the program's Japanese default) and a Western face.
inline const char* const kScriptFaces[] = {"ＭＳ ゴシック", "Arial"};

// Runs `body` with each line in each face, under a trace that names both: `font` (the record the
// surface draws the line with) takes the face and is validated as the program validates it.
inline void ForEachScriptLine(lq::FontRecord& font, const std::function<void(const ScriptLine&)>& body) {
    for (const char* face : kScriptFaces)
        for (const ScriptLine& line : kScriptLines) {
            SCOPED_TRACE(std::string(face) + ", " + line.Name);
            font.Name = QString::fromUtf8(face);
            lq::ValidateFontRecord(font);
            body(line);
        }
}

// Where a line's ink begins and ends, in pixels from the picture's left edge, to a fraction of a
// pixel: an edge column counts by how dark it is (a column half covered by a stem is half as dark).
// -1 where no ink was found.
struct ScriptRunInk {
    double LineStart = -1;  // where the line's ink begins
    double BaseEnd = -1;    // where the ink of the text before the run ends
    double RunStart = -1;   // where the ink the run adds begins and ends
    double RunEnd = -1;
    bool Found() const { return LineStart >= 0 && BaseEnd >= 0 && RunStart >= 0 && RunEnd >= 0; }
};

// The ink of the columns of a band of rows: how dark each column is at its darkest (0 .. 1).
class ColumnInk {
public:
    explicit ColumnInk(int width) : dark_(static_cast<size_t>(width), 0.0) {}
    void Add(int x, double darkness) {
        dark_[static_cast<size_t>(x)] = std::max(dark_[static_cast<size_t>(x)], darkness);
    }
    // Where the ink begins and where it ends; -1 without ink. A column counts as ink from a tenth.
    double Start() const {
        for (size_t x = 0; x < dark_.size(); ++x)
            if (dark_[x] > 0.1) return static_cast<double>(x) + 1 - dark_[x];
        return -1;
    }
    double End() const {
        for (size_t x = dark_.size(); x-- > 0;)
            if (dark_[x] > 0.1) return static_cast<double>(x) + dark_[x];
        return -1;
    }

private:
    std::vector<double> dark_;
};

// The run is what the second picture adds to the first; the text before it is read in the rows the
// run covers, so that the lines above and below play no part.
inline ScriptRunInk InkOfScriptRun(const QImage& without, const QImage& with) {
    // Pictures of a box that grows with its text are compared on the larger, white beyond each.
    const QSize size = without.size().expandedTo(with.size());
    const auto padded = [&](const QImage& picture) {
        QImage out(size, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter(&out).drawImage(0, 0, picture);
        return out;
    };
    const QImage a = padded(without);
    const QImage b = padded(with);
    ColumnInk run(size.width()), base(size.width());
    int top = -1, bottom = -1;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const double added = (qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) / 255.0;
            if (added <= 0.1) continue;
            if (top < 0) top = y;
            bottom = y;
            run.Add(x, added);
        }
    for (int y = std::max(top, 0); y <= bottom; ++y)
        for (int x = 0; x < size.width(); ++x) base.Add(x, (255 - qGray(a.pixel(x, y))) / 255.0);
    return {base.Start(), base.End(), run.Start(), run.End()};
}

// The resolution of the print the screen is held to.
inline constexpr int kPrintDotsPerInch = 600;

// A screen surface's pixels per printed dot.
inline double PreviewRatio(const lq::Surface& screen) {
    return screen.Caps().LogPixelsY / double(kPrintDotsPerInch);
}

// The two lines as the print lays them out: `draw` draws a line on a white 600-dpi page of `page`
// dots, given its device units per point (the page that is not given holds a line of some 60
// characters of 12 points).
using PrintedLine = std::function<void(lq::Surface& dc, const QString& line, float unitsPerPoint)>;
inline ScriptRunInk PrintedScriptRun(const QString& without, const QString& with, const PrintedLine& draw,
                                     QSize pageSize = QSize(6000, 400)) {
    const auto picture = [&](const QString& line) {
        QImage page(pageSize, QImage::Format_RGB32);
        page.fill(Qt::white);
        lq::PainterSurface dc(page, lq::BitmapCaps(page.size(), kPrintDotsPerInch));
        draw(dc, line, kPrintDotsPerInch / 72.0f);
        dc.End();
        return page;
    };
    return InkOfScriptRun(picture(without), picture(with));
}

// The print of markup in `font` with its base size at `points` points, as DrawMarkupText lays it
// out (after `prepare`, which callers that convert the text before drawing it give).
inline PrintedLine MarkupPrint(const lq::FontRecord& font, float points,
                               const std::function<QString(const QString&)>& prepare = {}) {
    return [=](lq::Surface& dc, const QString& text, float unitsPerPoint) {
        QString t = prepare ? prepare(text) : text;
        lq::FontRecord f = font;
        float w = 0, h = 0;
        lq::DrawMarkupText(dc, 1, t, 40, 0, 0, 0, lq::kMarkupAllLines, w, h, 0, f,
                           unitsPerPoint * points / f.Size, 400);
    };
}

// The line on the screen against the print's, scaled by `ratio` (screen pixels per printed dot),
// for a text whose base size is `points` points: the gap between the text and the run within 1.5
// pixels (the antialiased edges of small glyphs), and the line from its start to the run's end
// within a pixel and the share of its length that the layout's measuring may lose (it measures
// with a font ten times the size whose height is a whole number of pixels: up to half a pixel off).
inline void ExpectAsPrinted(const ScriptRunInk& shown, const ScriptRunInk& printed, double ratio,
                            double points) {
    ASSERT_TRUE(printed.Found());
    ASSERT_TRUE(shown.Found());
    EXPECT_NEAR(shown.RunStart - shown.BaseEnd, (printed.RunStart - printed.BaseEnd) * ratio, 1.5)
        << "the run at " << shown.RunStart << ", the text before it ending at " << shown.BaseEnd;
    const double length = (printed.RunEnd - printed.LineStart) * ratio;
    const double measuringPixels = 10 * points * kPrintDotsPerInch / 72.0 * ratio;
    EXPECT_NEAR(shown.RunEnd - shown.LineStart, length, 1 + length * 0.5 / measuringPixels)
        << "the line from " << shown.LineStart << " to " << shown.RunEnd;
}

}  // namespace lqtest
