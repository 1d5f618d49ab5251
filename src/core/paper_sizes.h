#pragma once
// The paper formats a page can be laid out on: name and size of each paper code, and the short
// description of a paper setting that the page editor and the print settings show.

#include <QString>
#include <cstdint>

namespace lq {

// Paper codes: the printer codes of A3 .. B5 and two small formats of our own, which no printer
// paper carries.
enum : int16_t {
    kPaperA3 = 8,
    kPaperA4 = 9,
    kPaperA4Small = 10,
    kPaperA5 = 11,
    kPaperB4 = 12,
    kPaperB5 = 13,
    kPaperA4Half = 101,
    kPaperA4Full = 102,
};

// Orientations of PaperOrientation and ListOrientation.
enum : int16_t { kPortrait = 1, kLandscape = 2 };

// The paper's name, and the height and width of its page as laid out in the orientation (portrait
// puts the long side upright). Unit 1 gives centimetres, any other unit millimetres. An unknown
// code is A4.
QString PaperDimensions(int16_t code, int16_t orientation, float& height, float& width, int16_t unit);

// The widest line a page object takes (an outline, a line or arrow, a picture's border), in tenths
// of a millimetre: twice the diagonal of the largest paper, rounded up (A3: 1028.9 mm). A round
// pen that wide reaches the whole of that paper from any point of it, so a wider one shows nothing
// more on any page; widths from files and from the forms are held to it.
int32_t WidestPageLineTenths();
// A line width in tenths of a millimetre as a file or a form gives it, held to 1 ..
// WidestPageLineTenths().
int32_t HeldPageLineWidth(int64_t tenths);
// The same for a width that may be 0, the thinnest line a device draws (a shape's outline, the
// trace of a slot the defaults leave untouched): 0 stays.
int32_t HeldPageLineWidthOrZero(int64_t tenths);

// "A4: 横: 297x210 mm": name, orientation, width x height and the unit (" mm" for unit 0, " cm"
// for unit 1, nothing otherwise). Layout 1 puts the size on a second line after a carriage return.
QString PaperCaption(int16_t code, int16_t orientation, int16_t layout, int16_t unit);

}  // namespace lq
