/*
 * Helpers for the workspace tests, which read and write the program's global state: the spectrum
 * slots, subtract spectra, settings, page objects and the picture holders of AuxForm.
 * FillWorkspace sets each of these to values unlike the start values. DescribeWorkspace turns them
 * into an ordered table of name and text pairs, and SpectrumArrays dumps the raw point and display
 * arrays as bytes, so two states can be compared before and after a file round trip. ResetPage
 * empties the page. The fixture runs ResetPage and InitDefaultSettings around LoadTest's own
 * setup, so FillWorkspace always starts from an empty page with default settings.
 */
#include "workspace_test_support.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPushButton>

#include "core/aux_form.h"
#include "core/settings_state.h"
#include "formats/reading/state.h"
#include "formats/workspace/workspace_layout.h"
#include "page/model/page_start.h"
#include "page/model/state.h"
#include "test_support.h"

using namespace lq;

namespace lqtest {
namespace {

// Prints with 7 significant digits in the shortest form, so a float widened to double reads as
// written: 0.1f gives "0.1", not its full double expansion.
QString N(double v) {
    return QString::number(v, 'g', 7);
}

void Add(StateTable& t, const QString& name, const QString& value) {
    t.emplace_back(name, value);
}
// Integer and float fields of every width reach this overload through conversion to double, so
// they all go through N.
void Add(StateTable& t, const QString& name, double value) {
    t.emplace_back(name, N(value));
}

// Only the first UsablePoints() points appear, each as "x/y", joined by blanks; any points after
// them are left out here and show up only in SpectrumArrays.
QString PointsText(const SpectrumRecord& r) {
    QStringList parts;
    for (int32_t k = 0; k < r.UsablePoints(); ++k)
        parts << N(r.Points[static_cast<size_t>(k)].X) + QLatin1Char('/') +
                     N(r.Points[static_cast<size_t>(k)].Y);
    return parts.join(QLatin1Char(' '));
}

// The text fields that slot records and subtract records share, each keyed under the prefix p, for
// example "slot2.Comment" or "subtract2.Comment".
void DescribeTexts(StateTable& t, const QString& p, const SpectrumRecord& r) {
    Add(t, p + "Comment", r.Comment);
    Add(t, p + "ScanSpeed", r.ScanSpeed);
    Add(t, p + "Response", r.Response);
    Add(t, p + "Sensitivity", r.Sensitivity);
    Add(t, p + "DateText", r.DateText);
    Add(t, p + "FilePath", r.FilePath);
    Add(t, p + "PointCount", r.PointCount);
    Add(t, p + "Points", PointsText(r));
    Add(t, p + "ScanMode", r.ScanMode);
    Add(t, p + "FixedWavelength", r.FixedWavelength);
    Add(t, p + "SlitOut", r.SlitOut);
    Add(t, p + "SlitIn", r.SlitIn);
    Add(t, p + "WavenumberSource", r.WavenumberSource);
    Add(t, p + "DataKind", r.DataKind);
}

void DescribeFont(StateTable& t, const QString& p, const FontRecord& f) {
    Add(t, p + ".Name", f.Name);
    Add(t, p + ".Size", f.Size);
    Add(t, p + ".Bold", f.Bold);
    Add(t, p + ".Italic", f.Italic);
    Add(t, p + ".Charset", f.Charset);
}

void DescribeShape(StateTable& t, const QString& p, const ShapeRecord& s) {
    Add(t, p + ".Center", N(s.CenterX) + "," + N(s.CenterY));
    Add(t, p + ".Half", N(s.HalfWidth) + "," + N(s.HalfHeight));
    Add(t, p + ".Angle", s.Angle);
    Add(t, p + ".Colors", N(s.LineColor) + "," + N(s.FillColor));
    Add(t, p + ".Flags", N(s.NoFill) + "," + N(s.NoOutline));
    Add(t, p + ".Line", N(s.LineWidth) + "," + N(s.LineStyle));
}

}  // namespace

// Entries come out in a fixed order: slots, settings, fonts, titles, page objects, painting order.
// So two tables built from equal states are equal element by element.
StateTable DescribeWorkspace() {
    StateTable t;
    for (int i = 0; i < kSlotCount; ++i) {
        const SpectrumRecord& r = SpectrumSlots[i];
        const QString p = QStringLiteral("slot%1.").arg(i);
        Add(t, p + "Color", r.Color);
        Add(t, p + "LineStyle", r.LineStyle);
        Add(t, p + "LineWidth", r.LineWidth);
        Add(t, p + "Loaded", r.Loaded);
        // An unloaded slot contributes only its color, line style, width and Loaded flag, so its
        // other fields are never part of a comparison.
        if (!r.Loaded) continue;
        DescribeTexts(t, p, r);
        Add(t, p + "Shown", r.Shown);
        Add(t, p + "RefSlot", r.RefSlot);
        Add(t, p + "Magnification", r.Magnification);
        Add(t, p + "Offsets", N(r.BaseOffset) + "," + N(r.RawOffset) + "," + N(r.DisplayOffset));
        Add(t, p + "RefFactor", r.RefFactor);
        Add(t, p + "Operation", r.Operation);
        Add(t, p + "SmoothPoints", r.SmoothPoints);
        Add(t, p + "Range", N(r.RangeLow) + ".." + N(r.RangeHigh));
        Add(t, p + "Spares", N(r.Spare1) + "," + N(r.Spare2));
        const SpectrumRecord& s = SubtractSpectra[i];
        // A subtract record is listed only when the slot names a reference or the record holds
        // points; in FillWorkspace only subtract2 qualifies, through its 4 points.
        if (r.RefSlot > 0 || s.PointCount > 0) DescribeTexts(t, QStringLiteral("subtract%1.").arg(i), s);
    }
    // Settings are keyed by their offset in the file, and each is read through the pointer type
    // that its field type names.
    for (const lqf::SettingsField& f : lqf::SettingsFields()) {
        const QString name = QStringLiteral("setting@%1").arg(f.offset);
        switch (f.type) {
            case lqf::FieldType::I16:
                Add(t, name, *static_cast<int16_t*>(f.variable));
                break;
            case lqf::FieldType::I32:
                Add(t, name, *static_cast<int32_t*>(f.variable));
                break;
            case lqf::FieldType::F32:
                Add(t, name, *static_cast<float*>(f.variable));
                break;
        }
    }
    Add(t, "LabelColor", LabelColor);
    Add(t, "PrintMode", PrintMode);
    Add(t, "ParameterBox",
        N(ParameterLeft) + "," + N(ParameterTop) + "," + N(ParameterWidth) + "," + N(ParameterHeight));
    // Fonts and axis titles are numbered by their place in the lists from lqf, starting at 0.
    int k = 0;
    for (const lqf::FontField& f : lqf::FontFields())
        DescribeFont(t, QStringLiteral("font%1").arg(k++), *f.font);
    k = 0;
    for (const QString* title : lqf::AxisTitles()) Add(t, QStringLiteral("title%1").arg(k++), *title);
    Add(t, "CommonComment", CommonComment);

    Add(t, "TextCount", TextCount);
    // Only the first TextCount text records are described; the same rule holds for arrows, circles
    // and rectangles below.
    for (int32_t i = 0; i < TextCount; ++i) {
        const TextRecord& x = TextObjects[static_cast<size_t>(i)];
        const QString p = QStringLiteral("text%1").arg(i);
        Add(t, p + ".Place", N(x.X) + "," + N(x.Y) + "," + N(x.Angle));
        Add(t, p + ".Formula", x.Formula);
        Add(t, p + ".Color", x.Color);
        DescribeFont(t, p + ".Font", x.Font);
        Add(t, p + ".Markup", x.Markup);
        Add(t, p + ".Rtf", x.Rtf);
    }
    Add(t, "ArrowCount", ArrowCount);
    for (int32_t i = 0; i < ArrowCount; ++i) {
        const ArrowRecord& a = ArrowObjects[static_cast<size_t>(i)];
        const QString p = QStringLiteral("arrow%1").arg(i);
        Add(t, p + ".Ends", N(a.X1) + "," + N(a.Y1) + "," + N(a.X2) + "," + N(a.Y2));
        Add(t, p + ".Colors", N(a.LineColor) + "," + N(a.FillColor));
        Add(t, p + ".Heads", N(a.HeadSize1) + "," + N(a.HeadSize2));
        Add(t, p + ".Kind", a.ArrowKind);
        Add(t, p + ".Line", N(a.LineWidth) + "," + N(a.LineStyle) + "," + N(a.OutlineWidth));
    }
    Add(t, "CircleCount", CircleCount);
    for (int32_t i = 0; i < CircleCount; ++i)
        DescribeShape(t, QStringLiteral("circle%1").arg(i), CircleObjects[static_cast<size_t>(i)]);
    Add(t, "RectangleCount", RectangleCount);
    for (int32_t i = 0; i < RectangleCount; ++i)
        DescribeShape(t, QStringLiteral("rect%1").arg(i), RectangleObjects[static_cast<size_t>(i)]);

    // The painting order, pictures named by their place among the pictures painted.
    const Form1& holders = AuxForm();
    int picture = 0;
    // A picture entry whose index lies in 1..kMaxImageSlot and whose slot State is not negative is
    // named by its place among the pictures painted. With FillWorkspace's order, slot 7 becomes
    // picture0 and slot 3 becomes picture1, and slot 9, absent from the order, is never listed.
    // Its bytes are compared through a SHA-1 hex digest.
    for (int32_t i = 0; i < DrawOrderCount; ++i) {
        const DrawOrderEntry& e = DrawOrder[static_cast<size_t>(i)];
        QString entry = N(e.Kind);
        if (e.Kind == kDrawPicture && e.Index >= 1 && e.Index <= kMaxImageSlot &&
            ImageObjects[static_cast<size_t>(e.Index)].State >= 0) {
            const ImageRecord& im = ImageObjects[static_cast<size_t>(e.Index)];
            const QString p = QStringLiteral("picture%1").arg(picture++);
            entry += QLatin1Char(':') + p;
            Add(t, p + ".Place", N(im.X) + "," + N(im.Y) + "," + N(im.Width) + "," + N(im.Height));
            Add(t, p + ".Border",
                N(im.BorderShown) + "," + N(im.BorderStyle) + "," + N(im.BorderWidth) + "," +
                    N(im.BorderColor));
            Add(t, p + ".Bytes",
                QString::fromLatin1(QCryptographicHash::hash(
                                        holders.Picture40[static_cast<size_t>(e.Index)]->Picture.FileBytes(),
                                        QCryptographicHash::Sha1)
                                        .toHex()));
        } else if (e.Kind != kDrawParameterBlock) {
            entry += QLatin1Char(':') + N(e.Index);
        }
        Add(t, QStringLiteral("order%1").arg(i), entry);
    }
    return t;
}

// For each record, first the slot table, then the subtract table, it appends four int64 values:
// PointCount, the vector's size, the display row count and the primary flag. Then come the raw
// SpectrumPoint bytes and the display row bytes. A PointCount that disagrees with the vector
// therefore still changes the bytes.
QByteArray SpectrumArrays() {
    QByteArray bytes;
    const auto add = [&bytes](const void* data, size_t size) {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    };
    for (const auto* table : {&SpectrumSlots, &SubtractSpectra}) {
        for (const SpectrumRecord& r : *table) {
            const int64_t counts[] = {r.PointCount, static_cast<int64_t>(r.Points.size()),
                                      r.DisplayData.Count, r.DisplayData.PrimaryIsPoints ? 1 : 0};
            add(counts, sizeof counts);
            add(r.Points.data(), r.Points.size() * sizeof(SpectrumPoint));
            bytes.append(lqtest::DisplayRowBytes(r));
        }
    }
    return bytes;
}

// The object arrays are refilled with default records and their counts zeroed, and every holder's
// picture is emptied; InitPageStartValues runs only after all of that.
void ResetPage() {
    TextObjects.fill(TextRecord{});
    ArrowObjects.fill(ArrowRecord{});
    CircleObjects.fill(ShapeRecord{});
    RectangleObjects.fill(ShapeRecord{});
    TextCount = ArrowCount = CircleCount = RectangleCount = 0;
    Form1& holders = AuxForm();
    for (auto* holder : holders.Picture40) holder->Picture = StdPicture{};
    ImageObjects.fill(ImageRecord{});
    InitPageStartValues();
}

// A 3 by 2 image of one color, encoded as PNG into memory through a QBuffer.
QByteArray SmallPng() {
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A fixed 100-byte buffer, zero apart from the few bytes set below; DescribeWorkspace hashes it
// like the PNGs.
QByteArray EmfBytes() {
    QByteArray b(100, '\0');
    b[0] = 1;
    b[4] = 100;
    b.replace(40, 4, " EMF");
    b[99] = 0x7F;
    return b;
}

namespace {

// Starts from MadeSpectrum and sets every remaining field to a value unlike the start values.
// Color, line style and width depend on `points`: 5 points give style 5 and width 6, 7 points give
// style 7 and width 8.
SpectrumRecord Spectrum(int points, float scale, const QString& comment) {
    SpectrumRecord r = MadeSpectrum(points, scale, comment);
    r.ScanSpeed = QStringLiteral("fast");
    r.Response = QStringLiteral("0.5 s");
    r.Sensitivity = QStringLiteral("高");
    r.DateText = QStringLiteral("2024/Mar/05 10:20:30");
    r.FilePath = QStringLiteral("/data/スペクトル/a%1.spc").arg(points);
    r.SlitOut = 2.5f;
    r.SlitIn = 1.5f;
    r.FixedWavelength = 0;
    r.Magnification = 1.5f;
    r.BaseOffset = 0.125f;
    r.RawOffset = -0.25f;
    r.DisplayOffset = 0.75f;
    r.Spare1 = 3.5f;
    r.Spare2 = -1;
    r.SmoothPoints = 5;
    r.Color = 0x102030 * points;
    r.LineStyle = static_cast<int16_t>(points % 10);
    r.LineWidth = static_cast<int16_t>(1 + points % 10);
    return r;
}

}  // namespace

// Loads slots 0, 2, 23 and 31, and leaves slot 12 unloaded but with its color and style changed,
// so the table lists only those entries and Loaded for it.
void FillWorkspace() {
    SpectrumSlots[0] = Spectrum(5, 1.0f, QStringLiteral("\\<吸収 sample\\>"));
    SpectrumSlots[2] = Spectrum(7, -2.0f, QStringLiteral("\\<second\\>"));
    // Slot 2 becomes a difference against its subtract spectrum, scaled by 0.5; the smoothing test
    // relies on this for its slot 2.
    SpectrumSlots[2].Operation = kOpDifference;
    SpectrumSlots[2].RefFactor = 0.5f;
    SubtractSpectra[2] = Spectrum(4, 0.25f, QStringLiteral("\\<reference\\>"));
    // Slot 23 has an empty comment, fluorescence data at a fixed wavelength of 350, and is hidden.
    SpectrumSlots[23] = Spectrum(3, 4.0f, QString());
    SpectrumSlots[23].DataKind = kKindFluorescence;
    SpectrumSlots[23].ScanMode = 0;
    SpectrumSlots[23].FixedWavelength = 350;
    SpectrumSlots[23].Shown = 0;
    SpectrumSlots[31] = Spectrum(1, 9.0f, QStringLiteral("\\<extended\\>"));
    SpectrumSlots[31].LineWidth = 25;  // kept beyond slot 19
    SpectrumSlots[12].Color = 0x00AA00;
    SpectrumSlots[12].LineStyle = 4;

    SpectrumKind = kModeAbsorption;
    TickWidth = 3;
    TickHeightMajor = 7;
    PaperOrientation = 1;
    PrintMode = 2;
    LengthXAxis = 150;
    LengthYAxis = 100;
    ParameterWidth = 40;
    ParameterHeight = 30;
    ParameterLeft = 90;
    ParameterTop = 75;
    XAxisLeftNm = 250;
    XAxisRightNm = 820;
    YRangeMax = 2.5f;
    GridWidth = 3;
    LabelColor = 0x0000FF;
    WorkspaceReserved1 = 77;
    WorkspaceReserved2 = -3;
    PrintSpare1 = 11;
    PrintSpare2 = -9;
    PrintFontXLabel.Size = 14;
    PrintFontXLabel.Bold = -1;
    CommentFont.Italic = -1;
    CommentFont.Size = 9;
    XLabelL = QStringLiteral("\\<wavelength\\>");
    XLabelLW = QStringLiteral("\\<wavelength / nm\\>");
    YLabelA = QStringLiteral("\\<Abs\\>");
    YLabelA1 = QStringLiteral("\\<Absorbance\\>");
    XAxisDispMode = 0;
    YAxisDispMode = 0;
    CommonComment = QStringLiteral("\\< common コメント\\>");  // as the bracket copy reads back

    TextCount = 2;
    for (int i = 0; i < 2; ++i) {
        TextRecord& x = TextObjects[static_cast<size_t>(i)];
        x.X = 0.1f * (i + 1);
        x.Y = 0.2f;
        x.Angle = 30.0f * i;
        x.Formula = i;
        x.Color = 0x00FF00 + i;
        x.Font = PrintFontXNumber;
        x.Font.Size = 11 + i;
        x.Font.Italic = -1;
        x.Markup = QStringLiteral("\\<text %1 日本\\>").arg(i);
        x.Rtf = QStringLiteral("{\\rtf1\\ansi text %1}").arg(i);
    }
    ArrowCount = 2;
    for (int i = 0; i < 2; ++i) {
        ArrowRecord& a = ArrowObjects[static_cast<size_t>(i)];
        a.X1 = 0.1f;
        a.Y1 = 0.2f;
        a.X2 = 0.3f + i;
        a.Y2 = 0.4f;
        a.LineColor = 0x111111;
        a.FillColor = 0x222222;
        a.HeadSize1 = 25;
        a.HeadSize2 = 35;
        a.ArrowKind = static_cast<int16_t>(i == 0 ? 15 : 7);
        a.LineWidth = 4;
        a.LineStyle = 2;
        a.OutlineWidth = 6;
    }
    CircleCount = 2;
    RectangleCount = 1;
    // The loop sets circles 0 and 1 and then rectangle 0 (i = 2). NoFill comes out 0, 1, 0, and
    // NoOutline is set only for circle 1.
    for (int i = 0; i < 3; ++i) {
        ShapeRecord& s = i < 2 ? CircleObjects[static_cast<size_t>(i)] : RectangleObjects[0];
        s.CenterX = 0.5f;
        s.CenterY = 0.25f * i;
        s.HalfWidth = 0.1f;
        s.HalfHeight = 0.05f;
        s.Angle = 10.0f * i;
        s.LineColor = 0x333333;
        s.FillColor = 0x444444;
        s.NoFill = i % 2;
        s.NoOutline = i == 1 ? 1 : 0;
        s.LineWidth = 2 + i;
        s.LineStyle = i;
    }

    Form1& holders = AuxForm();
    const struct {
        int slot;
        QByteArray bytes;
    } pictures[] = {{3, SmallPng()}, {7, EmfBytes()}, {9, SmallPng()}};
    // Slots 3, 7 and 9 are marked in use (State 1), and each holder gets the picture decoded from
    // the PNG or the 100-byte buffer.
    for (const auto& p : pictures) {
        ImageRecord& im = ImageObjects[static_cast<size_t>(p.slot)];
        im.State = 1;
        im.X = 0.01f * p.slot;
        im.Y = 0.5f;
        im.Width = 0.2f;
        im.Height = 0.1f;
        im.Aspect = 0.5f;
        im.BorderShown = 1;
        im.BorderStyle = p.slot % 3;
        im.BorderWidth = p.slot;
        im.BorderColor = 0x0F0F0F * p.slot;
        holders.Picture40[static_cast<size_t>(p.slot)]->Picture = StdPicture::FromFileBytes(p.bytes);
    }
    // Slot 7 below slot 3; slot 9 is in use but not painted.
    const DrawOrderEntry order[] = {
        {kDrawPicture, 7},        {kDrawCircle, 0}, {kDrawText, 0},      {kDrawPicture, 3}, {kDrawArrow, 1},
        {kDrawParameterBlock, 0}, {kDrawCircle, 1}, {kDrawRectangle, 0}, {kDrawArrow, 0},   {kDrawText, 1}};
    // The ten entries are copied in, leaving DrawOrderCount at 10, and the entry just after them
    // gets the end mark.
    DrawOrderCount = 0;
    for (const DrawOrderEntry& e : order) DrawOrder[static_cast<size_t>(DrawOrderCount++)] = e;
    DrawOrder[static_cast<size_t>(DrawOrderCount)].Kind = kDrawEndMark;
    // Two: the picture entries in the order, slots 7 and 3; slot 9 is in use but not counted.
    WorkspacePictureCount = 2;
}

// FillWorkspace sets the reserved fields to 77 and -3, so they are zeroed here after the defaults
// are loaded, and each test starts with them at 0.
void WorkspaceTest::SetUp() {
    LoadTest::SetUp();
    InitDefaultSettings();
    WorkspaceReserved1 = WorkspaceReserved2 = 0;
    ResetPage();
}

// Undoes SetUp in reverse order, so the globals a test filled do not carry over into the next
// test.
void WorkspaceTest::TearDown() {
    ResetPage();
    InitDefaultSettings();
    LoadTest::TearDown();
}

}  // namespace lqtest
