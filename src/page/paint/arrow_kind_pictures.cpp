#include "page/paint/arrow_kind_pictures.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <cstdint>

#include "core/page_records.h"
#include "core/state.h"
#include "page/paint/arrow_painter.h"
#include "platform/drawing/painter_surface.h"

namespace lq {

std::array<QImage, kArrowKindCount> ArrowKindPictures(QSize size) {
    std::array<QImage, kArrowKindCount> pictures;
    const float w = static_cast<float>(size.width());
    const float h = static_cast<float>(size.height());
    // One device unit per tenth of a millimetre: a plain line one unit wide, a band as wide as a
    // quarter of the picture's height, heads half as long as it is high.
    const auto bandWidth = static_cast<int16_t>(std::max(1.0f, h / 4));
    ArrowRecord arrow;
    arrow.LineColor = 0x000000;
    arrow.FillColor = 0x80FFFF;  // a pale yellow, so the filled heads differ from the hollow ones
    arrow.HeadSize1 = arrow.HeadSize2 = static_cast<int16_t>(std::max(2.0f, h / 2));
    arrow.OutlineWidth = 1;
    ArrowDeviceBox box;
    box.X1 = 4;
    box.X2 = w - 5;
    box.Y1 = box.Y2 = h / 2;
    box.Length = box.X2 - box.X1;
    box.DirX = -1;
    box.DirY = 0;
    const ClipRect clip{0, h, 0, w};
    for (int k = 0; k < kArrowKindCount; ++k) {
        QImage& picture = pictures[static_cast<size_t>(k)];
        picture = QImage(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        arrow.ArrowKind = static_cast<int16_t>(k);
        arrow.LineWidth = k < 4 ? int16_t{1} : bandWidth;
        PainterSurface dc(picture);
        DrawArrowObject(dc, 1, arrow, box, clip, 1.0f, 0);
    }
    return pictures;
}

void FillArrowKindList(QComboBox* list) {
    const auto pictures = ArrowKindPictures(list->iconSize());
    list->clear();
    for (int k = 0; k < kArrowKindCount; ++k)
        list->addItem(QIcon(QPixmap::fromImage(pictures[static_cast<size_t>(k)])),
                      ArrowStyleNames[static_cast<size_t>(k + 1)]);
    list->setCurrentIndex(1);
}

}  // namespace lq
