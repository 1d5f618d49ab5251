#include "markup/rtf_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/text/rounding.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/rtf_reading.h"
#include "markup/text_layout.h"

namespace lq {
namespace {

using layout::kLineFactor;
using layout::kNoWrapLimit;
using layout::kTabFactor;

constexpr int32_t kRunWeight = 400;

using Kind = rtf::Token::Kind;

// Walks a line of the body as RtfLineHeight reads it, from token i up to the "\par" that ends its
// paragraph: step(at, height) at each token it stands on, with the height an "\fs" size read
// there gives (negative infinity elsewhere). Groups no reader shows are passed over.
template <class Step>
void ScanLine(const rtf::Document& d, qsizetype i, float scale, Step&& step) {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    const auto n = static_cast<qsizetype>(d.Tokens.size());
    while (i < n) {
        const rtf::Token& t = d.Tokens[static_cast<size_t>(i)];
        if (t.IsWord(u"par")) break;
        if (t.IsWord(u"fs") && t.HasNumber) {
            const double half = static_cast<double>(t.Number) / 2;
            step(i, half > 0 ? static_cast<float>(std::min(half, rtf::kLargestRtfSize)) * scale * kLineFactor : kNone);
        } else {
            step(i, kNone);
        }
        i = t.Is(Kind::Open) && t.Hidden ? t.After : i + 1;
    }
}

// The heights of the new lines of one layout. A line's height is read from its start to its
// paragraph's end, and a start that lies on the path of the last reading ends at the same place:
// its height is the tallest size met from there on, kept for each token of that path. So a
// paragraph broken at every character (past the wrap limit) is read once, not once a line.
class LineHeights {
public:
    LineHeights(const rtf::Document& rtf, float scale) : rtf_(rtf), scale_(scale) {}

    // RtfLineHeight of the line from token `from`, with the font record's size.
    float From(qsizetype from, const FontRecord& font) {
        // The last token, the RTF's closing brace, begins no line.
        if (from + 1 >= static_cast<qsizetype>(rtf_.Tokens.size())) return 0;
        const float h = font.Size * scale_ * kLineFactor;
        if (rtf_.Rtf.size() <= 5) return h;
        const auto on = std::lower_bound(path_.begin(), path_.end(), from);
        if (on == path_.end() || *on != from) {
            Read(from);
            return std::max(h, tallest_.empty() ? -std::numeric_limits<float>::infinity() : tallest_.front());
        }
        return std::max(h, tallest_[static_cast<size_t>(on - path_.begin())]);
    }

private:
    void Read(qsizetype from) {
        path_.clear();
        tallest_.clear();
        ScanLine(rtf_, std::max<qsizetype>(from, 0), scale_, [&](qsizetype at, float height) {
            path_.push_back(at);
            tallest_.push_back(height);
        });
        // From each position on: the tallest of the sizes read there and after it.
        for (size_t k = tallest_.size(); k-- > 1;) tallest_[k - 1] = std::max(tallest_[k], tallest_[k - 1]);
    }

    const rtf::Document& rtf_;
    const float scale_;
    std::vector<qsizetype> path_;  // ascending
    std::vector<float> tallest_;
};

// The layout of one DrawRtfText call.
class RtfLayout : private layout::RunState {
public:
    RtfLayout(Surface& dc, int dir, const rtf::Document& rtf, const rtf::RtfTables& tables, float x0, float y0,
              float angle, const FontRecord& font, float scale)
        : RunState(scale), dc_(dc), rtf_(rtf), t_(tables), font_(font), lineHeights_(rtf, scale) {
        const double radians = static_cast<double>(angle) * layout::kDegreesToRadians;
        placement_ = {dir,
                      x0,
                      y0,
                      static_cast<float>(std::cos(radians)),
                      static_cast<float>(std::sin(radians)),
                      static_cast<float>(dir) * angle,
                      scale_};
        ratio_ = SuperSubSizeRatio;
        // Each character's face is that of the font its token names (FaceOf); the caller's font
        // stands in without one.
        working_ = FontRecord{};
        working_.Name = font_.Name;
        working_.Size = font_.Size;
        working_.Charset = font_.Charset;
        baseSize_ = font_.Size;
        tabWidth_ = font_.Size * scale_ * kTabFactor;
        recordLine_ = font_.Size * scale_ * kLineFactor;
    }

    // Lays the body out; `height` is the height argument, already the first line's height.
    void Run(float& width, float& height);

private:
    // Before a character: its font's face, the run so far drawn when that changes it.
    void FaceOf(const rtf::Token& t, float& width);
    void Place(QChar ch, qsizetype after, float& width, float& height);
    void Flush(bool advance, float& width);
    void NewLine(qsizetype from);
    void Apply(const rtf::Token& w, float& width, float& height);

    Surface& dc_;
    const rtf::Document& rtf_;
    const rtf::RtfTables& t_;
    const FontRecord& font_;

    layout::RunPlacement placement_;
    layout::PendingRun pending_;
    LineHeights lineHeights_;
};

void RtfLayout::Run(float& width, float& height) {
    lineBottom_ = height;
    runBottom_ = height;
    SizeChanged();
    const auto n = static_cast<qsizetype>(rtf_.Tokens.size());
    qsizetype i = t_.BodyStart;
    while (i < n) {
        const rtf::Token& t = rtf_.Tokens[static_cast<size_t>(i)];
        ++i;
        switch (t.Type) {
            case Kind::Open:
                if (t.Hidden) i = t.After;
                break;
            case Kind::Close:
                break;
            case Kind::Text:
                if (t.Hidden) break;  // hidden text is not shown
                FaceOf(t, width);
                Place(t.Char, i, width, height);
                break;
            case Kind::Symbol:
                // A non-breaking space and hyphen are drawn; an optional hyphen shows only where a
                // line breaks, which lines here do only at a paragraph's end.
                if (t.Hidden || t.Char == u'-') break;
                if (t.Char == u'~' || t.Char == u'_') {
                    FaceOf(t, width);
                    Place(t.Char == u'_' ? u'-' : u' ', i, width, height);
                } else {
                    Flush(true, width);
                }
                break;
            case Kind::Word:
                Flush(true, width);
                Apply(t, width, height);
                if (t.Word == u"par") NewLine(i);
                break;
        }
    }
    // Text after the last control word (RTF of other programs need not end with "\par").
    Flush(true, width);
}

void RtfLayout::FaceOf(const rtf::Token& t, float& width) {
    const rtf::FontEntry* e = t.Font >= 0 ? t_.Font(t.Font) : nullptr;
    const QString& name = e ? e->Name : font_.Name;
    const int16_t charset = e ? e->Charset : font_.Charset;
    if (name == working_.Name && charset == working_.Charset) return;
    Flush(true, width);
    working_.Name = name;
    working_.Charset = charset;
}

void RtfLayout::Place(QChar ch, qsizetype after, float& width, float& height) {
    const QString c(ch);
    if (pending_.Fits(dc_, c, x_, kNoWrapLimit, working_, placement_.Scale, kRunWeight)) {
        pending_.Add(c);
    } else {
        Flush(false, width);
        width = kNoWrapLimit;
        pending_.Reset(c);
        NewLine(after);
    }
    width = std::max(width, x_);
    height = lineBottom_;
}

void RtfLayout::Flush(bool advance, float& width) {
    if (pending_.IsEmpty()) {
        pending_.Reset();
        return;
    }
    layout::PutRun(dc_, placement_, x_, runTop_, pending_.Text(), working_, kRunWeight);
    pending_.Reset();
    if (!advance) return;
    x_ += TextExtentWidth;
    width = std::max(width, x_);
}

void RtfLayout::NewLine(qsizetype from) {
    lineBottom_ += lineHeights_.From(from, font_);
    runBottom_ = script_ == 1 ? RaisedBottom() : lineBottom_;
    SizeChanged();
    x_ = 0;
    tabStop_ = 0;
}

void RtfLayout::Apply(const rtf::Token& w, float& width, float& height) {
    const QStringView word = w.Word;
    const bool off = w.HasNumber && w.Number == 0;
    const bool zeroOrNone = !w.HasNumber || w.Number == 0;
    if (word == u"tab") {
        AdvanceToTab();
        width = std::max(width, x_);
        height = lineBottom_;
    } else if (word == u"i") {
        working_.Italic = FontFlag(!off);
    } else if (word == u"b") {
        working_.Bold = FontFlag(!off);
    } else if (word == u"ul") {
        working_.Underline = FontFlag(!off);
    } else if (word == u"ulnone") {
        working_.Underline = FontFlag(false);
    } else if (word == u"strike") {
        working_.Strikethrough = FontFlag(!off);
    } else if (word == u"sub" || (word == u"dn" && !zeroOrNone)) {
        SetScript(-1);
    } else if (word == u"super") {
        SetScript(1);
    } else if (word == u"up" && !zeroOrNone) {
        runBottom_ = lineBottom_ - (1 - ratio_) * (working_.Size * scale_ * kLineFactor);
        working_.Size = baseSize_ * ratio_;
        script_ = 1;
        SizeChanged();
    } else if (word == u"nosupersub" || word == u"up" || word == u"dn") {
        SetScript(0);
    } else if (word == u"fs") {
        const double half = static_cast<double>(w.Number) / 2;
        if (half > 0) baseSize_ = static_cast<float>(std::min(half, rtf::kLargestRtfSize));
        SizeByState();
    } else if (word == u"cf") {
        if (w.HasNumber && w.Number >= 0 && w.Number < static_cast<int64_t>(t_.Colors.size()))
            dc_.SetTextColor(t_.Colors[static_cast<size_t>(w.Number)]);
    } else if (word == u"pard") {
        working_.Size = font_.Size;
        working_.Bold = working_.Italic = working_.Underline = working_.Strikethrough = FontFlag(false);
        baseSize_ = font_.Size;
        dc_.SetTextColor(t_.Colors[0]);
        runBottom_ = lineBottom_;
        script_ = 0;
        SizeChanged();
    }
}

}  // namespace

void DrawRtfText(Surface& dc, int16_t dir, int16_t /*mode*/, const QString& rtf, float x0, float y0,
                 float angle, float& width, float& height, const FontRecord& font, float scale) {
    if (!rtf::IsRtf(rtf)) return;
    const rtf::Document doc = rtf::Read(rtf);
    const rtf::RtfTables tables = rtf::ReadRtfTables(doc, font, 0);
    if (!tables.HasFontTable) return;

    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int sign = dir > 0 ? 1 : (dir < 0 ? -1 : 0);
    dc.SetTextColor(tables.Colors[0]);
    angle = layout::NormalisedAngle(angle);

    width = 0;
    const qsizetype firstLine = tables.BodyAtPard ? tables.BodyStart : 0;
    FontRecord working;
    working.Size = font.Size;
    height = RtfLineHeight(doc, firstLine, working, scale);

    RtfLayout layout(dc, sign, doc, tables, x0, y0, angle, font, scale);
    layout.Run(width, height);
}

float RtfLineHeight(const rtf::Document& rtf, qsizetype start, const FontRecord& font, float scale) {
    return LineHeights(rtf, scale).From(start, font);
}

}  // namespace lq
