#include "formats/byte_decoders.h"

#include <cmath>
#include <limits>

#include "core/file_error.h"
#include "platform/cp932.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace lq {
namespace {

// Bytes offset .. offset + n - 1 from most to least significant, in `b`. For a little-endian
// value the most significant byte is the last one. False (view marked failed) when any is outside.
template <int N>
bool TakeBytes(const ByteView& view, int64_t offset, bool bigEndian, uint8_t (&b)[N]) {
    const uint8_t* p = view.Span(offset, N);
    if (!p) return false;
    for (int i = 0; i < N; ++i) b[i] = bigEndian ? p[i] : p[N - 1 - i];
    return true;
}

double DoubleFromBytes(const uint8_t (&b)[8]) {
    if (b[0] == 0 && b[1] == 0) return 0.0;
    const int e = (b[0] & 0x7F) * 16 + (b[1] >> 4);
    // The 53-bit significand with its hidden bit, scaled by 2^-16: exact in a double.
    const double m = (static_cast<double>((b[1] & 0x0F) + 16) * 4294967296.0) + b[2] * 16777216.0 +
                     b[3] * 65536.0 + b[4] * 256.0 + b[5] + b[6] / 256.0 + b[7] / 65536.0;
    const double v = std::ldexp(m, e - 1059);  // an exponent field of 2047 overflows to infinity
    return b[0] >= 0x80 ? -v : v;
}

float SingleFromBytes(const uint8_t (&b)[4]) {
    if (b[0] == 0 && b[1] == 0) return 0.0f;
    const int e = (b[0] & 0x7F) * 2 + (b[1] >> 7);
    float v;
    if (e == 255) {
        v = std::numeric_limits<float>::infinity();
    } else {
        const double m = ((b[1] & 0x7F) + 128) * 65536.0 + b[2] * 256.0 + b[3];
        v = static_cast<float>(std::ldexp(m, e - 150));  // exact in double, rounded once here
    }
    return b[0] >= 0x80 ? -v : v;
}

QString TrimSpaces(const QString& s) {
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start] == QLatin1Char(' ')) ++start;
    while (end > start && s[end - 1] == QLatin1Char(' ')) --end;
    return s.mid(start, end - start);
}

}  // namespace

double ReadDoubleBE(const ByteView& view, int64_t offset) {
    uint8_t b[8];
    return TakeBytes(view, offset, true, b) ? DoubleFromBytes(b) : 0.0;
}

double ReadDoubleLE(const ByteView& view, int64_t offset) {
    uint8_t b[8];
    return TakeBytes(view, offset, false, b) ? DoubleFromBytes(b) : 0.0;
}

float ReadSingleBE(const ByteView& view, int64_t offset) {
    uint8_t b[4];
    return TakeBytes(view, offset, true, b) ? SingleFromBytes(b) : 0.0f;
}

float ReadSingleLE(const ByteView& view, int64_t offset) {
    uint8_t b[4];
    return TakeBytes(view, offset, false, b) ? SingleFromBytes(b) : 0.0f;
}

int32_t ReadInt32BE(const ByteView& view, int64_t offset) {
    uint8_t b[4];
    if (!TakeBytes(view, offset, true, b)) return 0;
    const uint32_t u = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return static_cast<int32_t>(u);
}

int32_t ReadInt32LE(const ByteView& view, int64_t offset) {
    uint8_t b[4];
    if (!TakeBytes(view, offset, false, b)) return 0;
    const uint32_t u = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    return static_cast<int32_t>(u);
}

int16_t ReadInt16LE(const ByteView& view, int64_t offset) {
    uint8_t b[2];
    if (!TakeBytes(view, offset, false, b)) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

QString ReadAnsiText(const ByteView& view, int64_t offset, int64_t maxBytes) {
    QString out;
    if (maxBytes <= 0) return out;
    const int64_t end = offset + maxBytes;
    int64_t p = offset;
    while (p < end) {
        if (!view.Has(p, 1)) {
            view.MarkFailed();
            break;
        }
        const uint8_t b = view.Byte(p);
        if (b == 0) break;
        if (cp932::IsLeadByte(b)) {
            if (p >= end - 1) break;  // the trail byte would lie outside the window
            if (!view.Has(p + 1, 1)) {
                view.MarkFailed();
                break;
            }
            out.append(cp932::CharOfCode(static_cast<uint16_t>((b << 8) | view.Byte(p + 1))));
            p += 2;
        } else {
            if (b < 0xFD) out.append(cp932::CharOfCode(b));
            ++p;
        }
    }
    return TrimSpaces(out);
}

QString ReadUtf16Text(const ByteView& view, int64_t offset, int64_t byteCount) {
    QString out;
    if (byteCount <= 0) return out;
    const int64_t end = offset + byteCount;
    for (int64_t p = offset; p < end; p += 2) {
        if (!view.Has(p, 2)) {
            view.MarkFailed();
            break;
        }
        const char16_t unit = static_cast<char16_t>(view.Byte(p) | (view.Byte(p + 1) << 8));
        if (unit == 0) break;
        out.append(QChar(unit));
    }
    return out;
}

int16_t ReadTextFile(const QString& path, QString& text) {
    BusyCursorScope busy;
    QByteArray bytes;
    const int err = ReadWholeFile(path, bytes);
    if (err != fileerr::kNone) {
        SetBusyCursor(false);
        ShowFileError(err, QStringLiteral("ReadCom/RW1D"));
        text.clear();
        return -1;
    }
    if (!bytes.isEmpty()) text = ReadAnsiText(ByteView(bytes), 0, bytes.size());
    return 0;
}

}  // namespace lq
