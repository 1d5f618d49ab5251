#include "formats/workspace/workspace_layout.h"

#include <algorithm>
#include <cstring>

#include "base/text/cp932.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/reading/state.h"

namespace lq::lqf {
namespace {

void Grow(QByteArray& image, int64_t end) {
    if (image.size() < end) image.resize(end, '\0');
}

void PutWord(QByteArray& image, int64_t at, uint32_t v, int bytes) {
    Grow(image, at + bytes);
    for (int i = 0; i < bytes; ++i)
        image[static_cast<qsizetype>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

SettingsField I16(int offset, int16_t* v, ReadRule rule = ReadRule::Plain) {
    return {offset, FieldType::I16, v, rule};
}
SettingsField I32(int offset, int32_t* v) {
    return {offset, FieldType::I32, v, ReadRule::Plain};
}
SettingsField F32(int offset, float* v) {
    return {offset, FieldType::F32, v, ReadRule::Plain};
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

void PutI16(QByteArray& image, int64_t at, int16_t v) {
    PutWord(image, at, static_cast<uint16_t>(v), 2);
}
void PutI32(QByteArray& image, int64_t at, int32_t v) {
    PutWord(image, at, static_cast<uint32_t>(v), 4);
}
void PutF32(QByteArray& image, int64_t at, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    PutWord(image, at, u, 4);
}
void PutZeros(QByteArray& image, int64_t at, int64_t count) {
    if (count <= 0) return;
    Grow(image, at + count);
    std::memset(image.data() + at, 0, static_cast<size_t>(count));
}
void PutBytes(QByteArray& image, int64_t at, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    Grow(image, at + bytes.size());
    std::memcpy(image.data() + at, bytes.constData(), static_cast<size_t>(bytes.size()));
}

const std::vector<SettingsField>& SettingsFields() {
    static const std::vector<SettingsField> fields = {
        I16(288, &SpectrumKind, ReadRule::ModeOneOrTwo),
        I16(290, &TickWidth, ReadRule::PositiveLineWidth),
        I16(292, &YAxisDispMode),
        I16(294, &TickHeightMajor, ReadRule::PositiveOnly),
        I16(296, &YAxisMode),
        I16(298, &TickHeightMinor, ReadRule::PositiveOnly),
        I16(300, &XAxisDispMode),
        I16(302, &TickAuto),
        I16(304, &XAxisMode),
        I32(308, &AxesColor),
        I32(312, &GridLineColor),
        I32(316, &ZeroLineColor),
        I16(320, &PaperOrientation, ReadRule::OrientationOrTwo),
        I16(322, &TickDirectionX),
        I16(324, &GridDisplayOn),
        I16(326, &TickDirectionY),
        I16(328, &GridStepX),
        I16(332, &GridStepY),
        F32(336, &LengthXAxis),
        F32(340, &LengthYAxis),
        I16(346, &PaperSize),
        I16(350, &LineWidthSample, ReadRule::PositiveLineWidth),
        I16(352, &LineWidthAxis, ReadRule::PageLineWidth),
        I16(354, &PrintGlobalFile),
        I16(356, &PrintFileName),
        I16(358, &PrintNo),
        I16(360, &PrintExpandValue),
        I16(362, &PrintColorLine),
        I16(364, &PrintDiffFile),
        I16(366, &PrintNoDirection),
        I16(368, &PrintDiffFactor),
        I16(370, &PrintGlobalComment),
        I16(372, &PrintComment),
        I16(374, &PrintTextLine),
        F32(376, &XAxisLeftNm),
        F32(380, &XAxisRightNm),
        F32(384, &XAxisLeftWavenumber),
        F32(388, &XAxisRightWavenumber),
        F32(392, &DepressionRatio),
        I16(396, &FrameUpper),
        I16(398, &GridWidth, ReadRule::PageLineWidth),
        I16(400, &FrameRight),
        I16(402, &BaseLineWidth, ReadRule::PageLineWidth),
        F32(404, &YRangeMin),
        F32(408, &YRangeMax),
        F32(412, &YRangeMinMode1),
        F32(416, &YRangeMaxMode1),
        F32(420, &ShiftXAxis),
        F32(424, &ShiftYAxis),
        I32(444, &WorkspaceReserved1),
        I32(456, &WorkspaceReserved2),
        I32(504, &PrintSpare1),
        I32(552, &PrintSpare2),
    };
    return fields;
}

const std::vector<FontField>& FontFields() {
    static const std::vector<FontField> fonts = {
        {&PrintFontXNumber, 448, 452, 454, 460, 492, false},
        {&PrintFontXLabel, 496, 500, 502, 508, 540, false},
        {&PrintFontYLabel, 544, 548, 550, 556, 588, false},
        {&PrintFontYNumber, 592, 596, 598, 604, 600, true},
        {&CommentFont, 640, 644, 646, 652, 648, true},
    };
    return fonts;
}

const std::vector<QString*>& AxisTitles() {
    static const std::vector<QString*> titles = {
        &XLabelL,  &XLabelN, &XLabelM,  &XLabelLW, &XLabelNW, &XLabelMW, &YLabelA,
        &YLabelA1, &YLabelT, &YLabelT1, &YLabelF,  &YLabelF1, &YLabelLF, &YLabelLF1,
    };
    return titles;
}

int32_t PutAnsiField(QByteArray& image, const QString& text, int32_t maxLength, int64_t position) {
    const QByteArray bytes = cp932::Encode(text);
    auto n = static_cast<int32_t>(bytes.size());
    int32_t fieldLength = n + 2;
    if (maxLength > 0) {
        fieldLength = maxLength + 2;
        if (n > maxLength) n = maxLength;
    }
    QByteArray field(fieldLength, '\0');
    int32_t i = 0;
    const auto* src = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<int32_t>(bytes.size());
    int32_t k = 0;
    while (k < size && i <= n) {
        const int len = cp932::IsLeadByte(src[k]) && k + 1 < size ? 2 : 1;
        if (i + len > fieldLength) break;  // cannot happen for n <= maxLength; kept for safety
        for (int b = 0; b < len; ++b) field[i + b] = static_cast<char>(src[k + b]);
        i += len;
        k += len;
        if (i > n) break;
    }
    PutBytes(image, position, field);
    return i;
}

namespace {

// Whether the byte at `at` is a trail byte (false past the bytes).
bool TrailByteAt(const ByteView& view, int64_t at) {
    const int b = view.Peek(at);
    return b >= 0 && cp932::IsTrailByte(static_cast<uint8_t>(b));
}

// The bytes of a field text as ReadFieldText takes them, at most `limit` of them; `more` tells
// that the text goes on past the limit. A lead byte takes the trail byte after it; one without
// (a lone lead byte, as a text read from a file keeps one) is a byte of its own. A lead byte in
// the field's last place whose trail byte stands past the field (a character the writer cut) is
// left out.
QByteArray FieldBytes(const ByteView& view, int64_t offset, int64_t width, int64_t limit, bool& more) {
    QByteArray bytes;
    more = false;
    for (int64_t i = 0; i < width; ++i) {
        const uint8_t b = view.Byte(offset + i);
        if (view.Failed() || b == 0) break;
        const bool pair = cp932::IsLeadByte(b) && TrailByteAt(view, offset + i + 1);
        if (pair && i + 1 >= width) break;  // its trail byte lies past the field
        if (bytes.size() + (pair ? 2 : 1) > limit) {
            more = true;
            break;
        }
        bytes.append(static_cast<char>(b));
        if (pair) bytes.append(static_cast<char>(view.Byte(offset + ++i)));
    }
    return bytes;
}

// A character takes one or two bytes, so a text of more than twice maxLength bytes holds more
// than maxLength characters.
int64_t ByteLimit(qsizetype maxLength) {
    return 2 * int64_t{maxLength};
}

}  // namespace

QString ReadFieldText(const ByteView& view, int64_t offset, int64_t width, bool trim) {
    bool more = false;
    QString text = cp932::Decode(FieldBytes(view, offset, width, width, more));
    return trim ? text.trimmed() : text;
}

std::optional<QString> ReadSectionText(const ByteView& view, int64_t start, int64_t length,
                                       qsizetype maxLength) {
    bool more = false;
    const QByteArray bytes = FieldBytes(view, start, length, ByteLimit(maxLength), more);
    if (more) return std::nullopt;
    QString text = cp932::Decode(bytes);
    if (text.size() > maxLength) return std::nullopt;
    return text;
}

std::optional<QString> ReadOpenText(const ByteView& view, int64_t offset, qsizetype maxLength, int64_t& next) {
    const int64_t size = view.Size();
    int64_t p = offset;
    if (p < 0 || p > size) {
        view.MarkFailed();
        next = size;
        return QString();
    }
    const int64_t limit = ByteLimit(maxLength);
    while (p < size) {
        const uint8_t b = view.Byte(p);
        if (b == 0) break;
        if (p - offset >= limit) return std::nullopt;
        // A lead byte takes its trail byte; a lone one (before a zero, say) is a byte of its own.
        p += cp932::IsLeadByte(b) && TrailByteAt(view, p + 1) ? 2 : 1;
    }
    const int64_t end = p < size ? p : size;
    next = p < size ? p + 1 : size;
    const uint8_t* data = view.Span(offset, end - offset);
    if (!data) return QString();
    QString text = cp932::Decode(reinterpret_cast<const char*>(data), end - offset);
    if (text.size() > maxLength) return std::nullopt;
    return text;
}

PackedArrow PackArrowRecord(const ArrowRecord& arrow) {
    const int body = arrow.ArrowKind / 4;
    const int heads = arrow.ArrowKind % 4;
    PackedArrow p;
    p.X1 = arrow.X1;
    p.Y1 = arrow.Y1;
    p.X2 = arrow.X2;
    p.Y2 = arrow.Y2;
    p.LineColor = arrow.LineColor;
    p.Width = arrow.LineWidth;
    p.Style = arrow.LineStyle;
    const int start = (heads == 2 || heads == 3) ? arrow.HeadSize1 % 1000 : 0;
    const int end = (heads == 1 || heads == 3) ? arrow.HeadSize2 % 1000 : 0;
    p.StartCode = static_cast<int16_t>(start + 1000 * body);
    p.EndCode = static_cast<int16_t>(end + 1000 * (arrow.OutlineWidth % 25 + 5));
    p.StoredFill = arrow.FillColor ^ 0xFFFFFF;
    return p;
}

ArrowRecord UnpackArrowRecord(const PackedArrow& p) {
    ArrowRecord a;
    a.X1 = p.X1;
    a.Y1 = p.Y1;
    a.X2 = p.X2;
    a.Y2 = p.Y2;
    a.LineWidth = p.Width;
    a.LineStyle = p.Style;
    a.LineColor = p.LineColor < 0 ? 0 : p.LineColor;
    a.FillColor = p.StoredFill ^ 0xFFFFFF;
    const int s = p.StartCode % 1000;
    const int e = p.EndCode % 1000;
    a.ArrowKind = static_cast<int16_t>((p.StartCode / 1000) * 4 + 2 * Sign(s) + Sign(e));
    if (s == 0 && e > 0) {
        a.HeadSize1 = a.HeadSize2 = static_cast<int16_t>(e);
    } else if (s == 0) {
        a.HeadSize1 = a.HeadSize2 = LineArrowWidth;
    } else if (e == 0) {
        a.HeadSize1 = a.HeadSize2 = static_cast<int16_t>(s);
    } else {
        a.HeadSize1 = static_cast<int16_t>(s);
        a.HeadSize2 = static_cast<int16_t>(e);
    }
    a.OutlineWidth = std::clamp(p.EndCode / 1000 - 5, 0, 20);
    a.LineWidth = static_cast<int16_t>(HeldPageLineWidth(a.LineWidth));
    return a;
}

void PutPackedArrow(QByteArray& image, int64_t at, const PackedArrow& p) {
    PutF32(image, at + 0, p.X1);
    PutF32(image, at + 4, p.Y1);
    PutF32(image, at + 8, p.X2);
    PutF32(image, at + 12, p.Y2);
    PutI32(image, at + 16, p.LineColor);
    PutI16(image, at + 20, p.StartCode);
    PutI16(image, at + 22, p.EndCode);
    PutI16(image, at + 24, p.Width);
    PutI16(image, at + 26, p.Style);
    PutI32(image, at + 28, p.StoredFill);
}

PackedArrow ReadPackedArrow(const ByteView& view, int64_t at) {
    PackedArrow p;
    p.X1 = ReadSingleLE(view, at + 0);
    p.Y1 = ReadSingleLE(view, at + 4);
    p.X2 = ReadSingleLE(view, at + 8);
    p.Y2 = ReadSingleLE(view, at + 12);
    p.LineColor = ReadInt32LE(view, at + 16);
    p.StartCode = ReadInt16LE(view, at + 20);
    p.EndCode = ReadInt16LE(view, at + 22);
    p.Width = ReadInt16LE(view, at + 24);
    p.Style = ReadInt16LE(view, at + 26);
    p.StoredFill = ReadInt32LE(view, at + 28);
    return p;
}

}  // namespace lq::lqf
