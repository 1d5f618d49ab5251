// The unit of an abscissa as a label writes it, read by both readers that take it from text: the x
// label of a Galactic SPC file and the XUNITS record of a JCAMP-DX file. A generated table of
// labels (a quantity, the unit in brackets of ASCII or full width or after a "/", every spelling of
// every length and inverse length, and units the program cannot convert), each written in UTF-8, in
// code page 932 and in code page 1252 where the encoding holds it, carries the unit it names: the
// points come out in nm as that unit says, or the file is refused with the label named.

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "base/text/cp932.h"
#include "core/state.h"
#include "formats/instruments/v550_ir_readers.h"
#include "formats/jcamp/jcamp_reader.h"
#include "formats/reading/state.h"
#include "instruments/v550_ir_fixtures.h"
#include "reader_test_support.h"

using namespace lq;
using namespace lqtest;

namespace {

// A unit and two abscissae in it, with their wavelengths in nm.
struct Unit {
    double x1, x2;
    float nm1, nm2;
    bool wavenumber;
};
const Unit kNm{500, 600, 500, 600, false};
const Unit kMicrometre{2.5, 3, 2500, 3000, false};
const Unit kAngstrom{5000, 6000, 500, 600, false};
const Unit kPicometre{500000, 600000, 500, 600, false};
const Unit kMillimetre{0.0025, 0.003, 2500, 3000, false};
const Unit kCentimetre{0.00025, 0.0003, 2500, 3000, false};
const Unit kMetre{2.5e-6, 3e-6, 2500, 3000, false};
const Unit kPerCm{4000, 2000, 2500, 5000, true};
const Unit kPerMetre{400000, 200000, 2500, 5000, true};
const Unit kPerMicrometre{0.4, 0.2, 2500, 5000, true};
const Unit kPerNanometre{0.0004, 0.0002, 2500, 5000, true};
const Unit kPerMillimetre{400, 200, 2500, 5000, true};
const Unit kPerAngstrom{0.0002, 0.0001, 500, 1000, true};
const Unit kPerPicometre{0.002, 0.001, 0.5, 1, true};

// What a unit reads as is asked in three places: alone or after a quantity in brackets (as
// written), after a "/" that says per ("Raman shift /cm"), and after a "/" that may part the
// quantity from its unit or say per (unclear: "Wavenumber / cm"). Each spelling below carries what
// it reads as in each of them, and each quantity which of them each bracket puts its unit in.
enum Place { kAsWritten, kPer, kUnclear };
const std::optional<Unit> kRefused;  // refused, with the label named

// A unit as labels spell it, and what it reads as in each place.
struct Spelling {
    const char* text;  // UTF-8
    std::optional<Unit> in[3];
};
const Spelling kSpellings[] = {
    // the spelling, and what it reads as: as written, after a "/" of per, after an unclear "/"
    {"nm",                      kNm,            kPerNanometre,  kRefused},
    {"NM",                      kNm,            kPerNanometre,  kRefused},
    {"nanometers",              kNm,            kPerNanometre,  kRefused},
    {"Nanometre",               kNm,            kPerNanometre,  kRefused},
    {"ナノメートル",            kNm,            kPerNanometre,  kRefused},
    {"㎚",                      kNm,            kPerNanometre,  kRefused},
    {"ｎｍ",                    kNm,            kPerNanometre,  kRefused},
    {"mμ",                      kNm,            kPerNanometre,  kRefused},
    {"µm",                      kMicrometre,    kPerMicrometre, kRefused},
    {"μm",                      kMicrometre,    kPerMicrometre, kRefused},
    {"um",                      kMicrometre,    kPerMicrometre, kRefused},
    {"UM",                      kMicrometre,    kPerMicrometre, kRefused},
    {"micrometers",             kMicrometre,    kPerMicrometre, kRefused},
    {"microns",                 kMicrometre,    kPerMicrometre, kRefused},
    {"MICRON",                  kMicrometre,    kPerMicrometre, kRefused},
    {"µ",                       kMicrometre,    kPerMicrometre, kRefused},
    {"μ",                       kMicrometre,    kPerMicrometre, kRefused},
    {"mu m",                    kMicrometre,    kPerMicrometre, kRefused},
    {"マイクロメートル",        kMicrometre,    kPerMicrometre, kRefused},
    {"ミクロン",                kMicrometre,    kPerMicrometre, kRefused},
    {"㎛",                      kMicrometre,    kPerMicrometre, kRefused},
    {"Å",                       kAngstrom,      kPerAngstrom,   kRefused},
    {"Å",                       kAngstrom,      kPerAngstrom,   kRefused},
    {"A",                       kAngstrom,      kPerAngstrom,   kRefused},
    {"ANGSTROM",                kAngstrom,      kPerAngstrom,   kRefused},
    {"ANGSTROEM",               kAngstrom,      kPerAngstrom,   kRefused},
    {"ÅNGSTROM",                kAngstrom,      kPerAngstrom,   kRefused},
    {"Ångström",                kAngstrom,      kPerAngstrom,   kRefused},
    {"ångströms",               kAngstrom,      kPerAngstrom,   kRefused},
    {"angstroms",               kAngstrom,      kPerAngstrom,   kRefused},
    {"オングストローム",        kAngstrom,      kPerAngstrom,   kRefused},
    {"pm",                      kPicometre,     kPerPicometre,  kRefused},
    {"picometres",              kPicometre,     kPerPicometre,  kRefused},
    {"mm",                      kMillimetre,    kPerMillimetre, kRefused},
    {"MILLIMETERS",             kMillimetre,    kPerMillimetre, kRefused},
    {"㎜",                      kMillimetre,    kPerMillimetre, kRefused},
    {"cm",                      kCentimetre,    kPerCm,         kRefused},
    {"㎝",                      kCentimetre,    kPerCm,         kRefused},
    {"centimetres",             kCentimetre,    kPerCm,         kRefused},
    {"m",                       kMetre,         kPerMetre,      kRefused},
    {"METERS",                  kMetre,         kPerMetre,      kRefused},
    {"cm-1",                    kPerCm,         kPerCm,         kPerCm},
    {"CM-1",                    kPerCm,         kPerCm,         kPerCm},
    {"1/CM",                    kPerCm,         kPerCm,         kPerCm},
    {"1/cm",                    kPerCm,         kPerCm,         kPerCm},
    {"1 / cm",                  kPerCm,         kPerCm,         kPerCm},
    {"cm^-1",                   kPerCm,         kPerCm,         kPerCm},
    {"CM**-1",                  kPerCm,         kPerCm,         kPerCm},
    {"cm^(-1)",                 kPerCm,         kPerCm,         kPerCm},
    {"cm^{-1}",                 kPerCm,         kPerCm,         kPerCm},
    {"cm -1",                   kPerCm,         kPerCm,         kPerCm},
    {"cm⁻¹",                    kPerCm,         kPerCm,         kPerCm},
    {"cm−1",                    kPerCm,         kPerCm,         kPerCm},
    {"cm-¹",                    kPerCm,         kPerCm,         kPerCm},
    {"CM_1",                    kPerCm,         kPerCm,         kPerCm},
    {"PER CM",                  kPerCm,         kPerCm,         kPerCm},
    {"per centimeter",          kPerCm,         kPerCm,         kPerCm},
    {"reciprocal cm",           kPerCm,         kPerCm,         kPerCm},
    {"inverse centimetres",     kPerCm,         kPerCm,         kPerCm},
    {"KAYSER",                  kPerCm,         kPerCm,         kPerCm},
    {"kaysers",                 kPerCm,         kPerCm,         kPerCm},
    {"カイザー",                kPerCm,         kPerCm,         kPerCm},
    {"ｃｍ－１",                kPerCm,         kPerCm,         kPerCm},
    {"ＣＭ－１",                kPerCm,         kPerCm,         kPerCm},
    {"㎝⁻¹",                    kPerCm,         kPerCm,         kPerCm},
    {"cm－1",                   kPerCm,         kPerCm,         kPerCm},
    // Both marks of the inverse: one inverse, as the standard's "1/CM" means.
    {"1/CM-1",                  kPerCm,         kPerCm,         kPerCm},
    {"1/cm^-1",                 kPerCm,         kPerCm,         kPerCm},
    {"m-1",                     kPerMetre,      kPerMetre,      kPerMetre},
    {"1/M",                     kPerMetre,      kPerMetre,      kPerMetre},
    {"m^-1",                    kPerMetre,      kPerMetre,      kPerMetre},
    {"µm-1",                    kPerMicrometre, kPerMicrometre, kPerMicrometre},
    {"1/um",                    kPerMicrometre, kPerMicrometre, kPerMicrometre},
    {"nm-1",                    kPerNanometre,  kPerNanometre,  kPerNanometre},
    {"1/nm",                    kPerNanometre,  kPerNanometre,  kPerNanometre},
    {"1/mm",                    kPerMillimetre, kPerMillimetre, kPerMillimetre},
    {"mm⁻¹",                    kPerMillimetre, kPerMillimetre, kPerMillimetre},
    {"1/Å",                     kPerAngstrom,   kPerAngstrom,   kPerAngstrom},
    // Per length in other ways: a "/" with nothing before it, the power -1 with blanks, a unit in
    // brackets of its own, markup around the power.
    {"/cm",                     kPerCm,         kPerCm,         kPerCm},
    {"/ cm",                    kPerCm,         kPerCm,         kPerCm},
    {"/CM",                     kPerCm,         kPerCm,         kPerCm},
    {"/nm",                     kPerNanometre,  kPerNanometre,  kPerNanometre},
    {"/µm",                     kPerMicrometre, kPerMicrometre, kPerMicrometre},
    {"/mm",                     kPerMillimetre, kPerMillimetre, kPerMillimetre},
    {"cm - 1",                  kPerCm,         kPerCm,         kPerCm},
    {"CM - 1",                  kPerCm,         kPerCm,         kPerCm},
    {"cm- 1",                   kPerCm,         kPerCm,         kPerCm},
    {"cm ^ - 1",                kPerCm,         kPerCm,         kPerCm},
    {"cm^(- 1)",                kPerCm,         kPerCm,         kPerCm},
    {"µm - 1",                  kPerMicrometre, kPerMicrometre, kPerMicrometre},
    {"m - 1",                   kPerMetre,      kPerMetre,      kPerMetre},
    {"1/(cm)",                  kPerCm,         kPerCm,         kPerCm},
    {"1 / ( cm )",              kPerCm,         kPerCm,         kPerCm},
    {"1/[mm]",                  kPerMillimetre, kPerMillimetre, kPerMillimetre},
    {"(cm)-1",                  kPerCm,         kPerCm,         kPerCm},
    {"(cm)^-1",                 kPerCm,         kPerCm,         kPerCm},
    {"(CM)-1",                  kPerCm,         kPerCm,         kPerCm},
    {"[cm]-1",                  kPerCm,         kPerCm,         kPerCm},
    {"(cm) - 1",                kPerCm,         kPerCm,         kPerCm},
    {"(nm)-1",                  kPerNanometre,  kPerNanometre,  kPerNanometre},
    {"(Å)-1",                   kPerAngstrom,   kPerAngstrom,   kPerAngstrom},
    {"cm<sup>-1</sup>",         kPerCm,         kPerCm,         kPerCm},
    {"CM<SUP>-1</SUP>",         kPerCm,         kPerCm,         kPerCm},
    {"cm<sup>&minus;1</sup>",   kPerCm,         kPerCm,         kPerCm},
    {"cm<sup>−1</sup>",         kPerCm,         kPerCm,         kPerCm},
    {"cm&minus;1",              kPerCm,         kPerCm,         kPerCm},
    {"cm$^{-1}$",               kPerCm,         kPerCm,         kPerCm},
    {"<i>cm</i><sup>-1</sup>",  kPerCm,         kPerCm,         kPerCm},
    {"µm<sup>-1</sup>",         kPerMicrometre, kPerMicrometre, kPerMicrometre},
    {"pm-1",                    kPerPicometre,  kPerPicometre,  kPerPicometre},
    {"per (cm)",                kPerCm,         kPerCm,         kPerCm},
    {"inverse [cm]",            kPerCm,         kPerCm,         kPerCm},
    // Units of other quantities, other powers, and units not understood.
    {"eV",                      kRefused,       kRefused,       kRefused},
    {"HZ",                      kRefused,       kRefused,       kRefused},
    {"SECONDS",                 kRefused,       kRefused,       kRefused},
    {"s",                       kRefused,       kRefused,       kRefused},
    {"ms",                      kRefused,       kRefused,       kRefused},
    {"PIXELS",                  kRefused,       kRefused,       kRefused},
    {"px",                      kRefused,       kRefused,       kRefused},
    {"ppm",                     kRefused,       kRefused,       kRefused},
    {"DEGREES",                 kRefused,       kRefused,       kRefused},
    {"m/z",                     kRefused,       kRefused,       kRefused},
    {"cm^2",                    kRefused,       kRefused,       kRefused},
    {"cm-2",                    kRefused,       kRefused,       kRefused},
    {"cm²",                     kRefused,       kRefused,       kRefused},
    {"cm2",                     kRefused,       kRefused,       kRefused},
    {"cm–1",                    kRefused,       kRefused,       kRefused},
    {"cm+1",                    kRefused,       kRefused,       kRefused},
    {"cm-",                     kRefused,       kRefused,       kRefused},
    {"cm^-1.5",                 kRefused,       kRefused,       kRefused},
    {"MU",                      kRefused,       kRefused,       kRefused},
    {"furlongs",                kRefused,       kRefused,       kRefused},
    {"kK",                      kRefused,       kRefused,       kRefused},
    {"μs",                      kRefused,       kRefused,       kRefused},
    {"1/KAYSER",                kRefused,       kRefused,       kRefused},
    {"cm‐1",                    kRefused,       kRefused,       kRefused},
    {"cmー1",                   kRefused,       kRefused,       kRefused},
    // A power or a mark of the inverse half understood: never the plain length.
    {"cm - 2",                  kRefused,       kRefused,       kRefused},
    {"(cm)-2",                  kRefused,       kRefused,       kRefused},
    {"(cm)^x",                  kRefused,       kRefused,       kRefused},
    {"cm<sup>2</sup>",          kRefused,       kRefused,       kRefused},
    {"cm<sup>–1</sup>",         kRefused,       kRefused,       kRefused},
    {"cm<sup>-1",               kRefused,       kRefused,       kRefused},
    {"cm -",                    kRefused,       kRefused,       kRefused},
    {"cm ^",                    kRefused,       kRefused,       kRefused},
    {"cm$^{-1.5}$",             kRefused,       kRefused,       kRefused},
    {"cm&#x207b;1",             kRefused,       kRefused,       kRefused},
    {"cm**",                    kRefused,       kRefused,       kRefused},
    {"cm\\textsuperscript{-1}", kRefused,       kRefused,       kRefused},
    {"/KAYSER",                 kRefused,       kRefused,       kRefused},
    {"cm^{-1",                  kRefused,       kRefused,       kRefused},
    {"cm¹",                     kRefused,       kRefused,       kRefused},
    {"cm ‐1",                   kRefused,       kRefused,       kRefused},
    {"cm&#8315;&#185;",         kRefused,       kRefused,       kRefused},
    {"1/cm²",                   kRefused,       kRefused,       kRefused},
};

// How a label writes its unit after the quantity.
struct Bracket {
    const char* open;
    const char* close;
};
const Bracket kBrackets[] = {{" (", ")"}, {"[", "]"}, {"（", "）"}, {" ［", "］"}, {" / ", ""}, {" /", ""}, {"/", ""}};
// Quantities, and the place each bracket above puts the unit after it in: after a wavelength every
// bracket and "/" parts the quantity from its unit; after a wavenumber a "/" that touches the unit
// alone says per and one alike to both sides is unclear; after a quantity the rules do not know a
// "/" alike to both sides parts them and one that touches the unit alone is unclear.
struct Quantity {
    const char* text;
    Place places[std::size(kBrackets)];
};
const Quantity kQuantities[] = {
    //                 " ("        "["         "（"        " ［"       " / "       " /"        "/"
    {"Wavelength",  {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten}},
    {"Wavenumber",  {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kUnclear,   kPer,       kUnclear}},
    {"波長",        {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten}},
    {"波数",        {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kUnclear,   kPer,       kUnclear}},
    {"Raman shift", {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kUnclear,   kPer,       kUnclear}},
    {"Wellenlänge", {kAsWritten, kAsWritten, kAsWritten, kAsWritten, kAsWritten, kUnclear,   kAsWritten}},
};

// A whole label and the unit it names.
struct Label {
    const char* text;  // UTF-8
    std::optional<Unit> unit;
};

// Labels that write no unit, by the quantity they name alone.
const Label kQuantitiesAlone[] = {
    {"Wavelength", kNm}, {"WAVELENGTH", kNm}, {"波長", kNm}, {"Wavenumber", kPerCm}, {"wave numbers", kPerCm},
    {"波数", kPerCm}, {"Raman shift", kPerCm}, {"ラマンシフト", kPerCm}, {"Time", {}}, {"時間", {}},
    {"周波数", {}}, {"Channel", {}}, {"Wavelength (a.u.)", kNm},
};

enum class Encoding { kUtf8, kCodePage932, kCodePage1252 };

// The label in the encoding, or nothing where the encoding does not hold it.
std::optional<QByteArray> Encoded(const QString& label, Encoding e) {
    switch (e) {
        case Encoding::kUtf8:
            return label.toUtf8();
        case Encoding::kCodePage932:
            if (!cp932::Holds(label)) return {};
            return cp932::Encode(label);
        case Encoding::kCodePage1252: {
            QStringEncoder western("windows-1252", QStringEncoder::Flag::Stateless);
            QByteArray bytes = western(label);
            if (western.hasError()) return {};
            return bytes;
        }
    }
    return {};
}

class AxisUnitLabels : public ReaderTest {
protected:
    // What a reader made of a label: -1 with its status text, or 0 with its points.
    struct Read {
        int16_t result;
        QString status;
        SpectrumRecord record;
    };

    // An SPC file over arbitrary x whose x label is `label`, two points from u's x1 to its x2.
    Read ReadSpc(const QByteArray& label, const Unit& u) {
        ByteImage img = Varian(2, u.x1, u.x2, 0x80, 0);
        img.PutU8(0, 0x20).PutRaw(218, label + QByteArray(1, '\0'));
        return ReadWith(ReadDataVarianIR, img.Bytes(), "labelled.spc");
    }
    // A JCAMP-DX file whose XUNITS is `label`, a pair table of two points.
    Read ReadJcamp(const QByteArray& label, const Unit& u) {
        const QByteArray bytes = "##TITLE= units\r\n##JCAMP-DX= 4.24\r\n##DATA TYPE= INFRARED SPECTRUM\r\n##XUNITS= " +
                                 label + "\r\n##YUNITS= ABSORBANCE\r\n##NPOINTS= 2\r\n##XYDATA= (XY..XY)\r\n" +
                                 QByteArray::number(u.x1, 'g', 17) + ", 0.25\r\n" + QByteArray::number(u.x2, 'g', 17) +
                                 ", 0.5\r\n##END=\r\n";
        return ReadWith(ReadDataJCAMP, bytes, "labelled.jdx");
    }

    template <typename Reader>
    Read ReadWith(Reader read, const QByteArray& bytes, const QString& name) {
        ClearStatusText();
        Read r{0, {}, OldRecord()};
        // A new file each time: rewriting one file thousands of times waits on the disk.
        r.result = read(ByteImage::SaveBytes(QString::number(++files_) + name, bytes), r.record);
        r.status = StatusText();
        EXPECT_TRUE(BoxCaptions().isEmpty());
        return r;
    }

    // Checks what a reader made of `label` against the unit it names.
    static void Expect(const Read& r, const QString& label, const std::optional<Unit>& unit) {
        if (!unit) {
            EXPECT_EQ(r.result, -1);
            EXPECT_EQ(r.status, QStringLiteral("ファイルが違います（横軸「%1」の単位が読めません）").arg(label));
            EXPECT_EQ(r.record.Comment, "old comment");
            return;
        }
        ASSERT_EQ(r.result, 0) << r.status.toStdString();
        EXPECT_EQ(r.status, QString());
        ASSERT_EQ(r.record.PointCount, 2);
        const float low = std::min(unit->nm1, unit->nm2), high = std::max(unit->nm1, unit->nm2);
        EXPECT_NEAR(r.record.Points[0].X, low, low * 1e-6);
        EXPECT_NEAR(r.record.Points[1].X, high, high * 1e-6);
        EXPECT_EQ(r.record.WavenumberSource, unit->wavenumber ? 1 : 0);
    }

    // Every encoding of the label through both readers.
    void Check(const QString& label, const std::optional<Unit>& unit) {
        for (const Encoding e : {Encoding::kUtf8, Encoding::kCodePage932, Encoding::kCodePage1252}) {
            const std::optional<QByteArray> bytes = Encoded(label, e);
            if (!bytes) continue;
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(label, e == Encoding::kUtf8 ? "UTF-8" : e == Encoding::kCodePage932 ? "code page 932" : "code page 1252").toStdString());
            ++checked_;
            const Unit& u = unit ? *unit : kNm;
            if (bytes->size() <= 30) Expect(ReadSpc(*bytes, u), label, unit);
            Expect(ReadJcamp(*bytes, u), label, unit);
        }
    }

    int checked_ = 0;
    int files_ = 0;
};

}  // namespace

TEST_F(AxisUnitLabels, EveryUnitInEveryEncodingAndBracketIsReadOrRefusedAloud) {
    for (const Spelling& s : kSpellings) {
        const QString unit = QString::fromUtf8(s.text);
        Check(unit, s.in[kAsWritten]);
        for (const Quantity& q : kQuantities)
            for (size_t k = 0; k < std::size(kBrackets); ++k)
                Check(QString::fromUtf8(q.text) + QString::fromUtf8(kBrackets[k].open) + unit +
                          QString::fromUtf8(kBrackets[k].close),
                      s.in[q.places[k]]);
    }
    for (const Label& l : kQuantitiesAlone) Check(QString::fromUtf8(l.text), l.unit);
    // Each encoding took its share: none of them was passed over whole.
    EXPECT_GT(checked_, 3000);
}

// Where a label's bytes could be read in two encodings, the one its bytes are written in is taken:
// a byte of a Western letter beside Latin letters is that letter, a double-byte character of the
// Japanese rows is that character.
TEST_F(AxisUnitLabels, TheEncodingOfTheBytes) {
    const struct {
        const char* what;
        QByteArray bytes;
        QString label;
        std::optional<Unit> unit;
    } cases[] = {
        {"an A ring alone in code page 1252", "\xC5", "Å", kAngstrom},
        {"a micro sign before m in code page 1252", "(\xB5m)", "(µm)", kMicrometre},
        {"an e acute before a letter in code page 1252", "Fr\xE9quence (cm-1)", "Fréquence (cm-1)", kPerCm},
        {"an en dash of code page 1252", "cm\x96" "1", "cm–1", {}},
        {"half-width katakana words in code page 932", "\xC5\xC9\xD2\xB0\xC4\xD9", "ﾅﾉﾒｰﾄﾙ", kNm},
        {"a full-width minus whose trail byte is \"|\"", "\x94\x67\x90\x94\x81\x69" "cm\x81\x7C" "1\x81\x6A",
         "波数（cm－1）", kPerCm},
        {"a full-width square bracket whose trail byte is \"m\"", "\x94\x67\x92\xB7\x81\x6D" "m\x81\x6E", "波長［m］",
         kMetre},
        {"a full-width bracket whose trail byte is \"i\"", "\x94\x67\x92\xB7\x81\x69" "A\x81\x6A", "波長（A）",
         kAngstrom},
        {"a trail byte \"A\"", "\x83\x41 (nm)", "ア (nm)", kNm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Unit& u = c.unit ? *c.unit : kNm;
        Expect(ReadSpc(c.bytes, u), c.label, c.unit);
        Expect(ReadJcamp(c.bytes, u), c.label, c.unit);
    }
}

// A unit in brackets is the label's unit: a lone letter in the words before it ("Scan A", a probe
// "m") is a name there, not a unit. Where a lone letter is all the unit a label writes, it is the
// unit; a unit of several letters before the brackets stays the label's unit.
TEST_F(AxisUnitLabels, ABracketedUnitWinsOverALoneLetterBeforeIt) {
    const Label cases[] = {
        {"Scan A (nm)", kNm},
        {"Scan A [µm]", kMicrometre},
        {"Scan A（cm－1）", kPerCm},
        {"Scan A ［Å］", kAngstrom},
        {"Probe m (nm)", kNm},
        {"Series s (1/cm)", kPerCm},
        {"Scan μ (nm)", kNm},
        {"Scan Å (nm)", kNm},
        {"走査 A（nm）", kNm},
        {"Längsschnitt A (nm)", kNm},
        {"Scan A (eV)", {}},
        // the lone letter is the unit
        {"A", kAngstrom},
        {"Wavelength A", kAngstrom},
        {"Wavelength (A)", kAngstrom},
        {"Scan A (sample 3)", kAngstrom},
        {"Wellenlänge A", kAngstrom},
        {"波長 A", kAngstrom},
        // a unit of several letters is not passed over for the brackets
        {"Raman shift cm-1 (532 nm laser)", kPerCm},
        {"Wavelength nm (scan 2 um)", kNm},
    };
    for (const Label& c : cases) Check(QString::fromUtf8(c.text), c.unit);
}

// A placeholder that names no unit ("X UNITS", a UV-visible writer's, "ARBITRARY UNITS", nothing)
// keeps each reader's own unit for a file that writes none: nm in a JCAMP-DX file, cm-1 in an SPC
// file. A label that names something the rules do not know is still refused.
TEST_F(AxisUnitLabels, APlaceholderKeepsTheReadersDefault) {
    for (const char* placeholder : {"X UNITS", "x units", "X-UNITS", "ARBITRARY UNITS", "UNITS", "a.u.", "NONE", ""}) {
        SCOPED_TRACE(placeholder);
        Expect(ReadJcamp(placeholder, kNm), placeholder, kNm);
        if (*placeholder) Expect(ReadSpc(placeholder, kPerCm), placeholder, kPerCm);
    }
    for (const char* unknown : {"SAMPLE", "X"}) {
        SCOPED_TRACE(unknown);
        Expect(ReadJcamp(unknown, kNm), unknown, {});
        Expect(ReadSpc(unknown, kNm), unknown, {});
    }
}
