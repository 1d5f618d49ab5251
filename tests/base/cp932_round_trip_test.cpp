// What code page 932 text keeps through a write and a read: every byte a file holds comes back as
// that byte when the text read from it is written, every character the writer keeps reads back as
// itself, and what the writer reports as written "?", what it writes and what Holds says agree for
// every text.

#include <gtest/gtest.h>

#include <QHash>
#include <QStringDecoder>
#include <random>
#include <vector>

#include "base/text/cp932.h"

using namespace lq;

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int v : values) out.append(static_cast<char>(v));
    return out;
}

std::string Hex(const QByteArray& bytes) {
    return bytes.toHex(' ').toStdString();
}

// A text's UTF-16 units in hexadecimal, for the failure messages.
std::string Units(const QString& text) {
    QStringList codes;
    for (const QChar u : text) codes << QString::number(u.unicode(), 16);
    return codes.join(' ').toStdString();
}

// The characters the code page holds under more than one double-byte code (the NEC and IBM rows),
// as the system's converter reads each code alone.
QHash<char16_t, int> CodesOfEachCharacter() {
    QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
    QHash<char16_t, int> codes;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::IsLeadByte(static_cast<uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QString alone = dec.decode(Bytes({lead, trail}));
            if (alone.size() == 1 && alone[0].unicode() != 0xFFFD) ++codes[alone[0].unicode()];
        }
    }
    return codes;
}

// The character of a code point in UTF-16 (QString::fromUcs4 drops a byte-order mark).
QString CharacterOf(char32_t u) {
    if (!QChar::requiresSurrogates(u)) return QString(QChar(static_cast<char16_t>(u)));
    const QChar pair[2] = {QChar(QChar::highSurrogate(u)), QChar(QChar::lowSurrogate(u))};
    return QString(pair, 2);
}

// A text as the pieces the writer writes each as one: a character (a surrogate pair as one) with the
// combining marks after it.
QStringList Pieces(const QString& text) {
    QStringList pieces;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);  // a lone surrogate as itself
        const char32_t u = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (!pieces.isEmpty() && QChar::combiningClass(u) != 0)
            pieces.back() += c;
        else
            pieces << c;
        i += c.size();
    }
    return pieces;
}

bool HasCharacterOfSeveralCodes(const QString& text, const QHash<char16_t, int>& codes) {
    for (const QChar c : text)
        if (codes.value(c.unicode()) > 1) return true;
    return false;
}

}  // namespace

// Every single byte, every lead byte before every byte, and a lead byte at the end: the text read
// is written as the same bytes. Control codes are themselves; the single bytes that are no
// character (80, A0, FD..FF) and a lead byte that begins none read as characters of their own. A
// character the code page holds under several codes is written under one of them, which reads back
// as the same character.
TEST(Cp932RoundTrip, EveryByteAndEveryDoubleByteCodeComesBackAsRead) {
    const QHash<char16_t, int> codes = CodesOfEachCharacter();
    for (int b = 0; b < 0x100; ++b) {
        const QByteArray one = Bytes({b});
        const QString read = cp932::Decode(one);
        ASSERT_EQ(read.size(), 1) << std::hex << b;
        ASSERT_EQ(Hex(cp932::Encode(read)), Hex(one)) << std::hex << b;
        ASSERT_TRUE(cp932::Holds(read)) << std::hex << b;
        if (!cp932::IsLeadByte(static_cast<uint8_t>(b))) {
            ASSERT_EQ(cp932::CharOfCode(static_cast<uint16_t>(b)), read[0]) << std::hex << b;
        }
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::IsLeadByte(static_cast<uint8_t>(lead))) continue;
        for (int next = 0; next < 0x100; ++next) {
            const QByteArray pair = Bytes({lead, next});
            const QString read = cp932::Decode(pair);
            const QByteArray written = cp932::Encode(read);
            if (HasCharacterOfSeveralCodes(read, codes)) {
                ASSERT_EQ(written.size(), 2) << Hex(pair);
                ASSERT_EQ(Units(cp932::Decode(written)), Units(read)) << Hex(pair);
            } else {
                ASSERT_EQ(Hex(written), Hex(pair));
            }
        }
    }
}

// The same for texts of many bytes: the text read from any bytes is written as those bytes (a
// character held under several codes aside), and that text reads back as itself.
TEST(Cp932RoundTrip, AnyBytesComeBackAsRead) {
    const QHash<char16_t, int> codes = CodesOfEachCharacter();
    // Bytes drawn mostly from the ones that make or break double-byte characters.
    const std::vector<int> pool = {0x00, 0x0A, 0x1A, 0x1C, 0x20, 0x3F, 0x40, 0x41, 0x4F, 0x5C,
                                   0x7E, 0x7F, 0x80, 0x81, 0x82, 0x87, 0x9F, 0xA0, 0xA1, 0xDF,
                                   0xE0, 0xEA, 0xED, 0xEF, 0xF0, 0xFA, 0xFC, 0xFD, 0xFE, 0xFF};
    std::mt19937 random(932);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 0xFF);
    std::uniform_int_distribution<int> length(1, 9);
    for (int k = 0; k < 50000; ++k) {
        QByteArray bytes;
        for (int n = length(random); n > 0; --n)
            bytes.append(static_cast<char>(k % 4 == 0 ? anyByte(random) : pool[pick(random)]));
        const QString read = cp932::Decode(bytes);
        const QByteArray written = cp932::Encode(read);
        ASSERT_EQ(Units(cp932::Decode(written)), Units(read)) << Hex(bytes);
        if (!HasCharacterOfSeveralCodes(read, codes)) {
            ASSERT_EQ(Hex(written), Hex(bytes));
        }
    }
}

// Over every code point: Holds says exactly which characters come back as themselves from what the
// writer writes, and the writer writes each of them as one character of the code page.
TEST(Cp932RoundTrip, HoldsSaysExactlyWhichCharactersComeBack) {
    for (char32_t u = 0; u < 0x110000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString s = CharacterOf(u);
        const QByteArray written = cp932::Encode(s);
        const bool back = cp932::Decode(written) == s;
        ASSERT_EQ(cp932::Holds(s), back) << std::hex << uint32_t(u);
        if (back) {
            ASSERT_TRUE(cp932::Unwritable(s).isEmpty()) << std::hex << uint32_t(u);
            ASSERT_EQ(written.size(), cp932::CharByteLength(s[0])) << std::hex << uint32_t(u);
        }
    }
}

// Over every text of up to three characters from a set that meets each rule of the writer (control
// codes and U+0000, combining marks after each kind of character, look-alikes, characters without
// a form, lone surrogates, the characters of bytes that are no character): what Holds says is
// whether the text comes back, the bytes counted are the bytes written, and the writer writes "?"
// for exactly the characters it reports.
TEST(Cp932RoundTrip, WhatTheWriterReportsWritesAndHoldsAgreeForEveryText) {
    // NUL and control codes, ASCII, combining marks, kana, look-alikes (micro sign, A with ring,
    // wave dash, middle dot), a character without a form, an emoji, lone surrogates, the characters
    // of bytes that are no character and of lone lead bytes, a character held under several codes.
    const std::vector<std::vector<char16_t>> units = {
        {0x0000}, {0x0001}, {0x001A}, {0x001C}, {0x007F}, {'A'},    {'O'},
        {'?'},    {'\\'},   {0x0301}, {0x3099}, {0x0302}, {0x3042}, {0xFF71},
        {0x30C6}, {0x00B5}, {0x00C5}, {0x301C}, {0x00B7}, {0x00E9}, {0xD83D, 0xDE00},
        {0xD800}, {0xDC00}, {0x0080}, {0xF8F0}, {0xF782}, {0xF7E0}, {0xF7E9}, {'a'},
        {0x2252}};
    std::vector<QString> alphabet;
    for (const auto& u : units)
        alphabet.push_back(QString(reinterpret_cast<const QChar*>(u.data()), u.size()));
    std::vector<QString> texts;
    for (const QString& a : alphabet) {
        texts.push_back(a);
        for (const QString& b : alphabet) {
            texts.push_back(a + b);
            for (const QString& c : alphabet) texts.push_back(a + b + c);
        }
    }
    for (const QString& t : texts) {
        const QByteArray written = cp932::Encode(t);
        const QString back = cp932::Decode(written);
        const QStringList lost = cp932::Unwritable(t);
        const std::string trace = Units(t) + " written " + Hex(written) + " back " + Units(back);
        ASSERT_EQ(cp932::Holds(t), back == t) << trace;
        ASSERT_EQ(cp932::ByteLength(t), written.size()) << trace;
        if (cp932::Holds(t)) {
            ASSERT_TRUE(lost.isEmpty()) << trace;
        }
        // What reads back, piece by piece: each piece as it reads back written alone (itself, its
        // look-alike, or "?" for a piece named lost), or "?" where the writer names it lost.
        QStringList named;
        qsizetype at = 0;
        for (const QString& piece : Pieces(t)) {
            const QString alone = cp932::Decode(cp932::Encode(piece));
            const QString composed = piece.normalized(QString::NormalizationForm_C);
            // The names the writer gives it: the piece, composed, or the lone lead byte it begins with.
            QStringList names;
            for (const QString& l : lost)
                if (l == piece || l == composed ||
                    (l.size() == 1 && l[0].unicode() > 0xF780 && l[0].unicode() <= 0xF7FC && piece.startsWith(l)))
                    names << l;
            const bool reported = !names.isEmpty();
            const bool question = alone.count(u'?') > piece.count(u'?');  // "?" written for it
            if (question) {
                ASSERT_TRUE(reported) << trace;
            }
            if (QStringView(back).sliced(at).startsWith(alone)) {
                at += alone.size();
                if (question) named << names;
                continue;
            }
            ASSERT_TRUE(reported) << "changed without a warning: " << trace;
            ASSERT_TRUE(QStringView(back).sliced(at).startsWith(u'?')) << trace;
            at += 1;
            named << names;
        }
        ASSERT_EQ(at, back.size()) << trace;
        for (const QString& piece : lost) ASSERT_TRUE(named.contains(piece)) << "named but kept: " << trace;
    }
}

// What some instruments and editors leave: a NUL before Japanese text or a combining mark, a control
// code, a field cut inside a double-byte character, a byte that is no character.
TEST(Cp932RoundTrip, TextsOfOtherWritersComeBackByteForByte) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString read;
    } cases[] = {
        {"NUL before kana", QByteArray("\0\x82\xA0", 3), QString(QChar(0)) + QString::fromUtf8("\u3042")},
        {"substitute and file separator", QByteArray("a\x1A\x1C\x7F"), QStringLiteral("a\x1A\x1C\x7F")},
        {"field cut after a lead byte", QByteArray("\x94\x67\x92"),
         QString::fromUtf8("\u6CE2") + QChar(0xF792)},
        {"lead byte before a blank", QByteArray("\x82 x"), QString(QChar(0xF782)) + QStringLiteral(" x")},
        {"lead byte and a pair without a character", QByteArray("\x85\x40"), QString(QChar(0xF785)) + "@"},
        {"bytes that are no character", QByteArray("\x80\xA0\xFD\xFE\xFF"),
         QString::fromUtf8("\u0080\uF8F0\uF8F1\uF8F2\uF8F3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString read = cp932::Decode(c.bytes);
        EXPECT_EQ(Units(read), Units(c.read));
        EXPECT_EQ(Hex(cp932::Encode(read)), Hex(c.bytes));
        EXPECT_TRUE(cp932::Unwritable(read).isEmpty());
    }
}
