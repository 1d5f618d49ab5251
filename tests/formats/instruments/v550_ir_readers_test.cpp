/*
 * Tests the V-550, Varian IR, SPA and MDW readers against byte images built by the fixture helpers
 * and saved to files, and against one real SPA file when test data is present. Each reader fills a
 * SpectrumRecord, and the checks expect its points as strictly ascending x in nm with each
 * ordinate carried along from its place in the file. Some reads also set program state that the
 * tests inspect: CommonComment, Cursor1Pixel, YAxisMode, the axis wavenumbers, FileXUnit and
 * FileSpectrumKind. Globals such as SelectedSpectrum and SpectrumKind are set before a read
 * because the outcome depends on them. Refusals go through ExpectRefusal and show either a status
 * text or a box captioned kDiskErrorCaption.
 */
#include "formats/instruments/v550_ir_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "base/text/cp932.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/reading/date_text.h"
#include "formats/reading/state.h"
#include "platform/forms/beep.h"
#include "platform/forms/ui.h"
#include "reader_test_support.h"
#include "test_support.h"
#include "v550_ir_fixtures.h"

using namespace lq;
using namespace lqtest;

namespace {

// Each reader gets its own empty subclass of ReaderTest, so its tests are grouped under the
// reader's name while sharing that fixture's setup.
class V550Reader : public ReaderTest {};
class VarianIRReader : public ReaderTest {};
class SpaReader : public ReaderTest {};
class MdwReader : public ReaderTest {};

// The bytes of a literal, NULs inside it included.
template <size_t N>
QByteArray Raw(const char (&text)[N]) {
    // N - 1 drops only the literal's closing NUL. A QByteArray built from a const char* alone
    // would stop at the first embedded NUL and lose the y and z labels that follow the x label.
    return QByteArray(text, N - 1);
}

// The status text of a file refused for its x label.
QString Unread(const QString& label) {
    // The label appears as the reader decoded it, so a UTF-8 label shows as its characters: the
    // bytes of "Zeit (\xC2\xB5s)" are expected as "Zeit (µs)".
    return QStringLiteral("ファイルが違います（横軸「%1」の単位が読めません）").arg(label);
}

// A Varian IR fixture whose flags say that axis labels follow (0x20), with the x, y and z labels
// (NUL-separated) at 218, over x in arbitrary units.
ByteImage Labelled(int32_t n, double first, double last, const QByteArray& labels) {
    // x unit 0 leaves the unit to the label. PutU8(0, 0x20) overwrites the whole flags byte, which
    // the fixture left at 0, so no other flag is set.
    ByteImage img = Varian(n, first, last, 0x80, 0);
    img.PutU8(0, 0x20).PutRaw(218, labels);
    return img;
}

}  // namespace

TEST_F(V550Reader, PointsFromTheDataOffsetToTheEnd) {
    // 301 points from 800 nm down by 1, so the file's x runs 800 ... 500 and y runs 0.00 ... 3.00
    // in steps of 0.01 per pair.
    const QString path = V550(301, 800, -1).Save("v550.spc");
    SpectrumRecord rec = OldRecord();
    SelectedSpectrum = 0;
    CommonComment = "before";
    // The reader turns the falling file x around. The first file pair (800 nm, y 0) therefore ends
    // last, and the last pair (500 nm, y 3.0) comes first.
    ASSERT_EQ(ReadDataV550(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 301);
    EXPECT_FLOAT_EQ(rec.Points.front().X, 500);
    EXPECT_FLOAT_EQ(rec.Points.back().X, 800);
    EXPECT_FLOAT_EQ(rec.Points.back().Y, 0.0f);  // the file's first pair
    EXPECT_FLOAT_EQ(rec.Points.front().Y, 3.0f);
    // Z is expected to hold the same value as Y for every reader tested here.
    EXPECT_EQ(rec.Points.front().Z, rec.Points.front().Y);
    EXPECT_EQ(rec.RangeLow, 500);
    EXPECT_EQ(rec.RangeHigh, 800);
    // The padded title "  試料 V550  " at 226 comes back trimmed. With SelectedSpectrum 0 it also
    // becomes CommonComment.
    EXPECT_EQ(rec.Comment, "試料 V550");
    EXPECT_EQ(CommonComment, "試料 V550");
    // The date comes from the file's modification time, which FileModifiedText formats in the same
    // way.
    EXPECT_EQ(rec.DateText, FileModifiedText(path));  // not a date stored in the file
    EXPECT_EQ(rec.DataKind, kKindAbsorption);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.ScanSpeed, "不明");
    EXPECT_EQ(rec.SlitIn, 0);
    EXPECT_EQ(rec.FilePath, path);

    // With another spectrum selected, a second read of the same file leaves CommonComment as it
    // was.
    SelectedSpectrum = 3;
    CommonComment = "kept";
    ASSERT_EQ(ReadDataV550(path, rec), 0);
    EXPECT_EQ(CommonComment, "kept");
}

TEST_F(V550Reader, PointCountRoundsTheRestOfTheFile) {
    struct Case {
        int extraBytes;  // past 16 x 3 pairs
        int16_t result;
        int32_t points;
    };
    // 3.5 rounds to 4 (half to even) and the fourth pair is cut short: refused. 2.5 rounds to 2.
    const Case cases[] = {{0, 0, 3}, {7, 0, 3}, {8, -1, 0}, {9, -1, 0}, {-8, 0, 2}};
    for (const auto& c : cases) {
        // The header keeps its 1024 bytes and the data part keeps 48 + extraBytes. 48 gives 3
        // pairs, 55 gives 3.44 and so 3, and 40 gives 2.5 and so 2. 56 and 57 both round to 4,
        // which needs 64 bytes, so those files are refused.
        const QByteArray bytes = V550(4, 400, 1).Bytes().left(1024 + 48 + c.extraBytes);
        WatchBoxes();
        SpectrumRecord rec;
        EXPECT_EQ(ReadDataV550(ByteImage::SaveBytes("v550.spc", bytes), rec), c.result) << c.extraBytes;
        EXPECT_EQ(rec.PointCount, c.points) << c.extraBytes;
        // A refused count shows exactly one disk-error box; an accepted count shows none.
        EXPECT_EQ(BoxCaptions(), c.result == 0 ? QStringList{} : QStringList{kDiskErrorCaption}) << c.extraBytes;
    }
}

TEST_F(V550Reader, Refusals) {
    // Four changed copies of a valid 3-point file: another record-name text, and data offsets past
    // the end, exactly at the end (no bytes for any pair) and negative.
    ByteImage otherName = V550(3, 400, 1);
    otherName.PutAscii(2, "CAPTAIN-7 CLASS RECORD 2.0");
    ByteImage offsetPastEnd = V550(3, 400, 1);
    offsetPastEnd.PutI32(68, 5000, BE);
    ByteImage offsetAtEnd = V550(3, 400, 1);
    offsetAtEnd.PutI32(68, static_cast<int32_t>(offsetAtEnd.Size()), BE);
    ByteImage negativeOffset = V550(3, 400, 1);
    negativeOffset.PutI32(68, -16, BE);
    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    // A wrong signature or name gives the wrong-file status and no box. An offset that leaves no
    // pair, or a header cut before 300 bytes end, gives the disk-error box and an empty status
    // instead.
    const Case cases[] = {
        {"other record name", otherName.Bytes(), "ファイルが違います", {}},
        {"two bytes", QByteArray("#!"), "ファイルが違います", {}},
        {"data offset past the end", offsetPastEnd.Bytes(), "", {kDiskErrorCaption}},
        {"no points", offsetAtEnd.Bytes(), "", {kDiskErrorCaption}},
        {"negative data offset", negativeOffset.Bytes(), "", {kDiskErrorCaption}},
        {"header cut short", V550(3, 400, 1).Bytes().left(300), "", {kDiskErrorCaption}},
        // Its own x array: 400, 401, 300, 403 nm.
        {"x turning back", V550(4, 400, 1).PutF64(1024 + 32, 300, BE).Bytes(), kXTurnsBackText, {}},
    };
    for (const auto& c : cases) {
        ExpectRefusal(ReadDataV550, "v550.spc", c.bytes, c.status, c.boxes, c.what);
    }
    // In fluorescence mode the reader first shows a question box captioned for absorption spectra.
    // With the answer given to WatchBoxes it returns -1, and the old record keeps its comment.
    SpectrumKind = kModeFluorescence;
    WatchBoxes({2});
    SpectrumRecord rec = OldRecord();
    EXPECT_EQ(ReadDataV550(V550(3, 400, 1).Save("v550.spc"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{"吸収スペクトルの読み込み"});
    EXPECT_EQ(rec.Comment, "old comment");
}

TEST_F(VarianIRReader, WavenumberGridBecomesAscendingNm) {
    // 1868 points from 4000 to 400 cm-1: 1e7 / 4000 = 2500 nm and 1e7 / 400 = 25000 nm. Falling
    // wavenumbers are already rising wavelengths, so the file order stands.
    const QString path = Varian(1868, 4000, 400).Save("varian.spc");
    SpectrumRecord rec = OldRecord();
    // Set to a nonzero value to show that a successful read resets it to 0.
    Cursor1Pixel = 9;
    ASSERT_EQ(ReadDataVarianIR(path, rec), 0);
    ASSERT_EQ(rec.PointCount, 1868);
    EXPECT_FLOAT_EQ(rec.Points.front().X, 2500);
    EXPECT_FLOAT_EQ(rec.Points.back().X, 25000);
    for (int i = 1; i < 1868; ++i) ASSERT_LT(rec.Points[i - 1].X, rec.Points[i].X) << i;
    EXPECT_FLOAT_EQ(rec.Points.front().Y, 0.5f);  // the file's first ordinate, at 4000 cm-1
    EXPECT_FLOAT_EQ(rec.RangeLow, 2500);
    EXPECT_FLOAT_EQ(rec.RangeHigh, 25000);
    // WavenumberSource is 1 when x was read as wavenumbers and 0 when it was read as a length.
    EXPECT_EQ(rec.WavenumberSource, 1);
    EXPECT_EQ(rec.DataKind, kKindInfrared);
    EXPECT_EQ(rec.Comment, "");   // the file has none: nothing of the old record stays
    EXPECT_EQ(rec.DateText, "");
    EXPECT_EQ(rec.Response, "不明");
    EXPECT_EQ(rec.FilePath, path);
    EXPECT_EQ(Cursor1Pixel, 0);
}

TEST_F(VarianIRReader, OrdinatesAsTheExponentByteSays) {
    // 0x80 in the exponent byte means float32 ordinates, whatever the experiment byte holds; any
    // other exponent e scales int32 ordinates by 2^(e - 32), e a signed byte.
    struct Case {
        const char* what;
        int experiment, exponent;
        int32_t value;  // the int32 stored at 544, for fixed-point cases
        double expected;
    };
    const Case cases[] = {
        {"FT-IR experiment, float", 4, 0x80, 0, 0.5},
        {"general experiment, float", 0, 0x80, 0, 0.5},
        {"UV-visible experiment, float", 7, 0x80, 0, 0.5},
        {"FT-IR experiment, fixed-point", 4, 16, 65536, 1.0},
        {"fixed-point, exponent 29", 3, 29, 65536, 8192.0},
        {"fixed-point, exponent 30", 3, 30, 65536, 16384.0},
        {"fixed-point, exponent 0", 3, 0, 1 << 30, 0.25},
        {"fixed-point, negative value", 3, 8, -(1 << 24), -1.0},
        {"fixed-point, exponent -16", 3, 0xF0, 65536, 1.0 / 4294967296.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One point at 1000 cm-1, so only the ordinate at 544 matters. Worked: exponent 16 with
        // value 65536 = 2^16 gives 2^16 · 2^-16 = 1. Exponent 0xF0 is -16 as a signed byte, so
        // 65536 · 2^-48 = 2^-32.
        ByteImage img = Varian(1, 1000, 1000, c.exponent);
        img.PutU8(2, c.experiment);
        // Fixed-point cases replace the fixture's own integer 65536 (i + 1) with the case's value.
        // Float cases keep the fixture's 0.5.
        if (c.exponent != 0x80) img.PutI32(544, c.value);
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataVarianIR(img.Save("varian.spc"), rec), 0);
        EXPECT_FLOAT_EQ(rec.Points[0].Y, static_cast<float>(c.expected));
        EXPECT_EQ(rec.Points[0].Z, rec.Points[0].Y);
    }

    // Float ordinates in a file whose experiment byte is not 4 (1703 ... 28821 over 4000 ... 400
    // cm-1): both ends and the middle.
    ByteImage img = Varian(101, 4000, 400);
    // Experiment byte 0 shows that float ordinates follow from the exponent byte alone, not from
    // an FT-IR experiment type.
    img.PutU8(2, 0);
    // 101 points from 4000 cm-1 down by 36. The middle point, i = 50, lies at 2200 cm-1, about
    // 4545.45 nm.
    for (int i = 0; i < 101; ++i) img.PutF32(544 + 4 * i, 1703.0f + 271.18f * i);
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataVarianIR(img.Save("varian.spc"), rec), 0);
    ASSERT_EQ(rec.PointCount, 101);
    for (int i : {0, 50, 100}) {  // falling wavenumbers are rising wavelengths: in the file's order
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(rec.Points[i].Y, 1703.0f + 271.18f * i);
        // The expected x is 1e7 over the wavenumber 4000 - 36i after rounding that wavenumber to
        // float.
        EXPECT_FLOAT_EQ(rec.Points[i].X, static_cast<float>(1e7 / static_cast<float>(4000 - 36.0 * i)));
    }
}

TEST_F(VarianIRReader, AbscissaInItsUnit) {
    // x unit at 28: 1 cm-1, 2 micrometres, 3 nm, and 0 (arbitrary units, what instruments write
    // for cm-1) as cm-1. Both ends and the middle, with the ordinate each point had in the file.
    struct Case {
        const char* what;
        int xUnit;
        double first, last;
        float x0, xMiddle, xLast;  // nm, ascending
        bool reversed;             // the file's points come in falling wavelength
        int16_t wavenumberSource;
    };
    // 11 points, middle index 5. cm-1 from 4000 to 400 steps by 360, so the middle is 2200.
    // Micrometres from 2.5 to 25 step by 2.25, giving 13.75 µm = 13750 nm. Raman from 3200 to 200
    // gives 3125 ... 50000 nm, with 1700 cm-1 in the middle.
    const Case cases[] = {
        {"cm-1, 4000 to 400", 1, 4000, 400, 2500, 1e7f / 2200, 25000, false, 1},
        {"cm-1, 400 to 4000", 1, 400, 4000, 2500, 1e7f / 2200, 25000, true, 1},
        {"nm, 250 to 700", 3, 250, 700, 250, 475, 700, false, 0},
        {"nm, 700 to 250", 3, 700, 250, 250, 475, 700, true, 0},
        {"micrometres", 2, 2.5, 25, 2500, 13750, 25000, false, 0},
        {"arbitrary units as cm-1", 0, 4000, 400, 2500, 1e7f / 2200, 25000, false, 1},
        {"Raman shift as cm-1", 13, 3200, 200, 3125, 1e7f / 1700, 50000, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpectrumRecord rec = OldRecord();
        // Files of rising wavenumber or falling nm are reversed, so their last ordinate, 10.5,
        // comes first. The middle ordinate 5.5 is the same either way.
        ASSERT_EQ(ReadDataVarianIR(Varian(11, c.first, c.last, 0x80, c.xUnit).Save("varian.spc"), rec), 0);
        ASSERT_EQ(rec.PointCount, 11);
        ASSERT_EQ(rec.Points.size(), 11u);
        EXPECT_FLOAT_EQ(rec.Points[0].X, c.x0);
        EXPECT_FLOAT_EQ(rec.Points[5].X, c.xMiddle);
        EXPECT_FLOAT_EQ(rec.Points[10].X, c.xLast);
        EXPECT_FLOAT_EQ(rec.Points[0].Y, c.reversed ? 10.5f : 0.5f);
        EXPECT_FLOAT_EQ(rec.Points[5].Y, 5.5f);
        EXPECT_FLOAT_EQ(rec.Points[10].Y, c.reversed ? 0.5f : 10.5f);
        // Source 1 for every wavenumber-based x (unit 1, unit 0 and Raman shift 13), 0 for nm and
        // micrometres.
        EXPECT_EQ(rec.WavenumberSource, c.wavenumberSource);
        EXPECT_EQ(rec.DataKind, kKindInfrared);
        // The record's range is expected to match the first and last x after reversal.
        EXPECT_FLOAT_EQ(rec.RangeLow, c.x0);
        EXPECT_FLOAT_EQ(rec.RangeHigh, c.xLast);
    }
}

TEST_F(VarianIRReader, ArbitraryUnitsAsTheXLabelNamesThem) {
    // With the axis-label flag, an x in arbitrary units is read in the unit its label names first,
    // else by the quantity it names. Without the flag, or with an empty label, it is cm-1; an x
    // type of its own is read as such, whatever the label says.
    struct Case {
        const char* what;
        QByteArray labels;
        int flags, xUnit;
        int32_t n;
        double first, last;
        float x0, xMiddle, xLast;  // nm, ascending
        int16_t wavenumberSource;
    };
    // Three grids recur. The first is 131 points over 790 ... 920 nm in the label's length unit,
    // with index 65 at 855 nm. The second is 101 points from 4000 to 400 in an inverse length,
    // with index 50 at 2200 cm-1. The third is 11 points from 2.5 to 25 µm, with the middle at
    // 13750 nm. Length cases scale the ends to land at 790 nm: 7900 Å, 790000 pm, 0.00079 mm,
    // 7.9e-5 cm and 7.9e-7 m. The m-1 cases start at 400000 m-1, which is 4000 cm-1.
    const Case cases[] = {
        {"nm", Raw("Wavelength (nm)\0Absorbance\0"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"nm in capitals", Raw("WAVELENGTH [NM]"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"um", Raw("Wavelength (um)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micro sign", Raw("Wavelength (\xB5m)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micro sign in UTF-8", Raw("Wavelength (\xC2\xB5m)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"Greek mu in UTF-8", Raw("Wavelength (\xCE\xBCm)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"Greek mu in code page 932", Raw("Wavelength (\x83\xCAm)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"microns", Raw("Microns"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"cm-1", Raw("Wavenumber (cm-1)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm^-1", Raw("Raman Shift (cm^-1)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"1/cm", Raw("1/cm"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"the word wavelength", Raw("Wavelength\0Abs"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"the word wavenumbers", Raw("wavenumbers"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"the words Raman shift", Raw("Raman shift"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"the unit before the word", Raw("Wavenumber in nm"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"the first of two units", Raw("cm-1 (not nm)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"an empty x label", Raw("\0Absorbance"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"a label without the flag", Raw("Wavelength (nm)"), 0, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        // Each unit by its symbol and by its words, singular or plural, in either spelling.
        {"nanometers", Raw("Wavelength (nanometers)"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"nanometre", Raw("Nanometre"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"micrometers", Raw("Wavelength (micrometers)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micrometres", Raw("Wavelength (micrometres)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micrometer after a comma", Raw("Wavelength, micrometer"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micron", Raw("MICRON"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"A", Raw("Wavelength (A)"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"angstroms", Raw("Wavelength (Angstroms)"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"angstrom", Raw("angstrom"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"A ring in Latin-1", Raw("Wavelength (\xC5)"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"A ring in UTF-8", Raw("Wavelength (\xC3\x85)"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"angstrom sign in UTF-8", Raw("Wavelength / \xE2\x84\xAB"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"A ring in code page 932", Raw("\x94\x67\x92\xB7 (\x81\xF0)"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"angstroms spelled in UTF-8", Raw("\xC3\x85ngstr\xC3\xB6ms"), 0x20, 0, 131, 7900, 9200, 790, 855, 920, 0},
        {"cm-1 as superscripts", Raw("Shift (cm\xE2\x81\xBB\xC2\xB9)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200,
         25000, 1},
        {"wave numbers in two words", Raw("Wave numbers"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        // Neither "a" inside a double-byte character nor a letter's lead byte is a unit.
        {"a trail byte \"A\" in code page 932", Raw("\x83\x41 (nm)"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"a UTF-8 letter whose lead byte is Latin-1 A ring", Raw("D\xC5\x82ugo\xC5\x9B\xC4\x87 fali (nm)"), 0x20,
         0, 131, 790, 920, 790, 855, 920, 0},
        {"a.u. is no unit", Raw("Wavelength (a.u.)"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        // A unit in full-width brackets of code page 932, whose trail bytes are ASCII letters.
        {"nm in full-width brackets", Raw("\x94\x67\x92\xB7\x81\x69nm\x81\x6A"), 0x20, 0, 131, 790, 920, 790, 855,
         920, 0},
        {"um in full-width square brackets", Raw("Wavelength\x81\x6Dum\x81\x6E"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"cm-1 in full-width brackets", Raw("\x94\x67\x90\x94\x81\x69" "cm-1\x81\x6A"), 0x20, 0, 101, 4000, 400, 2500,
         1e7f / 2200, 25000, 1},
        // Every length and its inverse that the program converts, exactly; the unit the label
        // writes decides, not the quantity it names.
        {"micro sign alone", Raw("Wavelength (\xB5)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"micro sign alone in UTF-8", Raw("Wavelength (\xC2\xB5)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"Greek mu alone in code page 932", Raw("\x94\x67\x92\xB7\x81\x69\x83\xCA\x81\x6A"), 0x20, 0, 11, 2.5, 25,
         2500, 13750, 25000, 0},
        {"nm after a full-width comma", Raw("Wavelength\x81\x43nm"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"mu m", Raw("Wavelength (mu m)"), 0x20, 0, 11, 2.5, 25, 2500, 13750, 25000, 0},
        {"millimicrons", Raw("Wavelength (m\xB5)"), 0x20, 0, 131, 790, 920, 790, 855, 920, 0},
        {"pm", Raw("Wavelength (pm)"), 0x20, 0, 131, 790000, 920000, 790, 855, 920, 0},
        {"picometres", Raw("Wavelength [picometres]"), 0x20, 0, 131, 790000, 920000, 790, 855, 920, 0},
        {"mm", Raw("Wavelength (mm)"), 0x20, 0, 131, 0.00079, 0.00092, 790, 855, 920, 0},
        {"millimeters", Raw("Wavelength / millimeters"), 0x20, 0, 131, 0.00079, 0.00092, 790, 855, 920, 0},
        {"cm", Raw("Wavelength (cm)"), 0x20, 0, 131, 7.9e-5, 9.2e-5, 790, 855, 920, 0},
        {"m", Raw("Wavelength (m)"), 0x20, 0, 131, 7.9e-7, 9.2e-7, 790, 855, 920, 0},
        {"m-1", Raw("Wavenumber (m-1)"), 0x20, 0, 101, 400000, 40000, 2500, 1e7f / 2200, 25000, 1},
        {"1/m", Raw("Wavenumber [1/m]"), 0x20, 0, 101, 400000, 40000, 2500, 1e7f / 2200, 25000, 1},
        {"m-1 as superscripts", Raw("k (m\xE2\x81\xBB\xC2\xB9)"), 0x20, 0, 101, 400000, 40000, 2500, 1e7f / 2200,
         25000, 1},
        {"cm^{-1}", Raw("Raman shift / cm^{-1}"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        // The power -1 as labels write it: blanks around the "/" and before the power, the power
        // after nothing, "^" or "**", in brackets or not, its minus and its one in any form.
        {"cm-1 with the minus sign", Raw("Wavenumber (cm\xE2\x88\x92" "1)"), 0x20, 0, 101, 4000, 400, 2500,
         1e7f / 2200, 25000, 1},
        {"1 / cm", Raw("Wavenumber (1 / cm)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"1/ cm", Raw("Wavenumber [1/ cm]"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm -1", Raw("Wavenumber (cm -1)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm^(-1)", Raw("Wavenumber (cm^(-1))"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm ^ { -1 }", Raw("Raman shift / cm ^ { -1 }"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm**-1", Raw("Wavenumber cm**-1"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm**(-1)", Raw("Wavenumber, cm**(-1)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm-1 with a Latin-1 superscript one", Raw("Wavenumber (cm-\xB9)"), 0x20, 0, 101, 4000, 400, 2500,
         1e7f / 2200, 25000, 1},
        {"cm-1 with the minus sign and a superscript one", Raw("Shift (cm\xE2\x88\x92\xC2\xB9)"), 0x20, 0, 101,
         4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"cm-1 with a superscript minus and a plain one", Raw("Shift (cm\xE2\x81\xBB" "1)"), 0x20, 0, 101, 4000,
         400, 2500, 1e7f / 2200, 25000, 1},
        {"cm-1 with the full-width minus of code page 932", Raw("\x94\x67\x90\x94 (cm\x81\x7C" "1)"), 0x20, 0,
         101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"centimetres^-1", Raw("Wavenumber (centimeters^-1)"), 0x20, 0, 101, 4000, 400, 2500, 1e7f / 2200, 25000, 1},
        {"m -1 with the minus sign", Raw("k (m \xE2\x88\x92" "1)"), 0x20, 0, 101, 400000, 40000, 2500, 1e7f / 2200,
         25000, 1},
        {"m^-1", Raw("Wavenumber / m^-1"), 0x20, 0, 101, 400000, 40000, 2500, 1e7f / 2200, 25000, 1},
        {"nm by the x type", Raw("Wavenumber (cm-1)"), 0x20, 3, 131, 790, 920, 790, 855, 920, 0},
        {"Raman shift by the x type", Raw("Raman Shift (cm-1)"), 0x20, 13, 101, 4000, 400, 2500, 1e7f / 2200,
         25000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t count = c.n;
        // Like Labelled, this overwrites the flags byte and writes the labels at 218, but with the
        // case's own flags and x unit. This is how "nm by the x type" shows that unit 3 overrides
        // a cm-1 label.
        const ByteImage img = Varian(count, c.first, c.last, 0x80, c.xUnit).PutU8(0, c.flags).PutRaw(218, c.labels);
        SpectrumRecord rec = OldRecord();
        // An accepted label must not beep, so the beep count is compared across the read.
        const int32_t beeps = BeepCount();
        ASSERT_EQ(ReadDataVarianIR(img.Save("varian.spc"), rec), 0);
        EXPECT_EQ(BeepCount(), beeps);
        ASSERT_EQ(rec.PointCount, count);
        ASSERT_EQ(rec.Points.size(), static_cast<size_t>(count));
        EXPECT_FLOAT_EQ(rec.Points[0].X, c.x0);
        // count / 2 picks 65, 50 or 5 for the three grids, the middle point given in the table.
        EXPECT_FLOAT_EQ(rec.Points[count / 2].X, c.xMiddle);
        EXPECT_FLOAT_EQ(rec.Points[count - 1].X, c.xLast);
        // Every ordinate as stored, in the order of rising wavelength.
        for (int i = 0; i < count; ++i) ASSERT_FLOAT_EQ(rec.Points[i].Y, 0.5f + i) << i;
        EXPECT_EQ(rec.WavenumberSource, c.wavenumberSource);
        EXPECT_EQ(rec.DataKind, kKindInfrared);
        EXPECT_FLOAT_EQ(rec.RangeLow, c.x0);
        EXPECT_FLOAT_EQ(rec.RangeHigh, c.xLast);
    }
}

// Points whose x has no wavelength (0 cm-1 or below, a length of 0 or below) are left out, and the
// status line says how many and why; a file whose points all have one says nothing.
TEST_F(VarianIRReader, PointsThatAreNoWavelengthAreLeftOutAndSaid) {
    // %1 is the unit and %2 the number of points left out.
    auto leftOut = [](int count, const char* unit) {
        return QStringLiteral("横軸が0 %1以下の%2点は波長にならないため読み込みませんでした").arg(unit).arg(count);
    };
    // Worked: "0 cm-1" holds 0, 1000, 2000, 3000 and 4000 cm-1. The 0 is dropped and the rest are
    // reversed into rising nm, so point 0 is 4000 cm-1 = 2500 nm with the file's last ordinate
    // 4.5, and point 3 is 1000 cm-1 = 1e4 nm with 1.5. "0 and -100 cm-1" holds 100, 0 and -100 and
    // keeps only 1e5 nm.
    const struct {
        const char* what;
        QByteArray bytes;
        int32_t count;                                     // points read
        std::vector<std::tuple<int, float, float>> points;  // point, x in nm, y as stored
        QString status;
    } cases[] = {
        {"one point, step 0", Varian(1, 2000, 1000).Bytes(), 1, {{0, 5000, 0.5f}}, ""},
        {"all above 0 cm-1", Varian(5, 4000, 1000).Bytes(), 5, {{0, 2500, 0.5f}, {4, 1e4f, 4.5f}}, ""},
        {"0 cm-1 has no wavelength", Varian(5, 0, 4000).Bytes(), 4,
         {{0, 2500, 4.5f}, {2, 5000, 2.5f}, {3, 1e4f, 1.5f}}, leftOut(1, "cm-1")},
        {"0 and -100 cm-1", Varian(3, 100, -100).Bytes(), 1, {{0, 1e5f, 0.5f}}, leftOut(2, "cm-1")},
        {"0 nm", Varian(3, 0, 2, 0x80, 3).Bytes(), 2, {{0, 1, 1.5f}, {1, 2, 2.5f}}, leftOut(1, "nm")},
        {"0 micrometres", Varian(3, 0, 2, 0x80, 2).Bytes(), 2, {{0, 1000, 1.5f}, {1, 2000, 2.5f}}, leftOut(1, "µm")},
        // A Raman spectrum with its anti-Stokes half: shifts from 3996.8 to -3006 cm-1 in 7004
        // points, of which 3007 lie at 0 cm-1 or below.
        {"Raman shifts through 0", Varian(7004, 3996.8, -3006, 0x80, 13).Bytes(), 3997,
         {{0, static_cast<float>(1e7 / 3996.8), 0.5f},
          {3996, static_cast<float>(1e7 / (3996.8 - 3996 * (3996.8 + 3006) / 7003)), 3996.5f}},
         leftOut(3007, "cm-1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The status is cleared first so that a case expecting no text cannot pass on an earlier
        // case's message.
        ClearStatusText();
        SpectrumRecord rec = OldRecord();
        const int32_t beeps = BeepCount();
        ASSERT_EQ(ReadDataVarianIR(ByteImage::SaveBytes("varian.spc", c.bytes), rec), 0);
        ASSERT_EQ(rec.PointCount, c.count);
        ASSERT_EQ(rec.Points.size(), static_cast<size_t>(c.count));
        // Only the listed points are checked. In the Raman case the step is 7002.8 / 7003 cm-1, so
        // point 3996 lies near 0.914 cm-1 and point 3997 near -0.086, the first point left out.
        for (const auto& [k, x, y] : c.points) {
            EXPECT_FLOAT_EQ(rec.Points[k].X, x) << k;
            EXPECT_FLOAT_EQ(rec.Points[k].Y, y) << k;
        }
        // Whatever is dropped, the points kept are strictly ascending and the range follows their
        // two ends.
        for (int i = 1; i < c.count; ++i) ASSERT_LT(rec.Points[i - 1].X, rec.Points[i].X) << i;
        EXPECT_FLOAT_EQ(rec.RangeLow, rec.Points.front().X);
        EXPECT_FLOAT_EQ(rec.RangeHigh, rec.Points.back().X);
        // Leaving points out is not a refusal: the status line says so, but there is no beep and
        // no box.
        EXPECT_EQ(StatusText(), c.status);
        EXPECT_EQ(BeepCount(), beeps);
        EXPECT_TRUE(BoxCaptions().isEmpty());
    }
}

TEST_F(VarianIRReader, Refusals) {
    const QString wrong = QStringLiteral("ファイルが違います");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    // The wrong-file status covers layouts this reader does not take: another version byte, an x
    // array of its own (0x80), several sub-files by flag 0x04 or by count, 16-bit ordinates (flag
    // 0x01), x in seconds or data points, y type 1, a grid with no positive point, and a NaN x.
    // Bad counts and headers cut before the x unit at 28 or the y type at 29 give the disk-error
    // box.
    const Case cases[] = {
        {"other version byte", Varian(3, 400, 300).PutU8(1, 0x4C).Bytes(), wrong, {}},
        {"an x array of its own", Varian(3, 400, 300).PutU8(0, 0x80).Bytes(), wrong, {}},
        {"several sub-files by the flags", Varian(3, 400, 300).PutU8(0, 0x04).Bytes(), wrong, {}},
        {"several sub-files by the count", Varian(3, 400, 300).PutI32(24, 2).Bytes(), wrong, {}},
        {"16-bit ordinates", Varian(3, 400, 300, 16).PutU8(0, 0x01).Bytes(), wrong, {}},
        {"x in seconds", Varian(3, 400, 300, 0x80, 4).Bytes(), wrong, {}},
        {"x in data points", Varian(3, 400, 300, 0x80, 22).Bytes(), wrong, {}},
        {"an interferogram (y type 1)", Varian(3, 7900, 1.7).PutU8(29, 1).Bytes(), wrong, {}},
        {"an interferogram over arbitrary x", Varian(3, 7900, 1.7, 0x80, 0).PutU8(29, 1).Bytes(), wrong, {}},
        {"no point is a wavelength", Varian(3, 0, -200).Bytes(), wrong, {}},
        {"x not a number", Varian(3, 400, 300).PutF64(8, std::nan("")).Bytes(), wrong, {}},
        {"point count 0", Varian(3, 400, 300).PutI32(4, 0).Bytes(), "", {kDiskErrorCaption}},
        {"negative point count", Varian(3, 400, 300).PutI32(4, -3).Bytes(), "", {kDiskErrorCaption}},
        {"more points than the file holds", Varian(3, 400, 300).PutI32(4, 4).Bytes(), "", {kDiskErrorCaption}},
        {"huge point count", Varian(3, 400, 300).PutI32(4, 0x7FFFFFFF).Bytes(), "", {kDiskErrorCaption}},
        {"header cut short", QByteArray("\x00\x4B\x04", 3), "", {kDiskErrorCaption}},
        {"header cut short before the x unit", Varian(3, 400, 300).Bytes().left(28), "", {kDiskErrorCaption}},
        {"header cut short before the y type", Varian(3, 400, 300).Bytes().left(29), "", {kDiskErrorCaption}},
        // An x label that names another unit, or none, is refused by its name.
        {"x label of time", Labelled(3, 400, 300, Raw("Time (s)")).Bytes(), Unread("Time (s)"), {}},
        {"x label of seconds", Labelled(3, 400, 300, Raw("Seconds")).Bytes(), Unread("Seconds"), {}},
        {"x label of a time before a wavelength", Labelled(3, 400, 300, Raw("Time (ms) at 500 nm")).Bytes(),
         Unread("Time (ms) at 500 nm"), {}},
        {"x label of an energy", Labelled(3, 400, 300, Raw("Energy (eV)")).Bytes(), Unread("Energy (eV)"), {}},
        {"x label of an energy in its unit", Labelled(3, 400, 300, Raw("eV")).Bytes(), Unread("eV"), {}},
        {"x label of a frequency", Labelled(3, 400, 300, Raw("Frequency (THz)")).Bytes(), Unread("Frequency (THz)"), {}},
        {"x label of a frequency in its unit", Labelled(3, 400, 300, Raw("GHz")).Bytes(), Unread("GHz"), {}},
        // A unit written but not understood is refused, not read by the quantity's word.
        {"x label of a wavelength in a unit not understood", Labelled(3, 400, 300, Raw("Wavelength (furlongs)")).Bytes(),
         Unread("Wavelength (furlongs)"), {}},
        {"x label of a wavenumber in a unit not understood", Labelled(3, 400, 300, Raw("Wavenumber [kK]")).Bytes(),
         Unread("Wavenumber [kK]"), {}},
        // A length with another power after it, or a power not understood, is no length.
        {"x label of a square centimetre", Labelled(3, 400, 300, Raw("Wavelength (cm^2)")).Bytes(),
         Unread("Wavelength (cm^2)"), {}},
        {"x label of cm-2", Labelled(3, 400, 300, Raw("Wavenumber (cm-2)")).Bytes(), Unread("Wavenumber (cm-2)"), {}},
        {"x label of a superscript two", Labelled(3, 400, 300, Raw("Wavelength (cm\xC2\xB2)")).Bytes(),
         Unread("Wavelength (cm²)"), {}},
        {"x label of a cubic metre", Labelled(3, 400, 300, Raw("Volume (m**3)")).Bytes(), Unread("Volume (m**3)"), {}},
        {"x label of cm+1", Labelled(3, 400, 300, Raw("Wavenumber (cm+1)")).Bytes(), Unread("Wavenumber (cm+1)"), {}},
        {"x label of cm-1 with an en dash", Labelled(3, 400, 300, Raw("Wavenumber (cm\xE2\x80\x93" "1)")).Bytes(),
         Unread("Wavenumber (cm–1)"), {}},
        {"x label of cm^-12", Labelled(3, 400, 300, Raw("Wavenumber (cm^-12)")).Bytes(), Unread("Wavenumber (cm^-12)"),
         {}},
        {"x label of 1/cm^2", Labelled(3, 400, 300, Raw("Wavenumber (1/cm^2)")).Bytes(), Unread("Wavenumber (1/cm^2)"),
         {}},
        {"x label of a sign alone", Labelled(3, 400, 300, Raw("Wavenumber (cm-)")).Bytes(), Unread("Wavenumber (cm-)"),
         {}},
        // "mu" alone is the micron's or the millimicron's ASCII spelling: no unit to read by.
        {"x label of mu alone", Labelled(3, 400, 300, Raw("Wavelength (mu)")).Bytes(), Unread("Wavelength (mu)"), {}},
        {"x label of MU alone", Labelled(3, 400, 300, Raw("WAVELENGTH / MU")).Bytes(), Unread("WAVELENGTH / MU"), {}},
        {"x label of detector pixels", Labelled(3, 400, 300, Raw("Pixel\0Counts")).Bytes(), Unread("Pixel"), {}},
        {"x label of pixels", Labelled(3, 400, 300, Raw("Position (px)")).Bytes(), Unread("Position (px)"), {}},
        {"x label with a unit only inside a word", Labelled(3, 400, 300, Raw("Spectrum number")).Bytes(),
         Unread("Spectrum number"), {}},
        {"x label in UTF-8", Labelled(3, 400, 300, Raw("Zeit (\xC2\xB5s)")).Bytes(), Unread("Zeit (µs)"), {}},
        // The label field holds 30 bytes; what follows it is no part of the label.
        {"x label that fills its field", Labelled(3, 400, 300, Raw("Channel of the detector array nm")).Bytes(),
         Unread("Channel of the detector array"), {}},
    };
    // Each status refusal beeps once; disk-error refusals are checked by their box only. In the
    // last case "Channel of the detector array " fills the 30 bytes, so the "nm" after it is
    // outside the label, and the label is shown trimmed.
    for (const auto& c : cases) {
        const int32_t beeps = BeepCount();
        ExpectRefusal(ReadDataVarianIR, "varian.spc", c.bytes, c.status, c.boxes, c.what);
        if (!c.status.isEmpty()) {
            EXPECT_EQ(BeepCount(), beeps + 1) << c.what;
        }
    }
    // Flags that change nothing of the layout: axis labels as text, the experiment byte in use.
    for (const int flags : {0x20, 0x02}) {
        SpectrumRecord rec;
        EXPECT_EQ(ReadDataVarianIR(Varian(3, 400, 300).PutU8(0, flags).Save("varian.spc"), rec), 0) << flags;
    }
    // In fluorescence mode the reader asks a question captioned for IR/UV spectra. With the answer
    // given to WatchBoxes it returns -1.
    SpectrumKind = kModeFluorescence;
    WatchBoxes({2});
    SpectrumRecord rec;
    EXPECT_EQ(ReadDataVarianIR(Varian(3, 400, 300).Save("varian.spc"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{"IR/UVスペクトルの読み込み"});
}

TEST_F(SpaReader, RealSpectrum) {
    // This test needs the test data directory and skips without it; the other SPA tests use built
    // images.
    LQ_SKIP_WITHOUT_TESTDATA();
    // Both are zeroed first to show that the reader sets them to 1 for this file.
    FileXUnit = 0;
    FileSpectrumKind = 0;
    SpectrumRecord rec = OldRecord();
    ASSERT_EQ(ReadDataSPA(TestDataPath("spa/spectre.SPA"), rec), 0);
    ASSERT_EQ(rec.PointCount, 3734);
    ASSERT_EQ(rec.Points.size(), 3734u);
    // 3999.706 -> 400.163 cm-1 is 2500.18 -> 24989.8 nm: ascending already.
    EXPECT_NEAR(rec.Points.front().X, 1e7 / 3999.706, 0.01);
    EXPECT_NEAR(rec.Points.back().X, 1e7 / 400.163, 0.5);
    EXPECT_FLOAT_EQ(rec.Points.front().Y, 2.0195093f);
    EXPECT_NEAR(rec.Points.back().Y, 0.0088118, 5e-8);
    for (int i = 1; i < 3734; ++i) ASSERT_LT(rec.Points[i - 1].X, rec.Points[i].X) << i;
    // The expected text is the real file's own title, checked only at its start.
    EXPECT_TRUE(rec.Comment.startsWith("Acquisition Series le Mer Nov 25 12:08:28 2020")) << rec.Comment.toStdString();
    EXPECT_EQ(rec.DataKind, kKindInfrared);
    EXPECT_EQ(rec.WavenumberSource, 1);
    EXPECT_EQ(rec.ScanMode, -1);
    EXPECT_EQ(rec.Sensitivity, "不明");
    EXPECT_EQ(rec.DateText, "");
    EXPECT_EQ(FileXUnit, 1);
    EXPECT_EQ(FileSpectrumKind, 1);
    EXPECT_FLOAT_EQ(rec.RangeLow, rec.Points.front().X);
    EXPECT_FLOAT_EQ(rec.RangeHigh, rec.Points.back().X);
}

TEST_F(SpaReader, DirectoryKeys) {
    // Later keys win; a title through key 27.
    ByteImage img = Spa({{2, 10, 0}, {3, 700, 0}, {27, 800, 12}, {2, 600, 0}}, 3, 2000, 1000);
    img.PutAscii(800, "  my title  ");
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataSPA(img.Save("a.spa"), rec), 0);
    ASSERT_EQ(rec.PointCount, 3);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 5000);
    EXPECT_FLOAT_EQ(rec.Points[1].X, 1e7f / 1500);
    EXPECT_FLOAT_EQ(rec.Points[2].X, 10000);
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 1.0f);
    EXPECT_EQ(rec.Comment, "my title");

    // Without key 3 the ordinates are read from offset 0.
    ByteImage noData = Spa({{2, 600, 0}}, 2, 2000, 1000);
    ASSERT_EQ(ReadDataSPA(noData.Save("b.spa"), rec), 0);
    ByteView head(noData.Bytes());
    EXPECT_EQ(rec.Points[0].Y, ReadSingleLE(head, 0));
    EXPECT_EQ(rec.Comment, "");
}

TEST_F(SpaReader, GridEdgeCases) {
    struct Case {
        const char* what;
        int32_t n;
        float first, last;
        std::vector<float> x;
    };
    const Case cases[] = {
        {"upper-case header", 2, 4000, 2000, {2500, 5000}},
        {"one point: step 0", 1, 2000, 1000, {5000}},
        {"a point at 0 cm-1 takes the x before it", 3, 2, 0, {5e6f, 1e7f, 1e7f}},
        {"first point at 0 keeps its value", 2, 0, 2, {0, 5e6f}},
        {"points below 0 cm-1 keep the last wavelength", 5, 2, -2, {5e6f, 1e7f, 1e7f, 1e7f, 1e7f}},
    };
    // "a point at 0 cm-1" holds 2, 1 and 0 cm-1: 5e6 and 1e7 nm, then the 0 repeats 1e7. A first
    // point at 0 has no x before it and stays 0. Unlike the Varian reader, this reader keeps such
    // points rather than dropping them.
    for (const auto& c : cases) {
        // Only the first case writes the header in capitals, which shows that the header text
        // matches regardless of case.
        const char* head = std::string(c.what) == "upper-case header" ? "SPECTRAL DATA FILE" : "Spectral Data File";
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataSPA(Spa({{2, 600, 0}, {3, 700, 0}}, c.n, c.first, c.last, 600, 700, head).Save("c.spa"), rec), 0)
            << c.what;
        ASSERT_EQ(rec.PointCount, static_cast<int32_t>(c.x.size())) << c.what;
        for (size_t i = 0; i < c.x.size(); ++i) EXPECT_FLOAT_EQ(rec.Points[i].X, c.x[i]) << c.what << " " << i;
    }
}

TEST_F(SpaReader, Refusals) {
    const QString wrong = QStringLiteral("ファイルが違います");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    // PutI32(604, 50) raises the point count in the spectrum header at 600 beyond the ordinates
    // the file holds. PutU8(608, ...) sets that header's x unit. left(300) cuts into the key
    // directory, which starts at 288. A header text with a changed last character is refused as
    // another file.
    const Case cases[] = {
        {"other header text",
         Spa({{2, 600, 0}, {3, 700, 0}}, 3, 1, 2, 600, 700, "Spectral Data Fil ").Bytes(),
         wrong,
         {}},
        {"no points", Spa({{2, 600, 0}, {3, 700, 0}}, 0, 1, 2).Bytes(), wrong, {}},
        {"negative point count", Spa({{2, 600, 0}, {3, 700, 0}}, -4, 1, 2).Bytes(), wrong, {}},
        {"short file", QByteArray("Spectral Data"), wrong, {}},
        {"header offset past the end",
         Spa({{2, 90000, 0}, {3, 700, 0}}, 3, 1, 2).Bytes(),
         "",
         {kDiskErrorCaption}},
        {"more points than the file holds",
         Spa({{2, 600, 0}, {3, 700, 0}}, 3, 1, 2).PutI32(604, 50).Bytes(),
         "",
         {kDiskErrorCaption}},
        {"title past the end",
         Spa({{2, 600, 0}, {3, 700, 0}, {27, 700, 5000}}, 3, 1, 2).Bytes(),
         "",
         {kDiskErrorCaption}},
        {"directory cut short", Spa({{2, 600, 0}}, 3, 1, 2).Bytes().left(300), "", {kDiskErrorCaption}},
        // The spectrum header's x unit: only a wavenumber spectrum is read.
        {"interferogram: x in data points", Spa({{2, 600, 0}, {3, 700, 0}}, 3, 0, 2).PutU8(608, 2).Bytes(), wrong, {}},
        {"x in nm", Spa({{2, 600, 0}, {3, 700, 0}}, 3, 400, 800).PutU8(608, 3).Bytes(), wrong, {}},
        {"x in micrometres", Spa({{2, 600, 0}, {3, 700, 0}}, 3, 2.5, 25).PutU8(608, 4).Bytes(), wrong, {}},
        {"Raman shift", Spa({{2, 600, 0}, {3, 700, 0}}, 3, 100, 3000).PutU8(608, 0x20).Bytes(), wrong, {}},
        {"no x unit", Spa({{2, 600, 0}, {3, 700, 0}}, 3, 4000, 400).PutU8(608, 0).Bytes(), wrong, {}},
        // From -2 to 2 cm-1: the first point keeps its -2, the next two take it, then 1e7 and 5e6 nm.
        {"a grid from below 0 cm-1, whose x turns back", Spa({{2, 600, 0}, {3, 700, 0}}, 5, -2, 2).Bytes(),
         kXTurnsBackText, {}},
    };
    // Every refusal must leave no busy cursor showing, and a status refusal beeps exactly once.
    for (const auto& c : cases) {
        const int32_t beeps = BeepCount();
        ExpectRefusal(ReadDataSPA, "bad.spa", c.bytes, c.status, c.boxes, c.what);
        EXPECT_FALSE(BusyCursorShown()) << c.what;
        if (!c.status.isEmpty()) {
            EXPECT_EQ(BeepCount(), beeps + 1) << c.what;
        }
    }
    // No kind question, whatever the program mode.
    LQ_SKIP_WITHOUT_TESTDATA();
    SpectrumKind = kModeFluorescence;
    WatchBoxes();
    SpectrumRecord rec;
    // Even in fluorescence mode the real file reads with no box shown.
    EXPECT_EQ(ReadDataSPA(TestDataPath("spa/spectre.SPA"), rec), 0);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(MdwReader, ResolutionCodesAndTheGrid) {
    for (int16_t code = 0; code <= 5; ++code) {
        // 8192, 4096, ..., 256 points for codes 0 ... 5, each the exact count that code expects.
        const int n = 8192 >> code;
        SpectrumRecord rec;
        ASSERT_EQ(ReadDataMDW(Mdw(code, n).Save("a.mdw"), rec), 0) << code;
        ASSERT_EQ(rec.PointCount, n) << code;
        // The step in cm-1 doubles with each code, so n · step stays 8192 / 1.03677952 ≈ 7901.4
        // for every code. The expected grid is x_i = 0.0001 + i · step cm-1.
        const double step = std::ldexp(1.0, code) / 1.03677952;
        // Falling x in the file, reversed: the last file point comes first.
        EXPECT_NEAR(rec.Points.front().X, 1e7 / ((n - 1) * step + 0.0001), 1e-3) << code;
        // The first file point, at 0.0001 cm-1, becomes 1e7 / 0.0001 = 1e11 nm and comes last
        // after the reversal.
        EXPECT_NEAR(rec.Points.back().X, 1e11, 1e5) << code;
        EXPECT_NEAR(rec.RangeHigh, 1e11, 1e5) << code;
        EXPECT_NEAR(n * step, 7901.4, 0.1) << code;  // every code spans the same range
    }
}

TEST_F(MdwReader, DisplayStateTitleAndAbsorbance) {
    // These are zeroed to show that the reader sets the y-axis mode and takes the axis ends from
    // the file's plot range.
    YAxisMode = 0;
    XAxisLeftWavenumber = XAxisRightWavenumber = 0;
    SelectedSpectrum = 0;
    ByteImage img = Mdw(2, 2048);
    // The first four transmittances, 10, 0, -3 and 100, replace the fixture's 50.
    img.PutF32(448, 10).PutF32(452, 0).PutF32(456, -3).PutF32(460, 100);
    SpectrumRecord rec = OldRecord();
    ASSERT_EQ(ReadDataMDW(img.Save("b.mdw"), rec), 0);
    ASSERT_EQ(rec.PointCount, 2048);
    // Offset 134 holds 400 and offset 138 holds 4000; the right axis end takes the first and the
    // left end the second.
    EXPECT_EQ(YAxisMode, 1);
    EXPECT_EQ(XAxisRightWavenumber, 400);
    EXPECT_EQ(XAxisLeftWavenumber, 4000);
    EXPECT_EQ(rec.Comment, "  MDW title");  // ends at CR, not trimmed
    EXPECT_EQ(CommonComment, "  MDW title");
    // The first file points are the last ones after the reversal.
    EXPECT_FLOAT_EQ(rec.Points[2047].Y, 1.0f);
    // Worked: 10 gives -log10(0.10) = 1. File values 0 and -3 both come out as 5. 100 gives 0, and
    // the fixture's 50 gives log10 2 ≈ 0.30103.
    EXPECT_FLOAT_EQ(rec.Points[2046].Y, 5.0f);
    EXPECT_FLOAT_EQ(rec.Points[2045].Y, 5.0f);
    EXPECT_FLOAT_EQ(rec.Points[2044].Y, 0.0f);
    EXPECT_NEAR(rec.Points[0].Y, 0.30103, 1e-5);
    EXPECT_EQ(rec.Points[0].Z, rec.Points[0].Y);
    EXPECT_EQ(rec.WavenumberSource, 1);
    EXPECT_EQ(rec.DataKind, kKindInfrared);
    EXPECT_EQ(rec.ScanSpeed, "不明");
}

TEST_F(MdwReader, ShiftJisTitle) {
    ByteImage img = Mdw(5, 256);
    // 40 zero bytes, then the title's 8 Shift-JIS bytes at 0 ... 7, followed directly by FD, 'a',
    // a line feed and 'b' at 8 ... 11.
    img.PutRaw(0, QByteArray(40, '\0')).PutSjis(0, QStringLiteral("ＩＲ試料")).PutBytes(8, {0xFD, 'a', 0x0A, 'b'});
    SpectrumRecord rec;
    SelectedSpectrum = 2;
    CommonComment = "kept";
    // The title ends at the line feed, so 'b' is not part of it. SelectedSpectrum 2 leaves
    // CommonComment alone.
    ASSERT_EQ(ReadDataMDW(img.Save("c.mdw"), rec), 0);
    // The byte FD, no character of code page 932, is kept as its stated character.
    EXPECT_EQ(rec.Comment, QStringLiteral("ＩＲ試料") + cp932::CharOfCode(0xFD) + u'a');
    EXPECT_EQ(CommonComment, "kept");
}

TEST_F(MdwReader, Refusals) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Codes outside 0 ... 5 are refused. Code 3 needs 8192 >> 3 = 1024 values, so 1023 are too
    // few. 140 bytes end inside the plot range stored at 134 ... 141.
    const Case cases[] = {
        {"code -1", Mdw(-1, 8192).Bytes()},
        {"code 6", Mdw(6, 8192).Bytes()},
        {"values cut short", Mdw(3, 1023).Bytes()},
        {"header cut short", Mdw(3, 0).Bytes().left(140)},
        {"empty file", QByteArray()},
    };
    // Unlike the other readers, every MDW refusal is a disk-error box, with no status text, and
    // the box's text names the reader.
    for (const auto& c : cases) {
        ExpectRefusal(ReadDataMDW, "bad.mdw", c.bytes, "", {kDiskErrorCaption}, c.what);
        ASSERT_EQ(BoxTexts().size(), 1) << c.what;
        EXPECT_TRUE(BoxTexts()[0].endsWith("(at Read Data MDW)")) << c.what;
    }
    // In fluorescence mode the MDW reader asks the same IR/UV question as the Varian reader. With
    // the answer given to WatchBoxes it returns -1.
    SpectrumKind = kModeFluorescence;
    WatchBoxes({2});
    SpectrumRecord rec;
    EXPECT_EQ(ReadDataMDW(Mdw(5, 256).Save("d.mdw"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{"IR/UVスペクトルの読み込み"});
}
