#pragma once
// The main plot's repaint is UV_Form1::RepaintPlot: the frame and axes, a trace for every shown
// spectrum, the two cursors with their read-outs, and the two comment boxes under the plot.

#include <QString>

namespace lq {

class PictureBox;

// Clears a comment box and draws a markup text in it from its top left corner, in black, in the
// face and styles of CommentFont shown at 10 points whatever size CommentFont holds.
void DrawCommentBox(PictureBox& box, const QString& comment);

}  // namespace lq
