#include "base/text/cp932.h"

#include <QStringDecoder>
#include <array>
#include <memory>
#include <vector>

namespace lq::cp932 {
namespace {

constexpr char16_t kNone = 0xFFFD;

// Both directions as tables, built once from the system's converter.
struct Tables {
    std::array<uint16_t, 0x10000> encode{};   // UTF-16 unit -> code (0 = none, except U+0000)
    std::array<char16_t, 0x10000> decode{};   // code (byte or lead<<8|trail) -> UTF-16 unit

    Tables() {
        decode.fill(kNone);
        QStringDecoder dec("windows-31j", QStringConverter::Flag::Stateless);
        for (int b = 0; b < 0x100; ++b) {
            if (IsLeadByte(static_cast<uint8_t>(b))) continue;
            const char c = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&c, 1));
            if (s.size() == 1 && s[0].unicode() != 0xFFFD) decode[b] = s[0].unicode();
        }
        // A lead byte's whole row is decoded in one call, each pair followed by a line feed (never a
        // trail byte), so the output splits into what each pair alone decodes to.
        QByteArray row;
        row.reserve((0xFC - 0x40 + 1) * 3);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
            row.clear();
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                row.append(static_cast<char>(lead));
                row.append(static_cast<char>(trail));
                row.append('\n');
            }
            const QString out = dec.decode(row);
            qsizetype start = 0;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const qsizetype end = out.indexOf(QLatin1Char('\n'), start);
                if (end < 0) break;
                const QStringView s = QStringView(out).sliced(start, end - start);
                if (s.size() == 1 && s[0].unicode() != 0xFFFD && s[0].unicode() != 0x30FB)
                    decode[(lead << 8) | trail] = s[0].unicode();
                start = end + 1;
            }
        }
        decode[0x8145] = 0x30FB;  // the katakana middle dot is a real character too
        // Where several codes decode to one character, the JIS X 0208 rows win, then the NEC row 13,
        // then the IBM extension (FA..FC), and the NEC-selected IBM rows (ED, EE) come last.
        for (int b = 0; b < 0x100; ++b)
            if (!IsLeadByte(static_cast<uint8_t>(b)) && decode[b] != kNone && encode[decode[b]] == 0)
                encode[decode[b]] = static_cast<uint16_t>(b);
        auto addRow = [this](int lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const uint16_t code = static_cast<uint16_t>((lead << 8) | trail);
                const char16_t u = decode[code];
                if (u != kNone && encode[u] == 0) encode[u] = code;
            }
        };
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            if (IsLeadByte(static_cast<uint8_t>(lead)) && lead != 0xED && lead != 0xEE) addRow(lead);
        addRow(0xED);
        addRow(0xEE);
        encode[0] = 0;
    }
};

const Tables& T() {
    static const std::unique_ptr<Tables> t = std::make_unique<Tables>();
    return *t;
}

uint16_t CodeOf(char16_t u) {
    if (u == 0) return 0;
    const uint16_t c = T().encode[u];
    return c == 0 ? uint16_t('?') : c;
}

}  // namespace

QByteArray Encode(const QString& text) {
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u > 0 && u < 0x7F) {  // the same byte in the code page
            *p++ = static_cast<char>(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            *p++ = '?';  // outside the code page, one "?" for the pair
            ++i;
            continue;
        }
        const uint16_t c = CodeOf(u);
        if (c > 0xFF) *p++ = static_cast<char>(c >> 8);
        *p++ = static_cast<char>(c & 0xFF);
    }
    out.truncate(p - out.constData());
    return out;
}

QString Decode(const char* data, qsizetype size) {
    const Tables& t = T();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const uint8_t b = static_cast<uint8_t>(data[i]);
        if (IsLeadByte(b)) {
            if (i + 1 >= size) {
                out.append(QChar(u'?'));
                break;
            }
            const uint8_t trail = static_cast<uint8_t>(data[i + 1]);
            const char16_t u = t.decode[(b << 8) | trail];
            out.append(QChar(u == kNone ? u'\x30FB' : u));
            ++i;
        } else {
            const char16_t u = t.decode[b];
            out.append(QChar(u == kNone ? u'?' : u));
        }
    }
    return out;
}

bool Holds(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x7F && CodeOf(c.unicode()) == uint16_t('?')) return false;
    return true;
}

int CharByteLength(QChar c) { return CodeOf(c.unicode()) > 0xFF ? 2 : 1; }

int ByteLength(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++n;
            ++i;
            continue;
        }
        n += CharByteLength(text[i]);
    }
    return n;
}

QChar CharOfCode(uint16_t code) {
    // Printable ASCII, tab and line ends are the same in this code page (a few other control codes
    // are not), so a plain text file is read without building the tables.
    if ((code >= 0x20 && code < 0x7F) || code == '\t' || code == '\n' || code == '\r')
        return QChar(static_cast<char16_t>(code));
    return QChar(T().decode[code]);
}

}  // namespace lq::cp932
