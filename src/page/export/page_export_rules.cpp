/*
 * Computes what the export commands propose and check without any window: the save name, the
 * extension test, the bitmap side limit, a width and height kept at the copy range's aspect, and
 * the size estimate. Apart from BitmapSideLimit, which reads OsPlatform, each result depends only
 * on its arguments and the helpers it calls.
 */
#include "page/export/page_export_rules.h"

#include <cmath>
#include <cstdlib>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/path_utils.h"
#include "core/state.h"

namespace lq {
namespace {

constexpr int32_t kPanelSideLimit = 5000;

int32_t R(double v) {
    return ToInt32Or(v, 0);
}

}  // namespace

int32_t BitmapSideLimit() {
    return OsPlatform == 2 ? 16384 : 2048;
}

QString ProposedExportName(const QString& workspacePath, const QString& extension) {
    QString upper, folder, fileName;
    const QString own = SplitPath(workspacePath, upper, folder, fileName);
    // With no part returned by SplitPath the extension is appended; otherwise that part's length
    // is cut from the end before appending, so a 4-character part of a 10-character path keeps the
    // first 6 characters; a path no longer than that part comes back unchanged.
    if (own.isEmpty()) return workspacePath + extension;
    if (workspacePath.size() > own.size())
        return workspacePath.left(workspacePath.size() - own.size()) + extension;
    return workspacePath;
}

bool HasExportExtension(const QString& path, const QString& required) {
    QString upper, folder, fileName;
    SplitPath(path, upper, folder, fileName);
    return upper == required;
}

BitmapSize InitialBitmapSize(int32_t w, int32_t h, float aspect) {
    // For example, 8000 x 2000 at aspect 0.25 gives 5000 x 1250, and 1000 x 6000 at aspect 6 gives
    // 833 x 5000; the side limit is not applied here.
    if (w > kPanelSideLimit) {
        w = kPanelSideLimit;
        h = R(double(aspect) * kPanelSideLimit);
        if (h > kPanelSideLimit) {
            h = kPanelSideLimit;
            w = R(kPanelSideLimit / double(aspect));
        }
    } else if (h > kPanelSideLimit) {
        h = kPanelSideLimit;
        w = R(kPanelSideLimit / double(aspect));
    }
    return {w, h};
}

BitmapSize SizeFromWidth(int32_t width, float aspect, int32_t limit) {
    BitmapSize s;
    // abs makes a typed -3000 act as 3000 before the cut to the limit.
    s.Width = std::min(std::abs(width), limit);
    s.Height = R(s.Width * double(aspect));
    if (s.Height > limit) {
        s.Height = limit;
        s.Width = R(limit / double(aspect));
    }
    return s;
}

BitmapSize SizeFromHeight(int32_t height, float aspect, int32_t limit) {
    BitmapSize s;
    s.Height = std::min(std::abs(height), limit);
    s.Width = R(s.Height / double(aspect));
    if (s.Width > limit) {
        s.Width = limit;
        s.Height = R(double(aspect) * limit);
    }
    return s;
}

bool ReadSizeBox(const QString& text, int32_t& value) {
    double v = 0;
    // Text is trimmed and infinities are refused; ToInt32 then decides the rounding and whether
    // the value fits an int32.
    if (!ParseNumber(text.trimmed(), v) || !std::isfinite(v)) return false;
    return ToInt32(v, value);
}

QString BitmapSizeEstimate(const BitmapSize& size) {
    return FormatNumber(double(size.Width) * size.Height * 0.003, QStringLiteral("#####0.0#")) +
           QStringLiteral(" Kbyte");
}

}  // namespace lq
