#include "platform/fonts.h"

#include <QFontDatabase>

namespace lq {
namespace {

struct FaceMapping {
    const char16_t* windowsName;
    const char* installedFamily;
};

// The Windows faces the program's texts and files name, with the installed face that stands in.
constexpr FaceMapping kFaceMappings[] = {
    {u"ＭＳ 明朝", "IPAMincho"},
    {u"ＭＳ Ｐ明朝", "IPAPMincho"},
    {u"ＭＳ ゴシック", "IPAGothic"},
    {u"ＭＳ Ｐゴシック", "IPAPGothic"},
    {u"Arial", "Liberation Sans"},
    {u"Times New Roman", "Liberation Serif"},
    {u"Courier New", "Liberation Mono"},
    // The Symbol font's codes are turned into Unicode Greek and math characters, drawn in a
    // serif face like the one the codes were made for.
    {u"Symbol", "Liberation Serif"},
};

const FaceMapping* FindMapping(const QString& face) {
    for (const FaceMapping& m : kFaceMappings)
        if (face.compare(QString::fromUtf16(m.windowsName), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

}  // namespace

void InstallFontSubstitutions() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const FaceMapping& m : kFaceMappings)
        QFont::insertSubstitution(QString::fromUtf16(m.windowsName), QString::fromLatin1(m.installedFamily));
}

QString PhysicalFamilyOf(const QString& face) {
    if (const FaceMapping* m = FindMapping(face)) return QString::fromLatin1(m->installedFamily);
    return face;
}

bool IsMappedFaceName(const QString& face) { return FindMapping(face) != nullptr; }

QFont FontOfFace(const QString& face, double pointSize) {
    InstallFontSubstitutions();
    QFont f(face);  // the substitution picks the installed face; family() keeps the name given
    if (pointSize > 0) f.setPointSizeF(pointSize);
    return f;
}

}  // namespace lq
