// A family named in several languages is one face under each of its names, and the screen font
// table is the same under every locale. Fontconfig gives the IPA faces an English and a Japanese
// name ("IPAMincho", "IPA明朝"); Qt lists each by the name of the user's language. The test
// programs run under the C locale and again under ja_JP.UTF-8 (scripts/test).

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/drawing/fonts.h"

using namespace lq;

namespace {

int CharsetIn(const std::vector<ScreenFont>& fonts, const QString& name) {
    for (const ScreenFont& f : fonts)
        if (f.Name == name) return f.Charset;
    return -1;
}

}  // namespace

TEST(FaceNames, EveryNameOfAFamilyGivesItsListedName) {
    const struct {
        const char* face;
        const char* listed;
    } cases[] = {
        {"IPAMincho", "IPAMincho"},
        {"IPA明朝", "IPAMincho"},
        {"ipa明朝", "IPAMincho"},
        {"IPA P明朝", "IPAPMincho"},
        {"IPAゴシック", "IPAGothic"},
        {"IPA Pゴシック", "IPAPGothic"},
        {"ipapgothic", "IPAPGothic"},
        {"Liberation Sans", "Liberation Sans"},
        // Not an installed family's name: given back as it is.
        {"ＭＳ 明朝", "ＭＳ 明朝"},
        {"Arial", "Arial"},
        {"IPA", "IPA"},
        {"no such face", "no such face"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(ScreenFontName(QString::fromUtf8(c.face)), QString::fromUtf8(c.listed));
    }
}

// Under a Japanese locale the font database lists "IPA明朝" and knows "IPAMincho" only as an
// alias; the Windows names that stand for the IPA faces are Japanese all the same.
TEST(FaceNames, JapaneseFacesAreJapaneseUnderEveryLocale) {
    const std::vector<ScreenFont> fonts = ScreenFonts();
    for (const char* face : {"IPAMincho", "IPAPMincho", "IPAGothic", "IPAPGothic", "ＭＳ 明朝", "ＭＳ Ｐ明朝",
                             "ＭＳ ゴシック", "ＭＳ Ｐゴシック"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(CharsetIn(fonts, QString::fromUtf8(face)), 128);
    }
    for (const char* face : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Arial", "Courier New"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(CharsetIn(fonts, QString::fromUtf8(face)), 0);
    }
    // Each family once, under the name of every locale.
    for (const char* other : {"IPA明朝", "IPA P明朝", "IPAゴシック", "IPA Pゴシック"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(CharsetIn(fonts, QString::fromUtf8(other)), -1);
    }
    for (const ScreenFont& f : fonts) EXPECT_EQ(ScreenFontName(f.Name), f.Name) << f.Name.toStdString();
}

// The listed name draws the family it names, whatever name the database lists it under.
TEST(FaceNames, ListedNamesDrawTheirFamily) {
    for (const char* face : {"IPAMincho", "IPA明朝", "IPAPGothic", "IPA Pゴシック"}) {
        SCOPED_TRACE(face);
        const QString name = QString::fromUtf8(face);
        EXPECT_TRUE(QFontDatabase::hasFamily(name));
        EXPECT_EQ(ScreenFontName(QFontInfo(FontOfFace(name, 10)).family()), ScreenFontName(name));
        EXPECT_EQ(ScreenFontName(DrawingFamilyOf(name, 128)), ScreenFontName(name));
    }
}
