#include "core/font_services.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/text/cp932.h"
#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "core/message_box.h"
#include "core/state.h"
#include "platform/drawing/code_pages.h"
#include "platform/drawing/fonts.h"
#include "platform/forms/font_dialog.h"
#include "platform/forms/modal.h"
#include "platform/richtext/rich_text_box.h"

namespace lq {
namespace {

constexpr float kDefaultSize = 10;
constexpr float kMinSize = 2;
constexpr float kMaxSize = 500;
constexpr int32_t kBoldWeight = 700;
constexpr int32_t kRegularWeight = 400;
// A face name fills at most 31 bytes of its 32-byte field; the last holds the terminating NUL.
constexpr int kFaceNameBytes = 31;

constexpr const char16_t* kArrowStyleNames[16] = {
    u"1. 矢印無し線",     u"2. 右矢印線",       u"3. 左矢印線",       u"4. 両矢印線",
    u"5. 矢印無し実線",   u"6. 右矢印実線",     u"7. 左矢印実線",     u"8. 両矢印実線",
    u"9. 矢印無し白抜き", u"10. 右矢印白抜き",  u"11. 左矢印白抜き", u"12. 両矢印白抜き",
    u"13. 矢印無し中抜き", u"14. 右矢印中抜き", u"15. 左矢印中抜き", u"16. 両矢印中抜き",
};

constexpr const char16_t* kLineStyleNames[10] = {
    u"実線",  u"点線(1)",     u"鎖線(1)",     u"鎖線(2)",     u"鎖線(3)",
    u"一点鎖線(1)", u"二点鎖線(1)", u"点線(2)", u"一点鎖線(2)", u"二点鎖線(2)",
};

// A 16-bit flag as the one byte a font description keeps of it.
bool LowByte(int16_t flag) { return (flag & 0xFF) != 0; }

// Whole logical units for a font height; a value past the 32-bit range is held to it.
int32_t WholeUnits(float v) {
    const double r = RoundHalfEven(static_cast<double>(v));
    if (!(r > INT32_MIN)) return INT32_MIN + 1;
    if (r > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(r);
}

// The face name as its 32-byte field holds it: whole characters up to 31 bytes.
QString FaceField(const QString& name) {
    if (cp932::ByteLength(name) <= kFaceNameBytes) return name;
    QString out;
    int bytes = 0;
    for (QChar c : name) {
        bytes += cp932::CharByteLength(c);
        if (bytes > kFaceNameBytes) break;
        out.append(c);
    }
    return out;
}

QString Upper(const QString& s) { return s.toUpper(); }

}  // namespace

void InitPrintTables() { InitPrintTablesFrom(ScreenFonts()); }

void InitPrintTablesFrom(const std::vector<ScreenFont>& fonts) {
    ArrowStyleNames[0].clear();
    for (int i = 0; i < 16; ++i) ArrowStyleNames[i + 1] = QString::fromUtf16(kArrowStyleNames[i]);
    for (int i = 0; i < 10; ++i) LineStyleNames[i] = QString::fromUtf16(kLineStyleNames[i]);

    SymbolFontInstalled = 0;
    GreekFontName.clear();
    InstalledFontCount = static_cast<int32_t>(fonts.size());
    InstalledFonts.assign(fonts.size(), FontRecord{});
    for (size_t i = 0; i < fonts.size(); ++i) {
        InstalledFonts[i].Name = fonts[i].Name;
        InstalledFonts[i].Charset = fonts[i].Charset;
    }

    QString western, japanese;
    int16_t japaneseCharset = 0;
    for (const FontRecord& f : InstalledFonts) {
        if (f.Name == QLatin1String("Arial")) western = f.Name;
        if (f.Name == QStringLiteral("ＭＳ ゴシック")) {
            japanese = f.Name;
            japaneseCharset = kShiftJisCharset;
        }
        if (f.Name == QLatin1String("Symbol")) {
            SymbolFontInstalled = 1;
            GreekFontName = f.Name;
        }
    }
    if (western.isEmpty())
        for (const FontRecord& f : InstalledFonts)
            if (f.Charset == kAnsiCharset) western = f.Name;  // the last one wins
    if (SymbolFontInstalled == 0) GreekFontName = western;

    WesternDefaultFont = FontRecord{};
    WesternDefaultFont.Name = western;
    WesternDefaultFont.Size = kDefaultSize;
    WesternDefaultFont.Charset = kAnsiCharset;

    if (japanese.isEmpty()) {
        japanese = QStringLiteral("Arial");
        japaneseCharset = kAnsiCharset;
        for (const FontRecord& f : InstalledFonts)
            if (f.Charset == kShiftJisCharset) {  // the last one wins
                japanese = f.Name;
                japaneseCharset = kShiftJisCharset;
            }
    }
    JapaneseDefaultFont = FontRecord{};
    JapaneseDefaultFont.Name = japanese;
    JapaneseDefaultFont.Size = kDefaultSize;
    JapaneseDefaultFont.Charset = japaneseCharset;
    JapaneseFontName = japanese;
    DefaultTextFont = JapaneseDefaultFont;
    // The rich-text boxes write a face's text in the set this table gives it.
    SetFaceCharsetSource(&FontCharsetOf);
}

void ValidateFontRecord(FontRecord& font) {
    if (font.Name.isEmpty()) {
        font = DefaultTextFont;
        return;
    }
    if (!(font.Size >= kMinSize)) font.Size = kMinSize;  // a size that is not a number too
    if (font.Size > kMaxSize) font.Size = kMaxSize;
    const QString upper = Upper(ScreenFontName(font.Name));
    const auto found = std::find_if(InstalledFonts.begin(), InstalledFonts.end(),
                                    [&](const FontRecord& f) { return Upper(f.Name) == upper; });
    if (found != InstalledFonts.end()) {
        font.Charset = found->Charset;
    } else if (font.Charset == kShiftJisCharset) {
        font.Name = JapaneseDefaultFont.Name;
    } else {
        font.Name = WesternDefaultFont.Name;
        font.Charset = kAnsiCharset;
    }
    font.Underline = 0;
    font.Strikethrough = 0;
}

int32_t FontCharsetOf(const QString& name) {
    if (name.isEmpty()) return -1;
    const QString upper = Upper(ScreenFontName(name));
    for (const FontRecord& f : InstalledFonts)
        if (Upper(f.Name) == upper) return f.Charset;
    return -1;
}

int16_t ChooseFontRecord(QWidget* owner, const FontRecord& source, FontRecord& target) {
    const FontRecord from = source;  // source and target may be one record
    QStringList faces;
    for (const FontRecord& f : InstalledFonts) faces << f.Name;
    FontDialog dialog(faces, owner);
    dialog.FontName = from.Name;
    dialog.FontSize = from.Size;
    dialog.FontBold = from.Bold != 0;
    dialog.FontItalic = LowByte(from.Italic);
    dialog.MinSize = kMinSize;
    dialog.MaxSize = kMaxSize;
    dialog.OnRefusedSize = [](const QString& text) { ShowMessage(text, kStyleExclamation, QStringLiteral("フォント")); };
    if (ShowModal(dialog) != QDialog::Accepted) return 1;

    if (dialog.FontName.compare(from.Name, Qt::CaseInsensitive) != 0) {
        const int32_t charset = FontCharsetOf(dialog.FontName);
        target.Charset = static_cast<int16_t>(charset >= 0 ? charset : kAnsiCharset);
    } else {
        target.Charset = from.Charset;
    }
    target.Name = dialog.FontName;
    target.Bold = FontFlag(dialog.FontBold);
    target.Italic = FontFlag(dialog.FontItalic);
    // The size in tenths of a point.
    target.Size = static_cast<float>(RoundHalfEven(dialog.FontSize * 10.0)) * 0.1f;
    return 0;
}

LogicalFont MeasuringFontOf(const FontRecord& font, float scale, int32_t normalWeight) {
    LogicalFont lf;
    lf.Escapement = lf.Orientation = 0;
    lf.Height = -WholeUnits(font.Size * scale * 10.0f);
    lf.Charset = font.Charset;
    lf.FaceName = FaceField(font.Name);
    lf.Italic = LowByte(font.Italic);
    lf.Weight = font.Bold != 0 ? kBoldWeight : normalWeight;
    return lf;
}

LogicalFont DrawingFontOf(const FontRecord& font, float angle, float scale, int32_t normalWeight) {
    LogicalFont lf;
    int32_t escapement = WholeUnits(angle * 10.0f);
    if (escapement == 0) escapement = 1;  // an upright text still goes the turned way
    lf.Escapement = lf.Orientation = escapement;
    lf.Height = -WholeUnits(font.Size * scale);
    lf.Charset = font.Charset;
    lf.FaceName = FaceField(font.Name);
    lf.Italic = LowByte(font.Italic);
    lf.Underline = LowByte(font.Underline);
    lf.StrikeOut = LowByte(font.Strikethrough);
    lf.Weight = font.Bold != 0 ? kBoldWeight : normalWeight;
    return lf;
}

namespace {

// The bytes a font draws a text as. The Symbol face takes the text's codes (SymbolCodesOf). A font
// whose code page is 932 takes the text's code page 932 bytes when that holds it (the common
// case, taken without building runs). Every other font shows each character as itself, in the
// code page of its own character set where that has it, else in another one (CharsetRunsOf).
std::vector<CharsetRun> TextRunsIn(const QString& text, const FontRecord& font) {
    if (IsSymbolFace(font.Name)) return {{SymbolCodesOf(text), font.Charset, {}}};
    if (CodePageOfCharset(font.Charset) == 932 && cp932::Holds(text))
        return {{cp932::Encode(text), font.Charset, {}}};
    return CharsetRunsOf(text, font.Charset);
}

}  // namespace

float MeasureTextExtent(Surface& dc, const QString& text, const FontRecord& font, float scale, int32_t normalWeight) {
    if (text.isEmpty()) {
        TextExtentWidth = 0;
        TextExtentHeight = 0;
        return 0;
    }
    const LogicalFont lf = MeasuringFontOf(font, scale, normalWeight);
    QSize extent(0, 0);
    for (const CharsetRun& run : TextRunsIn(text, font)) {
        const QSize e = dc.TextExtent(run.Bytes, InRun(lf, run));
        extent = QSize(extent.width() + e.width(), std::max(extent.height(), e.height()));
    }
    TextExtentWidth = static_cast<float>(extent.width()) * 0.1f;
    TextExtentHeight = static_cast<float>(extent.height()) * 0.1f;
    return TextExtentWidth;
}

void DrawRotatedText(Surface& dc, int32_t x, int32_t y, const QString& text, const FontRecord& font, float angle,
                     float scale, int32_t normalWeight) {
    LogicalFont lf = DrawingFontOf(font, angle, scale, normalWeight);
    const LogicalFont measuring = MeasuringFontOf(font, scale, normalWeight);
    if (dc.State().Sizing == TextSizing::Measured) lf.MeasuredHeight = measuring.Height;
    const std::vector<CharsetRun> runs = TextRunsIn(text, font);
    if (runs.size() == 1) {
        dc.TextOut(x, y, runs.front().Bytes, InRun(lf, runs.front()));
    } else {
        // Each run after the first goes on where the runs before it end, along the turned baseline.
        const double turn = static_cast<double>(angle) * std::numbers::pi / 180.0;
        double along = 0;
        for (const CharsetRun& run : runs) {
            const auto px = static_cast<int32_t>(std::lround(x + std::cos(turn) * along));
            const auto py = static_cast<int32_t>(std::lround(y - std::sin(turn) * along));
            dc.TextOut(px, py, run.Bytes, InRun(lf, run));
            along += dc.TextExtent(run.Bytes, InRun(measuring, run)).width() * 0.1;
        }
    }
    MeasureTextExtent(dc, text, font, scale, normalWeight);
}

void ShowFontInLabels(QLabel* nameLabel, QLabel* sizeLabel, QLabel* styleLabel, const FontRecord& font) {
    if (sizeLabel) sizeLabel->setText(SingleText(font.Size));
    if (nameLabel) {
        nameLabel->setText(QLatin1Char(' ') + font.Name);
        nameLabel->setToolTip(font.Name);
    }
    if (styleLabel) {
        QString style;
        if (font.Bold != 0) style = QStringLiteral(" Bold");
        if (font.Italic != 0) style += QStringLiteral(" Italic");
        if (style.isEmpty()) style = QStringLiteral(" Regular");
        styleLabel->setText(style);
    }
}

bool ChangeFontShownInLabels(QWidget* owner, FontRecord& font, QLabel* nameLabel, QLabel* sizeLabel,
                             QLabel* styleLabel) {
    FontRecord chosen = font;
    if (ChooseFontRecord(owner, chosen, chosen) != 0) return false;
    ValidateFontRecord(chosen);
    font = chosen;
    ShowFontInLabels(nameLabel, sizeLabel, styleLabel, font);
    return true;
}

void FontRecordFromControl(FontRecord& target, const QWidget* control) {
    if (!control) return;
    const QFont f = control->font();
    target.Name = f.family();
    double points = f.pointSizeF();
    if (points <= 0) points = f.pixelSize() * 72.0 / std::max(1, control->logicalDpiY());
    target.Size = static_cast<float>(points);
    target.Bold = FontFlag(f.weight() > kRegularWeight);
    target.Italic = FontFlag(f.italic());
    target.Strikethrough = FontFlag(f.strikeOut());
    target.Underline = FontFlag(f.underline());
    int32_t charset = FontCharsetOf(target.Name);
    if (charset < 0) {
        const QString drawn = QFontInfo(f).family();
        charset = QFontDatabase::writingSystems(drawn).contains(QFontDatabase::Japanese) ? kShiftJisCharset
                                                                                          : kAnsiCharset;
    }
    target.Charset = static_cast<int16_t>(charset);
    target.Color = RgbOfColor(control->palette().color(control->foregroundRole()));
}

void CopyFontRecord(const FontRecord& source, FontRecord& target, int16_t withSize) {
    const FontRecord from = source;
    target.Name = from.Name;
    target.Bold = from.Bold;
    target.Italic = from.Italic;
    target.Underline = from.Underline;
    target.Strikethrough = from.Strikethrough;
    target.Color = from.Color;
    target.Charset = from.Charset;
    if (withSize != 0) target.Size = from.Size;
}

}  // namespace lq
