#include "platform/drawing/recording_surface.h"

#include <cstdlib>

#include "platform/drawing/fonts.h"

namespace lq {
namespace {
constexpr int64_t kDefaultHeight = 16;
}

QSize RecordingSurface::FixedExtent(const QByteArray& bytes, const LogicalFont& font) {
    if (font.MeasuredHeight != 0) {
        const int64_t tenths = std::abs(static_cast<int64_t>(font.MeasuredHeight));
        return QSize(static_cast<int>(bytes.size() * tenths / 20), static_cast<int>(tenths / 10));
    }
    int64_t h = font.Height < 0 ? -static_cast<int64_t>(font.Height) : font.Height;
    if (h == 0) h = kDefaultHeight;
    return QSize(static_cast<int>(bytes.size() * h / 2), static_cast<int>(h));
}

std::vector<RecordingSurface::Call> RecordingSurface::CallsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.What == kind) out.push_back(c);
    return out;
}

std::vector<RecordingSurface::Call> RecordingSurface::LinesDrawn() const {
    std::vector<Call> out;
    for (const Call& c : calls_) {
        if (c.What == Kind::Line) out.push_back(c);
        if (c.What != Kind::PolylineTo) continue;
        for (size_t i = 1; i < c.Points.size(); ++i) {
            Call& line = out.emplace_back();
            line.What = Kind::Line;
            line.Points = {c.Points[i - 1], c.Points[i]};
            line.State = c.State;
        }
    }
    return out;
}

void RecordingSurface::Take(DrawCall call) {
    if (call.What == Kind::Text) {
        call.Text = TextOfBytes(call.Bytes, call.Font.Charset, call.Font.FaceName);
        call.Box = QRect(call.Points[0], FixedExtent(call.Bytes, call.Font));
    }
    calls_.push_back(std::move(call));
}

void RecordingSurface::DrawPolylineRuns(std::span<const QPoint> points, std::span<const uint32_t> ends) {
    Surface::DrawPolylineRuns(points, ends);
}

QSize RecordingSurface::MeasureText(const QByteArray& bytes, const LogicalFont& font) {
    measured_.push_back(bytes);
    measuredFonts_.push_back(font);
    return FixedExtent(bytes, font);
}

}  // namespace lq
