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

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Walks a line of the working string as RtfLineHeight reads it, from position i up to the "\par"
// that ends its paragraph or the character before the last: step(at, height) at each position it
// stands on, with the height an "\fs" size read there gives (negative infinity elsewhere).
template <class Step>
void ScanLine(const QString& work, qsizetype i, float scale, Step&& step) {
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    const qsizetype n = work.size();
    while (i < n - 1) {
        const QChar c = work[i];
        if (c == u'{') {
            step(i, kNone);
            const qsizetype skip = rtf::UnreadGroupEnd(work, i);
            i = skip >= 0 ? skip : i + 1;
            continue;
        }
        if (c != u'\\') {
            step(i, kNone);
            ++i;
            continue;
        }
        const QChar d = work[i + 1];
        if (rtf::IsEscapedText(d)) {  // an escaped character starts no word
            step(i, kNone);
            i += 2;
            continue;
        }
        const QStringView rest = QStringView(work).mid(i + 1);
        if (rest.startsWith(u"par") && rest.size() > 3) {
            const QChar e = rest[3];
            if (e == u' ' || e == u'\r' || e == u'\n' || e == u'\\' || e == u'{' || e == u'}' || e == u';' ||
                e == u'?' || IsDigit(e) || e.unicode() >= 0x80)
                break;
        }
        if (rest.startsWith(u"fs") && rest.size() > 2 && IsDigit(rest[2])) {
            qsizetype next = 0;
            const double half = static_cast<double>(rtf::ReadDigits(work, i + 3, next)) / 2;
            step(i, half > 0 ? static_cast<float>(std::min(half, rtf::kLargestRtfSize)) * scale * kLineFactor
                             : kNone);
            i = next;
            if (i < n && work[i] == u' ') ++i;
            continue;
        }
        step(i, kNone);
        if (rest.startsWith(u"f") && rest.size() > 1 && IsDigit(rest[1])) {
            qsizetype next = 0;
            rtf::ReadDigits(work, i + 2, next);
            i = next;
            continue;
        }
        ++i;
    }
}

// The heights of the new lines of one layout. A line's height is read from its start to its
// paragraph's end, and a start that lies on the path of the last reading ends at the same place:
// its height is the tallest size met from there on, kept for each position of that path. So a
// paragraph broken at every character (past the wrap limit) is read once, not once a line.
class LineHeights {
public:
    LineHeights(const QString& work, float scale) : work_(work), scale_(scale) {}

    // RtfLineHeight of the line from position `from` (0-based), with the font record's size.
    float From(qsizetype from, const FontRecord& font) {
        const qsizetype n = work_.size();
        if (from + 1 >= n) return 0;
        const float h = font.Size * scale_ * kLineFactor;
        if (n <= 5) return h;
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
        ScanLine(work_, std::max<qsizetype>(from, 0), scale_, [&](qsizetype at, float height) {
            path_.push_back(at);
            tallest_.push_back(height);
        });
        // From each position on: the tallest of the sizes read there and after it.
        for (size_t k = tallest_.size(); k-- > 1;) tallest_[k - 1] = std::max(tallest_[k], tallest_[k - 1]);
    }

    const QString& work_;
    const float scale_;
    std::vector<qsizetype> path_;  // ascending
    std::vector<float> tallest_;
};

// The layout of one DrawRtfText call.
class RtfLayout : private layout::RunState {
public:
    RtfLayout(Surface& dc, int dir, const QString& work, const rtf::RtfTables& tables, float x0, float y0,
              float angle, const FontRecord& font, float scale)
        : RunState(scale), dc_(dc), work_(work), t_(tables), font_(font), lineHeights_(work, scale) {
        const double radians = static_cast<double>(angle) * layout::kDegreesToRadians;
        placement_ = {dir,
                      x0,
                      y0,
                      static_cast<float>(std::cos(radians)),
                      static_cast<float>(std::sin(radians)),
                      static_cast<float>(dir) * angle,
                      scale_};
        ratio_ = SuperSubSizeRatio;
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
    void Place(QChar ch, qsizetype after, float& width, float& height);
    void Flush(bool advance, float& width);
    void NewLine(qsizetype from);
    void Apply(const rtf::ControlWord& w, float& width, float& height);

    Surface& dc_;
    const QString& work_;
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
    const qsizetype n = work_.size();
    qsizetype i = t_.BodyStart;
    while (i < n - 1) {
        const QChar ch = work_[i];
        if (ch == u'{') {
            const qsizetype skip = rtf::UnreadGroupEnd(work_, i);
            i = skip >= 0 ? skip : i + 1;
            continue;
        }
        if (ch == u'}' || ch.unicode() < 32) {
            ++i;
            continue;
        }
        if (ch != u'\\') {
            Place(ch, i + 1, width, height);
            ++i;
            continue;
        }
        const QChar d = work_[i + 1];
        if (d == u'~' || d == u'_') {
            Place(u' ', i + 2, width, height);
            i += 2;
        } else if (d == u'-' || rtf::IsEscapedText(d)) {
            Place(d, i + 2, width, height);
            i += 2;
        } else {
            Flush(true, width);
            const rtf::ControlWord w = rtf::ReadControlWord(work_, i + 1);
            i = std::max(w.Next, i + 2);
            Apply(w, width, height);
            if (w.Word == u"par") NewLine(i);
        }
    }
    // Text after the last control word (RTF of other programs need not end with "\par").
    Flush(true, width);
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

void RtfLayout::Apply(const rtf::ControlWord& w, float& width, float& height) {
    const QString& word = w.Word;
    const bool off = w.Digits == u"0";
    const bool zeroOrNone = !w.HasNumber() || w.Number == 0;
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
    } else if (word == u"f") {
        if (w.HasNumber() && w.Number < static_cast<int64_t>(t_.Fonts.size())) {
            const rtf::FontEntry& e = t_.Fonts[static_cast<size_t>(w.Number)];
            working_.Name = e.Name;
            working_.Charset = e.Charset;
        }
        SizeByState();
    } else if (word == u"cf") {
        if (w.HasNumber() && w.Number < static_cast<int64_t>(t_.Colors.size()))
            dc_.SetTextColor(t_.Colors[static_cast<size_t>(w.Number)]);
    } else if (word == u"pard") {
        working_.Name = font_.Name;
        working_.Size = font_.Size;
        working_.Charset = font_.Charset;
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
    const QString work = rtf::EscapePrePass(rtf);
    const rtf::RtfTables tables = rtf::ReadRtfTables(work, font, 0);
    if (!tables.HasFontTable) return;

    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int sign = dir > 0 ? 1 : (dir < 0 ? -1 : 0);
    dc.SetTextColor(tables.Colors[0]);
    angle = layout::NormalisedAngle(angle);

    width = 0;
    const qsizetype firstLine = tables.BodyAtPard ? tables.BodyStart : 0;
    FontRecord working;
    working.Size = font.Size;
    height = RtfLineHeight(work, static_cast<int32_t>(std::min<qsizetype>(firstLine + 1, INT32_MAX)), working,
                           scale);

    RtfLayout layout(dc, sign, work, tables, x0, y0, angle, font, scale);
    layout.Run(width, height);
}

float RtfLineHeight(const QString& work, int32_t start, const FontRecord& font, float scale) {
    return LineHeights(work, scale).From(qsizetype{start} - 1, font);
}

}  // namespace lq
