#include "base/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "base/text/number_scan.h"
#include "base/text/rounding.h"

namespace lq {
namespace {

// A non-negative finite value as decimal digits: value = 0.d1d2d3... * 10^(pointPos).
struct Decimal {
    QString digits;  // no leading zeros; empty for zero
    int pointPos = 0;
};

Decimal ToDecimal(double a, int sig) {
    Decimal d;
    if (a == 0.0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
    // buf is "d.ddddde+XX"
    QString mant;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant.append(QLatin1Char(*p));
    const int exp10 = std::atoi(p + 1);
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0'))) mant.chop(1);
    d.digits = mant;
    d.pointPos = exp10 + 1;
    if (d.digits == QLatin1String("0")) d.digits.clear();
    return d;
}

// Rounds d half away from zero to `decimals` digits after the point.
Decimal RoundDecimal(Decimal d, int decimals) {
    const int keep = d.pointPos + decimals;  // digits that stay
    if (d.digits.isEmpty() || keep >= d.digits.size()) return d;
    if (keep < 0) return Decimal{};
    const bool up = d.digits.at(keep).unicode() >= '5';
    QString kept = d.digits.left(keep);
    if (up) {
        int i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            d.pointPos += 1;
        }
    }
    while (!kept.isEmpty() && kept.endsWith(QLatin1Char('0'))) kept.chop(1);
    d.digits = kept;
    if (d.digits.isEmpty()) d.pointPos = 0;
    return d;
}

QString IntegerDigits(const Decimal& d) {
    if (d.digits.isEmpty() || d.pointPos <= 0) return QString();
    QString s = d.digits.left(d.pointPos);
    while (s.size() < d.pointPos) s.append(QLatin1Char('0'));
    return s;
}

QString FractionDigits(const Decimal& d) {
    if (d.digits.isEmpty()) return QString();
    if (d.pointPos >= d.digits.size()) return QString();
    if (d.pointPos >= 0) return d.digits.mid(d.pointPos);
    return QString(-d.pointPos, QLatin1Char('0')) + d.digits;
}

// One section of a pattern, split into its pieces.
struct Token {
    enum Kind { Literal, IntDigit, Point, FracDigit, Exponent } kind;
    QString text;  // Literal: the text; IntDigit/FracDigit: "0" or "#"; Exponent: "E+", "e-", ...
};

struct Section {
    QList<Token> tokens;
    int intZeros = 0;       // "0" placeholders before the point
    int fracMax = 0;        // placeholders after the point
    int fracMin = 0;        // up to and including the last "0" after the point
    bool hasPoint = false;
    bool scientific = false;
    QString expSign;        // "+" or "-"
    QChar expLetter;
    int expMin = 0;         // "0" placeholders after the exponent sign
    bool hasDigits = false;
};

Section ParseSection(const QString& pat) {
    Section s;
    bool afterPoint = false;
    bool afterExp = false;
    for (int i = 0; i < pat.size(); ++i) {
        const QChar c = pat[i];
        if (c == QLatin1Char('\\') && i + 1 < pat.size()) {
            s.tokens.append({Token::Literal, QString(pat[++i])});
        } else if (c == QLatin1Char('"')) {
            const int end = pat.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? pat.size() : end;
            s.tokens.append({Token::Literal, pat.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && afterExp) {
            if (c == QLatin1Char('0')) ++s.expMin;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.hasDigits = true;
            if (afterPoint) {
                ++s.fracMax;
                if (c == QLatin1Char('0')) s.fracMin = s.fracMax;
                s.tokens.append({Token::FracDigit, QString(c)});
            } else {
                if (c == QLatin1Char('0')) ++s.intZeros;
                s.tokens.append({Token::IntDigit, QString(c)});
            }
        } else if (c == QLatin1Char('.') && !afterPoint && !afterExp) {
            afterPoint = true;
            s.hasPoint = true;
            s.tokens.append({Token::Point, QStringLiteral(".")});
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !afterExp && s.hasDigits &&
                   i + 1 < pat.size() && (pat[i + 1] == QLatin1Char('+') || pat[i + 1] == QLatin1Char('-'))) {
            afterExp = true;
            s.scientific = true;
            s.expLetter = c;
            s.expSign = QString(pat[i + 1]);
            s.tokens.append({Token::Exponent, QString()});
            ++i;
        } else {
            s.tokens.append({Token::Literal, QString(c)});
        }
    }
    return s;
}

QString Render(const Section& s, const QString& intDigitsIn, const QString& fracDigits, const QString& expText,
               bool negative) {
    QString intDigits = intDigitsIn;
    while (intDigits.size() < s.intZeros) intDigits.prepend(QLatin1Char('0'));
    QString out;
    if (negative) out.append(QLatin1Char('-'));
    bool intDone = false;
    int fracIndex = 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
            case Token::Literal:
                out.append(t.text);
                break;
            case Token::IntDigit:
                if (!intDone) {
                    out.append(intDigits);
                    intDone = true;
                }
                break;
            case Token::Point:
                if (!intDone) {
                    out.append(intDigits);
                    intDone = true;
                }
                out.append(QLatin1Char('.'));
                break;
            case Token::FracDigit:
                if (fracIndex < fracDigits.size()) out.append(fracDigits[fracIndex]);
                ++fracIndex;
                break;
            case Token::Exponent:
                if (!intDone) {
                    out.append(intDigits);
                    intDone = true;
                }
                out.append(expText);
                break;
        }
    }
    return out;
}

QString FormatSection(double v, const Section& s, int sig, bool writeSign) {
    const double a = std::fabs(v);
    if (!s.hasDigits) {
        QString out;
        for (const Token& t : s.tokens) out.append(t.text);
        return out;
    }
    if (s.scientific) {
        const int intPlaces = std::max(1, static_cast<int>(std::count_if(
                                              s.tokens.begin(), s.tokens.end(),
                                              [](const Token& t) { return t.kind == Token::IntDigit; })));
        Decimal d = ToDecimal(a, sig);
        int exponent = 0;
        if (!d.digits.isEmpty()) {
            exponent = d.pointPos - intPlaces;
            d.pointPos = intPlaces;
            d = RoundDecimal(d, s.fracMax);
            if (d.pointPos > intPlaces) {  // 9.99 rounded up to 10.0
                exponent += d.pointPos - intPlaces;
                d.pointPos = intPlaces;
            }
        }
        QString frac = FractionDigits(d).left(s.fracMax);
        while (frac.size() < s.fracMin) frac.append(QLatin1Char('0'));
        while (frac.size() > s.fracMin && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
        QString intDigits = IntegerDigits(d);
        QString expDigits = QString::number(std::abs(exponent));
        while (expDigits.size() < s.expMin) expDigits.prepend(QLatin1Char('0'));
        QString expText(s.expLetter);
        if (exponent < 0)
            expText.append(QLatin1Char('-'));
        else if (s.expSign == QLatin1String("+"))
            expText.append(QLatin1Char('+'));
        expText.append(expDigits);
        return Render(s, intDigits, frac, expText, writeSign && v < 0);
    }
    Decimal d = RoundDecimal(ToDecimal(a, sig), s.fracMax);
    QString frac = FractionDigits(d);
    while (frac.size() < s.fracMin) frac.append(QLatin1Char('0'));
    return Render(s, IntegerDigits(d), frac, QString(), writeSign && v < 0);
}

// A pattern of digit places and one point only ("###0.0#", "0.000"), the form of the number
// columns that files hold by the million: formatted in a character buffer, with the same digits,
// rounding and sign as FormatSection gives.
struct PlainPattern {
    bool plain = false;
    bool hasPoint = false;
    int intZeros = 0;
    int fracMin = 0;
    int fracMax = 0;
};

PlainPattern PlainPatternOf(const QString& pattern) {
    PlainPattern p;
    bool afterPoint = false;
    bool anyPlace = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            anyPlace = true;
            if (afterPoint) {
                ++p.fracMax;
                if (c == QLatin1Char('0')) p.fracMin = p.fracMax;
            } else if (c == QLatin1Char('0')) {
                ++p.intZeros;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = p.hasPoint = true;
        } else {
            return PlainPattern{};
        }
    }
    // Short enough for the buffer; a pattern without digit places is copied as text elsewhere.
    p.plain = anyPlace && p.intZeros <= 30 && p.fracMax <= 30;
    return p;
}

QString FormatPlain(double v, const PlainPattern& p, int sig) {
    // Decimal digits of |v| with `sig` significant digits: value = 0.d1d2... * 10^pointPos.
    char digits[40];
    int count = 0;
    int pointPos = 0;
    const double a = std::fabs(v);
    if (a != 0.0) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, sig - 1);
        *r.ptr = '\0';
        const char* c = buf;
        for (; *c && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9' && count < 39) digits[count++] = *c;
        pointPos = std::atoi(c + 1) + 1;
        while (count > 1 && digits[count - 1] == '0') --count;
        if (count == 1 && digits[0] == '0') count = 0;
    }
    // Rounded half away from zero to fracMax decimals.
    const int keep = pointPos + p.fracMax;
    if (count > 0 && keep < count) {
        if (keep < 0) {
            count = 0;
        } else {
            const bool up = digits[keep] >= '5';
            count = keep;
            if (up) {
                int i = count - 1;
                for (; i >= 0; --i) {
                    if (digits[i] == '9') {
                        digits[i] = '0';
                    } else {
                        ++digits[i];
                        break;
                    }
                }
                if (i < 0) {
                    std::memmove(digits + 1, digits, static_cast<size_t>(count));
                    digits[0] = '1';
                    ++count;
                    ++pointPos;
                }
            }
            while (count > 0 && digits[count - 1] == '0') --count;
        }
    }
    if (count == 0) pointPos = 0;

    char out[128];
    int n = 0;
    if (v < 0) out[n++] = '-';
    const int intDigits = count > 0 && pointPos > 0 ? pointPos : 0;
    for (int i = intDigits; i < p.intZeros; ++i) out[n++] = '0';
    for (int i = 0; i < intDigits; ++i) out[n++] = i < count ? digits[i] : '0';
    if (p.hasPoint) {
        out[n++] = '.';
        int written = 0;
        if (count > 0 && pointPos < count) {
            for (int i = pointPos; i < 0 && written < p.fracMax; ++i, ++written) out[n++] = '0';
            for (int i = std::max(pointPos, 0); i < count && written < p.fracMax; ++i, ++written)
                out[n++] = digits[i];
        }
        for (; written < p.fracMin; ++written) out[n++] = '0';
    }
    return QString::fromLatin1(out, n);
}

}  // namespace

QString FormatNumber(double v, const QString& pattern, int digits) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (pattern.isEmpty()) return GeneralText(v, digits);
    // The plain patterns of the last call are remembered: files format column after column.
    static QString lastPattern;
    static PlainPattern lastPlain;
    if (pattern != lastPattern) {
        lastPattern = pattern;
        lastPlain = PlainPatternOf(pattern);
    }
    if (lastPlain.plain && std::fabs(v) < 1e30) return FormatPlain(v, lastPlain, digits);
    // Split into sections at ";" outside quotes and escapes.
    QStringList sections;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            cur.append(c);
            cur.append(pattern[++i]);
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            sections.append(cur);
            cur.clear();
            continue;
        }
        cur.append(c);
    }
    sections.append(cur);
    if (v < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(v, ParseSection(sections[1]), digits, false);
    return FormatSection(v, ParseSection(sections[0]), digits, true);
}

QString GeneralText(double v, int digits) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == 0.0) return QStringLiteral("0");
    const Decimal d = ToDecimal(std::fabs(v), digits);
    const int exponent = d.pointPos - 1;  // value = d1.d2d3... * 10^exponent
    QString out;
    if (v < 0) out.append(QLatin1Char('-'));
    if (exponent < -4 || exponent >= digits) {
        out.append(d.digits.left(1));
        if (d.digits.size() > 1) {
            out.append(QLatin1Char('.'));
            out.append(d.digits.mid(1));
        }
        out.append(exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+"));
        QString e = QString::number(std::abs(exponent));
        if (e.size() < 2) e.prepend(QLatin1Char('0'));
        out.append(e);
        return out;
    }
    QString intPart = IntegerDigits(d);
    const QString frac = FractionDigits(d);
    if (intPart.isEmpty()) intPart = QStringLiteral("0");
    out.append(intPart);
    if (!frac.isEmpty()) {
        out.append(QLatin1Char('.'));
        out.append(frac);
    }
    return out;
}

QString IntegerText(long long v) { return QString::number(v); }

QString PrintText(double v, int digits) {
    QString g = GeneralText(v, digits);
    if (!g.startsWith(QLatin1Char('-'))) g.prepend(QLatin1Char(' '));
    g.append(QLatin1Char(' '));
    return g;
}

namespace {

// Calls read(ascii) with the text as ASCII bytes, or returns false when it holds any other
// character: no such character can be part of a number.
template <typename Read>
bool WithAscii(QStringView text, Read read) {
    char local[64];
    std::string big;
    char* bytes = local;
    if (text.size() > static_cast<qsizetype>(sizeof local)) {
        big.resize(static_cast<size_t>(text.size()));
        bytes = big.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return false;
        bytes[i] = static_cast<char>(c);
    }
    return read(std::string_view(bytes, static_cast<size_t>(text.size())));
}

}  // namespace

bool ParseNumber(QStringView text, double& out) {
    const QStringView s = text.trimmed();
    return !s.isEmpty() && WithAscii(s, [&](std::string_view a) { return ParseAsciiNumber(a, out); });
}

bool ParseSingle(QStringView text, float& out) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    return ToSingle(v, out);
}

bool ParseInt16(QStringView text, int16_t& out) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    return ToInt16(v, out);
}

bool ParseInt32(QStringView text, int32_t& out) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    return ToInt32(v, out);
}

double Val(const QString& text) {
    // Blanks, TABs and line feeds are dropped wherever they stand; reading stops at the first
    // character that is not ASCII, as no number goes on through one.
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        if (c.unicode() >= 0x80) break;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    double v = 0;
    return ScanAsciiNumber(ascii, v) > 0 ? v : 0.0;
}

}  // namespace lq
