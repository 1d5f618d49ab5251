#pragma once
// Numbers and texts taken out of a file's bytes. Every binary reader reads through a ByteView: each
// read is checked against the end of the bytes, so a malformed file can never make a reader read
// outside its buffer. The decoders assemble each value from its bytes in the stated order, so they
// give the same result on any host; the number decoders are inline, as readers call them once a point.

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lq {

// A read-only window over bytes that a reader decodes, offsets counted from 0.
//
// A read that would touch a byte outside the view returns 0 (or an empty text) and marks the view
// as failed; the mark stays until Reset. Readers check the ranges they are about to read with
// Has / HasArray before they size anything by a count from the file, and test Failed() before they
// report success, so a short or damaged file always ends in the reader's error path.
//
// A view made from a QByteArray shares that array's bytes (no copy is made), so it stays valid
// whatever later happens to the array, FileBuffer included. A view made from a pointer does not
// own the bytes. Pass views by reference so that every read marks the same view.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(const QByteArray& bytes)
        : keep_(bytes), data_(reinterpret_cast<const uint8_t*>(keep_.constData())), size_(keep_.size()) {}
    ByteView(const uint8_t* data, int64_t size) : data_(data), size_(size < 0 ? 0 : size) {}

    int64_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // True when bytes offset .. offset + count - 1 all lie inside the view (count 0: offset may be
    // at most Size()). Negative offsets or counts never fit.
    bool Has(int64_t offset, int64_t count) const {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }
    // True when `count` elements of `width` bytes each, starting at offset, lie inside the view.
    // Safe against overflow for any count a file can hold.
    bool HasArray(int64_t offset, int64_t count, int64_t width) const {
        if (count < 0 || width <= 0 || offset < 0 || offset > size_) return false;
        return count <= (size_ - offset) / width;
    }

    // The byte at offset; 0 (and the view marked failed) outside the view.
    uint8_t Byte(int64_t offset) const {
        if (offset < 0 || offset >= size_) {
            failed_ = true;
            return 0;
        }
        return data_[offset];
    }
    // The byte at offset when it is inside the view, else `fallback`; never marks the view. For
    // identifying bytes, where a file too short to hold them is simply not the expected file.
    int Peek(int64_t offset, int fallback = -1) const {
        return offset >= 0 && offset < size_ ? data_[offset] : fallback;
    }

    // True once any read has gone outside the view.
    bool Failed() const { return failed_; }
    void MarkFailed() const { failed_ = true; }
    void Reset() const { failed_ = false; }

    // Pointer to bytes offset .. offset + count - 1, or nullptr (and marked failed) when they do
    // not all lie inside the view.
    const uint8_t* Span(int64_t offset, int64_t count) const {
        if (!Has(offset, count)) {
            failed_ = true;
            return nullptr;
        }
        return data_ + offset;
    }

private:
    QByteArray keep_;  // holds a shared reference to the bytes of a view made from an array
    const uint8_t* data_ = nullptr;
    int64_t size_ = 0;
    mutable bool failed_ = false;
};

namespace bytes {

// Raw decoding of bytes that a reader has already checked: p comes from ByteView::Span (a single
// value, or a whole block of values checked once with HasArray).

// Bytes p[0..N-1] as an unsigned number, the first byte most significant (big) or least (little).
inline uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>((p[1] << 8) | p[0]);
}
inline uint32_t Little32(const uint8_t* p) {
    uint32_t u;
    std::memcpy(&u, p, 4);
    if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
    return u;
}
inline uint32_t Big32(const uint8_t* p) {
    uint32_t u;
    std::memcpy(&u, p, 4);
    if constexpr (std::endian::native == std::endian::little) u = __builtin_bswap32(u);
    return u;
}
inline uint64_t Little64(const uint8_t* p) {
    uint64_t u;
    std::memcpy(&u, p, 8);
    if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap64(u);
    return u;
}
inline uint64_t Big64(const uint8_t* p) {
    uint64_t u;
    std::memcpy(&u, p, 8);
    if constexpr (std::endian::native == std::endian::little) u = __builtin_bswap64(u);
    return u;
}

// The values of the patterns with an exponent field of all zeros or all ones (rules below).
double DoubleOfSpecialBits(uint64_t bits);
float SingleOfSpecialBits(uint32_t bits);

// An IEEE double from its 64 bits, sign bit first. A normal number is its own bits; the other
// exponent fields take the out-of-line branch.
inline double DoubleOfBits(uint64_t bits) {
    const uint64_t e = (bits >> 52) & 0x7FF;
    if (e - 1 < 0x7FE) return std::bit_cast<double>(bits);
    return DoubleOfSpecialBits(bits);
}
inline float SingleOfBits(uint32_t bits) {
    const uint32_t e = (bits >> 23) & 0xFF;
    if (e - 1 < 0xFE) return std::bit_cast<float>(bits);
    return SingleOfSpecialBits(bits);
}

}  // namespace bytes

// IEEE doubles, eight bytes, most / least significant byte first. An exponent field of 0 (a
// negative zero or a subnormal number) reads as if the hidden bit were set; an exponent field of
// 2047 (an infinity or a NaN) reads as an infinity with the stored sign. Eight zero bytes are 0.
inline double ReadDoubleBE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 8);
    return p ? bytes::DoubleOfBits(bytes::Big64(p)) : 0.0;
}
inline double ReadDoubleLE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 8);
    return p ? bytes::DoubleOfBits(bytes::Little64(p)) : 0.0;
}

// IEEE singles, four bytes, with the same rules as the doubles (exponent fields 0 and 255).
inline float ReadSingleBE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 4);
    return p ? bytes::SingleOfBits(bytes::Big32(p)) : 0.0f;
}
inline float ReadSingleLE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 4);
    return p ? bytes::SingleOfBits(bytes::Little32(p)) : 0.0f;
}

// Signed two's-complement integers.
inline int32_t ReadInt32BE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 4);
    return p ? static_cast<int32_t>(bytes::Big32(p)) : 0;
}
inline int32_t ReadInt32LE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 4);
    return p ? static_cast<int32_t>(bytes::Little32(p)) : 0;
}
inline int16_t ReadInt16LE(const ByteView& view, int64_t offset) {
    const uint8_t* p = view.Span(offset, 2);
    return p ? static_cast<int16_t>(bytes::Little16(p)) : 0;
}

// A code page 932 text in the window offset .. offset + maxBytes - 1: a NUL ends it, and spaces
// around the text are removed. Every byte is kept as cp932::Decode keeps it (a lead byte without
// its trail byte, one at the window's end too, as a character of its own; the bytes that are no
// character as their stated characters), so that a text of any code page comes back byte for
// byte when it is written. The view is marked failed only when the window reaches past the view.
QString ReadAnsiText(const ByteView& view, int64_t offset, int64_t maxBytes);

// A UTF-16LE text of at most byteCount bytes (an even number): a zero unit ends it. Not trimmed.
QString ReadUtf16Text(const ByteView& view, int64_t offset, int64_t byteCount);

// Reads a whole file as one code page 932 text (up to its first NUL, spaces around it removed).
// Returns 0; an empty file leaves `text` as it was. On a failure the file-error box is shown with
// "ReadCom/RW1D", `text` becomes "" and the result is -1.
int16_t ReadTextFile(const QString& path, QString& text);

}  // namespace lq
