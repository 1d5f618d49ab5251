#pragma once
// What the markup renderer and the RTF renderer share: the line height and tab factors, the wrap
// limit of a text laid out without wrapping, the angle brought into 0 .. 360, the pending run that
// is measured only when it may reach the limit, the placing of a run on the device, and the state of
// the run being collected (script level, tab stop, line and run bottoms).

#include <QString>
#include <cstdint>

#include "core/font_record.h"
#include "platform/drawing/surface.h"

namespace lq::layout {

inline constexpr float kLineFactor = 1.1f;  // a line is 1.1 times its size high
inline constexpr float kTabFactor = 3.8f;   // tab stops are 3.8 times the base size apart ...
inline constexpr int kTabStops = 100;       // ... 100 to a line
inline constexpr float kNoWrapLimit = 1000000.0f;
inline constexpr double kDegreesToRadians = 0.0174532925199433;
// No character advances further than this many times its size, so a run that cannot reach the
// wrap limit even at that width need not be measured to know that it fits.
inline constexpr float kWidestAdvance = 4.0f;

// The angle in degrees brought into 0 .. 360 as repeated steps of 360 would bring it; a value that
// is not a number gives 0.
float NormalisedAngle(float angle);

// Where a renderer puts its runs. A run's cell has its top left corner at the layout point
// (x, top), which goes to (X0 + Cos*x + Sin*top, Y0 - (Sin*x - Cos*top)*Dir) on the device.
struct RunPlacement {
    int Dir = 1;  // 1: y grows downward, -1: upward (the rotation mirrored), 0: measure only
    float X0 = 0, Y0 = 0;
    float Cos = 1, Sin = 0;
    float Escapement = 0;  // Dir times the angle, handed to the font
    float Scale = 1;       // device units per point
};

// Draws one run (with Dir 0, or when its point lies off every device, only measures it); its width
// is left in TextExtentWidth.
void PutRun(Surface& dc, const RunPlacement& p, float x, float top, const QString& run,
            const FontRecord& font, int32_t weight);

// The characters collected but not yet drawn. Whether one more still fits before a limit is
// known without measuring while the run cannot reach the limit even at the widest advance of every
// character added since it was last measured.
class PendingRun {
public:
    const QString& Text() const { return text_; }
    bool IsEmpty() const { return text_.isEmpty(); }
    bool Fits(Surface& dc, const QString& ch, float x, float limit, const FontRecord& font, float scale,
              int32_t weight);
    void Add(const QString& ch) { text_ += ch; }
    // Empties the run, or starts it again with `text`.
    void Reset(const QString& text = {});

private:
    QString text_;
    float measuredWidth_ = 0;       // the width as last measured ...
    qsizetype measuredLength_ = 0;  // ... and the length then
};

// What both renderers keep about the run being collected: the working font, the script level and
// its size, the current tab stop, the line's bottom and the run's bottom and top, in layout units.
class RunState {
protected:
    explicit RunState(float scale) : scale_(scale) {}

    void SizeChanged() { runTop_ = runBottom_ - working_.Size * scale_ * kLineFactor; }
    void SizeByState() {
        working_.Size = script_ == 0 ? baseSize_ : baseSize_ * ratio_;
        SizeChanged();
    }
    float RaisedBottom() const { return lineBottom_ - (1 - ratio_) * recordLine_; }
    // Sets the script level: a raised run stands above the line's bottom, a lowered one on it,
    // both at the super/subscript ratio of the base size.
    void SetScript(int level) {
        runBottom_ = level == 1 ? RaisedBottom() : lineBottom_;
        working_.Size = level == 0 ? baseSize_ : baseSize_ * ratio_;
        script_ = level;
        SizeChanged();
    }
    // Moves x to the first tab stop beyond it, from the current stop on; nothing past the last.
    void AdvanceToTab() {
        for (int k = tabStop_; k < kTabStops; ++k) {
            if (static_cast<float>(k) * tabWidth_ > x_) {
                x_ = static_cast<float>(k) * tabWidth_;
                tabStop_ = k;
                break;
            }
        }
    }

    const float scale_;
    float ratio_ = 0.65f;
    FontRecord working_;
    float baseSize_ = 0;
    int script_ = 0;  // 0 normal, 1 raised, -1 lowered
    float x_ = 0;
    int tabStop_ = 0;
    float tabWidth_ = 0;
    float recordLine_ = 0;  // the base font's line height
    float lineBottom_ = 0, runBottom_ = 0, runTop_ = 0;
};

}  // namespace lq::layout
