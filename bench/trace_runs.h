#pragma once
// The references of the trace benchmarks: the vertices the trace layer draws on a page, recorded
// once, as one polyline for each run of lines drawn end to end in one pen. A reference draws them
// with one polyline call each, straight through the painter or into the metafile.

#include <QPoint>
#include <vector>

#include "page/export/region_export.h"
#include "page/paint/page_traces.h"
#include "platform/drawing/recording_surface.h"
#include "platform/drawing/surface.h"

namespace lqbench {

struct TraceRun {
    lq::Pen Pen;
    std::vector<QPoint> Points;
};

// The runs of the trace layer of the current page drawn by the geometry `g`.
inline std::vector<TraceRun> RecordTraceRuns(const lq::ExportGeometry& g) {
    lq::RecordingSurface rec;
    lq::DrawTraceLayer(rec, g.Direction, g.Frame, g.Clip, float(g.UnitsPerMmX));
    std::vector<TraceRun> runs;
    for (const lq::RecordingSurface::Call& line : rec.LinesDrawn()) {
        const lq::Pen& pen = line.State.CurrentPen;
        if (runs.empty() || runs.back().Points.back() != line.Points[0] || runs.back().Pen != pen)
            runs.push_back({pen, {line.Points[0]}});
        runs.back().Points.push_back(line.Points[1]);
    }
    return runs;
}

}  // namespace lqbench
