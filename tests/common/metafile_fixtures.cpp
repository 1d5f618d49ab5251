/*
 * Builds the test metafiles with libUEMF: each maker writes records to a file in a temporary
 * folder and then reads the bytes back. MakeEmf and MakeWmf draw the same picture in two formats.
 * They write a header, then create and select each pen, brush and font before the record that
 * draws with it, then an end record. Finishing the file and freeing the tracker and handle table
 * come last. Only then is the file read. Each caller's QTemporaryDir removes the folder when it
 * returns, so every maker reads the file before that.
 */
#include "metafile_fixtures.h"

#include <uemf.h>
#include <uwmf.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

#include "base/text/cp932.h"

namespace lqtest {
namespace {

// The Japanese text "日本語".
const QString kText = QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");

// A file that cannot be opened yields an empty array, so a failed write shows up as empty fixture
// bytes rather than an error.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 2 x 2 pixels of 24 bits, rows padded to 4 bytes: all green.
std::vector<char> GreenPixels() {
    // Each row holds 2 pixels of 3 bytes (6) padded to 8, so 2 rows take 16 bytes. A 24-bit DIB
    // stores blue, green, red, so offset +1 is green: row 1, column 1 sets byte 8 + 3 + 1 = 12.
    std::vector<char> px(16, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            px[static_cast<size_t>(row * 8 + col * 3 + 1)] = static_cast<char>(0xFF);
    return px;
}

QByteArray MakeEmf(const QString& path) {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    const QByteArray name = path.toLocal8Bit();
    emf_start(name.constData(), 100000, 100000, &et);
    emf_htable_create(64, 64, &eht);
    // Bounds 0..999 match the device of 1000 x 1000 reference pixels given in the header, so one
    // logical unit is 100 mm / 1000 = 0.1 mm.
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(999, 999));
    // 1000 reference pixels over 100 mm: the frame is 10000 hundredths of a millimetre.
    const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(10000, 10000));
    // The header must be the first record appended.
    emf_append((PU_ENHMETARECORD)U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1000, 1000),
                                                 sizel_set(100, 100), 0),
               et, 1);
    // The *_set calls fill in these numbers from the handle table; the select records then refer
    // to them.
    uint32_t pen = 0, brush = 0, dashed = 0, font = 0;
    emf_append(
        (PU_ENHMETARECORD)createpen_set(&pen, eht, logpen_set(U_PS_SOLID, point32_set(1, 1), U_RGB(0, 0, 0))),
        et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(pen, eht), et, 1);
    emf_append(
        (PU_ENHMETARECORD)createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)),
        et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(brush, eht), et, 1);
    const U_POINTL square[4] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
    emf_append((PU_ENHMETARECORD)U_EMRPOLYGON_set(bounds, 4, square), et, 1);

    // This pen is width 0, unlike the outline pen's 1.
    emf_append((PU_ENHMETARECORD)createpen_set(&dashed, eht,
                                               logpen_set(U_PS_DASH, point32_set(0, 0), U_RGB(0, 0, 255))),
               et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(dashed, eht), et, 1);
    const U_POINT16 line[2] = {{100, 500}, {900, 500}};
    emf_append((PU_ENHMETARECORD)U_EMRPOLYLINE16_set(bounds, 2, line), et, 1);

    // The zero-filled array keeps the name terminated, since "IPAGothic" is 9 code units, well
    // under U_LF_FACESIZE. The loop copies UTF-16 code units.
    uint16_t face[U_LF_FACESIZE] = {};
    const QString faceName = QStringLiteral("IPAGothic");
    for (int i = 0; i < faceName.size(); ++i) face[i] = faceName[i].unicode();
    // In the usual LOGFONT meaning, a negative height asks for a character height of 100 units
    // rather than a cell height. The weight 400 is normal.
    U_LOGFONT lf = logfont_set(-100, 0, 0, 0, 400, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    emf_append(
        (PU_ENHMETARECORD)extcreatefontindirectw_set(&font, eht, reinterpret_cast<const char*>(&lf), nullptr),
        et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(font, eht), et, 1);
    emf_append((PU_ENHMETARECORD)U_EMRSETTEXTALIGN_set(U_TA_TOP), et, 1);
    emf_append((PU_ENHMETARECORD)U_EMRSETBKMODE_set(U_TRANSPARENT), et, 1);
    emf_append((PU_ENHMETARECORD)U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)), et, 1);
    std::vector<uint16_t> text;
    for (QChar c : kText) text.push_back(c.unicode());
    // Every character advances 100 units, so the three characters from x 100 take 100..400.
    std::vector<uint32_t> dx(text.size(), 100);
    char* emrtext = emrtext_set(pointl_set(100, 600), static_cast<uint32_t>(text.size()), 2, text.data(),
                                U_ETO_NONE, rectl_set(pointl_set(0, 0), pointl_set(-1, -1)), dx.data());
    emf_append((PU_ENHMETARECORD)U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, 1, 1, (PU_EMRTEXT)emrtext), et,
               1);
    std::free(emrtext);

    std::vector<char> px = GreenPixels();
    PU_BITMAPINFO bmi = bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 0, 0, 0, 0), nullptr);
    // The 2 x 2 source is stretched to 300 x 300 at (600, 600), so each source pixel covers 150 x
    // 150 units, filling 600..900.
    emf_append((PU_ENHMETARECORD)U_EMRSTRETCHDIBITS_set(bounds, pointl_set(600, 600), pointl_set(300, 300),
                                                        pointl_set(0, 0), pointl_set(2, 2), U_DIB_RGB_COLORS,
                                                        U_SRCCOPY, bmi, 16, px.data()),
               et, 1);
    std::free(bmi);
    emf_append((PU_ENHMETARECORD)U_EMREOF_set(0, nullptr, et), et, 1);
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
    return ReadAll(path);
}

// With `placeable` set, the header carries a size; otherwise it gets none.
QByteArray MakeWmf(const QString& path, bool placeable) {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    const QByteArray name = path.toLocal8Bit();
    wmf_start(name.constData(), 100000, 100000, &wt);
    wmf_htable_create(64, 64, &wht);
    // A placeable header of 1000 / 1440 inch at 1440 units an inch: its box is 0..1000.
    U_PAIRF* size = placeable ? U_PAIRF_set(1000.0f / 1440, 1000.0f / 1440) : nullptr;
    // The header goes through wmf_header_append, apart from the records that follow.
    wmf_header_append((U_METARECORD*)U_WMRHEADER_set(size, 1440), wt, 1);
    std::free(size);
    // Window origin 0 and extent 1000 give the WMF the same 0..1000 logical space as the EMF's
    // bounds.
    wmf_append((U_METARECORD*)U_WMRSETWINDOWORG_set(point16_set(0, 0)), wt, 1);
    wmf_append((U_METARECORD*)U_WMRSETWINDOWEXT_set(point16_set(1000, 1000)), wt, 1);
    uint32_t pen = 0, brush = 0, dashed = 0, font = 0;
    wmf_append((U_METARECORD*)wcreatepenindirect_set(&pen, wht, U_PEN_set(U_PS_SOLID, 1, U_RGB(0, 0, 0))), wt,
               1);
    wmf_append((U_METARECORD*)wselectobject_set(pen, wht), wt, 1);
    wmf_append((U_METARECORD*)wcreatebrushindirect_set(&brush, wht,
                                                       U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)),
               wt, 1);
    wmf_append((U_METARECORD*)wselectobject_set(brush, wht), wt, 1);
    const U_POINT16 square[4] = {{100, 100}, {400, 100}, {400, 400}, {100, 400}};
    wmf_append((U_METARECORD*)U_WMRPOLYGON_set(4, square), wt, 1);
    wmf_append((U_METARECORD*)wcreatepenindirect_set(&dashed, wht, U_PEN_set(U_PS_DASH, 0, U_RGB(0, 0, 255))),
               wt, 1);
    wmf_append((U_METARECORD*)wselectobject_set(dashed, wht), wt, 1);
    const U_POINT16 line[2] = {{100, 500}, {900, 500}};
    wmf_append((U_METARECORD*)U_WMRPOLYLINE_set(2, line), wt, 1);

    char face[] = "IPAGothic";
    U_FONT* uf = U_FONT_set(-100, 0, 0, 0, 400, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    wmf_append((U_METARECORD*)wcreatefontindirect_set(&font, wht, uf), wt, 1);
    std::free(uf);
    wmf_append((U_METARECORD*)wselectobject_set(font, wht), wt, 1);
    wmf_append((U_METARECORD*)U_WMRSETTEXTALIGN_set(U_TA_TOP), wt, 1);
    wmf_append((U_METARECORD*)U_WMRSETBKMODE_set(U_TRANSPARENT), wt, 1);
    wmf_append((U_METARECORD*)U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)), wt, 1);
    // The WMF text record takes 8-bit text, so the string is encoded to code page 932, matching
    // the Shift-JIS charset of the font above.
    QByteArray text = lq::cp932::Encode(kText);
    wmf_append((U_METARECORD*)U_WMRTEXTOUT_set(point16_set(100, 600), text.data()), wt, 1);

    std::vector<char> px = GreenPixels();
    PU_BITMAPINFO bmi = bitmapinfo_set(bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 0, 0, 0, 0), nullptr);
    wmf_append((U_METARECORD*)U_WMRSTRETCHDIB_set(point16_set(600, 600), point16_set(300, 300),
                                                  point16_set(0, 0), point16_set(2, 2), U_DIB_RGB_COLORS,
                                                  U_SRCCOPY, bmi, 16, px.data()),
               wt, 1);
    std::free(bmi);
    wmf_append((U_METARECORD*)U_WMREOF_set(), wt, 1);
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wht);
    return ReadAll(path);
}

}  // namespace

// The header, pen and brush here are the same as in MakeEmf. `draw` gets the tracker and handle
// table, so it may append records and create or select more objects. The end record is added only
// after it returns.
QByteArray MakeEmfDrawing(const std::function<void(EMFTRACK*, EMFHANDLES*)>& draw) {
    QTemporaryDir dir;
    const QByteArray name = dir.filePath(QStringLiteral("drawing.emf")).toLocal8Bit();
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    emf_start(name.constData(), 100000, 100000, &et);
    emf_htable_create(64, 64, &eht);
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(999, 999));
    const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(10000, 10000));
    emf_append((PU_ENHMETARECORD)U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1000, 1000),
                                                 sizel_set(100, 100), 0),
               et, 1);
    uint32_t pen = 0, brush = 0;
    emf_append(
        (PU_ENHMETARECORD)createpen_set(&pen, eht, logpen_set(U_PS_SOLID, point32_set(1, 1), U_RGB(0, 0, 0))),
        et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(pen, eht), et, 1);
    emf_append(
        (PU_ENHMETARECORD)createbrushindirect_set(&brush, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)),
        et, 1);
    emf_append((PU_ENHMETARECORD)selectobject_set(brush, eht), et, 1);
    draw(et, eht);
    emf_append((PU_ENHMETARECORD)U_EMREOF_set(0, nullptr, et), et, 1);
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
    // The name goes back through the local 8-bit encoding to read the file written under it, while
    // `dir` still exists.
    return ReadAll(QString::fromLocal8Bit(name));
}

// The folder lives until the chosen maker has read its file back. The file names differ per kind,
// though each call has a folder of its own.
QByteArray MakeMetafileFixture(MetafileFixture kind) {
    QTemporaryDir dir;
    switch (kind) {
        case MetafileFixture::Emf:
            return MakeEmf(dir.filePath(QStringLiteral("fixture.emf")));
        case MetafileFixture::Wmf:
            return MakeWmf(dir.filePath(QStringLiteral("fixture.wmf")), false);
        case MetafileFixture::PlaceableWmf:
            return MakeWmf(dir.filePath(QStringLiteral("placeable.wmf")), true);
    }
    // Reached only by a value outside the three enumerators; it gives an empty array.
    return {};
}

}  // namespace lqtest
