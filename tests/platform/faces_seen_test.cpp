// The test programs see the faces of the font packages that scripts/install-deps installs and no
// other face of the machine (tests/common/fonts.conf): a package that puts its faces into a folder
// one of those packages uses (the Noto faces of fonts-noto-core or fonts-noto-mono beside Noto
// Color Emoji, the lighter weights of fonts-noto-cjk-extra beside Noto Sans CJK) would change what
// the tests draw and measure from one machine to the next. Each font file fontconfig lists is asked
// of dpkg, whose package must be one that scripts/install-deps names.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include "test_support.h"

namespace {

// The packages of the array "packages=( ... )" of scripts/install-deps, and those they depend on
// (fonts-ipafont installs its faces through fonts-ipafont-gothic and fonts-ipafont-mincho).
QSet<QString> InstalledPackages(const QString& dpkg) {
    QFile script(QStringLiteral(LQ_SOURCE_DIR "/scripts/install-deps"));
    if (!script.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(script.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("packages=("));
    const qsizetype end = text.indexOf(u')', start);
    if (start < 0 || end < 0) return {};
    const QStringList named = text.mid(start + 10, end - start - 10)
                                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QSet<QString> packages(named.begin(), named.end());
    QProcess depends;
    depends.start(dpkg, QStringList{QStringLiteral("-W"), QStringLiteral("-f=${Depends}\\n")} + named);
    depends.waitForFinished(60000);
    // "a (>= 1), b | c" on each line.
    for (const QString& d : QString::fromUtf8(depends.readAllStandardOutput())
                                .split(QRegularExpression(QStringLiteral("[,|\\n]")), Qt::SkipEmptyParts))
        if (const QString name = d.trimmed().section(u' ', 0, 0).section(u':', 0, 0); !name.isEmpty())
            packages.insert(name);
    return packages;
}

// Every font file fontconfig lists to this program.
QStringList FontFiles() {
    QStringList files;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, any, objects);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            const QString path = QString::fromUtf8(reinterpret_cast<const char*>(file));
            if (!files.contains(path)) files << path;
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    return files;
}

}  // namespace

TEST(FacesSeen, AreThoseOfThePackagesInstallDepsInstalls) {
    const QString dpkg = lqtest::ToolPath(QStringLiteral("dpkg-query"), "dpkg");
    ASSERT_FALSE(dpkg.isEmpty());
    const QSet<QString> packages = InstalledPackages(dpkg);
    ASSERT_TRUE(packages.contains(QStringLiteral("fonts-ipafont-gothic")));
    const QStringList files = FontFiles();
    ASSERT_FALSE(files.isEmpty());
    QProcess query;
    query.start(dpkg, QStringList{QStringLiteral("-S")} + files);
    ASSERT_TRUE(query.waitForFinished(60000));
    // "package[:arch][, package ...]: /path" for each file a package holds.
    QSet<QString> owned;
    for (const QString& line : QString::fromUtf8(query.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0) continue;
        const QString path = line.mid(colon + 2);
        for (const QString& package : line.left(colon).split(QStringLiteral(", ")))
            if (packages.contains(package.section(u':', 0, 0))) owned.insert(path);
    }
    for (const QString& file : files) EXPECT_TRUE(owned.contains(file)) << file.toStdString();
}
