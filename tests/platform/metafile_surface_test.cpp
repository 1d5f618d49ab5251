#include "platform/metafile/metafile_surface.h"

#include <gtest/gtest.h>
#include <uemf.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <vector>

#include "base/text/cp932.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/painter_surface.h"
#include "platform/drawing/recording_surface.h"
#include "platform/metafile/metafile_player.h"

using namespace lq;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kWhite = 0xFFFFFF;

struct Record {
    uint32_t Type = 0;
    QByteArray Bytes;
};

// The records of a file, walked by their sizes; stops at a size that does not fit.
std::vector<Record> Records(const QByteArray& file) {
    std::vector<Record> out;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        uint32_t type = 0, size = 0;
        std::memcpy(&type, file.constData() + at, 4);
        std::memcpy(&size, file.constData() + at + 4, 4);
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > file.size()) break;
        out.push_back({type, file.mid(at, size)});
        at += size;
    }
    return out;
}

std::map<uint32_t, int> CountByType(const std::vector<Record>& records) {
    std::map<uint32_t, int> n;
    for (const Record& r : records) ++n[r.Type];
    return n;
}

QImage White(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The box of the pixels that are not white.
QRect InkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) != Qt::white) box |= QRect(x, y, 1, 1);
    return box;
}

LogicalFont Font(int32_t height, const QString& face = "ＭＳ ゴシック", int16_t charset = 128) {
    LogicalFont f;
    f.Height = height;
    f.FaceName = face;
    f.Charset = charset;
    return f;
}

}  // namespace

TEST(MetafileSurface, HeaderHoldsFrameDescriptionCountsAndMapping) {
    const QString description = QString("app (x.ini)") + QChar(0) + "/tmp/fig.emf" + QChar(0) + QChar(0);
    MetafileSurface s(QRect(0, 0, 21000, 29700), description);
    s.SetPen({PenStyle::Solid, 100, kRed});
    s.MoveTo(0, 0);
    s.LineTo(21000, -29700);
    const QByteArray file = s.FileBytes();
    ASSERT_FALSE(file.isEmpty());

    const auto* h = reinterpret_cast<const U_EMRHEADER*>(file.constData());
    EXPECT_EQ(h->emr.iType, uint32_t(U_EMR_HEADER));
    EXPECT_EQ(h->dSignature, uint32_t(U_ENHMETA_SIGNATURE));
    EXPECT_EQ(h->rclFrame.left, 0);
    EXPECT_EQ(h->rclFrame.top, 0);
    EXPECT_EQ(h->rclFrame.right, 21000);
    EXPECT_EQ(h->rclFrame.bottom, 29700);
    EXPECT_EQ(h->nBytes, uint32_t(file.size()));
    EXPECT_EQ(h->nDescription, uint32_t(description.size()));
    ASSERT_LE(qsizetype(h->offDescription + 2 * h->nDescription), file.size());
    const QString read(reinterpret_cast<const QChar*>(file.constData() + h->offDescription), h->nDescription);
    EXPECT_EQ(read, description);

    const std::vector<Record> records = Records(file);
    ASSERT_EQ(records.size(), size_t(h->nRecords));
    EXPECT_EQ(records.back().Type, uint32_t(U_EMR_EOF));
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[1].Type, uint32_t(U_EMR_SETMAPMODE));
    uint32_t mode = 0;
    std::memcpy(&mode, records[1].Bytes.constData() + 8, 4);
    EXPECT_EQ(mode, uint32_t(U_MM_HIMETRIC));
    EXPECT_EQ(records[2].Type, uint32_t(U_EMR_SETBKMODE));
    std::memcpy(&mode, records[2].Bytes.constData() + 8, 4);
    EXPECT_EQ(mode, uint32_t(U_TRANSPARENT));

    // The pen is written in logical units: 100 is a millimetre.
    bool penFound = false;
    for (const Record& r : records)
        if (r.Type == U_EMR_CREATEPEN) {
            const auto* pen = reinterpret_cast<const U_EMRCREATEPEN*>(r.Bytes.constData());
            EXPECT_EQ(pen->lopn.lopnWidth.x, 100);
            EXPECT_EQ(pen->lopn.lopnColor.Red, 0xFF);
            penFound = true;
        }
    EXPECT_TRUE(penFound);
    EXPECT_EQ(MetafileSizeHimetric(file), QSize(21000, 29700));
}

// The calls the painter surface is tested with, drawn on both surfaces: the metafile played back
// at one pixel per logical unit puts its ink where the painter surface puts it. The metafile's y
// grows upward, so each figure is drawn there with y negated.
TEST(MetafileSurface, PlayedBackDrawsWhereThePainterSurfaceDraws) {
    struct Case {
        const char* Name;
        std::function<void(Surface&, int)> Draw;  // the int is the y sign
    };
    const QImage picture = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(QColor(0, 0, 255));
        return i;
    }();
    const std::vector<Case> cases = {
        {"line",
         [](Surface& s, int d) {
             s.SetPen({PenStyle::Solid, 1, kRed});
             s.MoveTo(5, d * 10);
             s.LineTo(50, d * 30);
         }},
        {"lines end to end, one of them in another pen",
         [](Surface& s, int d) {
             s.SetPen({PenStyle::Solid, 3, kRed});
             s.MoveTo(4, d * 4);
             s.LineTo(30, d * 4);
             s.LineTo(30, d * 20);
             s.SetPen({PenStyle::Solid, 3, kBlue});
             s.LineTo(58, d * 36);
         }},
        {"wide polyline",
         [](Surface& s, int d) {
             s.SetPen({PenStyle::Solid, 5, kBlue});
             const QPoint pts[] = {{10, d * 10}, {40, d * 10}, {40, d * 35}};
             s.Polyline(pts);
         }},
        {"filled rectangle",
         [](Surface& s, int d) {
             s.SetBrush({BrushStyle::Solid, kRed});
             s.Rectangle(8, d * 6, 30, d * 28);
         }},
        {"ellipse",
         [](Surface& s, int d) {
             s.SetBrush({BrushStyle::Null, 0});
             s.Ellipse(12, d * 4, 52, d * 34);
         }},
        {"polygon",
         [](Surface& s, int d) {
             s.SetBrush({BrushStyle::Solid, kBlue});
             const QPoint pts[] = {{10, d * 30}, {30, d * 5}, {50, d * 30}};
             s.Polygon(pts);
         }},
        {"fill",
         [](Surface& s, int d) { s.FillRect(d > 0 ? QRect(15, 9, 20, 10) : QRect(15, -19, 20, 10), kRed); }},
        {"image",
         [&](Surface& s, int d) {
             s.StretchImage(d > 0 ? QRect(20, 10, 16, 12) : QRect(20, -10, 16, -12), picture);
         }},
        // A turned text is given as the renderers give it: with y upward, its turn mirrored too.
        {"text turned a quarter, reading upward",
         [](Surface& s, int d) {
             s.SetTextColor(kBlue);
             s.SetBackgroundMode(BackgroundMode::Transparent);
             LogicalFont f = Font(-14);
             f.Escapement = f.Orientation = d * 900;
             s.TextOut(20, d * 36, cp932::Encode("Abs."), f);
         }},
        {"text turned a quarter, reading downward",
         [](Surface& s, int d) {
             s.SetTextColor(kBlue);
             s.SetBackgroundMode(BackgroundMode::Transparent);
             LogicalFont f = Font(-14);
             f.Escapement = f.Orientation = d * -900;
             s.TextOut(40, d * 4, cp932::Encode("Abs."), f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage direct = White(64, 40);
        {
            PainterSurface s(direct);
            c.Draw(s, 1);
        }
        MetafileSurface m(QRect(0, 0, 64, 40), "t");
        c.Draw(m, -1);
        const QByteArray file = m.FileBytes();
        QImage played = White(64, 40);
        {
            PainterSurface s(played);
            ASSERT_EQ(PlayMetafileFile(file, s, MetafileRect{0, 0, 64, 40}), 0);
        }
        const QRect a = InkBox(direct), b = InkBox(played);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_LE(std::abs(a.left() - b.left()), 1) << b.left();
        EXPECT_LE(std::abs(a.right() - b.right()), 1) << b.right();
        EXPECT_LE(std::abs(a.top() - b.top()), 1) << b.top();
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1) << b.bottom();
    }
}

TEST(MetafileSurface, TextIsUtf16WithTheScreensMeasureAndSymbolCodesAsGreek) {
    MetafileSurface m(QRect(0, 0, 10000, 10000), "t");
    QImage img = White(10, 10);
    PainterSurface screen(img);
    const LogicalFont gothic = Font(-423);
    const QByteArray japanese = cp932::Encode("吸光度 Abs");
    EXPECT_EQ(m.TextExtent(japanese, gothic), screen.TextExtent(japanese, gothic));
    m.SetTextColor(kBlue);
    m.TextOut(100, -200, japanese, gothic);
    LogicalFont symbol = Font(-300, "Symbol", 2);
    symbol.Escapement = 900;
    m.TextOut(500, -700, QByteArray("l"), symbol);

    std::vector<QString> texts;
    std::vector<U_LOGFONT> fonts;
    for (const Record& r : Records(m.FileBytes())) {
        if (r.Type == U_EMR_EXTTEXTOUTW) {
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(r.Bytes.constData());
            ASSERT_LE(qsizetype(t->emrtext.offString + 2 * t->emrtext.nChars), r.Bytes.size());
            texts.emplace_back(reinterpret_cast<const QChar*>(r.Bytes.constData() + t->emrtext.offString),
                               t->emrtext.nChars);
        }
        if (r.Type == U_EMR_EXTCREATEFONTINDIRECTW)
            fonts.push_back(
                reinterpret_cast<const U_EMREXTCREATEFONTINDIRECTW*>(r.Bytes.constData())->elfw.elfLogFont);
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QString("吸光度 Abs"));
    EXPECT_EQ(texts[1], QString(QChar(0x03BB)));
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].lfHeight, -423);
    EXPECT_EQ(fonts[1].lfEscapement, -900);  // a quarter turn as seen in the file, whose y grows upward
}

// A metafile picture played onto the metafile surface stays vector drawing: lines, figures and
// text records, no bitmap. A turned text keeps its turn: it reads upward in both files.
TEST(MetafileSurface, APlayedMetafilePictureComesOutAsVectorRecords) {
    MetafileSurface inner(QRect(0, 0, 2000, 1000), "inner");
    inner.SetPen({PenStyle::Solid, 20, kRed});
    const QPoint pts[] = {{0, 0}, {1000, -500}, {2000, -200}};
    inner.Polyline(pts);
    inner.Rectangle(100, -100, 900, -900);
    LogicalFont upward = Font(-200, "Arial", 0);
    upward.Escapement = upward.Orientation = -900;  // reads upward where y grows upward
    inner.TextOut(200, -900, QByteArray("Abs"), upward);
    const QByteArray picture = inner.FileBytes();

    MetafileSurface outer(QRect(0, 0, 10000, 10000), "outer");
    ASSERT_EQ(PlayMetafileFile(picture, outer, MetafileRect{1000, -1000, 5000, -3000}), 0);
    const std::vector<Record> records = Records(outer.FileBytes());
    const std::map<uint32_t, int> n = CountByType(records);
    EXPECT_GT(n.count(U_EMR_POLYLINE16) + n.count(U_EMR_POLYLINE) + n.count(U_EMR_LINETO), 0u);
    EXPECT_GT(n.count(U_EMR_POLYGON16) + n.count(U_EMR_RECTANGLE), 0u);
    EXPECT_EQ(n.count(U_EMR_EXTTEXTOUTW), 1u);
    EXPECT_EQ(n.count(U_EMR_STRETCHDIBITS), 0u);
    for (const QByteArray& file : {picture, outer.FileBytes()}) {
        for (const Record& r : Records(file)) {
            if (r.Type != U_EMR_EXTCREATEFONTINDIRECTW) continue;
            const auto* font = reinterpret_cast<const U_EMREXTCREATEFONTINDIRECTW*>(r.Bytes.constData());
            EXPECT_EQ(font->elfw.elfLogFont.lfEscapement, 900);
        }
    }
}

// Lines drawn end to end in one drawing state are one polyline record; a change of pen starts
// another, and the current position ends where the last line ended.
TEST(MetafileSurface, LinesEndToEndBecomeOneRecord) {
    MetafileSurface m(QRect(0, 0, 1000, 1000), "t");
    m.SetPen({PenStyle::Solid, 10, kRed});
    m.MoveTo(0, 0);
    for (int i = 1; i <= 50; ++i) m.LineTo(i * 10, -(i % 2) * 30);
    m.SetPen({PenStyle::Solid, 10, kBlue});
    m.LineTo(600, -600);
    EXPECT_EQ(m.CurrentPosition(), QPoint(600, -600));
    const std::map<uint32_t, int> n = CountByType(Records(m.FileBytes()));
    EXPECT_EQ(n.at(U_EMR_POLYLINETO16), 1);
    EXPECT_EQ(n.at(U_EMR_LINETO), 1);
    EXPECT_EQ(n.at(U_EMR_MOVETOEX), 2);
}

// Separate lines and chains drawn in one state are one record of polylines, each chain a
// polyline of its own; played back, each is drawn as its own polyline.
TEST(MetafileSurface, SeparateChainsInOneStateBecomeOnePolyPolyline) {
    MetafileSurface m(QRect(0, 0, 1000, 1000), "t");
    m.SetPen({PenStyle::Solid, 10, kRed});
    const std::vector<std::vector<QPoint>> chains{
        {{10, -10}, {60, -10}}, {{80, -10}, {130, -10}, {130, -60}}, {{150, -60}, {150, -60}}, {{200, -5}, {40000, -9}}};
    for (const auto& chain : chains) {
        m.MoveTo(chain[0].x(), chain[0].y());
        for (size_t i = 1; i < chain.size(); ++i) m.LineTo(chain[i].x(), chain[i].y());
    }
    m.SetPen({PenStyle::Solid, 10, kBlue});
    m.MoveTo(0, 0);
    m.LineTo(500, -500);
    EXPECT_EQ(m.CurrentPosition(), QPoint(500, -500));
    const QByteArray file = m.FileBytes();
    const std::vector<Record> records = Records(file);
    const std::map<uint32_t, int> n = CountByType(records);
    EXPECT_EQ(n.count(U_EMR_POLYPOLYLINE16), 0u);  // 40000 does not fit 16 bits
    ASSERT_EQ(n.at(U_EMR_POLYPOLYLINE), 1);
    EXPECT_EQ(n.at(U_EMR_MOVETOEX), 1);  // only the blue line's
    EXPECT_EQ(n.at(U_EMR_LINETO), 1);
    for (const Record& r : records) {
        if (r.Type != U_EMR_POLYPOLYLINE) continue;
        // After the bounds: the polyline count, the point count, then each polyline's points.
        auto u32 = [&r](int at) {
            uint32_t v = 0;
            std::memcpy(&v, r.Bytes.constData() + at, 4);
            return v;
        };
        EXPECT_EQ(u32(24), 4u);
        EXPECT_EQ(u32(28), 9u);
        EXPECT_EQ((std::vector<uint32_t>{u32(32), u32(36), u32(40), u32(44)}),
                  (std::vector<uint32_t>{2, 3, 2, 2}));
    }

    // The same chains within 16 bits: the small record.
    MetafileSurface small(QRect(0, 0, 1000, 1000), "t");
    for (size_t k = 0; k < 3; ++k) {
        small.MoveTo(chains[k][0].x(), chains[k][0].y());
        small.PolylineTo(std::span<const QPoint>(chains[k]).subspan(1));
    }
    const std::map<uint32_t, int> m16 = CountByType(Records(small.FileBytes()));
    EXPECT_EQ(m16.at(U_EMR_POLYPOLYLINE16), 1);
    EXPECT_EQ(m16.count(U_EMR_MOVETOEX), 0u);

    // Played back: the four chains as four polylines.
    RecordingSurface played;
    ASSERT_EQ(PlayMetafileFile(file, played, MetafileRect{0, 0, 1000, 1000}), 0);
    std::vector<size_t> sizes;
    for (const auto& call : played.CallsOf(RecordingSurface::Kind::Polyline)) sizes.push_back(call.Points.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 3, 2, 2, 2}));
}

// A text written into the metafile and played back shows the same characters. A face of the symbol
// set keeps its codes, its face and its set, so it shows its own glyphs wherever it is played, and
// where the face is missing, the stand-in of that set. (The "Symbol" face is written as the Greek
// it shows, in the face that draws Greek here.)
TEST(MetafileSurface, TextPlayedBackShowsTheSameCharacters) {
    const struct {
        const char* face;
        int16_t charset;
        QByteArray bytes;
        bool keepsCodes;  // the same bytes, face and set come back
    } cases[] = {
        {"Fake Math", 2, "Size \xB1\xA7", true},
        {"Fake Symbols", 2, "\xA7\x6C", true},
        {"Symbol", 2, "la\xB4", false},
        {"Symbol", 0, "la\xB4", false},
        {"Fake Sans", 0, "Size", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + ", set " + std::to_string(c.charset));
        MetafileSurface m(QRect(0, 0, 10000, 10000), "t");
        const LogicalFont font = Font(-300, QString::fromLatin1(c.face), c.charset);
        m.TextOut(100, -200, c.bytes, font);
        RecordingSurface played;
        ASSERT_EQ(PlayMetafileFile(m.FileBytes(), played, {0, 0, 1000, 1000}), 0);
        const auto texts = played.CallsOf(RecordingSurface::Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, TextOfBytes(c.bytes, c.charset, font.FaceName));
        if (!c.keepsCodes) continue;
        EXPECT_EQ(texts[0].Bytes, c.bytes);
        EXPECT_EQ(texts[0].Font.FaceName, font.FaceName);
        EXPECT_EQ(texts[0].Font.Charset, c.charset);
    }
}
