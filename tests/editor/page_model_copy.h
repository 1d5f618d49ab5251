#pragma once
// A copy of everything an editing step or its undo may change (the object stores with their
// counts, the painting order, the picture slots and the picture files of the slots in use, the
// plot frame and parameter block millimetres, the copy range) and a field-by-field comparison
// that names each field that differs. Shared by the editor's tests.

#include <QByteArray>
#include <QString>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/aux_form.h"
#include "core/settings_state.h"
#include "page/model/state.h"
#include "platform/forms/picture_box.h"

namespace lq {

inline bool operator==(const DrawOrderEntry& a, const DrawOrderEntry& b) {
    return a.Kind == b.Kind && a.Index == b.Index;
}
inline void PrintTo(const DrawOrderEntry& e, std::ostream* os) {
    *os << '{' << e.Kind << ',' << e.Index << '}';
}

}  // namespace lq

namespace lq::testing_editor {

struct PageModelCopy {
    std::vector<TextRecord> texts;
    std::vector<ArrowRecord> arrows;
    std::vector<ShapeRecord> circles, rectangles;
    std::vector<ImageRecord> pictures;
    // Entries 0 .. DrawOrderCount: those in use and the one after them, which holds the end mark
    // after an edit and an empty entry once a repaint's repair has compacted the list.
    std::vector<DrawOrderEntry> order;
    std::vector<float> frame, parameter, copyRange;
    std::vector<std::pair<int, QByteArray>> pictureFiles;  // slot and file bytes, the slots in use

    static PageModelCopy Take() {
        PageModelCopy c;
        c.texts.assign(TextObjects.begin(), TextObjects.begin() + TextCount);
        c.arrows.assign(ArrowObjects.begin(), ArrowObjects.begin() + ArrowCount);
        c.circles.assign(CircleObjects.begin(), CircleObjects.begin() + CircleCount);
        c.rectangles.assign(RectangleObjects.begin(), RectangleObjects.begin() + RectangleCount);
        c.pictures.assign(ImageObjects.begin(), ImageObjects.end());
        c.order.assign(DrawOrder.begin(), DrawOrder.begin() + DrawOrderCount + 1);
        c.frame = {ShiftXAxis, LengthXAxis, ShiftYAxis, LengthYAxis};
        c.parameter = {ParameterLeft, ParameterTop, ParameterWidth, ParameterHeight};
        c.copyRange = {CopyRangeLeft, CopyRangeRight, CopyRangeTop, CopyRangeBottom};
        for (int s = 1; s <= kMaxImageSlot; ++s) {
            if (ImageObjects[s].State >= 0)
                c.pictureFiles.emplace_back(s, AuxForm().Picture40[s]->Picture.FileBytes());
        }
        return c;
    }
    // The painting order's entries in use.
    std::vector<DrawOrderEntry> UsedOrder() const { return {order.begin(), order.end() - 1}; }
};

// The fields of `b` that differ from `a`, one line each ("circle 0 HalfWidth: 0.08 -> 0.1").
inline std::vector<std::string> Differences(const PageModelCopy& a, const PageModelCopy& b) {
    std::vector<std::string> out;
    const auto field = [&](const std::string& where, const char* name, const auto& x, const auto& y) {
        if (x == y) return;
        std::ostringstream s;
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, QString>) {
            s << where << ' ' << name << ": " << x.toStdString() << " -> " << y.toStdString();
        } else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, FontRecord>) {
            s << where << ' ' << name << ": " << x.Name.toStdString() << ' ' << x.Size << " -> "
              << y.Name.toStdString() << ' ' << y.Size;
        } else {
            s << where << ' ' << name << ": " << x << " -> " << y;
        }
        out.push_back(s.str());
    };
    const auto sizes = [&](const char* what, size_t x, size_t y) {
        if (x != y)
            out.push_back(std::string(what) + " count: " + std::to_string(x) + " -> " + std::to_string(y));
        return std::min(x, y);
    };
#define LQ_FIELD(r, f) field(where, #f, a.r[i].f, b.r[i].f)
    for (size_t i = 0, n = sizes("texts", a.texts.size(), b.texts.size()); i < n; ++i) {
        const std::string where = "text " + std::to_string(i);
        LQ_FIELD(texts, X), LQ_FIELD(texts, Y), LQ_FIELD(texts, Width), LQ_FIELD(texts, Height);
        LQ_FIELD(texts, Angle), LQ_FIELD(texts, Color), LQ_FIELD(texts, Font), LQ_FIELD(texts, Formula);
        LQ_FIELD(texts, Markup), LQ_FIELD(texts, Rtf);
    }
    for (size_t i = 0, n = sizes("arrows", a.arrows.size(), b.arrows.size()); i < n; ++i) {
        const std::string where = "arrow " + std::to_string(i);
        LQ_FIELD(arrows, X1), LQ_FIELD(arrows, X2), LQ_FIELD(arrows, Y1), LQ_FIELD(arrows, Y2);
        LQ_FIELD(arrows, LineColor), LQ_FIELD(arrows, FillColor), LQ_FIELD(arrows, HeadSize1);
        LQ_FIELD(arrows, HeadSize2), LQ_FIELD(arrows, LineWidth), LQ_FIELD(arrows, ArrowKind);
        LQ_FIELD(arrows, LineStyle), LQ_FIELD(arrows, OutlineWidth);
    }
    const auto shapes = [&](const char* what, const std::vector<ShapeRecord>& x,
                            const std::vector<ShapeRecord>& y) {
        for (size_t i = 0, n = sizes(what, x.size(), y.size()); i < n; ++i) {
            const std::string where = std::string(what) + ' ' + std::to_string(i);
            field(where, "CenterX", x[i].CenterX, y[i].CenterX),
                field(where, "CenterY", x[i].CenterY, y[i].CenterY);
            field(where, "HalfWidth", x[i].HalfWidth, y[i].HalfWidth);
            field(where, "HalfHeight", x[i].HalfHeight, y[i].HalfHeight);
            field(where, "Angle", x[i].Angle, y[i].Angle),
                field(where, "LineColor", x[i].LineColor, y[i].LineColor);
            field(where, "NoOutline", x[i].NoOutline, y[i].NoOutline),
                field(where, "NoFill", x[i].NoFill, y[i].NoFill);
            field(where, "FillColor", x[i].FillColor, y[i].FillColor);
            field(where, "LineWidth", x[i].LineWidth, y[i].LineWidth);
            field(where, "LineStyle", x[i].LineStyle, y[i].LineStyle);
        }
    };
    shapes("circle", a.circles, b.circles);
    shapes("rectangle", a.rectangles, b.rectangles);
    for (size_t i = 1; i < a.pictures.size(); ++i) {
        const std::string where = "picture " + std::to_string(i);
        LQ_FIELD(pictures, State), LQ_FIELD(pictures, X), LQ_FIELD(pictures, Y), LQ_FIELD(pictures, Width);
        LQ_FIELD(pictures, Height), LQ_FIELD(pictures, Aspect), LQ_FIELD(pictures, BorderStyle);
        LQ_FIELD(pictures, BorderWidth), LQ_FIELD(pictures, BorderColor), LQ_FIELD(pictures, BorderShown);
    }
    for (size_t i = 0, n = sizes("painting order", a.order.size(), b.order.size()); i < n; ++i) {
        const std::string where = "order " + std::to_string(i);
        LQ_FIELD(order, Kind), LQ_FIELD(order, Index);
    }
#undef LQ_FIELD
    for (size_t i = 0, n = sizes("pictures in use", a.pictureFiles.size(), b.pictureFiles.size()); i < n;
         ++i) {
        const auto& [slot, bytes] = a.pictureFiles[i];
        const auto& [otherSlot, otherBytes] = b.pictureFiles[i];
        if (slot != otherSlot) {
            field("picture in use " + std::to_string(i), "slot", slot, otherSlot);
        } else if (bytes != otherBytes) {
            out.push_back("picture " + std::to_string(slot) +
                          " file bytes differ: " + std::to_string(bytes.size()) + " bytes -> " +
                          std::to_string(otherBytes.size()) + " bytes");
        }
    }
    const char* frameNames[] = {"ShiftXAxis", "LengthXAxis", "ShiftYAxis", "LengthYAxis"};
    const char* parameterNames[] = {"ParameterLeft", "ParameterTop", "ParameterWidth", "ParameterHeight"};
    const char* rangeNames[] = {"CopyRangeLeft", "CopyRangeRight", "CopyRangeTop", "CopyRangeBottom"};
    for (size_t i = 0; i < 4; ++i) {
        field("frame", frameNames[i], a.frame[i], b.frame[i]);
        field("parameter block", parameterNames[i], a.parameter[i], b.parameter[i]);
        field("copy range", rangeNames[i], a.copyRange[i], b.copyRange[i]);
    }
    return out;
}

// "" when the copies are equal, else their differences one per line.
inline std::string DifferenceText(const PageModelCopy& a, const PageModelCopy& b) {
    std::string s;
    for (const std::string& d : Differences(a, b)) s += d + '\n';
    return s;
}

}  // namespace lq::testing_editor
