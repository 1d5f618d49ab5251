#include "formats/jcamp/jcamp_labels.h"

#include <QString>

#include "formats/jcamp/jcamp_reader.h"

namespace lq {
namespace jcamp {

QString SplitLabel(const QString& line, QString& s, qsizetype& restAt) {
    restAt = -1;
    if (!line.startsWith(QLatin1String("##"))) {
        s.clear();
        return QString();
    }
    s = TrimBlanks(line).toUpper();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'=' || s[i] == u'\t') {
            restAt = ValueStart(s, i);
            return TrimBlanks(s.left(i));
        }
    }
    return s;
}

QString LabelKey(const QString& label) {
    QString key;
    key.reserve(label.size());
    for (QChar c : label)
        if (c != u' ' && c != u'-' && c != u'/' && c != u'_') key.append(c);
    return key;
}

QString WithoutComment(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1String("$$"));
    return at < 0 ? line : line.left(at);
}

DataType DataTypeOf(const QString& value) {
    // The names each type is written by, as LabelKey gives them: a constant table, so that the
    // first file's label builds no lists of texts.
    struct Name {
        QLatin1String key;
        DataType type;
    };
    static constexpr Name kNames[] = {
        {QLatin1String("ULTRAVIOLETSPECTRUM"), DataType::kAbsorption},
        {QLatin1String("UVSPECTRUM"), DataType::kAbsorption},
        {QLatin1String("UVVISSPECTRUM"), DataType::kAbsorption},
        {QLatin1String("UVVISIBLESPECTRUM"), DataType::kAbsorption},
        {QLatin1String("ULTRAVIOLETVISIBLESPECTRUM"), DataType::kAbsorption},
        {QLatin1String("ULTRAVIOLETVISSPECTRUM"), DataType::kAbsorption},
        {QLatin1String("VISIBLESPECTRUM"), DataType::kAbsorption},
        {QLatin1String("INFRAREDSPECTRUM"), DataType::kInfrared},
        {QLatin1String("IRSPECTRUM"), DataType::kInfrared},
        {QLatin1String("FTIRSPECTRUM"), DataType::kInfrared},
        {QLatin1String("NEARINFRAREDSPECTRUM"), DataType::kInfrared},
        {QLatin1String("NIRSPECTRUM"), DataType::kInfrared},
        {QLatin1String("RAMANSPECTRUM"), DataType::kRaman},
        {QLatin1String("FTRAMANSPECTRUM"), DataType::kRaman},
        {QLatin1String("FLUORESCENCESPECTRUM"), DataType::kFluorescence},
        {QLatin1String("FLUORESCENCEEMISSIONSPECTRUM"), DataType::kFluorescence},
        {QLatin1String("EMISSIONSPECTRUM"), DataType::kFluorescence},
        {QLatin1String("UNKNOWNSPECTRUM"), DataType::kUnknown},
    };
    const QString key = LabelKey(value);
    for (const Name& name : kNames)
        if (key == name.key) return name.type;
    return DataType::kOther;
}

}  // namespace jcamp

using namespace jcamp;

void ParseJcampTagValues(const QString& line, QString& label, std::span<QString> values) {
    const TagLine tag(line);
    tag.Values(values);
    label = tag.label;
}

void ParseJcampTagText(const QString& line, QString& label, QString& value) {
    const TagLine tag(line);
    value = tag.Text();
    label = tag.label;
}

}  // namespace lq
