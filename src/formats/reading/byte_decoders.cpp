#include "formats/reading/byte_decoders.h"

#include <cmath>
#include <limits>

#include "base/files/files.h"
#include "base/text/cp932.h"
#include "core/file_error.h"
#include "platform/forms/ui.h"

namespace lq {
namespace {

QString TrimSpaces(const QString& s) {
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start] == QLatin1Char(' ')) ++start;
    while (end > start && s[end - 1] == QLatin1Char(' ')) --end;
    return s.mid(start, end - start);
}

}  // namespace

namespace bytes {

// Exponent field 0 or 2047. With the first two bytes zero the value is 0. Otherwise the
// significand is taken with its hidden bit set and scaled as for a normal number (field 0 then
// reads as a magnitude from 2^-1023 up to 2^-1022, rounded once here); field 2047 overflows to an
// infinity with the stored sign.
double DoubleOfSpecialBits(uint64_t bits) {
    if ((bits >> 48) == 0) return 0.0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const double v = e == 0x7FF
                         ? std::numeric_limits<double>::infinity()
                         : std::ldexp(static_cast<double>((bits & 0xFFFFFFFFFFFFFull) | (1ull << 52)), -1075);
    return (bits >> 63) != 0 ? -v : v;
}

// Exponent field 0 or 255, by the same rules as the doubles.
float SingleOfSpecialBits(uint32_t bits) {
    if ((bits >> 16) == 0) return 0.0f;
    const int e = static_cast<int>((bits >> 23) & 0xFF);
    const float v =
        e == 0xFF ? std::numeric_limits<float>::infinity()
                  : static_cast<float>(std::ldexp(static_cast<double>((bits & 0x7FFFFF) | 0x800000), -150));
    return (bits >> 31) != 0 ? -v : v;
}

}  // namespace bytes

QString ReadAnsiText(const ByteView& view, int64_t offset, int64_t maxBytes) {
    if (maxBytes <= 0) return QString();
    // The window up to its first NUL, or to the end of the view (which marks the view).
    const int64_t end = offset + maxBytes;
    int64_t p = offset;
    while (p < end && view.Has(p, 1) && view.Byte(p) != 0) ++p;
    if (p < end && !view.Has(p, 1)) view.MarkFailed();
    const uint8_t* bytes = p > offset ? view.Span(offset, p - offset) : nullptr;
    if (!bytes) return QString();
    return TrimSpaces(
        cp932::Decode(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(p - offset)));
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
