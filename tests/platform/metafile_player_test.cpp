// The metafile player on EMF, WMF and placeable WMF fixtures written with libUEMF: what lands where
// in the rectangle, what is refused, the size from the header, and damaged copies of the
// fixtures, cut and flipped with fixed seeds.

#include "platform/metafile/metafile_player.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <random>

#include "metafile_fixtures.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "test_support.h"

using namespace lq;
using lqtest::MakeMetafileFixture;
using lqtest::MetafileFixture;

namespace {

struct Fixture {
    const char* name;
    MetafileFixture kind;
    MetafileKind sniffed;
    QSize himetric;
};
const Fixture kFixtures[] = {
    {"EMF", MetafileFixture::Emf, MetafileKind::Emf, QSize(10000, 10000)},
    {"WMF", MetafileFixture::Wmf, MetafileKind::Wmf, QSize(26458, 26458)},
    {"placeable WMF", MetafileFixture::PlaceableWmf, MetafileKind::PlaceableWmf, QSize(1763, 1763)},
};

bool Near(QRgb pixel, int r, int g, int b) {
    return std::abs(qRed(pixel) - r) < 40 && std::abs(qGreen(pixel) - g) < 40 &&
           std::abs(qBlue(pixel) - b) < 40;
}

int Count(const QImage& image, const QRect& box, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += test(image.pixel(x, y));
    return n;
}

QImage Play(const QByteArray& bytes, const MetafileRect& rect, int16_t* result = nullptr) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterSurface dc(image);
    const int16_t r = PlayMetafileFile(bytes, dc, rect);
    if (result) *result = r;
    dc.End();
    return image;
}

TEST(PlayMetafileFile, FixturesPlayIntoTheRectangle) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = MakeMetafileFixture(f.kind);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(SniffMetafile(bytes), f.sniffed);
        EXPECT_EQ(MetafileSizeHimetric(bytes), f.himetric);

        int16_t result = -1;
        const QImage whole = Play(bytes, {0, 0, 200, 200}, &result);
        EXPECT_EQ(result, 0);
        // The filled square, 20 .. 80, with its black outline.
        EXPECT_TRUE(Near(whole.pixel(50, 50), 255, 0, 0));
        EXPECT_GT(Count(whole, QRect(17, 17, 7, 66), [](QRgb p) { return qGray(p) < 60; }), 20);
        // The dashed line at y 100: blue dashes with gaps between them.
        const int blue = Count(whole, QRect(30, 99, 140, 3), [](QRgb p) { return Near(p, 0, 0, 255); });
        EXPECT_GT(blue, 40);
        EXPECT_LT(blue, 130);
        // The text below it, 20 high from y 120.
        EXPECT_GT(Count(whole, QRect(20, 120, 60, 22), [](QRgb p) { return qGray(p) < 100; }), 30);
        // The bitmap, 120 .. 180.
        EXPECT_TRUE(Near(whole.pixel(150, 150), 0, 255, 0));
        EXPECT_TRUE(Near(whole.pixel(122, 178), 0, 255, 0));
        EXPECT_TRUE(Near(whole.pixel(110, 150), 255, 255, 255));

        // Into the lower right quarter only.
        const QImage quarter = Play(bytes, {100, 100, 200, 200});
        EXPECT_TRUE(Near(quarter.pixel(125, 125), 255, 0, 0));
        EXPECT_TRUE(Near(quarter.pixel(175, 175), 0, 255, 0));
        EXPECT_EQ(Count(quarter, QRect(0, 0, 200, 99), [](QRgb p) { return qGray(p) < 250; }), 0);
    }
}

TEST(PlayMetafileFile, WhatIsNotAMetafileGivesOne) {
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");

    QByteArray wrongType = MakeMetafileFixture(MetafileFixture::Wmf);
    wrongType[0] = 3;  // an old-style header of type 3
    QByteArray placeableWrongType = MakeMetafileFixture(MetafileFixture::PlaceableWmf);
    placeableWrongType[22] = 0;

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"PNG", pngBytes},
        {"nothing", QByteArray()},
        {"three bytes", QByteArray("\x01\x00\x09", 3)},
        {"text", QByteArray("not a picture at all, only words")},
        {"old-style type 3", wrongType},
        {"placeable with type 0", placeableWrongType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface dc;
        EXPECT_EQ(PlayMetafileFile(c.bytes, dc, {0, 0, 100, 100}), 1);
        EXPECT_TRUE(dc.Calls().empty());
        EXPECT_EQ(SniffMetafile(c.bytes), MetafileKind::None);
        EXPECT_TRUE(MetafileSizeHimetric(c.bytes).isEmpty());
    }
}

TEST(PlayMetafileFile, PutsTheSurfaceStateBack) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        RecordingSurface dc;
        dc.SetPen(Pen{PenStyle::Dot, 3, 0x123456});
        dc.SetBrush(Brush{BrushStyle::Null, 0});
        dc.SetClipRect(5, 5, 50, 50);
        dc.MoveTo(7, 9);
        const DrawState before = dc.State();
        PlayMetafileFile(MakeMetafileFixture(f.kind), dc, {0, 0, 100, 100});
        EXPECT_FALSE(dc.Calls().empty());
        EXPECT_EQ(dc.State(), before);
        EXPECT_EQ(dc.CurrentPosition(), QPoint(7, 9));
        // Everything was drawn inside the caller's clip.
        for (const auto& call : dc.Calls()) {
            ASSERT_TRUE(call.State.Clip.has_value());
            EXPECT_TRUE(QRect(5, 5, 45, 45).contains(*call.State.Clip));
        }
    }
}

// Little-endian writers for hand-made damage.
void Put32(QByteArray& b, qsizetype at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The offset of the first EMF record of `type` after the header.
qsizetype EmfRecord(const QByteArray& b, uint32_t type) {
    qsizetype at = static_cast<qsizetype>(static_cast<uint8_t>(b[4]) | (static_cast<uint8_t>(b[5]) << 8));
    while (at + 8 <= b.size()) {
        uint32_t t = 0, s = 0;
        std::memcpy(&t, b.constData() + at, 4);
        std::memcpy(&s, b.constData() + at + 4, 4);
        if (t == type) return at;
        if (s < 8) break;
        at += s;
    }
    return -1;
}

TEST(PlayMetafileFile, DamagedRecordsDrawWhatIsSound) {
    const QByteArray good = MakeMetafileFixture(MetafileFixture::Emf);
    const qsizetype polygon = EmfRecord(good, 3);  // EMR_POLYGON
    const qsizetype line = EmfRecord(good, 87);    // EMR_POLYLINE16
    const qsizetype bitmap = EmfRecord(good, 81);  // EMR_STRETCHDIBITS
    const qsizetype text = EmfRecord(good, 84);    // EMR_EXTTEXTOUTW
    ASSERT_GT(polygon, 0);
    ASSERT_GT(line, 0);
    ASSERT_GT(bitmap, 0);
    ASSERT_GT(text, 0);
    struct Case {
        const char* name;
        qsizetype at;
        uint32_t value;
        bool square, bitmapShown;
    };
    const Case cases[] = {
        {"point count far past the record", polygon + 24, 0x40000000, false, true},
        {"line's point count past the record", line + 24, 1000, true, true},
        {"record size past the file", line + 4, 0x7FFFFFF0, true, false},
        {"record size not a multiple of four", line + 4, 13, true, false},
        {"bitmap header offset past the record", bitmap + 48, 0xFFFFFF00, true, false},
        {"bitmap bits past the record", bitmap + 60, 0x10000000, true, false},
        {"bitmap of a huge width", bitmap + 80 + 4, 0x7FFFFFFF, true, false},
        {"text offset past the record", text + 48, 0xFFFFFFF0, true, true},
        {"text length past the record", text + 44, 0x3FFFFFFF, true, true},
        {"header size past the file", 4, 0x00FFFFF0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bad = good;
        Put32(bad, c.at, c.value);
        int16_t result = -1;
        const QImage image = Play(bad, {0, 0, 200, 200}, &result);
        EXPECT_EQ(Near(image.pixel(50, 50), 255, 0, 0), c.square);
        EXPECT_EQ(Near(image.pixel(150, 150), 0, 255, 0), c.bitmapShown);
    }
}

// Copies cut short and copies with bytes flipped, each played on a recording surface: no crash,
// no hang, and a result of 0 or 1.
TEST(PlayMetafileFile, FuzzedCopiesOfTheFixtures) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        const QByteArray good = MakeMetafileFixture(f.kind);
        std::mt19937 random(20261214u + static_cast<unsigned>(f.kind));
        for (int round = 0; round < 2000; ++round) {
            QByteArray bad = good;
            if (round % 2 == 0) {
                bad.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(good.size())));
            }
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips && !bad.isEmpty(); ++i) {
                const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(bad.size()));
                bad[at] = static_cast<char>(random() % 3 == 0 ? 0xFF : random() & 0xFF);
            }
            RecordingSurface dc;
            const int16_t result = PlayMetafileFile(bad, dc, {0, 0, 300, 300});
            EXPECT_TRUE(result == 0 || result == 1);
            MetafileSizeHimetric(bad);
            // Some of them on a bitmap too: what the recording surface lets pass must draw.
            if (round % 8 == 0) {
                QImage image(120, 120, QImage::Format_RGB32);
                PainterSurface painter(image);
                EXPECT_EQ(PlayMetafileFile(bad, painter, {0, 0, 120, 120}), result);
            }
        }
    }
}

// An old-style metafile of hand-made records: a 9-word header with an object table of `objects`
// entries, then each record as its function and 16-bit parameters, then the end record.
class WmfRecords {
public:
    explicit WmfRecords(uint16_t objects) : objects_(objects) {}
    WmfRecords& Record(uint16_t function, std::initializer_list<uint16_t> params) {
        Words(3 + static_cast<uint32_t>(params.size()));
        Word(function);
        for (uint16_t p : params) Word(p);
        return *this;
    }
    // A solid pen of one unit in `rgb` (red in the low byte).
    WmfRecords& Pen(uint32_t rgb) {
        return Record(0x02FA,
                      {0, 0, 0, static_cast<uint16_t>(rgb & 0xFFFF), static_cast<uint16_t>(rgb >> 16)});
    }
    WmfRecords& Delete(uint16_t index) { return Record(0x01F0, {index}); }
    // Selects the entry and draws a line with it from (10, y) to (50, y).
    WmfRecords& LineWith(uint16_t index, uint16_t y) {
        Record(0x012D, {index});
        Record(0x0214, {y, 10});
        return Record(0x0213, {y, 50});
    }
    QByteArray Bytes() const {
        QByteArray file;
        const auto put16 = [&file](uint32_t v) {
            file.append(static_cast<char>(v & 0xFF));
            file.append(static_cast<char>((v >> 8) & 0xFF));
        };
        const uint32_t words = 9 + static_cast<uint32_t>(body_.size() / 2) + 3;
        put16(1);
        put16(9);
        put16(0x0300);
        put16(words & 0xFFFF);
        put16(words >> 16);
        put16(objects_);
        put16(8);
        put16(0);
        put16(0);
        file += body_;
        put16(3);
        put16(0);
        put16(0);
        return file;
    }

private:
    void Word(uint16_t v) {
        body_.append(static_cast<char>(v & 0xFF));
        body_.append(static_cast<char>(v >> 8));
    }
    void Words(uint32_t n) {
        Word(static_cast<uint16_t>(n & 0xFFFF));
        Word(static_cast<uint16_t>(n >> 16));
    }
    uint16_t objects_;
    QByteArray body_;
};

// Each object an old-style file creates takes the lowest entry of the table that is free, entries
// freed by a delete being taken again first; a create with the table full makes nothing.
TEST(PlayMetafileFile, OldStyleObjectsTakeTheLowestFreeEntry) {
    WmfRecords wmf(4);
    wmf.Record(0x020C, {100, 100});                 // a window of 100 x 100 units
    wmf.Pen(0x0000FF).Pen(0x00FF00).Pen(0xFF0000);  // entries 0, 1, 2
    wmf.Delete(1).Delete(0);
    wmf.Pen(0x111111).Pen(0x222222).Pen(0x333333);  // 0, 1, 3
    wmf.Pen(0x444444);                              // the table is full
    wmf.Delete(2).Pen(0x555555);                    // 2
    wmf.Delete(1).Delete(1).Delete(9);              // twice, and one past the table
    wmf.Pen(0x666666).Pen(0x777777);                // 1, then full again
    wmf.LineWith(0, 10).LineWith(1, 20).LineWith(2, 30).LineWith(3, 40);
    RecordingSurface dc;
    ASSERT_EQ(PlayMetafileFile(wmf.Bytes(), dc, {0, 0, 100, 100}), 0);
    const auto lines = dc.CallsOf(RecordingSurface::Kind::Polyline);
    ASSERT_EQ(lines.size(), 4u);
    const int32_t expected[] = {0x111111, 0x666666, 0x555555, 0x333333};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Points.front(), QPoint(10, 10 * static_cast<int>(i + 1)));
        EXPECT_EQ(lines[i].State.CurrentPen.Color, expected[i]);
    }
}

// An old-style file that sets no window draws one logical unit to a unit of the rectangle, the
// right way up, and tells no size of its own.
TEST(PlayMetafileFile, AnOldStyleFileWithoutAWindowDrawsInTheRectanglesUnits) {
    WmfRecords wmf(1);
    wmf.Pen(0x0000FF).LineWith(0, 10);
    RecordingSurface dc;
    ASSERT_EQ(PlayMetafileFile(wmf.Bytes(), dc, {0, 0, 100, 100}), 0);
    const auto lines = dc.CallsOf(RecordingSurface::Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Points.front(), QPoint(10, 10));
    EXPECT_TRUE(MetafileSizeHimetric(wmf.Bytes()).isEmpty());
}

}  // namespace

namespace {

void Add(EMFTRACK* et, char* record) {
    emf_append((PU_ENHMETARECORD)record, et, 1);
}
U_RECTL Rect(int l, int t, int r, int b) {
    return rectl_set(pointl_set(l, t), pointl_set(r, b));
}

// An EMF that draws `text` in a wide text record at (500, 600) with a bold face 100 units high of
// the character set `charset`, turned by `escapement`, under the text alignment `align`; each
// character advances 50 units.
QByteArray TextEmf(const QString& faceName, const QString& text, int32_t escapement, uint8_t charset,
                   uint32_t align) {
    return lqtest::MakeEmfDrawing([&](EMFTRACK* et, EMFHANDLES* eht) {
        uint16_t face[U_LF_FACESIZE] = {};
        for (qsizetype i = 0; i < faceName.size() && i + 1 < U_LF_FACESIZE; ++i) face[i] = faceName[i].unicode();
        U_LOGFONT lf = logfont_set(-100, 0, escapement, escapement, 700, 0, 0, 0, charset, 0, 0, 0, 0, face);
        uint32_t font = 0;
        Add(et, extcreatefontindirectw_set(&font, eht, reinterpret_cast<const char*>(&lf), nullptr));
        Add(et, selectobject_set(font, eht));
        Add(et, U_EMRSETTEXTALIGN_set(align));
        std::vector<uint16_t> chars;
        for (const QChar ch : text) chars.push_back(ch.unicode());
        std::vector<uint32_t> dx(chars.size(), 50);
        char* emrtext = emrtext_set(pointl_set(500, 600), uint32_t(chars.size()), 2, chars.data(), U_ETO_NONE,
                                    Rect(0, 0, -1, -1), dx.data());
        Add(et, U_EMREXTTEXTOUTW_set(Rect(0, 0, 999, 999), U_GM_COMPATIBLE, 1, 1, (PU_EMRTEXT)emrtext));
        std::free(emrtext);
    });
}

QByteArray ArialTextEmf(const QString& text, int32_t escapement, uint8_t charset, uint32_t align) {
    return TextEmf(QStringLiteral("Arial"), text, escapement, charset, align);
}

// Each drawing puts a red square over the reference pixels 100 .. 400 (20 .. 80 in a 200-pixel
// rectangle) in its own way.
TEST(PlayMetafileFile, MappingStateAndFigures) {
    const struct {
        const char* name;
        std::function<void(EMFTRACK*, EMFHANDLES*)> draw;
        bool hole;
    } cases[] = {
        {"rectangle",
         [](EMFTRACK* et, EMFHANDLES*) { Add(et, U_EMRRECTANGLE_set(Rect(100, 100, 400, 400))); }, false},
        {"anisotropic window and viewport",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRSETMAPMODE_set(8));
             Add(et, U_EMRSETWINDOWEXTEX_set(sizel_set(100, 100)));
             Add(et, U_EMRSETVIEWPORTEXTEX_set(sizel_set(1000, 1000)));
             Add(et, U_EMRRECTANGLE_set(Rect(10, 10, 40, 40)));
         },
         false},
        {"tenths of a millimetre, y upward",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRSETMAPMODE_set(2));
             Add(et, U_EMRRECTANGLE_set(Rect(100, -100, 400, -400)));
         },
         false},
        {"world transform",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRSETWORLDTRANSFORM_set(xform_set(2, 0, 0, 2, 0, 0)));
             Add(et, U_EMRRECTANGLE_set(Rect(50, 50, 200, 200)));
         },
         false},
        {"save and restore",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRSAVEDC_set());
             Add(et, U_EMRSETWORLDTRANSFORM_set(xform_set(10, 0, 0, 10, 0, 0)));
             Add(et, U_EMRRESTOREDC_set(-1));
             Add(et, U_EMRRECTANGLE_set(Rect(100, 100, 400, 400)));
         },
         false},
        {"filled path",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRBEGINPATH_set());
             Add(et, U_EMRMOVETOEX_set(pointl_set(100, 100)));
             Add(et, U_EMRLINETO_set(pointl_set(400, 100)));
             Add(et, U_EMRLINETO_set(pointl_set(400, 400)));
             Add(et, U_EMRLINETO_set(pointl_set(100, 400)));
             Add(et, U_EMRCLOSEFIGURE_set());
             Add(et, U_EMRENDPATH_set());
             Add(et, U_EMRFILLPATH_set(Rect(0, 0, 999, 999)));
         },
         false},
        {"polypolygon with a hole",
         [](EMFTRACK* et, EMFHANDLES*) {
             const U_POINTL points[8] = {{100, 100}, {400, 100}, {400, 400}, {100, 400},
                                         {200, 200}, {300, 200}, {300, 300}, {200, 300}};
             const uint32_t counts[2] = {4, 4};
             Add(et, U_EMRPOLYPOLYGON_set(Rect(0, 0, 999, 999), 2, counts, 8, points));
         },
         true},
        {"pie of a whole turn",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRPIE_set(Rect(50, 50, 450, 450), pointl_set(450, 250), pointl_set(450, 251)));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Play(lqtest::MakeEmfDrawing(c.draw), {0, 0, 200, 200});
        EXPECT_TRUE(Near(image.pixel(30, 30), 255, 0, 0));
        EXPECT_TRUE(Near(image.pixel(70, 70), 255, 0, 0));
        EXPECT_TRUE(Near(image.pixel(90, 90), 255, 255, 255));
        EXPECT_TRUE(Near(image.pixel(10, 10), 255, 255, 255));
        EXPECT_EQ(Near(image.pixel(50, 50), 255, 255, 255), c.hole);
    }
}

}  // namespace

namespace {

// Clips: a rectangle of logical units, a region's box in reference pixels, saved and restored,
// and reset; each cuts the red square 100 .. 400 at x 250 (pixel 50) or not.
TEST(PlayMetafileFile, ClipsCutWhatFollows) {
    const auto region = [](EMFTRACK* et, uint32_t mode) {
        U_RECTL box = Rect(0, 0, 250, 1000);
        PU_RGNDATA rgn = rgndata_set(rgndataheader_set(1, box), &box);
        Add(et, U_EMREXTSELECTCLIPRGN_set(mode, rgn));
        std::free(rgn);
    };
    const struct {
        const char* name;
        std::function<void(EMFTRACK*, EMFHANDLES*)> draw;
        bool cut;
    } cases[] = {
        {"intersected rectangle",
         [](EMFTRACK* et, EMFHANDLES*) { Add(et, U_EMRINTERSECTCLIPRECT_set(Rect(0, 0, 250, 1000))); }, true},
        {"region copied", [&](EMFTRACK* et, EMFHANDLES*) { region(et, 5); }, true},
        {"restored away",
         [](EMFTRACK* et, EMFHANDLES*) {
             Add(et, U_EMRSAVEDC_set());
             Add(et, U_EMRINTERSECTCLIPRECT_set(Rect(0, 0, 250, 1000)));
             Add(et, U_EMRRESTOREDC_set(-1));
         },
         false},
        {"reset by an empty copy",
         [&](EMFTRACK* et, EMFHANDLES*) {
             region(et, 5);
             // libUEMF writes no region-less record: made by hand (type, size, no data, copy).
             auto* reset = static_cast<uint32_t*>(std::malloc(16));
             reset[0] = U_EMR_EXTSELECTCLIPRGN, reset[1] = 16, reset[2] = 0, reset[3] = 5;
             Add(et, reinterpret_cast<char*>(reset));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Play(lqtest::MakeEmfDrawing([&](EMFTRACK* et, EMFHANDLES* eht) {
                                      c.draw(et, eht);
                                      Add(et, U_EMRRECTANGLE_set(Rect(100, 100, 400, 400)));
                                  }),
                                  {0, 0, 200, 200});
        EXPECT_TRUE(Near(image.pixel(30, 50), 255, 0, 0));
        EXPECT_EQ(Near(image.pixel(70, 50), 255, 255, 255), c.cut);
    }
}

}  // namespace

namespace {

// Text placed by the text alignment and turned by the font's escapement, on a recording surface
// (each byte half the font's height wide): "AB" 100 units high at (500, 600), 20 pixels high
// at (100, 120) in a 200-pixel rectangle. On a surface whose y grows upward (the rectangle's top
// below its bottom) the picture stays upright: the text lands at y 80 and turns the other way in
// that surface's numbers, so it still reads upward as seen.
TEST(PlayMetafileFile, TextAlignmentAndEscapement) {
    const struct {
        const char* name;
        uint32_t align;
        int32_t escapement;
        QPoint topLeft;
        bool yUp = false;
        int32_t played = escapement;  // the escapement handed to the surface
    } cases[] = {
        {"top left", 0, 0, {100, 120}},
        {"centred", 6, 0, {90, 120}},
        {"right", 2, 0, {80, 120}},
        {"bottom", 8, 0, {100, 100}},
        {"right, turned a quarter", 2, 900, {100, 140}},
        {"y upward: top left", 0, 0, {100, 80}, true},
        {"y upward: bottom", 8, 0, {100, 100}, true},
        {"y upward: right, turned a quarter", 2, 900, {100, 60}, true, -900},
        // A turn from the file is taken less its whole turns of 3600, either way up.
        {"whole turns off", 0, 3600 * 3 + 900, {100, 120}, false, 900},
        {"whole turns off the lowest escapement", 0, INT32_MIN, {100, 120}, false, -848},
        {"y upward: whole turns off the lowest escapement", 0, INT32_MIN, {100, 80}, true, 848},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = ArialTextEmf(QStringLiteral("AB"), c.escapement, 0, c.align);
        RecordingSurface dc;
        ASSERT_EQ(
            PlayMetafileFile(bytes, dc, c.yUp ? MetafileRect{0, 200, 200, 0} : MetafileRect{0, 0, 200, 200}),
            0);
        const auto texts = dc.CallsOf(RecordingSurface::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Points[0], c.topLeft);
        EXPECT_EQ(texts[0].Bytes, QByteArray("AB"));
        EXPECT_EQ(texts[0].Font.Height, -20);
        EXPECT_EQ(texts[0].Font.Escapement, c.played);
        EXPECT_EQ(texts[0].Font.Orientation, c.played);
        EXPECT_EQ(texts[0].Font.Weight, 700);
        EXPECT_EQ(texts[0].Font.FaceName, QStringLiteral("Arial"));
    }
    // The lowest escapement drawn on a bitmap either way up: the text is there, turned.
    for (const bool yUp : {false, true}) {
        SCOPED_TRACE(yUp ? "bitmap, y upward" : "bitmap, y downward");
        int16_t result = -1;
        const QImage image = Play(ArialTextEmf(QStringLiteral("AB"), INT32_MIN, 0, 0),
                                  yUp ? MetafileRect{0, 200, 200, 0} : MetafileRect{0, 0, 200, 200}, &result);
        EXPECT_EQ(result, 0);
        EXPECT_GT(Count(image, image.rect(), [](QRgb p) { return qGray(p) < 128; }), 0);
    }
}

// A wide text record gives every character back, also those without a code page 932 form: each
// goes to the surface in a character set that has it ("−" as the Symbol font's minus, "é" in code
// page 1252), the runs one after the other along the line. A character no set has shows as "?".
TEST(PlayMetafileFile, EveryCharacterOfAWideTextComesBack) {
    const struct {
        const char* name;
        QString text;
        QString shown;
        size_t runs;
    } cases[] = {
        {"code page 932 only", QStringLiteral("吸光度 Abs. ±°"), QStringLiteral("吸光度 Abs. ±°"), 1},
        {"minus sign and accents", QStringLiteral("\u22125 °C, café"), QStringLiteral("\u22125 °C, café"), 3},
        {"no set has it", QStringLiteral("a\uA66Eb"), QStringLiteral("a?b"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = ArialTextEmf(c.text, 0, 1, 0);
        RecordingSurface dc;
        ASSERT_EQ(PlayMetafileFile(bytes, dc, {0, 0, 200, 200}), 0);
        const auto texts = dc.CallsOf(RecordingSurface::Kind::Text);
        ASSERT_EQ(texts.size(), c.runs);
        QString shown;
        int x = 100;
        for (const auto& t : texts) {
            shown += t.Text;
            EXPECT_EQ(t.Points[0], QPoint(x, 120));
            x += t.Box.width();
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// A face of the symbol character set (2) takes the text's codes as they stand, in its own set, as the
// program writes them (a byte is its own character) and as a symbol face's characters are stored in
// the private-use row U+F0xx; it shows them as its own glyphs, not as Greek, which only the
// "Symbol" face shows, in any set. The faces come from the test's font table, none installed.
TEST(PlayMetafileFile, SymbolSetFacesKeepTheirCodesAndSet) {
    lqtest::ScopedFontTable fonts{lqtest::FakeFontTable()};  // "Fake Math", "Fake Symbols": set 2
    const struct {
        const char* face;
        uint8_t charset;
        QString text;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"Fake Math", 2, QStringLiteral("Size"), "Size", QStringLiteral("Size")},
        {"Fake Math", 2, QStringLiteral("x\u00B1y"), "x\xB1y", QStringLiteral("x\u00B1y")},
        {"Fake Symbols", 2, QStringLiteral("\uF0A7"), "\xA7", QStringLiteral("\u00A7")},
        {"Fake Symbols", 2, QStringLiteral("a\uF06C\uF0B7"), "a\x6C\xB7", QStringLiteral("al\u00B7")},
        {"Symbol", 2, QStringLiteral("ab"), "ab", QStringLiteral("\u03B1\u03B2")},
        {"Symbol", 0, QStringLiteral("ab"), "ab", QStringLiteral("\u03B1\u03B2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + ", set " + std::to_string(c.charset) + ", " + c.bytes.toHex().toStdString());
        RecordingSurface dc;
        ASSERT_EQ(PlayMetafileFile(TextEmf(QString::fromLatin1(c.face), c.text, 0, c.charset, 0), dc, {0, 0, 200, 200}), 0);
        const auto texts = dc.CallsOf(RecordingSurface::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Bytes, c.bytes);
        EXPECT_EQ(texts[0].Font.Charset, c.charset);
        EXPECT_EQ(texts[0].Font.FaceName, QString::fromLatin1(c.face));
        EXPECT_EQ(texts[0].Text, c.shown);
    }
}

}  // namespace
