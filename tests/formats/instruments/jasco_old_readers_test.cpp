/*
 * Tests the older JWS readers: ReadModeJWS, which names a file's kind, ReadDataJwsOld for single
 * spectra, ReadDataJwsOldN for several spectra, and ReadDataJwsCD. The builders in the anonymous
 * namespace write byte images with each field at its fixed offset. Each test saves an image, reads
 * it, and checks the record, the status text, DialogString and the captions of message boxes
 * through the ReaderTest helpers. Some tests set the globals SpectrumKind and DialogString first,
 * because the readers consult or change them. The tests marked LQ_SKIP_WITHOUT_TESTDATA compare
 * the readers against real files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "base/text/cp932.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/reading/state.h"
#include "high_byte_texts.h"
#include "reader_test_support.h"
#include "test_support.h"

using namespace lq;
using namespace lqtest;

namespace {

// Older single (0x82) or multi-spectrum (0x83) file: signature, "SPECMAN", grid and texts.
ByteImage OldFile(int kind, int32_t n, double firstX, double stepX, int unit = 3, int ordinateKind = 3, int16_t m = 1) {
    // The header length depends on the kind: 0x82 has its values from 1784, and 0x83 and 0x84 from
    // 1856. The image holds only the header, and the callers write the values after it.
    ByteImage img(kind == 0x82 ? 1784 : 1856);
    img.PutBytes(0, {0x4C, 0x7E, 0x53, 0x20, 0x01, 0x00, 0x01, kind}).PutAscii(8, "SPECMAN");
    // The last x is derived as first + step*(n-1): n = 601, first 200 and step 1 give 800. For n =
    // 0 it comes out as first - step.
    img.PutI16(130, m).PutI32(132, n).PutF64(136, firstX).PutF64(144, firstX + stepX * (n - 1)).PutF64(152, stepX);
    // Unit 3 is the nm grid and unit 0 the wavenumber grid, as the cases below use them. The
    // ordinate kind goes at 164.
    img.PutU8(160, unit).PutU8(164, ordinateKind);
    return img;
}

ByteImage OldSingle(int32_t n, double firstX, double stepX, int unit = 3, int ordinateKind = 3) {
    ByteImage img = OldFile(0x82, n, firstX, stepX, unit, ordinateKind);
    // Values 0, 0.001, 0.002, ... so each point's value tells its index in the file.
    for (int i = 0; i < n; ++i) img.PutF32(1784 + 4 * i, 0.001f * i);
    return img;
}

ByteImage OldMulti(int16_t m, int32_t n, double firstX, double stepX, int unit = 3) {
    ByteImage img = OldFile(0x83, n, firstX, stepX, unit, 3, m);
    // Title and second text, which a multi-spectrum entry joins into its Comment.
    img.PutAscii(384, "Sample").PutAscii(448, "A");
    // Slit in, slit out, sensitivity and response texts, expected in SlitIn, SlitOut, Sensitivity
    // and Response.
    img.PutAscii(852, "2.5 nm").PutAscii(868, "5nm").PutAscii(884, "High").PutAscii(900, "Fast");
    img.PutAscii(916, "1,000 nm/min");
    for (int k = 0; k < m; ++k)
        for (int i = 0; i < n; ++i) img.PutF32(1856 + 4 * (n * k + i), 10.0f * k + i);
    return img;
}

ByteImage Cd(int32_t n, double first, double last) {
    ByteImage img(640);
    img.PutBytes(0, {0x4C, 0x7E, 0x53}).PutAscii(8, "JWSCDv1").PutAscii(16, "9078 J-WIN");
    img.PutI32(212, n).PutF64(252, first).PutF64(260, last);
    for (int i = 0; i < n; ++i) img.PutF32(640 + 4 * i, -1.0f + 0.01f * i);
    return img;
}

// An empty subclass that gives these tests their own suite name on ReaderTest's setup and helpers.
class JascoOld : public ReaderTest {};

}  // namespace

TEST_F(JascoOld, SnifferNamesTheKind) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString model;
    };
    // The lower-case name must still be taken as CD. specmanCd carries both "SPECMAN" and the CD
    // name with kind byte 0x84; the sniffer returns an empty model, so the SPECMAN test is decided
    // first.
    ByteImage lowerCd = Cd(3, 400, 200);
    lowerCd.PutAscii(16, "9078 j-win");
    ByteImage specmanCd = Cd(3, 400, 200);
    specmanCd.PutAscii(8, "SPECMAN").PutAscii(16, "9078 J-WIN");
    const Case cases[] = {
        {"single", OldSingle(3, 200, 1).Bytes(), "JWS OLD"},
        {"multi", OldMulti(2, 3, 200, 1).Bytes(), "JWS OLD N"},
        {"SPECMAN with 0x84", OldFile(0x84, 3, 200, 1).Bytes(), ""},
        {"SPECMAN wins over the CD name", specmanCd.PutU8(7, 0x84).Bytes(), ""},
        {"CD", Cd(3, 400, 200).Bytes(), "JWS CD"},
        {"CD name in lower case", lowerCd.Bytes(), "JWS CD"},
        {"compound document", QByteArray::fromHex("d0cf11e0"), "JWS NEW"},
        {"anything else", QByteArray("4C7E53 is text"), ""},
        {"three signature bytes only", QByteArray("\x4C\x7E\x53", 3), ""},
        {"CD name cut short", Cd(3, 400, 200).Bytes().left(22), ""},
    };
    for (const auto& c : cases) {
        // Preset to "old" so each case proves the sniffer overwrites the model, even with an empty
        // one.
        QString model = "old";
        // A file it does not recognise still returns 0; only the empty model marks it as unknown.
        EXPECT_EQ(ReadModeJWS(ByteImage::SaveBytes("sniff.jws", c.bytes), model), 0) << c.what;
        EXPECT_EQ(model, c.model) << c.what;
    }
    QString model = "old";
    DialogString = "kept";
    // A path through a folder that does not exist, so the open fails. The sniffer returns -1,
    // empties the model, leaves DialogString alone and shows one box naming itself.
    EXPECT_EQ(ReadModeJWS(QDir(QDir::tempPath()).filePath("no such folder/none.jws"), model), -1);
    EXPECT_EQ(model, "");
    EXPECT_EQ(DialogString, "kept");
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts()[0].endsWith("(at Read Mode JWS)"));

    LQ_SKIP_WITHOUT_TESTDATA();
    struct Real {
        const char* file;
        const char* model;
    };
    // Two real files take the older multi-spectrum layout and two the newer compound one; no real
    // one is sniffed as the single-spectrum kind.
    for (const Real& r : {Real{"jasco-jws/uvvis_abs.jws", "JWS OLD N"}, Real{"jasco-jws/ftir_test.jws", "JWS OLD N"},
                          Real{"jasco-jws/legacy_trans_512.jws", "JWS NEW"}, Real{"jasco-jws/2022_05_14-1.jwb", "JWS NEW"}}) {
        QString model;
        EXPECT_EQ(ReadModeJWS(TestDataPath(r.file), model), 0) << r.file;
        EXPECT_EQ(model, r.model) << r.file;
    }
}

TEST_F(JascoOld, SingleSpectrumGrids) {
    struct Case {
        const char* what;
        int unit;
        double first, step;
        int32_t n;
        float low, high;
        int16_t wavenumber;
        QString dialog;
    };
    // "falling nm" stores 800 down to 200, yet the record's points still run from 200 to 800.
    // "wavenumber" runs 4000 down to 1000 cm-1, which is 1e7/4000 = 2500 nm to 1e7/1000 = 10000
    // nm. It sets WavenumberSource to 1 and DialogString to "IR". "one point" has step 0.
    const Case cases[] = {
        {"nm", 3, 200, 1, 601, 200, 800, 0, ""},
        {"falling nm", 3, 800, -1, 601, 200, 800, 0, ""},
        {"wavenumber", 0, 4000, -2, 1501, 2500, 10000, 1, "IR"},
        {"one point", 3, 500, 0, 1, 500, 500, 0, ""},
    };
    for (const auto& c : cases) {
        // Preset so each case shows the reader writes DialogString: empty for nm files, "IR" for
        // wavenumber files.
        DialogString = "old";
        // OldRecord holds earlier values, so the checks on Response, SlitIn and DataKind prove the
        // reader resets them.
        SpectrumRecord rec = OldRecord();
        ASSERT_EQ(ReadDataJwsOld(OldSingle(c.n, c.first, c.step, c.unit).Save("old.jws"), rec), 0) << c.what;
        ASSERT_EQ(rec.PointCount, c.n) << c.what;
        EXPECT_FLOAT_EQ(rec.Points.front().X, c.low) << c.what;
        EXPECT_FLOAT_EQ(rec.Points.back().X, c.high) << c.what;
        EXPECT_FLOAT_EQ(rec.RangeLow, c.low) << c.what;
        EXPECT_FLOAT_EQ(rec.RangeHigh, c.high) << c.what;
        EXPECT_EQ(rec.WavenumberSource, c.wavenumber) << c.what;
        EXPECT_EQ(DialogString, c.dialog) << c.what;
        EXPECT_EQ(rec.DataKind, kKindAbsorption) << c.what;
        EXPECT_EQ(rec.Response, "不明") << c.what;
        EXPECT_EQ(rec.SlitIn, 0) << c.what;
    }
    // The wavenumber file starts at 2500 nm and goes up: 1e7/4000, 1e7/3998, ...
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataJwsOld(OldSingle(3, 4000, -2, 0).Save("ir.jws"), rec), 0);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 2500);
    EXPECT_FLOAT_EQ(rec.Points[1].X, 1e7f / 3998);
    // Index 0 holds the file's first value: 4000 cm-1 is already the shortest wavelength, so this
    // grid is not reversed.
    EXPECT_FLOAT_EQ(rec.Points[0].Y, 0.0f);  // the file's first value stays with 4000 cm-1
}

TEST_F(JascoOld, SingleSpectrumOrdinatesAndTexts) {
    // Ordinate kind 0 with values 100, 10, 1, 0 and -5. The expected 0, 1 and 2 equal 2 - log10(y)
    // for the first three, and zero or negative values come out as 0.
    ByteImage img = OldSingle(5, 400, 1, 3, 0);
    img.PutF32(1784, 100).PutF32(1788, 10).PutF32(1792, 1).PutF32(1796, 0).PutF32(1800, -5);
    // Comments at 312 and 376 are joined with two blanks and their outer blanks trimmed: "試料" and
    // " B " give "試料  B".
    img.PutSjis(312, QStringLiteral("試料")).PutAscii(376, " B ");
    SpectrumRecord rec;
    const QString path = img.Save("t.jws");
    ASSERT_EQ(ReadDataJwsOld(path, rec), 0);
    const std::vector<float> expected = {0, 1, 2, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(rec.Points[i].Y, expected[i]) << i;
        EXPECT_EQ(rec.Points[i].Z, rec.Points[i].Y);
    }
    EXPECT_EQ(rec.Comment, "試料  B");
    EXPECT_EQ(rec.FilePath, path);
    EXPECT_EQ(rec.ScanMode, -1);
}

TEST_F(JascoOld, SingleSpectrumRefusals) {
    ByteImage wrongName = OldSingle(3, 400, 1);
    // One letter away from "SPECMAN", so only the status text reports it, with no box.
    wrongName.PutAscii(8, "SPECMAM");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    // A multi-spectrum file is refused silently. A zero count, a count above the stored values or
    // a short header raises the disk-error box. The grid 2, 1, 0 cm-1 reaches 0 cm-1 and fails the
    // same way.
    const Case cases[] = {
        {"no SPECMAN", wrongName.Bytes(), "ファイルが違います", {}},
        {"multi-spectrum file", OldMulti(2, 3, 400, 1).Bytes(), "", {}},
        {"no points", OldSingle(0, 400, 1).Bytes(), "", {kDiskErrorCaption}},
        {"more points than stored", OldSingle(3, 400, 1).PutI32(132, 4).Bytes(), "", {kDiskErrorCaption}},
        {"header cut short", OldSingle(3, 400, 1).Bytes().left(1000), "", {kDiskErrorCaption}},
        {"grid through 0 cm-1", OldSingle(3, 2, -1, 0).Bytes(), "", {kDiskErrorCaption}},
        // -3, -1, 1 and 3 cm-1: down from -3.3e6 to -1e7 nm, up to 1e7, down to 3.3e6.
        {"grid across 0 cm-1, whose x turns back", OldSingle(4, -3, 2, 0).Bytes(), kXTurnsBackText, {}},
    };
    for (const auto& c : cases) {
        ExpectRefusal(ReadDataJwsOld, "bad.jws", c.bytes, c.status, c.boxes, c.what);
    }
    // In fluorescence mode the absorption question is asked, for a wavenumber file too.
    SpectrumKind = kModeFluorescence;
    WatchBoxes({2});
    SpectrumRecord rec = OldRecord();
    EXPECT_EQ(ReadDataJwsOld(OldSingle(3, 4000, -2, 0).Save("q.jws"), rec), -1);
    EXPECT_EQ(BoxCaptions(), QStringList{"吸収スペクトルの読み込み"});
    EXPECT_EQ(rec.Comment, "old comment");
    EXPECT_TRUE(FileBuffer.isEmpty());
}

// A read that fails half way through its points (a wavenumber grid at 0 cm-1 ten points before the
// end) gives them all up: the record keeps none, of this file or of the room's last array.
TEST_F(JascoOld, ReadFailedHalfWayKeepsNoPoints) {
    // The grid starts at n - 10 cm-1 and falls by 1, so point n - 10 lands on 0 cm-1 after 399990
    // points have been converted.
    const int32_t n = 400000;
    ExpectReadFailedHalfWayKeepsNoPoints(ReadDataJwsOld, OldSingle(n, n - 10, -1, 0).Save("cut.jws"),
                                         static_cast<size_t>(n));
}

// The texts of both layouts keep each byte from 80 to FF as code page 932 text keeps it, none
// lost and none turned into U+FFFD: the two comments of a single spectrum, the title and second
// text of several, and their short texts.
TEST_F(JascoOld, TextsKeepEachByte) {
    const std::vector<QByteArray> c = HighByteTexts(32);
    const auto text = [](const QByteArray& b) { return cp932::Decode(b); };

    ByteImage single = OldSingle(3, 500, -1);
    // The two comment fields of the single layout get raw high-byte texts, compared with
    // cp932::Decode of the same bytes.
    single.PutRaw(312, c[0]).PutRaw(376, c[1]);
    SpectrumRecord rec;
    ASSERT_EQ(ReadDataJwsOld(single.Save("single.jws"), rec), 0);
    EXPECT_EQ(rec.Comment, text(c[0]) + QStringLiteral("  ") + text(c[1]));

    ByteImage multi = OldMulti(1, 4, 500, -1);
    // The 64-byte field is zeroed first so the builder's "Sample" cannot trail the shorter raw
    // text. The same holds for "A" at 448 and "High" at 884.
    multi.PutRaw(384, QByteArray(64, '\0')).PutRaw(384, c[2]);
    multi.PutRaw(448, QByteArray(64, '\0')).PutRaw(448, c[3]);
    // Cut to 15 bytes, so the 16-byte sensitivity field ends with a zero byte.
    multi.PutRaw(884, QByteArray(16, '\0')).PutRaw(884, c[0].left(15));
    ASSERT_EQ(ReadDataJwsOldN(multi.Save("multi.jws")), 0);
    ASSERT_EQ(MultiReadSpectra.size(), 1u);
    EXPECT_EQ(MultiReadSpectra[0].Comment, text(c[2]) + QStringLiteral("  ") + text(c[3]));
    EXPECT_EQ(MultiReadSpectra[0].Sensitivity, text(c[0].left(15)));
    EXPECT_FALSE(MultiReadSpectra[0].Comment.contains(QChar(0xFFFD)));
}

TEST_F(JascoOld, MultiSpectrumEntries) {
    // Preset to 7 to show the reader sets the count from the file, here 3.
    MultiReadCount = 7;
    ASSERT_EQ(ReadDataJwsOldN(OldMulti(3, 4, 500, -1).Save("m.jws")), 0);
    ASSERT_EQ(MultiReadCount, 3);
    ASSERT_EQ(MultiReadSpectra.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const SpectrumRecord& e = MultiReadSpectra[k];
        // With more than one spectrum each Comment gets a "(k)" prefix from 1; the single-spectrum
        // read below has none.
        EXPECT_EQ(e.Comment, QStringLiteral("(%1)Sample  A").arg(k + 1));
        ASSERT_EQ(e.PointCount, 4);
        // The grid 500, 499, 498, 497 is reversed to 497..500, so a spectrum's first file value
        // ends up at index 3.
        EXPECT_FLOAT_EQ(e.Points[0].X, 497);
        EXPECT_FLOAT_EQ(e.Points[3].X, 500);
        EXPECT_FLOAT_EQ(e.Points[3].Y, 10.0f * k);  // spectrum k's first value, at 500 nm
        EXPECT_FLOAT_EQ(e.Points[0].Y, 10.0f * k + 3);
        EXPECT_EQ(e.RangeLow, 497);
        EXPECT_EQ(e.RangeHigh, 500);
        EXPECT_EQ(e.ScanSpeed, "1,000 nm/min");
        EXPECT_EQ(e.Sensitivity, "High");
        EXPECT_EQ(e.Response, "Fast");
        EXPECT_FLOAT_EQ(e.SlitIn, 2.5f);
        EXPECT_FLOAT_EQ(e.SlitOut, 5.0f);
        EXPECT_EQ(e.FixedWavelength, 0);
        EXPECT_EQ(e.ScanMode, -1);
        EXPECT_EQ(e.DataKind, kKindAbsorption);
        EXPECT_EQ(e.WavenumberSource, 0);
        EXPECT_EQ(e.Loaded, 1);
        EXPECT_EQ(e.Shown, 1);
        EXPECT_EQ(e.Magnification, 1.0f);
        EXPECT_EQ(e.RefFactor, 1.0f);
    }
    ASSERT_EQ(ReadDataJwsOldN(OldMulti(1, 4, 500, -1).Save("one.jws")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    EXPECT_EQ(MultiReadSpectra[0].Comment, "Sample  A");
}

TEST_F(JascoOld, MultiSpectrumFixedWavelengthAndWavenumbers) {
    ByteImage fluor = OldMulti(2, 3, 400, 1);
    // "350 nm" at 932 gives FixedWavelength 350, ScanMode 1 and the fluorescence data kind for
    // every entry.
    fluor.PutAscii(932, "350 nm");
    ASSERT_EQ(ReadDataJwsOldN(fluor.Save("f.jws")), 0);
    for (const auto& e : MultiReadSpectra) {
        EXPECT_EQ(e.FixedWavelength, 350);
        EXPECT_EQ(e.ScanMode, 1);
        EXPECT_EQ(e.DataKind, kKindFluorescence);
    }
    // The same text in a wavenumber file is ignored: the fixed wavelength, slit and scan speed
    // keep their defaults.
    ByteImage ir = OldMulti(2, 3, 4000, -2, 0);
    ir.PutAscii(932, "350 nm");
    DialogString = "old";
    ASSERT_EQ(ReadDataJwsOldN(ir.Save("ir.jws")), 0);
    EXPECT_EQ(DialogString, "");  // "IR" is the single-spectrum reader's answer only
    for (const auto& e : MultiReadSpectra) {
        EXPECT_EQ(e.FixedWavelength, 0);  // the texts are read only for nm files
        EXPECT_EQ(e.SlitIn, 0);
        EXPECT_EQ(e.ScanSpeed, "不明");
        EXPECT_EQ(e.WavenumberSource, 1);
        EXPECT_FLOAT_EQ(e.Points[0].X, 2500);
    }
}

TEST_F(JascoOld, MultiSpectrumRefusals) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList boxes;
        QString status;
    };
    // "huge counts" asks for 32767 spectra of 0x7FFFFFFF points, far beyond the bytes stored. It
    // must be refused with the disk-error box like the smaller overruns.
    const Case cases[] = {
        {"no spectra", OldMulti(1, 3, 400, 1).PutI16(130, 0).Bytes(), {kDiskErrorCaption}, ""},
        {"negative count", OldMulti(1, 3, 400, 1).PutI16(130, -2).Bytes(), {kDiskErrorCaption}, ""},
        {"no points", OldMulti(2, 3, 400, 1).PutI32(132, 0).Bytes(), {kDiskErrorCaption}, ""},
        {"more spectra than stored", OldMulti(2, 3, 400, 1).PutI16(130, 3).Bytes(), {kDiskErrorCaption}, ""},
        {"huge counts", OldMulti(2, 3, 400, 1).PutI16(130, 32767).PutI32(132, 0x7FFFFFFF).Bytes(), {kDiskErrorCaption}, ""},
        {"single-spectrum file", OldSingle(3, 400, 1).Bytes(), {}, ""},
        {"grid across 0 cm-1, whose x turns back", OldMulti(2, 4, -3, 2, 0).Bytes(), {}, kXTurnsBackText},
    };
    for (const auto& c : cases) {
        // The boxes and status are reset for each case so a caption or text from an earlier case
        // cannot match.
        WatchBoxes();
        ClearStatusText();
        EXPECT_EQ(ReadDataJwsOldN(ByteImage::SaveBytes("bad.jws", c.bytes)), -1) << c.what;
        EXPECT_EQ(MultiReadCount, 0) << c.what;
        EXPECT_TRUE(MultiReadSpectra.empty()) << c.what;
        EXPECT_EQ(BoxCaptions(), c.boxes) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
    }
    // With SpectrumKind set to fluorescence the multi-spectrum reader asks no question and reads
    // the file.
    SpectrumKind = kModeFluorescence;  // no kind question
    WatchBoxes();
    EXPECT_EQ(ReadDataJwsOldN(OldMulti(2, 3, 400, 1).Save("m.jws")), 0);
    EXPECT_TRUE(BoxCaptions().isEmpty());
}

TEST_F(JascoOld, RealUvVisFileAgreesWithItsTextExport) {
    LQ_SKIP_WITHOUT_TESTDATA();
    QFile txt(TestDataPath("jasco-jws/uvvis_abs.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    std::vector<std::pair<double, double>> rows;
    bool inData = false;
    for (const QString& line : cp932::Decode(txt.readAll()).split(QLatin1Char('\n'))) {
        const QStringList cells = line.trimmed().split(QLatin1Char('\t'));
        bool okX = false, okY = false;
        const double x = cells.value(0).toDouble(&okX), y = cells.value(1).toDouble(&okY);
        // Rows start after the line that begins with "XYDATA" and stop at the first line whose
        // first two cells are not both numbers. The break and the add come before inData is set,
        // so the marker line itself is never taken as a row.
        if (inData && !(okX && okY)) break;
        if (inData) rows.emplace_back(x, y);
        if (line.startsWith("XYDATA")) inData = true;
    }
    ASSERT_EQ(rows.size(), 61u);

    ASSERT_EQ(ReadDataJwsOldN(TestDataPath("jasco-jws/uvvis_abs.jws")), 0);
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& e = MultiReadSpectra[0];
    ASSERT_EQ(e.PointCount, 61);
    for (int i = 0; i < 61; ++i) {
        // Row i of the export matches point 60 - i. The tolerance is relative, 5e-6 of the value,
        // because the export keeps six digits.
        const SpectrumPoint& p = e.Points[60 - i];  // the export runs 700 -> 400 nm
        EXPECT_FLOAT_EQ(p.X, static_cast<float>(rows[i].first)) << i;
        EXPECT_NEAR(p.Y, rows[i].second, std::fabs(rows[i].second) * 5e-6) << i;  // six digits in the export
    }
    EXPECT_FLOAT_EQ(e.Points[0].X, 400);
    EXPECT_FLOAT_EQ(e.Points[60].X, 700);
    EXPECT_NEAR(e.Points[60].Y, -6.38777e-05, 5e-11);
    EXPECT_NEAR(e.Points[0].Y, -0.00019697, 5e-9);
    EXPECT_EQ(e.Comment, "test  1");
    EXPECT_EQ(e.ScanSpeed, "400 nm/min");
    EXPECT_EQ(e.Response, "Fast");
    EXPECT_FLOAT_EQ(e.SlitIn, 1.0f);  // the export's "UV/Vis バンド幅 1.0 nm"
    EXPECT_EQ(e.DataKind, kKindAbsorption);
}

TEST_F(JascoOld, RealInfraredFile) {
    LQ_SKIP_WITHOUT_TESTDATA();
    DialogString = "old";
    ASSERT_EQ(ReadDataJwsOldN(TestDataPath("jasco-jws/ftir_test.jws")), 0);
    EXPECT_EQ(DialogString, "");
    ASSERT_EQ(MultiReadCount, 1);
    const SpectrumRecord& e = MultiReadSpectra[0];
    ASSERT_EQ(e.PointCount, 12447);
    // 999.9101 -> 7000.335 cm-1: the file's first point is the longest wavelength.
    EXPECT_NEAR(e.Points.back().X, 1e7 / 999.9101, 1e-2);
    EXPECT_NEAR(e.Points.front().X, 1e7 / 7000.335, 1e-3);
    EXPECT_NEAR(e.Points.back().Y, 0.0188027, 5e-8);
    EXPECT_EQ(e.WavenumberSource, 1);
    // Every x must rise strictly, so the reversal leaves no point out of order across all 12447
    // points.
    for (int i = 1; i < 12447; ++i) ASSERT_LT(e.Points[i - 1].X, e.Points[i].X) << i;
}

TEST_F(JascoOld, CircularDichroism) {
    SpectrumKind = kModeFluorescence;  // no kind question
    // "IR" is set beforehand to show the CD reader empties DialogString.
    DialogString = "IR";
    SpectrumRecord rec = OldRecord();
    // 201 points from 400 down to 200 nm: a step of -1, reversed so X runs 200..400 and the file's
    // first value sits at index 200.
    ASSERT_EQ(ReadDataJwsCD(Cd(201, 400, 200).Save("cd.jws"), rec), 0);
    EXPECT_EQ(DialogString, "");
    ASSERT_EQ(rec.PointCount, 201);
    for (int i = 0; i < 201; ++i) ASSERT_FLOAT_EQ(rec.Points[i].X, 200.0f + i) << i;
    EXPECT_FLOAT_EQ(rec.Points[200].Y, -1.0f);  // point 0 of the file, at 400 nm
    EXPECT_EQ(rec.RangeLow, 200);
    EXPECT_EQ(rec.RangeHigh, 400);
    EXPECT_EQ(rec.DataKind, kKindCD);
    EXPECT_EQ(rec.WavenumberSource, 0);
    EXPECT_EQ(rec.Comment, "");
    EXPECT_EQ(rec.DateText, "");
    EXPECT_EQ(rec.FilePath, "/old/path.spc");  // the load command sets it
    EXPECT_TRUE(BoxCaptions().isEmpty());

    // One point whose first and last x differ: X takes the first, 300, not the last, 200.
    ASSERT_EQ(ReadDataJwsCD(Cd(1, 300, 200).Save("cd1.jws"), rec), 0);
    EXPECT_FLOAT_EQ(rec.Points[0].X, 300);  // one point: step 0

    struct Case {
        const char* what;
        QByteArray bytes;
        QString status;
        QStringList boxes;
    };
    // An unknown name sets only the status text. A zero count raises the disk-error box, and so
    // does a file cut to 650 bytes, which holds two and a half of the three values.
    const Case cases[] = {
        {"other name", Cd(3, 400, 200).PutAscii(16, "9079 J-WIN").Bytes(), "ファイルが違います", {}},
        {"no points", Cd(3, 400, 200).PutI32(212, 0).Bytes(), "", {kDiskErrorCaption}},
        {"values cut short", Cd(3, 400, 200).Bytes().left(650), "", {kDiskErrorCaption}},
    };
    for (const auto& c : cases) {
        WatchBoxes();
        ClearStatusText();
        EXPECT_EQ(ReadDataJwsCD(ByteImage::SaveBytes("bad.jws", c.bytes), rec), -1) << c.what;
        EXPECT_EQ(StatusText(), c.status) << c.what;
        EXPECT_EQ(BoxCaptions(), c.boxes) << c.what;
    }
}
