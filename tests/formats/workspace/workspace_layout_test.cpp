// The pieces of the workspace file's layout that writer and reader share: the fixed text field,
// the text readers, and the packed form of arrows.

#include "formats/workspace/workspace_layout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/text/cp932.h"
#include "byte_image.h"
#include "core/paper_sizes.h"
#include "core/settings_state.h"
#include "high_byte_texts.h"

using namespace lq;
using namespace lq::lqf;

namespace {

QByteArray Sjis(const QString& s) {
    return cp932::Encode(s);
}

TEST(PutAnsiField, FieldsAndCutTexts) {
    const QString kana = QStringLiteral("アイウ");  // three double-byte characters
    const struct {
        const char* name;
        QString text;
        int32_t max;
        int32_t placed;
        QByteArray field;  // the whole field as written
    } cases[] = {
        {"short text, zeros to the end", "ab", 4, 2, QByteArray("ab\0\0\0\0", 6)},
        {"text that fills the field, two zeros after", "abcd", 4, 4, QByteArray("abcd\0\0", 6)},
        {"longer text keeps one byte past the field", "abcdef", 4, 5, QByteArray("abcde\0", 6)},
        {"a double-byte character crossing the end spills its trail", kana, 3, 4,
         Sjis(kana).left(4) + QByteArray(1, '\0')},
        {"double-byte characters that fill the field", kana, 4, 6, Sjis(kana)},
        {"open text: the text and two zeros", "xyz", 0, 3, QByteArray("xyz\0\0", 5)},
        {"empty open text", "", 0, 0, QByteArray("\0\0", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray image(16, '\x55');
        EXPECT_EQ(PutAnsiField(image, c.text, c.max, 2), c.placed);
        EXPECT_EQ(image.mid(2, c.field.size()), c.field);
        EXPECT_EQ(image.left(2), QByteArray(2, '\x55'));  // nothing before the field is touched
    }
}

TEST(ReadFieldText, StopsAtZeroWidthAndHalfCharacters) {
    const QByteArray kana = Sjis(QStringLiteral("アイ"));
    lqtest::ByteImage img(40);
    img.PutAscii(0, "  padded  ").PutRaw(16, kana).PutRaw(20, QByteArray("after")).PutAscii(36, "wxyz");
    const ByteView v(img.Bytes());
    EXPECT_EQ(ReadFieldText(v, 0, 16, true), QStringLiteral("padded"));
    EXPECT_EQ(ReadFieldText(v, 0, 16, false), QStringLiteral("  padded  "));
    EXPECT_EQ(ReadFieldText(v, 16, 3, false), QStringLiteral("ア"));  // the lead byte at the end is dropped
    EXPECT_EQ(ReadFieldText(v, 16, 9, false), QStringLiteral("アイafter"));
    EXPECT_FALSE(v.Failed());
    // A field that runs past the end of the bytes without a zero fails the view.
    ReadFieldText(v, 36, 16, false);
    EXPECT_TRUE(v.Failed());
}

// Every byte of a field is kept as code page 932 text keeps it: each byte from 80 to FF, a lone
// lead byte before a blank, before the zero that ends the text and in the field's last place.
TEST(ReadFieldText, KeepsEachByte) {
    std::vector<QByteArray> texts = lqtest::HighByteTexts(32);
    texts.push_back(QByteArray("end \xE0"));
    for (const QByteArray& t : texts) {
        SCOPED_TRACE(t.toHex(' ').toStdString());
        lqtest::ByteImage img(80);
        img.PutRaw(4, t);
        const ByteView v(img.Bytes());
        EXPECT_EQ(ReadFieldText(v, 4, 40, false), cp932::Decode(t));
        EXPECT_EQ(ReadFieldText(v, 4, t.size(), false), cp932::Decode(t));  // the field's last byte
        int64_t next = 0;
        EXPECT_EQ(ReadOpenText(v, 4, 100, next), cp932::Decode(t));
        EXPECT_EQ(next, 4 + t.size() + 1);
        EXPECT_FALSE(v.Failed());
    }
}

TEST(ReadOpenText, EndsAtZeroOrAtTheEnd) {
    lqtest::ByteImage img;
    img.PutAscii(0, "one").PutU8(3, 0).PutAscii(4, "two");
    const ByteView v(img.Bytes());
    int64_t next = 0;
    EXPECT_EQ(ReadOpenText(v, 0, 3, next), QStringLiteral("one"));
    EXPECT_EQ(next, 4);
    EXPECT_EQ(ReadOpenText(v, 4, 3, next), QStringLiteral("two"));
    EXPECT_EQ(next, v.Size());
    EXPECT_FALSE(v.Failed());
}

// Texts without a field of their own are taken up to a bound in characters; a longer one, however
// long, gives nothing.
TEST(BoundedTexts, LongerThanTheBoundGiveNothing) {
    const QByteArray kana = Sjis(QStringLiteral("アイウ"));  // 6 bytes, 3 characters
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype bound;
        std::optional<QString> text;
    } cases[] = {
        {"at the bound", "abcd", 4, QStringLiteral("abcd")},
        {"one past the bound", "abcde", 4, std::nullopt},
        {"double-byte at the bound", kana, 3, QStringLiteral("アイウ")},
        {"double-byte one past the bound", kana + Sjis(QStringLiteral("エ")), 3, std::nullopt},
        {"empty", "", 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray open = c.bytes + QByteArray(1, '\0') + "rest";
        int64_t next = 0;
        EXPECT_EQ(ReadOpenText(ByteView(open), 0, c.bound, next), c.text);
        if (c.text) {
            EXPECT_EQ(next, c.bytes.size() + 1);
        }
        // A section text: as a field as wide as the section, here running to the end of the bytes.
        EXPECT_EQ(ReadSectionText(ByteView(c.bytes), 0, c.bytes.size(), c.bound), c.text);
        EXPECT_EQ(ReadSectionText(ByteView(open), 0, open.size(), c.bound), c.text);
    }
    const QByteArray huge(1 << 20, 'x');
    int64_t next = 0;
    EXPECT_EQ(ReadOpenText(ByteView(huge), 0, 10, next), std::nullopt);
    EXPECT_EQ(ReadSectionText(ByteView(huge), 0, huge.size(), 10), std::nullopt);
}

TEST(PackArrowRecord, StoredCodes) {
    ArrowRecord a;
    a.ArrowKind = 15;
    a.HeadSize1 = 25;
    a.HeadSize2 = 35;
    a.OutlineWidth = 20;
    a.FillColor = 0xFFFFFF;
    const PackedArrow p = PackArrowRecord(a);
    EXPECT_EQ(p.StartCode, 3025);
    EXPECT_EQ(p.EndCode, 25035);
    EXPECT_EQ(p.StoredFill, 0);

    // An end without a head keeps only the thousands of its code.
    a.ArrowKind = 4;  // solid body, no heads
    a.OutlineWidth = 0;
    const PackedArrow q = PackArrowRecord(a);
    EXPECT_EQ(q.StartCode, 1000);
    EXPECT_EQ(q.EndCode, 5000);
}

TEST(UnpackArrowRecord, EveryKindComesBack) {
    const int16_t saved = LineArrowWidth;
    LineArrowWidth = 20;
    for (int16_t kind = 0; kind < 16; ++kind) {
        SCOPED_TRACE(kind);
        ArrowRecord a;
        a.X1 = 0.1f;
        a.X2 = 0.2f;
        a.Y1 = 0.3f;
        a.Y2 = 0.4f;
        a.LineColor = 0x123456;
        a.FillColor = 0x00FF00;
        a.HeadSize1 = 25;
        a.HeadSize2 = 35;
        a.LineWidth = 7;
        a.LineStyle = 3;
        a.ArrowKind = kind;
        a.OutlineWidth = 12;
        const ArrowRecord b = UnpackArrowRecord(PackArrowRecord(a));
        EXPECT_EQ(b.ArrowKind, kind);
        EXPECT_EQ(b.X1, a.X1);
        EXPECT_EQ(b.Y2, a.Y2);
        EXPECT_EQ(b.LineColor, a.LineColor);
        EXPECT_EQ(b.FillColor, a.FillColor);
        EXPECT_EQ(b.LineWidth, 7);
        EXPECT_EQ(b.LineStyle, 3);
        EXPECT_EQ(b.OutlineWidth, 12);
        // The sizes of ends with heads come back; an end without a head takes the other end's
        // size, and an arrow without heads the default head size.
        const int heads = kind % 4;
        const int16_t start = heads == 3 || heads == 2 ? 25 : heads == 1 ? 35 : 20;
        const int16_t end = heads == 3 || heads == 1 ? 35 : heads == 2 ? 25 : 20;
        EXPECT_EQ(b.HeadSize1, start);
        EXPECT_EQ(b.HeadSize2, end);
    }
    LineArrowWidth = saved;
}

TEST(UnpackArrowRecord, StoredValuesMended) {
    PackedArrow p;
    p.LineColor = -5;       // becomes black
    p.Width = 0;            // becomes 1
    p.EndCode = 30 * 1000;  // outline 25, limited to 20
    const ArrowRecord a = UnpackArrowRecord(p);
    EXPECT_EQ(a.LineColor, 0);
    EXPECT_EQ(a.LineWidth, 1);
    EXPECT_EQ(a.OutlineWidth, 20);
    EXPECT_EQ(a.FillColor, 0xFFFFFF);
}

TEST(UnpackArrowRecord, LineWidthsAreHeldToWhatAPageShows) {
    const int16_t widest = static_cast<int16_t>(WidestPageLineTenths());
    const std::pair<int16_t, int16_t> cases[] = {
        {-32768, 1}, {-1, 1}, {0, 1}, {1, 1}, {200, 200}, {widest, widest}, {10290, widest}, {32767, widest}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        PackedArrow p;
        p.Width = stored;
        EXPECT_EQ(UnpackArrowRecord(p).LineWidth, read);
    }
}

}  // namespace
