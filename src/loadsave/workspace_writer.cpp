// The workspace writer: the whole file is built as one byte image, section after section. Later
// fields are written after earlier ones, so a text cut at its field's end and spilling a byte or
// two past it is overwritten by the field that follows. The image gets room for the whole file
// before the first section, so it never moves while it grows.
//
// The points, nearly all of a large file, are not copied into the image: their bytes in it are
// left unwritten (the pages there are never touched, so they cost neither memory nor the kernel's
// clearing of fresh pages) and each run of them is noted. The save writes the image's other bytes
// from the image and each run through one small buffer that stays warm from piece to piece; the
// image a caller asks for gets the runs filled in by the same conversion.

#include <QtEndian>
#include <algorithm>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "base/text/cp932.h"
#include "core/aux_form.h"
#include "core/file_error.h"
#include "core/path_utils.h"
#include "core/settings_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/workspace/workspace_layout.h"
#include "loadsave/workspace_file.h"
#include "markup/markup_conversions.h"
#include "page/model/state.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

using namespace lqf;

const QString kWriteContext = QStringLiteral("at Write Data LQF");

// The x, y pairs of `n` points as the file holds them: little-endian floats, 8 bytes a point.
void PutPointPairs(const SpectrumPoint* points, int64_t n, uchar* out) {
    for (int64_t k = 0; k < n; ++k, out += 8) {
        qToLittleEndian(points[k].X, out);
        qToLittleEndian(points[k].Y, out + 4);
    }
}

// Points whose pairs belong at `at` in the file and are not in the image.
struct PointRun {
    int64_t at = 0;
    const SpectrumPoint* points = nullptr;
    int64_t count = 0;
};

// The bytes of the file, but for the pairs of the point runs, which are left unwritten.
struct WorkspaceImage {
    QByteArray bytes;
    std::vector<PointRun> runs;  // in file order, each past the one before
};

class ImageBuilder {
public:
    // No huge pages for the image: most of its room (the points' bytes) is never touched, and a
    // huge page would be cleared whole for the few bytes written at the edges of each block.
    explicit ImageBuilder(int64_t lengthBound) {
        image.bytes.reserve(static_cast<qsizetype>(lengthBound));
        bytes.resize(kSpectrumSectionStart, '\0');
    }

    WorkspaceImage image;
    QByteArray& bytes = image.bytes;

    void Entry(int entry, int64_t offset, int64_t length) {
        PutI32(bytes, kDirectoryStart + entry, static_cast<int32_t>(offset));
        PutI32(bytes, kDirectoryStart + entry + 4, static_cast<int32_t>(length));
    }
    // The start of the section after one that reached `position`; the gap, and 4 bytes at the
    // start, are zero.
    int64_t Place(int64_t position) {
        const int64_t start = NextSectionStart(position);
        PutZeros(bytes, position, start + 4 - position);
        return start;
    }
    // A text field followed by 4 zero bytes.
    void Field(const QString& text, int32_t width, int64_t at) {
        const int64_t end = at + (width > 0 ? width : cp932::ByteLength(text)) + 2;
        PutAnsiField(bytes, text, width, at);
        PutZeros(bytes, end, 4);
    }
    // Notes the float pairs x, y of the points from `at`, which the image reaches already, as a
    // run, and makes the image reach past them without writing (nor clearing) their bytes; returns
    // the offset after them. Nothing written later lies inside the run.
    int64_t Points(const SpectrumRecord& r, int32_t n, int64_t at) {
        const int64_t end = at + int64_t{n} * 8;
        if (bytes.size() < end) bytes.resize(end);
        if (n > 0) image.runs.push_back({at, r.Points.data(), n});
        return end;
    }
};

int32_t Clamp(int32_t count, int32_t limit) {
    return std::clamp(count, 0, limit);
}

void WriteHeader(ImageBuilder& b) {
    PutBytes(b.bytes, 0, QByteArray(kMagic));
    PutI32(b.bytes, kDirectoryOffsetAt, static_cast<int32_t>(kDirectoryStart));
    PutI32(b.bytes, kDirectoryLengthAt, kDirectoryLength);
    b.Field(SettingsFileName, kSettingsFileNameWidth, kSettingsFileNameAt);
    b.Entry(kEntrySettings, kSettingsStart, kSettingsLength);
    b.Entry(kEntryExtended, kExtendedStart, kExtendedLength);
    PutI32(b.bytes, kDirectoryStart + kEntrySpectra, static_cast<int32_t>(kSpectrumSectionStart));
}

void WriteSettings(ImageBuilder& b) {
    QByteArray& img = b.bytes;
    for (int i = 0; i < kSlotCount; ++i) {
        const SpectrumRecord& r = SpectrumSlots[i];
        const bool inBlock = i < kBlockSlots;
        const int64_t base = inBlock ? kSettingsStart : kExtendedStart;
        const int j = inBlock ? i : i - kBlockSlots;
        PutI32(img, base + (inBlock ? kSlotColorAt : kExtendedColorAt) + 4 * j, r.Color);
        PutI16(img, base + (inBlock ? kSlotLineStyleAt : kExtendedLineStyleAt) + 4 * j, r.LineStyle);
        PutI16(img, base + (inBlock ? kSlotLineWidthAt : kExtendedLineWidthAt) + 4 * j, r.LineWidth);
    }
    PutI32(img, kSettingsStart + kLabelColorAt, LabelColor);

    UseLongAxisTitles();
    for (const SettingsField& f : SettingsFields()) {
        const int64_t at = kSettingsStart + f.offset;
        switch (f.type) {
            case FieldType::I16:
                PutI16(img, at, *static_cast<int16_t*>(f.variable));
                break;
            case FieldType::I32:
                PutI32(img, at, *static_cast<int32_t*>(f.variable));
                break;
            case FieldType::F32:
                PutF32(img, at, *static_cast<float*>(f.variable));
                break;
        }
    }
    PutI16(img, kSettingsStart + kUnusedZeroAt, 0);
    PutI16(img, kSettingsStart + kPrintModeCodeAt, PrintMode == 0 ? 1 : PrintMode == 1 ? 0 : 2);
    PutI16(img, kSettingsStart + kConstantOneAt, 1);
    const bool xOk = LengthXAxis > 0;
    const bool yOk = LengthYAxis > 0;
    PutF32(img, kSettingsStart + kParameterWidthAt, xOk ? ParameterWidth / LengthXAxis : 0.5f);
    PutF32(img, kSettingsStart + kParameterHeightAt, yOk ? ParameterHeight / LengthYAxis : 0.0f);
    PutF32(img, kSettingsStart + kParameterLeftAt, xOk ? ParameterLeft / LengthXAxis : 0.0f);
    PutF32(img, kSettingsStart + kParameterTopAt, yOk ? 1.0f - ParameterTop / LengthYAxis : 0.0f);

    // In offset order: a font name's trailing zeros reach into the next font's first fields.
    for (const FontField& f : FontFields()) {
        const FontRecord& font = *f.font;
        PutF32(img, kSettingsStart + f.sizeAt, font.Size);
        PutI16(img, kSettingsStart + f.boldAt, font.Bold);
        PutI16(img, kSettingsStart + f.italicAt, font.Italic);
        if (f.charsetAt < f.nameAt) PutI16(img, kSettingsStart + f.charsetAt, font.Charset);
        b.Field(font.Name, kFontNameWidth, kSettingsStart + f.nameAt);
        if (f.charsetAt > f.nameAt) PutI16(img, kSettingsStart + f.charsetAt, font.Charset);
    }
}

// The texts of a block in the order they are written: the text, its place in the block, its
// field's width and what the spectrum information calls it.
struct BlockText {
    QString SpectrumRecord::*text;
    int BlockTexts::*at;
    int width;
    SpectrumText name;
};
const BlockText kBlockTexts[] = {
    {&SpectrumRecord::Comment, &BlockTexts::comment, kCurrentTexts.commentWidth, SpectrumText::Comment},
    {&SpectrumRecord::ScanSpeed, &BlockTexts::scanSpeed, kInstrumentTextWidth, SpectrumText::ScanSpeed},
    {&SpectrumRecord::Response, &BlockTexts::response, kInstrumentTextWidth, SpectrumText::Response},
    {&SpectrumRecord::Sensitivity, &BlockTexts::sensitivity, kInstrumentTextWidth, SpectrumText::Sensitivity},
    {&SpectrumRecord::DateText, &BlockTexts::date, kDateWidth, SpectrumText::Date},
    {&SpectrumRecord::FilePath, &BlockTexts::filePath, kFilePathWritten, SpectrumText::FilePath},
};

// A text of a block as the file keeps it: a file path too long for its field with the middle of
// its folder shortened, its file name whole; any other text as it stands (cut at its field's end).
QString KeptText(const SpectrumRecord& r, const BlockText& t) {
    const QString& text = r.*t.text;
    if (t.name != SpectrumText::FilePath) return text;
    return ShortenedPath(text, [](const QString& p) { return cp932::ByteLength(p) <= kFilePathWritten; });
}

void WriteBlockTexts(ImageBuilder& b, const SpectrumRecord& r, int64_t at) {
    PutZeros(b.bytes, at + kCurrentTexts.comment, kBlockTextArea);
    for (const BlockText& t : kBlockTexts) b.Field(KeptText(r, t), t.width, at + kCurrentTexts.*t.at);
}

// Whether slot i has a block in the spectrum section (subtracts false) or the subtract section.
bool HasBlock(int i, bool subtracts) {
    const SpectrumRecord& display = SpectrumSlots[i];
    return subtracts ? display.RefSlot > 0 || SubtractSpectra[i].PointCount > 0 : display.Loaded != 0;
}

// The spectrum section (subtracts false) or the subtract section at `start`; returns its length.
int64_t WriteSpectra(ImageBuilder& b, int64_t start, bool subtracts) {
    QByteArray& img = b.bytes;
    PutZeros(img, start, kIndexLength);
    int64_t at = start + kIndexLength;
    for (int i = 0; i < kSlotCount; ++i) {
        const SpectrumRecord& display = SpectrumSlots[i];
        const SpectrumRecord& r = subtracts ? SubtractSpectra[i] : display;
        if (!HasBlock(i, subtracts)) {
            PutI32(img, start + 4 * i, 0);
            continue;
        }
        PutI32(img, start + 4 * i, static_cast<int32_t>(at));
        const int32_t n = r.UsablePoints();
        PutZeros(img, at, kCurrentTexts.comment);
        if (subtracts) {
            PutI32(img, at + subtract::kPointCountMinus1, n - 1);
            PutF32(img, at + subtract::kRefFactor, display.RefFactor);
            PutI16(img, at + subtract::kOperation, display.Operation);
            PutI16(img, at + subtract::kRefSlot, display.RefSlot);
            PutI16(img, at + subtract::kScanMode, r.ScanMode);
            PutF32(img, at + subtract::kFixedWavelength, r.FixedWavelength);
            PutF32(img, at + subtract::kSlitOut, r.SlitOut);
            PutF32(img, at + subtract::kSlitIn, r.SlitIn);
            PutI16(img, at + subtract::kWavenumberSource, r.WavenumberSource);
            PutI16(img, at + subtract::kDataKind, r.DataKind);
            PutI32(img, at + subtract::kLayoutFlag, 1);
        } else {
            PutI32(img, at + block::kMarker, kBlockMarker);
            PutI32(img, at + block::kPointCountMinus1, n - 1);
            PutI16(img, at + block::kShown, r.Shown);
            PutI16(img, at + block::kRefSlot, r.RefSlot);
            PutI16(img, at + block::kScanMode, r.ScanMode);
            PutI16(img, at + block::kDataKind, r.DataKind);
            PutF32(img, at + block::kFixedWavelength, r.FixedWavelength);
            PutF32(img, at + block::kMagnification, r.Magnification);
            PutF32(img, at + block::kBaseOffset, r.BaseOffset);
            PutF32(img, at + block::kRawOffset, r.RawOffset);
            PutF32(img, at + block::kDisplayOffset, r.DisplayOffset);
            PutF32(img, at + block::kRefFactor, r.RefFactor);
            PutI16(img, at + block::kOperation, r.Operation);
            PutI16(img, at + block::kSmoothPoints, r.SmoothPoints);
            PutF32(img, at + block::kRangeLow, r.RangeLow);
            PutF32(img, at + block::kRangeHigh, r.RangeHigh);
            PutF32(img, at + block::kSlitOut, r.SlitOut);
            PutF32(img, at + block::kSlitIn, r.SlitIn);
            PutF32(img, at + block::kSpare1, r.Spare1);
            PutF32(img, at + block::kSpare2, r.Spare2);
            PutI16(img, at + block::kWavenumberSource, r.WavenumberSource);
        }
        WriteBlockTexts(b, r, at);
        const int64_t end = b.Points(r, n, at + kCurrentTexts.points);
        PutZeros(img, end, 16);
        at = NextBlockStart(end);
    }
    return at - start;
}

// A common comment section: the text, cut to the length the reader takes, and six zero bytes; the
// length counts one more.
int64_t WriteComment(ImageBuilder& b, const QString& text, int64_t start) {
    const QString kept = text.left(kMaxCommentLength);
    const int32_t n = cp932::ByteLength(kept);
    b.Field(kept, 0, start);
    return n + kCommentTrailer;
}

// The text section at `start`; returns its length.
int64_t WriteTexts(ImageBuilder& b, int64_t start) {
    const int32_t count = Clamp(TextCount, kMaxTexts);
    if (count == 0) return 0;
    QByteArray& img = b.bytes;
    PutI32(img, start, count);
    int64_t r = start + kTextRecordsAt;
    for (int32_t k = 0; k < count; ++k) {
        TextRecord& t = TextObjects[static_cast<size_t>(k)];
        if (r % 2 != 0) ++r;
        t.FilePosition = static_cast<int32_t>(r);
        PutF32(img, r + text::kX, t.X);
        PutF32(img, r + text::kY, t.Y);
        PutF32(img, r + text::kAngle, t.Angle);
        PutI32(img, r + text::kFormula, t.Formula);
        PutI32(img, r + text::kColor, t.Color);
        PutF32(img, r + text::kFontSize, t.Font.Size);
        PutI16(img, r + text::kItalic, t.Font.Italic);
        PutI16(img, r + text::kCharset, t.Font.Charset);
        PutI16(img, r + text::kBold, t.Font.Bold);
        PutI16(img, r + text::kRtfFollows, -1);
        b.Field(t.Font.Name, kFontNameWidth, r + text::kFontName);
        // Markup and RTF cut to the length the reader takes.
        const int32_t markup = PutAnsiField(img, t.Markup.left(kMaxPageTextLength), 0, r + text::kMarkup);
        PutZeros(img, r + text::kMarkup + markup, 4);
        const int64_t rtfAt = r + text::kMarkup + markup + 4;
        const QByteArray rtf = cp932::Encode(t.Rtf.left(kMaxPageTextLength));
        PutBytes(img, rtfAt, rtf);
        PutZeros(img, rtfAt + rtf.size(), 4);
        r = rtfAt + rtf.size() + 4;
    }
    for (int32_t k = 0; k < count; ++k)
        PutI32(img, start + kTextIndexAt + 4 * k, TextObjects[static_cast<size_t>(k)].FilePosition);
    return r - start;
}

int64_t WriteArrows(ImageBuilder& b, int64_t start) {
    const int32_t count = Clamp(ArrowCount, kMaxArrows);
    if (count == 0) return 0;
    PutI32(b.bytes, start, count);
    for (int32_t k = 0; k < count; ++k)
        PutPackedArrow(b.bytes, start + kArrowRecordsAt + int64_t{kArrowRecordLength} * k,
                       PackArrowRecord(ArrowObjects[static_cast<size_t>(k)]));
    return 4 + int64_t{kArrowRecordLength} * count;
}

int64_t WriteShapes(ImageBuilder& b, int64_t start, const ShapeRecord* shapes, int32_t count) {
    if (count == 0) return 0;
    QByteArray& img = b.bytes;
    PutI32(img, start + kShapeCountAt, count);
    for (int32_t j = 0; j < count; ++j) {
        const ShapeRecord& s = shapes[j];
        const int64_t at = start + kShapeRecordsAt + int64_t{kShapeRecordLength} * j;
        PutF32(img, at + shape::kCenterX, s.CenterX);
        PutF32(img, at + shape::kCenterY, s.CenterY);
        PutF32(img, at + shape::kHalfWidth, s.HalfWidth);
        PutF32(img, at + shape::kHalfHeight, s.HalfHeight);
        PutF32(img, at + shape::kAngle, s.Angle);
        PutI32(img, at + shape::kLineColor, s.LineColor);
        PutI32(img, at + shape::kNoFill, s.NoFill);
        PutI32(img, at + shape::kFillColor, s.FillColor);
        PutI32(img, at + shape::kWidth, s.LineWidth);
        PutI32(img, at + shape::kStyle, s.LineStyle);
        PutI32(img, at + shape::kNoOutline, s.NoOutline);
        PutZeros(img, at + 44, kShapeRecordLength - 44);
    }
    return kShapeRecordsAt + int64_t{kShapeRecordLength} * count;
}

bool SlotInUse(int32_t slot) {
    return slot >= 1 && slot <= kMaxImageSlot && ImageObjects[static_cast<size_t>(slot)].State >= 0;
}

// The picture section at `start`: the pictures of the image entries of `order`, bottom first,
// whose slot is in use; their entries are renumbered to the pictures' numbers. Returns the
// position reached and fills `pictureSlots` with the image slot of each picture.
int64_t WritePictures(ImageBuilder& b, int64_t start, std::vector<DrawOrderEntry>& order,
                      std::vector<int32_t>& pictureSlots, int64_t& length) {
    QByteArray& img = b.bytes;
    int32_t inUse = 0;
    for (int32_t s = 1; s <= kMaxImageSlot; ++s) inUse += SlotInUse(s) ? 1 : 0;
    length = 0;
    PutI32(img, start, 0);
    if (inUse == 0) return start + 16;
    PutZeros(img, start, int64_t{inUse + 2} * kPictureEntryLength);
    int64_t data = start + int64_t{inUse + 2} * kPictureEntryLength;
    std::array<int32_t, kImageSlotTableSize> numberOfSlot{};
    Form1& holders = AuxForm();
    for (DrawOrderEntry& e : order) {
        if (e.Kind != kDrawPicture || !SlotInUse(e.Index)) continue;
        if (numberOfSlot[static_cast<size_t>(e.Index)] > 0) {
            // A second entry of one picture refers to the copy already written.
            e.Index = numberOfSlot[static_cast<size_t>(e.Index)];
            continue;
        }
        const auto k = static_cast<int32_t>(pictureSlots.size());
        const ImageRecord& im = ImageObjects[static_cast<size_t>(e.Index)];
        const QByteArray& bytes = holders.Picture40[static_cast<size_t>(e.Index)]->Picture.FileBytes();
        const int64_t entry = start + kPictureEntryAt + int64_t{kPictureEntryLength} * k;
        PutF32(img, entry + 0, im.X);
        PutF32(img, entry + 4, im.Y);
        PutF32(img, entry + 8, im.Width);
        PutF32(img, entry + 12, im.Height);
        PutI32(img, entry + 16, static_cast<int32_t>(data));
        PutI32(img, entry + 20, static_cast<int32_t>(bytes.size()));
        PutBytes(img, data, bytes);
        const int64_t end = data + bytes.size();
        data = NextSectionStart(end);
        PutZeros(img, end, data - end);
        pictureSlots.push_back(e.Index);
        numberOfSlot[static_cast<size_t>(e.Index)] = k + 1;
        e.Index = k + 1;
    }
    PutI32(img, start, static_cast<int32_t>(pictureSlots.size()));
    if (pictureSlots.empty()) return start + 16;
    PutI32(img, data, 0);
    length = data - start;
    return data;
}

int64_t WriteBorders(ImageBuilder& b, int64_t start, const std::vector<int32_t>& pictureSlots) {
    QByteArray& img = b.bytes;
    PutAnsiField(img, QString::fromLatin1(kBorderMarker), 16, start);
    const auto k = static_cast<int32_t>(pictureSlots.size());
    PutI32(img, start + kBorderCountAt, k);
    PutZeros(img, start + 20, 12);
    for (int32_t j = 0; j < k; ++j) {
        const ImageRecord& im = ImageObjects[static_cast<size_t>(pictureSlots[static_cast<size_t>(j)])];
        const int64_t at = start + kBorderEntryAt + int64_t{kBorderEntryLength} * j;
        PutI32(img, at + 0, im.BorderShown);
        PutI32(img, at + 4, im.BorderStyle);
        PutI32(img, at + 8, im.BorderWidth);
        PutI32(img, at + 12, im.BorderColor);
        PutZeros(img, at + 16, 32);
    }
    return int64_t{kBorderEntryLength} * k;
}

int64_t WriteDrawOrder(ImageBuilder& b, int64_t start, const std::vector<DrawOrderEntry>& order) {
    if (order.empty()) return 0;
    QByteArray& img = b.bytes;
    PutI32(img, start + kDrawOrderCountAt, static_cast<int32_t>(order.size()));
    PutZeros(img, start + 20, 12);
    for (size_t k = 0; k < order.size(); ++k) {
        PutI32(img, start + kDrawOrderEntriesAt + 8 * int64_t(k), order[k].Kind);
        PutI32(img, start + kDrawOrderEntriesAt + 8 * int64_t(k) + 4, order[k].Index);
    }
    return kDrawOrderEntriesAt + 8 * int64_t(order.size());
}

// An upper bound of the image's length: the fixed areas, every block with its points, the
// comments and page texts at two bytes a character of the lengths written, the pictures, and room
// for the sections of records of fixed size at their largest counts.
int64_t ImageLengthBound() {
    const auto textBytes = [](const QString& text, qsizetype bound) {
        return 2 * int64_t{std::min(text.size(), bound)} + 16;
    };
    int64_t n = kSpectrumSectionStart + 2 * int64_t{kIndexLength} + kAxisTitleSectionLength +
                2 * (2 * int64_t{kMaxCommentLength} + 32) + kTextRecordsAt + (int64_t{1} << 17);
    for (int i = 0; i < kSlotCount; ++i) {
        if (HasBlock(i, false)) n += kCurrentTexts.points + 8 * int64_t{SpectrumSlots[i].UsablePoints()} + 32;
        if (HasBlock(i, true))
            n += kCurrentTexts.points + 8 * int64_t{SubtractSpectra[i].UsablePoints()} + 32;
    }
    for (int32_t k = 0; k < Clamp(TextCount, kMaxTexts); ++k) {
        const TextRecord& t = TextObjects[static_cast<size_t>(k)];
        n += text::kMarkup + textBytes(t.Markup, kMaxPageTextLength) + textBytes(t.Rtf, kMaxPageTextLength);
    }
    Form1& holders = AuxForm();
    for (int32_t s = 1; s <= kMaxImageSlot; ++s)
        n += holders.Picture40[static_cast<size_t>(s)]->Picture.FileBytes().size() + 32;
    return n;
}

// The image of the current workspace with its point runs (BuildWorkspaceImage says what changes).
WorkspaceImage BuildImage() {
    const int32_t orderCount = Clamp(DrawOrderCount, kDrawOrderSize - 1);
    std::vector<DrawOrderEntry> order(DrawOrder.begin(), DrawOrder.begin() + orderCount);

    ImageBuilder b(ImageLengthBound());
    WriteHeader(b);
    WriteSettings(b);

    const int64_t spectra = kSpectrumSectionStart;
    const int64_t spectraLength = WriteSpectra(b, spectra, false);
    b.Entry(kEntrySpectra, spectra, spectraLength);

    const int64_t subs = b.Place(spectra + spectraLength);
    const int64_t subsLength = WriteSpectra(b, subs, true);
    b.Entry(kEntrySubtracts, subs, subsLength);

    const int64_t bracket = b.Place(subs + subsLength);
    const int64_t bracketLength = WriteComment(b, MarkupToBracket(CommonComment), bracket);
    b.Entry(kEntryCommentBracket, bracket, bracketLength);

    const int64_t markup = b.Place(bracket + bracketLength);
    const int64_t markupLength = WriteComment(b, CommonComment, markup);
    b.Entry(kEntryCommentMarkup, markup, markupLength);

    const int64_t titles = b.Place(markup + markupLength);
    const std::vector<QString*>& titleList = AxisTitles();
    for (int k = 0; k < kAxisTitleCount; ++k)
        b.Field(*titleList[static_cast<size_t>(k)], kAxisTitleWidth, titles + int64_t{kAxisTitleWidth} * k);
    b.Entry(kEntryAxisTitles, titles, kAxisTitleSectionLength);

    const int64_t texts = b.Place(titles + kAxisTitleSectionLength);
    const int64_t textsLength = WriteTexts(b, texts);
    b.Entry(kEntryTexts, texts, textsLength);

    const int64_t arrows = b.Place(textsLength > 0 ? texts + textsLength + 1 : texts + 16);
    const int64_t arrowsLength = WriteArrows(b, arrows);
    b.Entry(kEntryArrows, arrows, arrowsLength);

    const int64_t pictures = b.Place(arrowsLength > 0 ? arrows + arrowsLength : arrows + 16);
    std::vector<int32_t> pictureSlots;
    int64_t picturesLength = 0;
    const int64_t picturesEnd = WritePictures(b, pictures, order, pictureSlots, picturesLength);
    b.Entry(kEntryPictures, pictures, picturesLength);

    const int64_t borders = b.Place(picturesEnd);
    const int64_t bordersLength = WriteBorders(b, borders, pictureSlots);
    b.Entry(kEntryPictureBorders, borders, bordersLength);

    const int64_t circles = b.Place(bordersLength > 0 ? borders + bordersLength : borders + 16);
    const int64_t circlesLength =
        WriteShapes(b, circles, CircleObjects.data(), Clamp(CircleCount, kMaxCircles));
    b.Entry(kEntryCircles, circles, circlesLength);

    const int64_t rects = b.Place(circlesLength > 0 ? circles + circlesLength : circles + 16);
    const int64_t rectsLength =
        WriteShapes(b, rects, RectangleObjects.data(), Clamp(RectangleCount, kMaxRectangles));
    b.Entry(kEntryRectangles, rects, rectsLength);

    const int64_t orderAt = b.Place(rectsLength > 0 ? rects + rectsLength : rects + 16);
    const int64_t orderLength = WriteDrawOrder(b, orderAt, order);
    b.Entry(kEntryDrawOrder, orderAt, orderLength);

    const int64_t end = b.Place(orderLength > 0 ? orderAt + orderLength : orderAt + 4);
    PutI32(b.bytes, kDirectoryStart + kEndPositionAt, static_cast<int32_t>(end));
    return std::move(b.image);
}

// The pairs of a point run go to the file in pieces of this many bytes, through one buffer.
constexpr int64_t kPointPieceBytes = int64_t{1} << 20;

// Writes `image` to `path` through a replacement of the file (base/files/file_replace.h): the bytes
// between the runs from the image, each run's pairs made piece by piece. 0 or an error number; a
// failure leaves the file as it was.
int WriteImage(const QString& path, const WorkspaceImage& image) {
    FileReplacement file(path);
    if (const int err = file.Reserve()) return err;
    QByteArray piece(static_cast<qsizetype>(kPointPieceBytes), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(piece.data());
    int64_t done = 0;
    for (const PointRun& run : image.runs) {
        if (const int err = file.Write(image.bytes.constData() + done, run.at - done)) return err;
        for (int64_t k = 0; k < run.count; k += kPointPieceBytes / 8) {
            const int64_t n = std::min(run.count - k, kPointPieceBytes / 8);
            PutPointPairs(run.points + k, n, out);
            if (const int err = file.Write(piece.constData(), n * 8)) return err;
        }
        done = run.at + run.count * 8;
    }
    if (const int err = file.Write(image.bytes.constData() + done, image.bytes.size() - done)) return err;
    return file.Commit();
}

}  // namespace

std::vector<StoredText> WorkspaceTexts() {
    std::vector<StoredText> texts;
    for (const FontField& f : FontFields()) texts.push_back({SettingPlace(&f.font->Name), f.font->Name});
    for (int i = 0; i < kSlotCount; ++i) {
        for (const bool subtracts : {false, true}) {
            if (!HasBlock(i, subtracts)) continue;
            const SpectrumRecord& r = subtracts ? SubtractSpectra[i] : SpectrumSlots[i];
            for (const BlockText& t : kBlockTexts)
                texts.push_back({SpectrumTextPlace(i, t.name, subtracts), KeptText(r, t)});
        }
    }
    texts.push_back({QStringLiteral("共通コメント"), CommonComment.left(kMaxCommentLength)});
    UseLongAxisTitles();
    for (const QString* title : AxisTitles()) texts.push_back({SettingPlace(title), *title});
    for (int32_t k = 0; k < Clamp(TextCount, kMaxTexts); ++k)
        texts.push_back({QStringLiteral("ページの文字 %1 のフォント").arg(k + 1),
                         TextObjects[static_cast<size_t>(k)].Font.Name});
    return texts;
}

namespace {

// Notes `text` at `place` when it is longer than the `width` bytes of its field: the file keeps
// `kept`, a path shortened to fit, or else the field's first bytes.
void NoteLongText(std::vector<SaveNote>& notes, const QString& place, const QString& text, const QString& kept,
                  int width) {
    const int bytes = cp932::ByteLength(text);
    if (bytes <= width) return;
    const QString length = QStringLiteral("%1バイトで長すぎるため（%2バイトまで）、").arg(bytes).arg(width);
    notes.push_back({place, length + (kept != text && cp932::ByteLength(kept) <= width
                                          ? QStringLiteral("ファイル名を残してフォルダの途中を「…」に短くします")
                                          : QStringLiteral("先頭の%1バイトまで保存します").arg(width))});
}

}  // namespace

std::vector<SaveNote> WorkspaceNotes() {
    std::vector<SaveNote> notes;
    for (int i = 0; i < kSlotCount; ++i) {
        for (const bool subtracts : {false, true}) {
            if (!HasBlock(i, subtracts)) continue;
            const SpectrumRecord& r = subtracts ? SubtractSpectra[i] : SpectrumSlots[i];
            for (const BlockText& t : kBlockTexts)
                NoteLongText(notes, SpectrumTextPlace(i, t.name, subtracts), r.*t.text, KeptText(r, t), t.width);
        }
        // The derivative is a display setting the file has no place for.
        const SpectrumRecord& r = SpectrumSlots[i];
        if (r.Loaded == 0 || r.Derivative <= 0) continue;
        notes.push_back({QStringLiteral("ｽﾍﾟｸﾄﾙ No. %1 の表示操作").arg(i + 1),
                         QStringLiteral("%1（%2）は保存されず、読み込み後は微分なしで表示されます")
                             .arg(r.Derivative == 1 ? QStringLiteral("微分") : QStringLiteral("%1次微分").arg(r.Derivative),
                                  QString(r.Derivative, QLatin1Char('D')))});
    }
    UseLongAxisTitles();
    for (const QString* title : AxisTitles())
        NoteLongText(notes, SettingPlace(title), *title, *title, kAxisTitleWidth);
    return notes;
}

QByteArray BuildWorkspaceImage() {
    WorkspaceImage image = BuildImage();
    for (const PointRun& run : image.runs)
        PutPointPairs(run.points, run.count, reinterpret_cast<uchar*>(image.bytes.data()) + run.at);
    return std::move(image.bytes);
}

int16_t WriteDataLQF(const QString& path) {
    BusyCursorScope busy;
    const int err = WriteImage(path, BuildImage());
    if (err == 0) return 0;
    SetBusyCursor(false);
    ShowFileError(err, kWriteContext);
    return -1;
}

}  // namespace lq
