#pragma once
// The layout of the workspace file (".LQF"), shared by its writer, its reader and the mode peek:
// the header, the directory with its section entries, the settings block, the extended slot
// settings, the blocks of the spectrum and subtract sections, and the records of the page-object
// sections. Offsets are 0-based; numbers are little-endian.
//
// Sections after the fixed areas follow one another, each at a multiple of 16 with zero bytes
// between; a reader finds every section through the directory only.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/text/stored_text.h"
#include "core/font_record.h"
#include "core/page_records.h"
#include "formats/reading/byte_decoders.h"

namespace lq::lqf {

// ---- Header ----
inline constexpr char kMagic[] = "QLMV_DAT VER.2";  // 14 bytes at 0, no terminator
inline constexpr int kMagicCheckLength = 8;         // readers compare "QLMV_DAT" only
inline constexpr int64_t kDirectoryOffsetAt = 16;
inline constexpr int64_t kDirectoryLengthAt = 20;
inline constexpr int64_t kSettingsFileNameAt = 32;  // text 32, informational
inline constexpr int kSettingsFileNameWidth = 32;

// ---- Fixed areas ----
inline constexpr int64_t kDirectoryStart = 256;
inline constexpr int32_t kDirectoryLength = 256;
inline constexpr int64_t kSettingsStart = 512;
inline constexpr int32_t kSettingsLength = 4096;
inline constexpr int64_t kExtendedStart = 4608;
inline constexpr int32_t kExtendedLength = 2048;
inline constexpr int64_t kSpectrumSectionStart = 6656;

// ---- Directory: byte offset of each entry's (offset, length) pair from the directory start ----
enum Entry : int {
    kEntrySettings = 0,
    kEntrySpectra = 8,
    kEntrySubtracts = 16,
    kEntryCommentBracket = 24,
    kEntryDrawOrder = 32,
    kEntryPictureBorders = 40,
    kEntryCircles = 176,
    kEntryRectangles = 184,
    kEntryTexts = 192,
    kEntryArrows = 200,
    kEntryPictures = 208,
    kEntryAxisTitles = 216,
    kEntryCommentMarkup = 224,
    kEntryExtended = 232,
};
inline constexpr int kEndPositionAt = 240;  // from the directory start

// The next section's start after a section that reached `position`: the next multiple of 16
// strictly above it.
inline int64_t NextSectionStart(int64_t position) {
    return (position / 16 + 1) * 16;
}
// Where the next spectrum or subtract block begins after a block whose points end at `end`.
inline int64_t NextBlockStart(int64_t end) {
    return ((end + 1) / 16 + 1) * 16;
}

// ---- Settings block (offsets from its start) ----
inline constexpr int kSlotColorAt = 0;  // + 4i, slots 0..19 (extended area: 0 + 4(i - 20))
inline constexpr int kLabelColorAt = 80;
inline constexpr int kSlotLineStyleAt = 96;  // + 4i (extended area: 256 + 4(i - 20))
inline constexpr int kSlotLineWidthAt = 98;  // + 4i (extended area: 258 + 4(i - 20))
inline constexpr int kExtendedColorAt = 0;
inline constexpr int kExtendedLineStyleAt = 256;
inline constexpr int kExtendedLineWidthAt = 258;
inline constexpr int kBlockSlots = 20;  // slots in the settings block; the rest in the extended area
inline constexpr int kSpectrumKindAt = 288;
inline constexpr int kUnusedZeroAt = 306;      // int16 0
inline constexpr int kPrintModeCodeAt = 344;   // 1 colour (PrintMode 0), 0 black (1), 2 otherwise
inline constexpr int kConstantOneAt = 348;     // int16 1
inline constexpr int kParameterWidthAt = 428;  // fractions of the plot frame
inline constexpr int kParameterHeightAt = 432;
inline constexpr int kParameterLeftAt = 436;
inline constexpr int kParameterTopAt = 440;   // 1 - top / frame height
inline constexpr int kOldAxisTitlesAt = 688;  // older files: 14 titles, text 48 at 688 + 64k
inline constexpr int kOldAxisTitleStep = 64;
inline constexpr int kOldAxisTitleWidth = 48;

// How a reader takes a stored setting.
enum class ReadRule {
    Plain,              // as stored
    PositiveOnly,       // only a stored value above 0 replaces the current one
    PageLineWidth,      // a line width held to 1 .. WidestPageLineTenths()
    PositiveLineWidth,  // as PositiveOnly, then held to at most WidestPageLineTenths()
    OrientationOrTwo,   // 0 becomes 2 (landscape)
    ModeOneOrTwo,       // the program mode: 1 stays 1, anything else is 2, as the mode peek reads it
};
enum class FieldType { I16, I32, F32 };

// One plain number of the settings block and the program-wide variable it carries.
struct SettingsField {
    int offset;
    FieldType type;
    void* variable;  // int16_t*, int32_t* or float*, by type
    ReadRule rule;
};
// The plain numbers of the settings block, in file order. The print mode code, the parameter box,
// the fonts and the slot settings have rules of their own and are not in this table.
const std::vector<SettingsField>& SettingsFields();

// One of the five fonts of the settings block. Underline, strikethrough and colour are not stored;
// the character set is stored for all five and read back for the last two only.
struct FontField {
    FontRecord* font;
    int sizeAt, boldAt, italicAt, nameAt, charsetAt;
    bool charsetRead;
};
inline constexpr int kFontNameWidth = 32;
const std::vector<FontField>& FontFields();

// The 14 axis titles in the order of the axis title section (and of the older settings-block
// titles).
inline constexpr int kAxisTitleCount = 14;
inline constexpr int kAxisTitleWidth = 256;
inline constexpr int32_t kAxisTitleSectionLength = 3586;
const std::vector<QString*>& AxisTitles();

// ---- Spectrum and subtract sections ----
inline constexpr int kIndexLength = 160;  // 40 int32 block offsets
inline constexpr int32_t kBlockMarker = -2;
// Spectrum block, current layout (marker -2 at 0).
namespace block {
inline constexpr int kMarker = 0, kPointCountMinus1 = 4, kShown = 8, kRefSlot = 10, kScanMode = 12,
                     kDataKind = 14, kFixedWavelength = 16, kMagnification = 20, kBaseOffset = 24,
                     kRawOffset = 28, kDisplayOffset = 32, kRefFactor = 36, kOperation = 40,
                     kSmoothPoints = 42, kRangeLow = 44, kRangeHigh = 48, kSlitOut = 52, kSlitIn = 56,
                     kSpare1 = 60, kSpare2 = 64, kWavenumberSource = 68;
}  // namespace block
// Where the texts and the points of a block lie: the current layout and the older one.
struct BlockTexts {
    int comment, commentWidth, scanSpeed, response, sensitivity, date, filePath, points;
};
inline constexpr BlockTexts kCurrentTexts{80, 256, 336, 352, 368, 384, 416, 688};
inline constexpr BlockTexts kOlderTexts{80, 128, 208, 224, 240, 256, 288, 560};
inline constexpr int kInstrumentTextWidth = 16;
inline constexpr int kDateWidth = 32;
inline constexpr int kFilePathWidth = 256;
inline constexpr int kFilePathWritten = 255;  // the writer stores at most 255 bytes
inline constexpr int kBlockTextArea = 706;    // zero bytes written at 80 before the texts
// Subtract block (subtract means the SubtractSpectra entry, display the SpectrumSlots entry).
namespace subtract {
inline constexpr int kPointCountMinus1 = 4, kRefFactor = 8, kOperation = 12, kRefSlot = 14, kScanMode = 16,
                     kFixedWavelength = 20, kSlitOut = 24, kSlitIn = 28, kWavenumberSource = 32,
                     kDataKind = 36, kLayoutFlag = 76;
inline constexpr int kOlderFilePath = 80;  // older block (flag 0): only the path, points from 352
inline constexpr int kOlderPoints = 352;
}  // namespace subtract

// ---- Page-object sections ----
inline constexpr int kTextIndexAt = 4;  // + 4k: file offset of text record k
inline constexpr int kTextRecordsAt = 2048;
namespace text {
inline constexpr int kX = 0, kY = 4, kAngle = 8, kFormula = 12, kColor = 16, kFontSize = 20, kItalic = 24,
                     kCharset = 26, kBold = 28, kRtfFollows = 30, kFontName = 32, kMarkup = 64;
}
inline constexpr int kArrowRecordsAt = 4;  // + 32k
inline constexpr int kArrowRecordLength = 32;
inline constexpr int kShapeCountAt = 16;
inline constexpr int kShapeRecordsAt = 20;  // + 64k
inline constexpr int kShapeRecordLength = 64;
namespace shape {
inline constexpr int kCenterX = 0, kCenterY = 4, kHalfWidth = 8, kHalfHeight = 12, kAngle = 16,
                     kLineColor = 20, kNoFill = 24, kFillColor = 28, kWidth = 32, kStyle = 36,
                     kNoOutline = 40;
}
inline constexpr int kPictureEntryLength =
    32;  // entry k at 4 + 32k: X, Y, Width, Height, data offset, length
inline constexpr int kPictureEntryAt = 4;
inline constexpr int kPictureDataOffsetAt = 20;  // + 32k
inline constexpr int kPictureDataLengthAt = 24;  // + 32k
inline constexpr char kBorderMarker[] = "## PICTURE EXT";
inline constexpr int kBorderCountAt = 16;
inline constexpr int kBorderEntryAt = 32;  // + 48k: shown, style, width, colour
inline constexpr int kBorderEntryLength = 48;
inline constexpr int kDrawOrderCountAt = 16;
inline constexpr int kDrawOrderEntriesAt = 32;  // + 8k: kind, index
inline constexpr int kCommentTrailer = 7;       // comment section length: text bytes + 7

// ---- Bounds of the texts without a field ----

// The common comment: a few lines under the plot, typed in the rich-text editor. The bound holds
// it with a font, size and colour code on every word.
inline constexpr qsizetype kMaxCommentLength = kMaxStoredTextLength;
// The markup and the RTF of a page text. A page text may fill a page, and its RTF spells each
// double-byte character as \'xx\'xx (eight characters) besides its font and colour tables and a
// code for every change of format: a page of Japanese text with its formats comes to some 30,000
// RTF characters, which this bound holds twice over.
inline constexpr qsizetype kMaxPageTextLength = qsizetype{1} << 16;

// ---- Texts in fixed fields ----

// Writes `text` in code page 932 into a zero-filled field at `position` of `image` (grown as
// needed) and returns the number of text bytes placed. With maxLength above 0 the field is
// maxLength + 2 bytes: a longer text keeps its characters up to and including the first one that
// ends past byte maxLength - 1, so the field's last one or two bytes may hold text. With maxLength
// 0 or less the field is the whole text and two zero bytes.
int32_t PutAnsiField(QByteArray& image, const QString& text, int32_t maxLength, int64_t position);

// A text of a fixed field of `width` bytes at `offset`: the bytes up to the first zero, at most
// `width`, a lead byte whose trail byte lies outside the field (a character cut by the writer)
// ending the text; every other byte kept as cp932::Decode keeps it (a lead byte without a trail
// byte after it as a character of its own); trimmed of blanks when `trim`. The view is marked
// failed when the walk reaches a byte outside it.
QString ReadFieldText(const ByteView& view, int64_t offset, int64_t width, bool trim);
// The text of a section of `length` bytes at `start` (a common comment), read as a field of that
// width; nullopt when it holds more than `maxLength` characters. Only the bytes that a text of
// that length can take are walked.
std::optional<QString> ReadSectionText(const ByteView& view, int64_t start, int64_t length,
                                       qsizetype maxLength);
// An open text at `offset`: bytes up to the first zero byte or the end of the view; a lead byte
// takes the next byte when it is a trail byte (a zero after a lead byte ends the text). `next`
// receives the offset after the zero byte (the view's size when the text ran to its end). nullopt
// when the text holds more than `maxLength` characters; only the bytes that a text of that length
// can take are walked.
std::optional<QString> ReadOpenText(const ByteView& view, int64_t offset, qsizetype maxLength, int64_t& next);

// ---- Arrows ----

// The 32-byte stored form of an arrow: the body type in the thousands of the start head code, the
// outline width (+5) in the thousands of the end head code, a head size only for an end with a
// head, the fill colour inverted.
struct PackedArrow {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t LineColor = 0;
    int16_t StartCode = 0;
    int16_t EndCode = 0;
    int16_t Width = 0;
    int16_t Style = 0;
    int32_t StoredFill = 0;
};
PackedArrow PackArrowRecord(const ArrowRecord& arrow);
// The arrow of a stored form; an arrow whose stored heads are both 0 gets LineArrowWidth for both.
// Its line width is held to 1 .. WidestPageLineTenths().
ArrowRecord UnpackArrowRecord(const PackedArrow& packed);
void PutPackedArrow(QByteArray& image, int64_t at, const PackedArrow& packed);
PackedArrow ReadPackedArrow(const ByteView& view, int64_t at);

// ---- Numbers into a growing byte image ----
void PutI16(QByteArray& image, int64_t at, int16_t v);
void PutI32(QByteArray& image, int64_t at, int32_t v);
void PutF32(QByteArray& image, int64_t at, float v);
void PutZeros(QByteArray& image, int64_t at, int64_t count);
void PutBytes(QByteArray& image, int64_t at, const QByteArray& bytes);

}  // namespace lq::lqf
