#pragma once
// The labelled lines of a JCAMP-DX file ("##LABEL= value"): a line split once into its label and
// its value text, whose values or text the reader takes; labels compared as writers spell them
// differently; and the kinds of spectrum a "##DATA TYPE" names.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>

#include "formats/reading/text_lines.h"

namespace lq::jcamp {

inline bool IsValueSeparator(QChar c) {
    return c == u'\t' || c == u' ' || c == u',';
}

inline char16_t CodeOf(QChar c) {
    return c.unicode();
}
inline char16_t CodeOf(char c) {
    return static_cast<uint8_t>(c);
}
// Where the value of a labelled line starts, `end` being the position of the "=" or TAB that ends
// its label: after it, and where a TAB ends the label, after an "=" that follows with only blanks
// and TABs before it ("##XUNITS\t= NM"): that "=" belongs to the label's end.
template <typename Text>
qsizetype ValueStart(const Text& s, qsizetype end) {
    const auto n = static_cast<qsizetype>(s.size());
    if (CodeOf(s[end]) != u'\t') return end + 1;
    qsizetype i = end + 1;
    while (i < n && (CodeOf(s[i]) == u' ' || CodeOf(s[i]) == u'\t')) ++i;
    return i < n && CodeOf(s[i]) == u'=' ? i + 1 : end + 1;
}

// The upper-cased label of a labelled line and the position where its value starts (or -1 when it
// has neither "=" nor TAB). `s` receives the trimmed, upper-cased line.
QString SplitLabel(const QString& line, QString& s, qsizetype& restAt);

// A line split once into its label and the upper-cased, trimmed text whose value part starts at
// restAt (-1 when there is none), for reading its values or its value text from.
struct TagLine {
    explicit TagLine(const QString& line) { label = SplitLabel(line, s, restAt); }

    // The first field of the value text, up to a blank or TAB ("," kept inside it).
    QString FirstField() const {
        if (restAt < 0) return QString();
        qsizetype i = restAt;
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
        const qsizetype start = i;
        while (i < s.size() && s[i] != u' ' && s[i] != u'\t') ++i;
        return s.mid(start, i - start);
    }
    // The first value of the line, as ParseJcampTagValues gives it.
    QString FirstValue() const {
        QString first;
        Values({&first, 1});
        return first;
    }
    // The values, as ParseJcampTagValues gives them.
    void Values(std::span<QString> values) const {
        const size_t wanted = std::min<size_t>(4, values.size());
        for (size_t i = 0; i < wanted; ++i) values[i].clear();
        if (restAt < 0) return;
        size_t count = 0;
        qsizetype i = restAt;
        while (i < s.size() && count < wanted) {
            while (i < s.size() && IsValueSeparator(s[i])) ++i;
            const qsizetype start = i;
            while (i < s.size() && !IsValueSeparator(s[i])) ++i;
            if (i > start) values[count++] = s.mid(start, i - start);
        }
    }
    // The value text, as ParseJcampTagText gives it.
    QString Text() const {
        if (restAt < 0) return QString();
        QString rest = s.mid(restAt);
        for (QChar& c : rest)
            if (c.unicode() < 0x20) c = u' ';
        return TrimBlanks(rest);
    }

    QString label;
    QString s;
    qsizetype restAt = -1;
};

// Labels are compared without the blanks, dashes, slashes and underscores that writers put into
// them differently ("##DATA TYPE", "##DATATYPE", "##JCAMP-DX").
QString LabelKey(const QString& label);

// The line without its "$$" comment.
QString WithoutComment(const QString& line);

// Kinds of spectrum a "##DATA TYPE" names, compared as labels are. "UNKNOWN SPECTRUM" is what the
// program's own writer names a spectrum of no kind (or of circular dichroism): read as such. A
// Raman spectrum is read as the SPC reader reads a Raman shift: of the infrared kind, the
// intensities as stored.
enum class DataType { kOther, kAbsorption, kInfrared, kRaman, kFluorescence, kUnknown };
DataType DataTypeOf(const QString& value);

}  // namespace lq::jcamp
