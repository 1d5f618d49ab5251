#pragma once
// The plot frames the page's axis and trace tests draw in: 340 units wide and 400 high, once on a
// device whose y grows downward and once on one whose y grows upward (a metafile).

#include "view/plot_frame.h"

namespace lqtest {

// The frame where y grows downward: the top is the smaller y.
inline lq::PlotPixelFrame DownFrame() {
    lq::PlotPixelFrame f;
    f.Left = 100;
    f.Right = 440;
    f.Width = 340;
    f.Top = 100;
    f.Bottom = f.AxisY = f.YOrigin = 500;
    f.SignedHeight = f.Top - f.YOrigin;
    return f;
}

// The same frame where y grows upward: the top is the larger y.
inline lq::PlotPixelFrame UpFrame() {
    lq::PlotPixelFrame f = DownFrame();
    f.Top = 900;
    f.SignedHeight = f.Top - f.YOrigin;
    return f;
}

}  // namespace lqtest
