#pragma once
// A file image built byte by byte for reader tests: numbers and texts are put at the offsets that
// matter, in either byte order, so each fixture shows the bytes a reader looks at. The image grows
// to hold whatever is put into it; Save writes it to a file of this test program's own folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "base/text/cp932.h"

namespace lqtest {

enum class ByteOrder { Little, Big };
inline constexpr ByteOrder LE = ByteOrder::Little;
inline constexpr ByteOrder BE = ByteOrder::Big;

class ByteImage {
public:
    explicit ByteImage(qsizetype size = 0, char fill = 0) : bytes_(size, fill) {}

    ByteImage& PutBytes(qsizetype at, std::initializer_list<int> bytes) {
        qsizetype p = at;
        for (int b : bytes) Byte(p++) = static_cast<char>(b);
        return *this;
    }
    // Raw bytes of a text as given (an ASCII literal, or bytes with embedded NULs).
    ByteImage& PutRaw(qsizetype at, const QByteArray& raw) {
        for (qsizetype i = 0; i < raw.size(); ++i) Byte(at + i) = raw[i];
        return *this;
    }
    ByteImage& PutAscii(qsizetype at, const char* text) { return PutRaw(at, QByteArray(text)); }
    // A text in code page 932.
    ByteImage& PutSjis(qsizetype at, const QString& text) { return PutRaw(at, lq::cp932::Encode(text)); }

    ByteImage& PutU8(qsizetype at, int v) {
        Byte(at) = static_cast<char>(v);
        return *this;
    }
    ByteImage& PutI16(qsizetype at, int16_t v, ByteOrder o = LE) { return PutWord(at, uint16_t(v), 2, o); }
    ByteImage& PutI32(qsizetype at, int32_t v, ByteOrder o = LE) { return PutWord(at, uint32_t(v), 4, o); }
    ByteImage& PutF32(qsizetype at, float v, ByteOrder o = LE) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return PutWord(at, u, 4, o);
    }
    ByteImage& PutF64(qsizetype at, double v, ByteOrder o = LE) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        return PutWord(at, u, 8, o);
    }

    ByteImage& Resize(qsizetype size) {
        bytes_.resize(size, '\0');
        return *this;
    }
    qsizetype Size() const { return bytes_.size(); }
    const QByteArray& Bytes() const { return bytes_; }
    // The image without its last `n` bytes.
    QByteArray Truncated(qsizetype n = 1) const { return bytes_.left(bytes_.size() - n); }

    // Writes the image as `name` in this program's fixture folder and returns the path.
    QString Save(const QString& name) const { return SaveBytes(name, bytes_); }

    static QString SaveBytes(const QString& name, const QByteArray& bytes) {
        static QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
        return path;
    }

private:
    char& Byte(qsizetype at) {
        if (at >= bytes_.size()) bytes_.resize(at + 1, '\0');
        return bytes_[at];
    }
    ByteImage& PutWord(qsizetype at, uint64_t v, int width, ByteOrder o) {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (o == LE ? i : width - 1 - i);
            Byte(at + i) = static_cast<char>((v >> shift) & 0xFF);
        }
        return *this;
    }

    QByteArray bytes_;
};

}  // namespace lqtest
