#pragma once
// A Surface that records the calls made on it, with fixed text metrics, so tests can check
// exactly what a painter drew and where.
//
// Text metrics: every byte is half the font's height wide (the total rounded down) and the cell
// is the height high, where the height is the LogicalFont height's absolute value (16 for 0), or
// a tenth of its measured height where it gives one. So a text of n bytes at height h measures
// (n * |h| / 2, |h|).

#include <vector>

#include "platform/drawing/drawing_calls.h"

namespace lq {

class RecordingSurface : public CallTakingSurface {
public:
    // An image call keeps its destination in Box, the image's size and, where the part drawn is
    // not the whole image, that part's corners in Points. Runs of lines (PolylineRuns) are
    // recorded as a PolylineTo for each run.
    using Kind = DrawKind;
    using Call = DrawCall;

    explicit RecordingSurface(const DeviceCaps& caps = BitmapCaps(QSize(800, 600), 96)) : caps_(caps) {}

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The calls of one kind, in order.
    std::vector<Call> CallsOf(Kind kind) const;
    // The lines drawn, in order, as LineTo calls would have drawn them: each Line call, and a
    // Line call for each line of a PolylineTo call.
    std::vector<Call> LinesDrawn() const;

    // Texts measured so far, in order.
    const std::vector<QByteArray>& Measured() const { return measured_; }
    const std::vector<LogicalFont>& MeasuredFonts() const { return measuredFonts_; }

    static QSize FixedExtent(const QByteArray& bytes, const LogicalFont& font);

    DeviceCaps Caps() const override { return caps_; }
    void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

protected:
    void Take(DrawCall call) override;
    void DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) override;
    QSize MeasureText(const QByteArray& bytes, const LogicalFont& font) override;

private:
    DeviceCaps caps_;
    std::vector<Call> calls_;
    std::vector<QByteArray> measured_;
    std::vector<LogicalFont> measuredFonts_;
};

}  // namespace lq
