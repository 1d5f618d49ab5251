/*
 * Keeps the program-wide pointer shape, chosen by a numeric code, in one file-level variable and
 * mirrors it onto Qt's override-cursor stack, holding at most one entry there. SetAppPointer
 * pushes an entry when leaving the default, replaces that same entry when switching between two
 * non-default codes, and pops it on going back to the default; AppPointer reads the stored code
 * back.
 */
#include "platform/forms/pointer.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace lq {
namespace {

int16_t g_code = kPointerDefault;

// A circular arrow, black with a white rim, hot spot at its centre.
QCursor RotateCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws the arc and head twice, the wide white pass first, so the narrower black pass on top
    // leaves a white rim on each side.
    for (const auto& [color, width] : {std::pair{Qt::white, 4}, std::pair{Qt::black, 2}}) {
        p.setPen(QPen(color, width));
        // Qt measures arc angles in sixteenths of a degree: the arc starts at 30 degrees and
        // sweeps 280, leaving an 80-degree gap.
        p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 280 * 16);
        p.setBrush(color);
        const QPointF head[] = {QPointF(26, 4), QPointF(27, 14), QPointF(18, 11)};
        p.drawPolygon(head, 3);
    }
    p.end();
    return QCursor(pm, 16, 16);
}

QCursor CursorOf(int16_t code) {
    switch (code) {
        case 5:
            return QCursor(Qt::SizeAllCursor);
        case 6:
            return QCursor(Qt::SizeBDiagCursor);
        case 7:
            return QCursor(Qt::SizeVerCursor);
        case 8:
            return QCursor(Qt::SizeFDiagCursor);
        case 9:
            return QCursor(Qt::SizeHorCursor);
        case 14:
            return QCursor(Qt::WhatsThisCursor);
        case 99:
            return RotateCursor();
        default:
            return QCursor(Qt::ArrowCursor);
    }
}

// Must list the same codes as the cases of CursorOf; any other code is reset to the default before
// CursorOf sees it.
bool Known(int16_t code) {
    return code == 5 || code == 6 || code == 7 || code == 8 || code == 9 || code == 14 || code == 99;
}

}  // namespace

void SetAppPointer(int16_t code) {
    if (!Known(code)) code = kPointerDefault;
    // Returning early on an unchanged code keeps repeated calls from pushing further override
    // entries.
    if (code == g_code) return;
    if (code == kPointerDefault) {
        QGuiApplication::restoreOverrideCursor();
    } else if (g_code == kPointerDefault) {
        QGuiApplication::setOverrideCursor(CursorOf(code));
    } else {
        QGuiApplication::changeOverrideCursor(CursorOf(code));
    }
    g_code = code;
}

int16_t AppPointer() {
    return g_code;
}

}  // namespace lq
