/*
 * Turns the "##LABEL= value" lines of a JCAMP-DX file into labels, keys and kinds of spectrum.
 * SplitLabel does the one split that TagLine keeps, and ParseJcampTagValues and ParseJcampTagText
 * read a line's values or text from that split. LabelKey sets the spelling by which labels are
 * compared, and DataTypeOf maps a "##DATA TYPE" value through it onto a kind.
 */
#include "formats/jcamp/jcamp_labels.h"

#include <QStringList>

#include "formats/jcamp/jcamp_reader.h"

namespace lq {
namespace jcamp {

QString SplitLabel(const QString& line, QString& s, qsizetype& restAt) {
    restAt = -1;
    // The "##" is tested on the untrimmed line, so a line with blanks before it is no labelled
    // line. It gets an empty label, an empty `s` and restAt -1.
    if (!line.startsWith(QLatin1String("##"))) {
        s.clear();
        return QString();
    }
    s = TrimBlanks(line).toUpper();
    for (qsizetype i = 0; i < s.size(); ++i) {
        // The label ends at the first "=" or TAB, and it keeps its "##": "##XUNITS\t= NM" gives
        // "##XUNITS", with restAt just past the "=".
        if (s[i] == u'=' || s[i] == u'\t') {
            restAt = ValueStart(s, i);
            return TrimBlanks(s.left(i));
        }
    }
    // With neither "=" nor TAB the whole trimmed line is the label, and restAt stays -1.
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
    static const QStringList kAbsorption = {
        "ULTRAVIOLETSPECTRUM",
        "UVSPECTRUM",
        "UVVISSPECTRUM",
        "UVVISIBLESPECTRUM",
        "ULTRAVIOLETVISIBLESPECTRUM",
        "ULTRAVIOLETVISSPECTRUM",
        "VISIBLESPECTRUM",
    };
    static const QStringList kInfrared = {
        "INFRAREDSPECTRUM",
        "IRSPECTRUM",
        "FTIRSPECTRUM",
        "NEARINFRAREDSPECTRUM",
        "NIRSPECTRUM",
    };
    static const QStringList kRaman = {"RAMANSPECTRUM", "FTRAMANSPECTRUM"};
    static const QStringList kFluorescence = {"FLUORESCENCESPECTRUM", "FLUORESCENCEEMISSIONSPECTRUM",
                                              "EMISSIONSPECTRUM"};
    // The lists are upper-case and the comparison is exact, so the value must come upper-cased, as
    // TagLine's text does: "UV/VIS SPECTRUM" keys to "UVVISSPECTRUM". Any value not listed gives
    // kOther.
    const QString key = LabelKey(value);
    if (kAbsorption.contains(key)) return DataType::kAbsorption;
    if (kInfrared.contains(key)) return DataType::kInfrared;
    if (kRaman.contains(key)) return DataType::kRaman;
    if (kFluorescence.contains(key)) return DataType::kFluorescence;
    if (key == QLatin1String("UNKNOWNSPECTRUM")) return DataType::kUnknown;
    return DataType::kOther;
}

}  // namespace jcamp

using namespace jcamp;

void ParseJcampTagValues(const QString& line, QString& label, std::span<QString> values) {
    const TagLine tag(line);
    // Only the first four entries of `values` are cleared and filled.
    tag.Values(values);
    label = tag.label;
}

void ParseJcampTagText(const QString& line, QString& label, QString& value) {
    const TagLine tag(line);
    value = tag.Text();
    label = tag.label;
}

}  // namespace lq
