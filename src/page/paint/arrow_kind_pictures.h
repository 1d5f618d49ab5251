#pragma once
// The pictures of the 16 arrow kinds, as the arrow dialog's kind list and the line tool bar's list
// show them: each kind drawn by the arrow painter as a short horizontal arrow, end 1 on the left.
// Also the one routine that fills such a list.

#include <QImage>
#include <QSize>
#include <array>

class QComboBox;

namespace lq {

inline constexpr int kArrowKindCount = 16;

// Picture k shows kind k, black on white, in a picture of `size` pixels.
std::array<QImage, kArrowKindCount> ArrowKindPictures(QSize size = QSize(48, 16));

// Empties the list and fills it with the 16 kinds, kind k at index k with picture k (at the list's
// icon size) and the name ArrowStyleNames k + 1; index 1 is selected.
void FillArrowKindList(QComboBox* list);

}  // namespace lq
