#pragma once
// The rules of the page export commands that need no window: the file name they propose, the
// extension check, the largest bitmap side, the bitmap size kept at the copy range's aspect as
// the user types a width or a height, and the size estimate beside the boxes.

#include <QString>
#include <cstdint>

namespace lq {

// The largest side of an exported bitmap: 16384 on the platform with code 2, 2048 otherwise.
int32_t BitmapSideLimit();

// The name the save dialogs propose: the workspace path of the main window's caption with
// `extension` (".png", ".bmp", ".emf") in place of its own, or appended when it has none.
QString ProposedExportName(const QString& workspacePath, const QString& extension);

// True when the path's upper-cased extension is `required` (".PNG", ...).
bool HasExportExtension(const QString& path, const QString& required);

// A bitmap size in pixels.
struct BitmapSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const BitmapSize&) const = default;
};

// The size the panel opens with for a copy range of w x h page-view pixels: at most 5000 a side,
// at the range's aspect (h / w).
BitmapSize InitialBitmapSize(int32_t w, int32_t h, float aspect);

// The size after the user typed `width` (or `height`): the typed side made positive and cut to
// `limit`, the other side at `aspect` (height / width), and both held within the limit.
BitmapSize SizeFromWidth(int32_t width, float aspect, int32_t limit);
BitmapSize SizeFromHeight(int32_t height, float aspect, int32_t limit);

// A size box's text as a whole number (decimals rounded); false when it is not a number.
bool ReadSizeBox(const QString& text, int32_t& value);

// "1234.5 Kbyte": three bytes a pixel, in thousands of bytes.
QString BitmapSizeEstimate(const BitmapSize& size);

}  // namespace lq
