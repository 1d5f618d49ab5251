#include "markup/markup_renderer.h"

#include <algorithm>
#include <cmath>

#include "base/text/rounding.h"
#include "base/text/text_trim.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "markup/markup_codes.h"
#include "markup/markup_conversions.h"
#include "markup/markup_tokens.h"
#include "markup/text_layout.h"
#include "platform/drawing/fonts.h"

namespace lq {
namespace {

using markup::HexFromDigits;
using markup::HexText;
using markup::MarkupToken;
using markup::NextMarkupToken;
using markup::SizeFromDigits;
using markup::SizeText;
using TokenKind = markup::MarkupToken::Kind;

using layout::kDegreesToRadians;
using layout::kLineFactor;
using layout::kNoWrapLimit;
using layout::kTabFactor;
using layout::NormalisedAngle;
constexpr float kItalicAdvance = 0.05f;
// A size code takes sizes above this; smaller ones leave the size as it was.
constexpr double kSmallestTakenSize = 2;
// Sizes a text may ask for are held to what a font record may have.
constexpr double kLargestSize = 500;

// How a layout goes through its text: drawing (or only placing) the runs of every line, or
// measuring as MarkupTextWidth does, character by character, the first line or all lines added up.
enum class Pass { Lay, MeasureFirstLine, MeasureAllLines };

// The layout of one DrawMarkupText call, and the measuring of MarkupTextWidth: both read the codes
// here, so a text is measured with the fonts and sizes it is drawn in. Measuring adds the width of
// each character measured alone, gives no italic advance, passes over tabs and draws nothing.
class MarkupLayout : private layout::RunState {
public:
    MarkupLayout(Surface& dc, int dir, const QString& work, float x0, float y0, float angle, int32_t colour,
                 int mode, float wrapLimit, float indent, const FontRecord& font, float scale, int32_t weight,
                 Pass pass = Pass::Lay)
        : RunState(scale),
          dc_(dc),
          dir_(dir),
          work_(work),
          colour_(colour),
          mode_(mode),
          wrapLimit_(wrapLimit),
          indent_(indent),
          font_(font),
          weight_(weight),
          pass_(pass) {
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
        // An italic base font is allowed for once when measuring.
        if (Measuring() && font_.Italic) width_ = kItalicAdvance * font_.Size * scale_ * kLineFactor;
    }

    void Run();

    float Width() const { return width_; }
    float LineBottom() const { return lineBottom_; }
    bool EndedAtEndMark() const { return split_ < 0; }
    qsizetype SplitPoint() const { return split_; }
    // Codes that put back, at the start of the rest, the state in force at the split point.
    const QString& SplitCodes() const { return splitCodes_; }

private:
    bool Measuring() const { return pass_ != Pass::Lay; }
    void Flush(bool advance);
    // Places the characters of a run of text; false when the scan ends.
    bool PlaceRun(const MarkupToken& t);
    // Places a character; false when the scan ends (the first line is full in mode -2).
    bool Place(const QString& ch, qsizetype elementStart);
    void NewLine(qsizetype lineStart);
    // Applies a code; false when the scan ends.
    bool ApplyCode(const MarkupToken& t);
    // Codes that put back the state in force now.
    QString StateCodes() const;
    // Ends the first line at `at`, the rest restoring `codes`.
    bool Split(qsizetype at, QString codes);

    Surface& dc_;
    const int dir_;
    const QString& work_;
    const int32_t colour_;
    const int mode_;
    const float wrapLimit_;
    const float indent_;
    const FontRecord& font_;
    const int32_t weight_;
    const Pass pass_;

    layout::RunPlacement placement_;
    int32_t currentColour_ = 0;
    bool italic_ = false, bold_ = false, greek_ = false, strike_ = false, underline_ = false;
    float lineHeight_ = 0;
    float width_ = 0;
    layout::PendingRun pending_;
    qsizetype split_ = -1;
    QString splitCodes_;
    // The first line's last place to break before the character that does not fit: before or
    // after a blank, after a path's separator, or before or after a wide (CJK) character, where a
    // line may end without parting a word, a number or a folder's name; with the codes in force
    // there.
    qsizetype breakAt_ = -1;
    QString breakCodes_;
    bool breakAfterLast_ = false;  // the character placed last allows a break after it
    bool placedOnLine_ = false;
};

// A character after which a line may end: a blank or a separator of a path.
bool BreaksAfter(const QString& ch) {
    return ch == u" " || ch == u"/" || ch == u"\\";
}

// A wide character (kana, kanji, full-width forms): a line may end before and after it.
bool IsWide(const QString& ch) {
    return !ch.isEmpty() && ch.front().unicode() >= 0x2E80;
}

void MarkupLayout::Run() {
    const qsizetype n = work_.size();
    qsizetype i = 0;
    while (i < n) {
        const MarkupToken t = NextMarkupToken(work_, i);
        i = t.End;
        switch (t.kind) {
            case TokenKind::Text:
                if (!PlaceRun(t)) return;
                break;
            case TokenKind::Character:
                if (t.Char && !Place(QString(*t.Char), t.Start)) return;
                break;
            case TokenKind::StartMark:
            case TokenKind::Nothing:
                break;
            case TokenKind::EndMark:
                Flush(true);
                return;
            case TokenKind::Code:
                Flush(true);
                if (!ApplyCode(t)) return;
                break;
        }
    }
    Flush(true);  // a text without an end mark ends with its last run
}

bool MarkupLayout::PlaceRun(const MarkupToken& t) {
    const QStringView run = t.Run;
    qsizetype k = 0;
    while (k < run.size()) {
        const QChar ch = run[k];
        if (ch.unicode() < 32) {  // control characters are not text
            ++k;
            continue;
        }
        // A surrogate pair is one character.
        const qsizetype length =
            ch.isHighSurrogate() && k + 1 < run.size() && run[k + 1].isLowSurrogate() ? 2 : 1;
        if (!Place(run.mid(k, length).toString(), t.Start + k)) return false;
        k += length;
    }
    return true;
}

bool MarkupLayout::Place(const QString& ch, qsizetype elementStart) {
    if (Measuring()) {
        width_ += MeasureTextExtent(dc_, ch, working_, scale_, weight_);
        return true;
    }
    if (mode_ == kMarkupFirstLine && placedOnLine_ && (breakAfterLast_ || IsWide(ch) || ch == u" ")) {
        breakAt_ = elementStart;
        breakCodes_ = StateCodes();
    }
    if (pending_.Fits(dc_, ch, x_, wrapLimit_, working_, scale_, weight_)) {
        pending_.Add(ch);
        placedOnLine_ = true;
        breakAfterLast_ = BreaksAfter(ch) || IsWide(ch);
        return true;
    }
    Flush(false);
    width_ = wrapLimit_;
    if (mode_ == kMarkupFirstLine) {
        if (breakAt_ >= 0) return Split(breakAt_, breakCodes_);
        return Split(elementStart, StateCodes());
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

bool MarkupLayout::ApplyCode(const MarkupToken& t) {
    const QStringView code = t.Code;
    if (code == u"i1") {
        if (!working_.Italic && !Measuring()) x_ += kItalicAdvance * lineHeight_;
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
        working_.Name = t.Argument;
        working_.Charset = kDefaultCharset;
        greek_ = false;
        SizeByState();
    } else if (code == u"p:") {
        if (const auto n = SizeFromDigits(t.Argument)) {
            if (*n > kSmallestTakenSize) baseSize_ = static_cast<float>(std::min(*n, kLargestSize));
            SizeByState();
        }
    } else if (code == u"p0") {
        baseSize_ = font_.Size;
        SizeByState();
    } else if (Measuring()) {
        // Colours and tabs change no width; a line break ends the first line.
        return !(code == u"cr" && pass_ == Pass::MeasureFirstLine);
    } else if (code == u"c:") {
        if (const auto v = HexFromDigits(t.Argument)) {
            currentColour_ = static_cast<int32_t>(*v);
            dc_.SetTextColor(currentColour_);
        }
    } else if (code == u"c0") {
        currentColour_ = colour_;
        dc_.SetTextColor(colour_);
    } else if (code == u"tb") {
        AdvanceToTab();
    } else if (code == u"cr") {
        if (mode_ == kMarkupFirstLine) return Split(t.End, StateCodes());
        NewLine(t.End);
    }
    return true;
}

bool MarkupLayout::Split(qsizetype at, QString codes) {
    split_ = at;
    splitCodes_ = std::move(codes);
    return false;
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
        text = QStringLiteral("\\< ") + layout.SplitCodes() + rest;
    }
    return first;
}

float MarkupTextWidth(Surface& dc, const QString& text, const FontRecord& font, float scale, int16_t allLines,
                      int32_t weight) {
    const QString work = BracketToMarkup(text);
    MarkupLayout measuring(dc, 0, work, 0, 0, 0, font.Color, kMarkupAllLines, kNoWrapLimit, 0, font, scale,
                           weight, allLines == 0 ? Pass::MeasureFirstLine : Pass::MeasureAllLines);
    measuring.Run();
    return measuring.Width();
}

float MarkupLineHeight(const QString& text, int32_t start, const FontRecord& font, float scale) {
    float h = font.Size * scale * kLineFactor;
    const qsizetype n = text.size();
    if (!text.startsWith(QStringLiteral("\\<")) || n - start <= 3) return h;
    // Elements beginning in the last three characters are not looked at.
    qsizetype i = std::max<qsizetype>(start - 1, 0);
    while (i + 3 < n) {
        const MarkupToken t = NextMarkupToken(text, i);
        i = t.End;
        if (t.Is(TokenKind::EndMark) || t.IsCode(u"cr")) break;
        if (t.IsCode(u"p:")) {
            const auto size = SizeFromDigits(t.Argument);
            if (size && *size > 1)
                h = std::max(h, static_cast<float>(std::min(*size, kLargestSize)) * scale * kLineFactor);
        }
    }
    return h;
}

}  // namespace lq
