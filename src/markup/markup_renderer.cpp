#include "markup/markup_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_codes.h"
#include "markup/markup_conversions.h"
#include "markup/text_layout.h"
#include "platform/fonts.h"
#include "platform/text_trim.h"
#include "platform/rounding.h"

namespace lq {
namespace {

using markup::ArgumentUpToColon;
using markup::CharOfCodePage;
using markup::HexFromDigits;
using markup::HexText;
using markup::SizeFromDigits;
using markup::SizeText;

using layout::kDegreesToRadians;
using layout::kLineFactor;
using layout::kNoWrapLimit;
using layout::kTabFactor;
using layout::NormalisedAngle;
constexpr float kItalicAdvance = 0.05f;
// Sizes a text may ask for are held to the range a font record may have.
constexpr double kSmallestSize = 2;
constexpr double kLargestSize = 500;

void TakeBlank(const QString& s, qsizetype& i) {
    if (i < s.size() && s[i] == u' ') ++i;
}

// One element of a markup text that stands for a character: a plain character (a surrogate pair
// counts as one), "\\", or "\'" hex ":". `next` is where the scan goes on; empty text for a code
// that has no character.
QString CharacterAt(const QString& s, qsizetype i, qsizetype& next) {
    if (s[i] != u'\\') {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            next = i + 2;
            return s.mid(i, 2);
        }
        next = i + 1;
        return QString(s[i]);
    }
    if (s[i + 1] == u'\\') {
        next = i + 2;
        return QStringLiteral("\\");
    }
    // "\'" hex ":"
    const auto code = HexFromDigits(ArgumentUpToColon(s, i + 2, next));
    if (!code) return {};
    const auto c = CharOfCodePage(*code);
    return c ? QString(*c) : QString();
}

// True for the positions where a backslash starts an element the scan reads as a character.
bool StartsCharacterCode(const QString& s, qsizetype i) {
    return s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'\\' || s[i + 1] == u'\'');
}

// The layout of one DrawMarkupText call.
class MarkupLayout : private layout::RunState {
public:
    MarkupLayout(Surface& dc, int dir, const QString& work, float x0, float y0, float angle, int32_t colour,
                 int mode, float wrapLimit, float indent, const FontRecord& font, float scale, int32_t weight)
        : RunState(scale),
          dc_(dc),
          dir_(dir),
          work_(work),
          colour_(colour),
          mode_(mode),
          wrapLimit_(wrapLimit),
          indent_(indent),
          font_(font),
          weight_(weight) {
        const double radians = static_cast<double>(angle) * kDegreesToRadians;
        placement_ = {dir_, x0, y0, static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)),
                      static_cast<float>(dir_) * angle, scale_};
        ratio_ = SuperSubSizeRatio;
        working_ = font_;
        baseSize_ = font_.Size;
        currentColour_ = colour_;
        tabWidth_ = font_.Size * scale_ * kTabFactor;
        recordLine_ = font_.Size * scale_ * kLineFactor;
        lineHeight_ = recordLine_;
        lineBottom_ = recordLine_;
        runBottom_ = recordLine_;
        runTop_ = 0;
    }

    void Run();

    float Width() const { return width_; }
    float LineBottom() const { return lineBottom_; }
    bool EndedAtEndMark() const { return split_ < 0; }
    qsizetype SplitPoint() const { return split_; }
    // Codes that put back, at the start of the rest, the state in force at the split point.
    QString StateCodes() const;

private:
    void Flush(bool advance);
    // Places a character; false when the scan ends (the first line is full in mode -2).
    bool Place(const QString& ch, qsizetype elementStart);
    void NewLine(qsizetype lineStart);
    // Applies a code (two characters at `at`); `next` is where the scan goes on. False when the
    // scan ends.
    bool ApplyCode(qsizetype at, qsizetype& next);

    Surface& dc_;
    const int dir_;
    const QString& work_;
    const int32_t colour_;
    const int mode_;
    const float wrapLimit_;
    const float indent_;
    const FontRecord& font_;
    const int32_t weight_;

    layout::RunPlacement placement_;
    int32_t currentColour_ = 0;
    bool italic_ = false, bold_ = false, greek_ = false, strike_ = false, underline_ = false;
    float lineHeight_ = 0;
    float width_ = 0;
    layout::PendingRun pending_;
    qsizetype split_ = -1;
};

void MarkupLayout::Run() {
    const qsizetype n = work_.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = work_[i];
        if (ch != u'\\') {
            if (ch.unicode() < 32) {
                ++i;
                continue;
            }
            qsizetype next = 0;
            const QString c = CharacterAt(work_, i, next);
            if (!Place(c, i)) return;
            i = next;
            continue;
        }
        if (i + 1 >= n) {
            ++i;  // a backslash at the very end stands for nothing
            continue;
        }
        if (work_[i + 1] == u'<') {
            i += 2;
            TakeBlank(work_, i);
            continue;
        }
        if (StartsCharacterCode(work_, i)) {
            qsizetype next = 0;
            const QString c = CharacterAt(work_, i, next);
            if (!c.isEmpty() && !Place(c, i)) return;
            i = next;
            continue;
        }
        Flush(true);
        if (work_[i + 1] == u'>') return;
        qsizetype next = 0;
        if (!ApplyCode(i + 1, next)) return;
        i = next;
    }
    Flush(true);  // a text without an end mark ends with its last run
}

bool MarkupLayout::Place(const QString& ch, qsizetype elementStart) {
    if (pending_.Fits(dc_, ch, x_, wrapLimit_, working_, scale_, weight_)) {
        pending_.Add(ch);
        return true;
    }
    Flush(false);
    width_ = wrapLimit_;
    if (mode_ == kMarkupFirstLine) {
        split_ = elementStart;
        return false;
    }
    NewLine(elementStart);
    pending_.Reset(ch);
    return true;
}

void MarkupLayout::Flush(bool advance) {
    if (pending_.IsEmpty()) {
        pending_.Reset();
        return;
    }
    layout::PutRun(dc_, placement_, x_, runTop_, pending_.Text(), working_, dir_ == 0 ? 400 : weight_);
    pending_.Reset();
    if (!advance) return;
    x_ += TextExtentWidth;
    width_ = std::max(width_, x_);
}

void MarkupLayout::NewLine(qsizetype lineStart) {
    const float h = MarkupLineHeight(work_, static_cast<int32_t>(lineStart + 1), font_, scale_);
    x_ = indent_;
    tabStop_ = 0;
    lineBottom_ += h;
    lineHeight_ = h;
    runBottom_ = script_ == 1 ? RaisedBottom() : lineBottom_;
    SizeChanged();
}

bool MarkupLayout::ApplyCode(qsizetype at, qsizetype& next) {
    const QStringView code = QStringView(work_).mid(at, 2);
    next = std::min(at + 2, work_.size());
    QString argument;
    if (code == u"f:" || code == u"p:" || code == u"c:") argument = ArgumentUpToColon(work_, next, next);

    if (code == u"i1") {
        if (!working_.Italic) x_ += kItalicAdvance * lineHeight_;
        working_.Italic = FontFlag(true);
        italic_ = true;
    } else if (code == u"i0") {
        working_.Italic = FontFlag(false);
        italic_ = false;
    } else if (code == u"b1" || code == u"b0") {
        bold_ = code[1] == u'1';
        working_.Bold = FontFlag(bold_);
    } else if (code == u"u1" || code == u"u0") {
        underline_ = code[1] == u'1';
        working_.Underline = FontFlag(underline_);
    } else if (code == u"s1" || code == u"s0") {
        strike_ = code[1] == u'1';
        working_.Strikethrough = FontFlag(strike_);
    } else if (code == u"-1") {
        SetScript(-1);
    } else if (code == u"+1") {
        SetScript(1);
    } else if (code == u"+0" || code == u"-0") {
        SetScript(0);
    } else if (code == u"g1") {
        working_.Name = GreekFontName;
        working_.Charset = kSymbolCharset;
        greek_ = true;
        SizeByState();
    } else if (code == u"g0" || code == u"f0") {
        working_.Name = font_.Name;
        working_.Charset = font_.Charset;
        greek_ = false;
        SizeByState();
    } else if (code == u"f:") {
        working_.Name = argument;
        working_.Charset = kDefaultCharset;
        greek_ = false;
        SizeByState();
    } else if (code == u"p:") {
        if (const auto n = SizeFromDigits(argument)) {
            if (*n > 2) baseSize_ = static_cast<float>(std::min(*n, kLargestSize));
            SizeByState();
        }
    } else if (code == u"p0") {
        baseSize_ = font_.Size;
        SizeByState();
    } else if (code == u"c:") {
        if (const auto v = HexFromDigits(argument)) {
            currentColour_ = static_cast<int32_t>(*v);
            dc_.SetTextColor(currentColour_);
        }
    } else if (code == u"c0") {
        currentColour_ = colour_;
        dc_.SetTextColor(colour_);
    } else if (code == u"tb") {
        AdvanceToTab();
    } else if (code == u"cr") {
        TakeBlank(work_, next);
        if (mode_ == kMarkupFirstLine) {
            split_ = next;
            return false;
        }
        NewLine(next);
        return true;
    }
    TakeBlank(work_, next);
    return true;
}

QString MarkupLayout::StateCodes() const {
    QString codes;
    if (working_.Name != font_.Name) codes += QStringLiteral("\\f:") + working_.Name + QStringLiteral(": ");
    if (currentColour_ != colour_)
        codes += QStringLiteral("\\c:") + HexText(static_cast<uint32_t>(currentColour_)) + QStringLiteral(": ");
    if (italic_) codes += QStringLiteral("\\i1 ");
    if (bold_) codes += QStringLiteral("\\b1 ");
    if (greek_) codes += QStringLiteral("\\g1 ");
    if (strike_) codes += QStringLiteral("\\s1 ");
    if (underline_) codes += QStringLiteral("\\u1 ");
    if (script_ == 1) codes += QStringLiteral("\\+1 ");
    if (script_ == -1) codes += QStringLiteral("\\-1 ");
    if (baseSize_ != font_.Size) codes += QStringLiteral("\\p:") + SizeText(baseSize_) + QStringLiteral(": ");
    return codes;
}

}  // namespace

QString DrawMarkupText(Surface& dc, int16_t dir, QString& text, float x0, float y0, float angle,
                       int32_t colour, int16_t mode, float& width, float& height, float indent,
                       FontRecord& font, float scale, int32_t weight) {
    if (text.isEmpty()) return {};
    const QString work = BracketToMarkup(text) + QStringLiteral("\\>");
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int sign = dir > 0 ? 1 : (dir < 0 ? -1 : 0);
    const float wrapLimit = mode < 0 ? width : kNoWrapLimit;
    angle = NormalisedAngle(angle);
    dc.SetTextColor(colour);
    font.Color = colour;

    MarkupLayout layout(dc, sign, work, x0, y0, angle, colour, mode, wrapLimit, indent, font, scale, weight);
    layout.Run();
    width = layout.Width();
    height = layout.LineBottom();
    if (mode != kMarkupFirstLine) return {};

    if (layout.EndedAtEndMark()) {
        text.clear();
        return work;
    }
    const QString first = TrimBlanks(work.left(layout.SplitPoint()));
    const QString rest = TrimBlanks(work.mid(layout.SplitPoint()));
    if (rest.isEmpty() || rest == u"\\cr" ||
        MarkupTextWidth(dc, QStringLiteral("\\< ") + rest, font, scale, 1, 400) == 0) {
        text.clear();
    } else {
        text = QStringLiteral("\\< ") + layout.StateCodes() + rest;
    }
    return first;
}

float MarkupTextWidth(Surface& dc, const QString& text, const FontRecord& font, float scale, int16_t allLines,
                      int32_t weight) {
    const QString work = BracketToMarkup(text);
    FontRecord working = font;
    float width = font.Italic ? kItalicAdvance * font.Size * scale * kLineFactor : 0.0f;
    const float ratio = SuperSubSizeRatio;
    const qsizetype n = work.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = work[i];
        if (ch != u'\\' || StartsCharacterCode(work, i)) {
            if (ch != u'\\' && ch.unicode() < 32) {
                ++i;
                continue;
            }
            qsizetype next = 0;
            const QString c = CharacterAt(work, i, next);
            if (!c.isEmpty()) width += MeasureTextExtent(dc, c, working, scale, weight);
            i = next;
            continue;
        }
        if (i + 1 >= n) break;
        const QChar c1 = work[i + 1];
        if (c1 == u'<') {
            i += 2;
            TakeBlank(work, i);
            continue;
        }
        if (c1 == u'>') break;
        const QStringView code = QStringView(work).mid(i + 1, 2);
        i = std::min(i + 3, n);
        QString argument;
        if (code == u"f:" || code == u"p:" || code == u"c:") argument = ArgumentUpToColon(work, i, i);

        if (code == u"i1" || code == u"i0") working.Italic = FontFlag(code[1] == u'1');
        else if (code == u"b1" || code == u"b0") working.Bold = FontFlag(code[1] == u'1');
        else if (code == u"u1" || code == u"u0") working.Underline = FontFlag(code[1] == u'1');
        else if (code == u"s1" || code == u"s0") working.Strikethrough = FontFlag(code[1] == u'1');
        else if (code == u"+1" || code == u"-1") working.Size = ratio * font.Size;
        else if (code == u"+0" || code == u"-0" || code == u"p0") working.Size = font.Size;
        else if (code == u"g1") {
            working.Name = GreekFontName;
            working.Charset = kSymbolCharset;
        } else if (code == u"g0" || code == u"f0") {
            working.Name = font.Name;
            working.Charset = font.Charset;
        } else if (code == u"f:") {
            if (!argument.isEmpty()) {
                working.Name = argument;
                ValidateFontRecord(working);
            }
        } else if (code == u"p:") {
            if (const auto size = SizeFromDigits(argument))
                working.Size = static_cast<float>(std::clamp(*size, kSmallestSize, kLargestSize));
        } else if (code == u"cr") {
            if (allLines == 0) break;
        }
        TakeBlank(work, i);
    }
    return width;
}

float MarkupLineHeight(const QString& text, int32_t start, const FontRecord& font, float scale) {
    float h = font.Size * scale * kLineFactor;
    const qsizetype n = text.size();
    if (!text.startsWith(QStringLiteral("\\<")) || n - start <= 3) return h;
    for (qsizetype i = std::max<qsizetype>(start - 1, 0); i + 3 < n; ++i) {
        if (text[i] != u'\\') continue;
        const QChar c1 = text[i + 1];
        if (c1 == u'\\') {
            ++i;  // an escaped backslash starts no code
            continue;
        }
        if (c1 == u'>' || (c1 == u'c' && text[i + 2] == u'r')) break;
        if (c1 == u'p' && text[i + 2] == u':') {
            qsizetype next = 0;
            const auto size = SizeFromDigits(ArgumentUpToColon(text, i + 3, next));
            if (size && *size > 1)
                h = std::max(h, static_cast<float>(std::min(*size, kLargestSize)) * scale * kLineFactor);
        }
    }
    return h;
}

}  // namespace lq
