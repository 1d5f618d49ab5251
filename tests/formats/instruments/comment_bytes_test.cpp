// The text fields of every instrument reader keep each byte of the file as code page 932 text keeps
// it: a comment of every byte from 80 to FF, and a comment written in a Western code page (an accent
// before a letter, one before a blank), read back as cp932::Decode reads the same bytes: a lone lead
// byte as a character of its own, the bytes that are no character as their stated characters, none
// lost and none turned into U+FFFD.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/text/cp932.h"
#include "core/state.h"
#include "formats/instruments/shimadzu_readers.h"
#include "formats/instruments/v550_ir_readers.h"
#include "high_byte_texts.h"
#include "reader_test_support.h"
#include "shimadzu_fixtures.h"
#include "v550_ir_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

class CommentBytes : public ReaderTest {};

// A reader and its file with `bytes` in its comment field (at most 32 bytes, no NUL, CR or LF).
struct CommentReader {
    const char* name;
    const char* file_name;
    std::function<ByteImage(const QByteArray& bytes)> file;
    std::function<int16_t(const QString&, SpectrumRecord&)> read;
    bool trimmed;  // the reader removes the blanks around the text
};

// `width` bytes at `at` cleared (the field, or as much of it as lies before the next field), then
// `bytes` put there.
ByteImage& Field(ByteImage& img, qsizetype at, qsizetype width, const QByteArray& bytes) {
    return img.PutRaw(at, QByteArray(width, '\0')).PutRaw(at, bytes);
}

// A fluorescence reader as the fluorescence mode calls it, which asks nothing.
std::function<int16_t(const QString&, SpectrumRecord&)> InFluorescence(int16_t (*read)(const QString&,
                                                                                       SpectrumRecord&)) {
    return [read](const QString& path, SpectrumRecord& rec) {
        SpectrumKind = kModeFluorescence;
        return read(path, rec);
    };
}

const CommentReader kReaders[] = {
    {"V-550", "c.spc",
     [](const QByteArray& b) {
         ByteImage img = V550(3, 800, -1);
         return Field(img, 226, 80, b);
     },
     ReadDataV550, true},
    {"SPA", "c.spa",
     [](const QByteArray& b) {
         ByteImage img =
             Spa({{2, 600, 0}, {3, 700, 0}, {27, 800, static_cast<int32_t>(b.size())}}, 3, 2000, 1000);
         return img.PutRaw(800, b);
     },
     ReadDataSPA, true},
    {"MDW", "c.mdw",
     [](const QByteArray& b) {
         ByteImage img = Mdw(5, 256);
         return Field(img, 0, 40, b + '\r');
     },
     ReadDataMDW, false},
    {"UV-2200", "c.spc", [](const QByteArray& b) { return Uv2200(Ramp(11, 0, 0.1f), 30000, 20000, b); },
     ReadDataUV2200, true},
    {"UV-2400", "c.spc",
     [](const QByteArray& b) {
         ByteImage img = Uv2400(2, {0.5f, 1, 1.5f});
         return Field(img, 39, 60, b);
     },
     ReadDataUV2400, true},
    {"RF-5300", "c.spc",
     [](const QByteArray& b) {
         ByteImage img = RfImage(kRF5300, {100, 100, 100});
         return Field(img, 154, 33, b);
     },
     InFluorescence(ReadDataRF5300), true},
    {"RF-551", "c.spc",
     [](const QByteArray& b) {
         ByteImage img = RfImage(kRF551, {100, 100, 100});
         return Field(img, 154, 33, b);
     },
     InFluorescence(ReadDataRF551), true},
    {"IR", "c.irs",
     [](const QByteArray& b) {
         return IrImage({1, 2, 3}, 4000, -2, "cm", "%T", b);
     },
     ReadDataIRS, true},
};

TEST_F(CommentBytes, EveryReaderKeepsEachByteOfItsComment) {
    for (const CommentReader& r : kReaders) {
        SCOPED_TRACE(r.name);
        for (const QByteArray& bytes : HighByteTexts(32)) {
            SCOPED_TRACE(bytes.toHex(' ').toStdString());
            SpectrumRecord rec;
            SpectrumKind = kModeAbsorption;
            ASSERT_EQ(r.read(r.file(bytes).Save(r.file_name), rec), 0)
                << BoxCaptions().join(u',').toStdString();
            QString expected = cp932::Decode(bytes);
            while (r.trimmed && expected.endsWith(u' ')) expected.chop(1);
            EXPECT_EQ(rec.Comment, expected);
            EXPECT_FALSE(rec.Comment.contains(QChar(0xFFFD)));
            // Each byte that is no character of its own comes back as the character that names it.
            for (qsizetype k = 0; k < bytes.size(); ++k) {
                const auto b = static_cast<uint8_t>(bytes[k]);
                if (b == 0xE0 && k + 1 < bytes.size() && bytes[k + 1] == ' ') {
                    EXPECT_TRUE(rec.Comment.contains(QChar(0xF7E0)));
                }
                if (cp932::IsStatedByte(b) &&
                    (k == 0 || !cp932::IsLeadByte(static_cast<uint8_t>(bytes[k - 1])))) {
                    EXPECT_TRUE(rec.Comment.contains(cp932::CharOfCode(b))) << std::hex << int(b);
                }
            }
        }
    }
}

}  // namespace
