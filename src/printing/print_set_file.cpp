/*
 * Writes and reads the print settings file for the dialog's working copy. PrintSetKeys builds one
 * table that ties each key's text to a member of the copy, or to a reader-only slot in LongTitles.
 * The writer walks that table in order and writes a header, then one padded "key;value" line for
 * each key that is not ReadOnly. The reader indexes the same table by exact key text, and by slot
 * for the numbered colour and width keys, and applies each line it meets. A read that set at least
 * one member then runs FinishRead, which validates the fonts, turns the titles into markup, puts
 * the long titles in place and clamps the copy.
 */
#include "printing/print_set_file.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <vector>

#include "base/files/files.h"
#include "base/text/number_text.h"
#include "core/file_error.h"
#include "core/font_services.h"
#include "core/settings_file.h"
#include "core/settings_keys.h"
#include "core/settings_lines.h"
#include "core/settings_state.h"
#include "markup/markup_conversions.h"
#include "printing/print_settings_copy.h"

namespace lq {
namespace {

// These counts size both the LongTitles arrays and the title pointer arrays in FinishRead, so they
// must match the number of title keys.
constexpr int kLongYTitles = 4;
constexpr int kLongXTitles = 3;

// Keys that only the reader knows: long axis titles and the modes that put them in place. Each
// read starts from empty titles and modes 0.
struct LongTitles {
    std::array<QString, kLongYTitles> y;  // absorbance, transmittance, intensity, log intensity
    std::array<QString, kLongXTitles> x;  // nm, wavenumber, third unit
    // When a mode read from the file is non-zero, FinishRead replaces the matching short titles
    // with the long ones.
    int16_t yMode = 0;
    int16_t xMode = 0;
};

// These texts name the numbered keys and also tell colours from widths in PrintSetReader, so the
// two uses must stay the same.
const char* const kColorKey = "COLOR-";
const char* const kWidthKey = "LINE WIDTH-";

// The order of the calls on a KeyList is the order of the lines in a written file.
class KeyList {
public:
    std::vector<SettingsKey> keys;

    template <class T>
    void Number(const char* key, T* var, ReadRule rule = ReadRule::Plain) {
        // Slot -1 marks an unnumbered key, and the reader files such a key in its hash under its
        // text.
        keys.push_back({QString::fromLatin1(key), SettingKind::Number, var, rule, KeyUse::ReadWrite,
                        NumberGap::Normal, -1});
    }
    // A text met where the program-wide text it is copied to (`shown`) is met.
    void Text(const char* key, QString* var, const QString* shown) {
        keys.push_back({QString::fromLatin1(key), SettingKind::Text, var, ReadRule::Plain, KeyUse::ReadWrite,
                        NumberGap::Normal, -1, SettingPlace(shown)});
    }
    // The writer skips a ReadOnly key, so the reader accepts its value but the file never gets it
    // back.
    void ReadOnlyText(const char* key, QString* var) {
        keys.push_back({QString::fromLatin1(key), SettingKind::Text, var, ReadRule::Plain, KeyUse::ReadOnly,
                        NumberGap::Normal, -1});
    }
    // "FONT <role> NAME" .. "FONT <role> CHARSET", of the copy of the program-wide font `shown`.
    void Font(const char* role, FontRecord& font, const FontRecord& shown) {
        // For example, the role "COMMENT" gives keys from "FONT COMMENT NAME" to "FONT COMMENT
        // CHARSET".
        const auto key = [&](const char* field) {
            return QStringLiteral("FONT %1 %2").arg(QLatin1String(role), QLatin1String(field));
        };
        keys.push_back({key("NAME"), SettingKind::Text, &font.Name, ReadRule::Plain, KeyUse::ReadWrite,
                        NumberGap::Normal, -1, SettingPlace(&shown.Name)});
        // Only the name is tied to the program-wide font's place. A Boolean key such as BOLD is
        // written as ";True" or ";False".
        keys.push_back({key("SIZE"), SettingKind::Number, &font.Size});
        keys.push_back({key("BOLD"), SettingKind::Boolean, &font.Bold});
        keys.push_back({key("ITALIC"), SettingKind::Boolean, &font.Italic});
        keys.push_back({key("CHARSET"), SettingKind::Number, &font.Charset});
    }
    // This adds one key per element with the same text part, told apart by slot i. An array of N
    // elements gives N keys, written through NumberedKeyText.
    template <class T, size_t N>
    void Slots(const char* textPart, std::array<T, N>& values) {
        for (int i = 0; i < static_cast<int>(N); ++i)
            keys.push_back({QString::fromLatin1(textPart), SettingKind::Number, &values[i], ReadRule::Plain,
                            KeyUse::ReadWrite, NumberGap::Normal, i});
    }
};

// Every key in file order, then the keys only the reader accepts, pointing into `c` and `extra`.
std::vector<SettingsKey> PrintSetKeys(PrintSettingsWorkingCopy& c, LongTitles& extra) {
    KeyList k;
    // The reader matches key texts exactly, so these spellings must stay as they are for existing
    // files to load.
    k.Number("PRINT GROBAL FILE NAME", &c.PrintGlobalFile);
    k.Number("PRINT COLOR LINE", &c.PrintColorLine);
    k.Number("PRINT COMMENT", &c.PrintComment);
    k.Number("PRINT DIFF FILE NAME", &c.PrintDiffFile);
    k.Number("PRINT FILE INDIV NAME", &c.PrintFileName);
    k.Number("PRINT FILE MAGNIFICATION", &c.PrintExpandValue);
    k.Number("PRINT GROBAL COMMENT", &c.PrintGlobalComment);
    k.Number("PRINT NUMBER", &c.PrintNo);
    k.Number("PRINT TEXT/LINE", &c.PrintTextLine);
    k.Number("PRINT WAKU UPPER", &c.FrameUpper);
    k.Number("PRINT WAKU RIGHT", &c.FrameRight);
    k.Number("PRINT GRID", &c.GridDisplayOn);
    k.Number("PRINT MODE", &c.PrintMode);
    k.Number("PAPER ORIENTAION", &c.PaperOrientation, ReadRule::ZeroBecomesTwo);
    k.Number("PRINT NUMBER DIRECTION", &c.PrintNoDirection);
    k.Number("PRINT PARAMETER", &c.PrintParameter);
    k.Number("Y LENGTH", &c.LengthYAxis);
    k.Number("X LENGTH", &c.LengthXAxis);
    k.Number("Y SHIFT", &c.ShiftYAxis);
    k.Number("X SHIFT", &c.ShiftXAxis);
    k.Number("SAMPLE LENGTH", &c.SampleLength);
    k.Number("PARAMETER TOP", &c.ParameterTop);
    k.Number("PARAMETER LEFT", &c.ParameterLeft);
    k.Number("PARAMETER WIDTH", &c.ParameterWidth);
    k.Number("PARAMETER HEIGHT", &c.ParameterHeight);
    k.Number("PAPER SIZE", &c.PaperSize);
    k.Font("COMMENT", c.CommentFont, CommentFont);
    k.Font("Y-AXIS", c.PrintFontYNumber, PrintFontYNumber);
    k.Font("X-AXIS", c.PrintFontXNumber, PrintFontXNumber);
    k.Font("Y-NUMBER", c.PrintFontYLabel, PrintFontYLabel);
    k.Font("X-NUMBER", c.PrintFontXLabel, PrintFontXLabel);
    k.Text("Y LABEL ABS", &c.YLabelA, &YLabelA);
    k.Text("Y LABEL T%", &c.YLabelT, &YLabelT);
    k.Text("Y LABEL F-INT", &c.YLabelF, &YLabelF);
    k.Text("Y LABEL LOG F-INT", &c.YLabelLF, &YLabelLF);
    k.Text("X LABEL 1", &c.XLabelL, &XLabelL);
    k.Text("X LABEL 2", &c.XLabelN, &XLabelN);
    k.Text("X LABEL 3", &c.XLabelM, &XLabelM);
    k.Slots(kColorKey, c.SpectrumColors);
    k.Slots(kWidthKey, c.SpectrumWidths);
    k.Number("GRID COLOR", &c.GridLineColor);
    k.Number("0-LINE COLOR", &c.ZeroLineColor);
    k.Number("AXIS COLOR", &c.AxesColor);
    k.Number("LABEL COLOR", &c.LabelColor);
    k.Number("SQUARE WIDTH", &c.LineWidthAxis);
    k.Number("BASE LINE WIDTH", &c.BaseLineWidth);
    k.Number("GRID WIDTH", &c.GridWidth);
    k.Number("GRADUATE WIDTH", &c.TickWidth);
    k.Number("GRADUATE HEIGHT MAJOR", &c.TickHeightMajor);
    k.Number("GRADUATE HEIGHT MINOR", &c.TickHeightMinor);
    k.Number("GRADUATE AUTO", &c.TickAuto);
    k.Number("DIRECTION X SCALE", &c.TickDirectionX);
    k.Number("DIRECTION Y SCALE", &c.TickDirectionY);

    // These keys come after all the written keys and are only read.
    k.ReadOnlyText("Y LABEL ABS LONG", &extra.y[0]);
    k.ReadOnlyText("Y LABEL T% LONG", &extra.y[1]);
    k.ReadOnlyText("Y LABEL F-INT LONG", &extra.y[2]);
    k.ReadOnlyText("Y LABEL LOG F-INT LONG", &extra.y[3]);
    k.ReadOnlyText("X LABEL 1-1", &extra.x[0]);
    k.ReadOnlyText("X LABEL 2-1", &extra.x[1]);
    k.ReadOnlyText("X LABEL 3-1", &extra.x[2]);
    k.keys.push_back({QStringLiteral("Y AXIS MODE"), SettingKind::Number, &extra.yMode, ReadRule::Plain,
                      KeyUse::ReadOnly});
    k.keys.push_back({QStringLiteral("X AXIS MODE"), SettingKind::Number, &extra.xMode, ReadRule::Plain,
                      KeyUse::ReadOnly});
    return k.keys;
}

// ---- Writing ----

QString PrintSetLine(const SettingsKey& k) {
    // The key is padded to kPrintSetKeyWidth.
    const QString key = PadSettingsKey(k.slot >= 0 ? NumberedKeyText(k) : k.key, kPrintSetKeyWidth);
    switch (k.kind) {
        case SettingKind::Number:
            // A float goes through PrintSetNumber, and an int16_t or int32_t through PrintDouble.
            // A target of any other type falls through to the bare "key;" line at the end.
            if (auto* f = std::get_if<float*>(&k.target)) return key + QLatin1Char(';') + PrintSetNumber(**f);
            if (auto* s = std::get_if<int16_t*>(&k.target)) return key + QLatin1Char(';') + PrintDouble(**s);
            if (auto* l = std::get_if<int32_t*>(&k.target)) return key + QLatin1Char(';') + PrintDouble(**l);
            break;
        case SettingKind::Boolean:
            if (auto* b = std::get_if<int16_t*>(&k.target))
                return key + (**b != 0 ? QLatin1String(";True") : QLatin1String(";False"));
            break;
        case SettingKind::Text:
            if (auto* t = std::get_if<QString*>(&k.target))
                return key + QLatin1String("; ") + DropControlCharacters(**t);
            break;
    }
    return key + QLatin1Char(';');
}

// ---- Reading ----

class PrintSetReader {
public:
    // keys_ is declared before the index members, so it is built first. The hash and the slot
    // arrays then point into it, so keys_ must not be resized afterwards.
    PrintSetReader(PrintSettingsWorkingCopy& copy, LongTitles& extra) : keys_(PrintSetKeys(copy, extra)) {
        for (const SettingsKey& k : keys_) {
            if (k.slot < 0)
                fixed_.insert(k.key, &k);
            else
                (k.key == QLatin1String(kColorKey) ? colors_ : widths_)[k.slot] = &k;
        }
    }

    // Applies one key and its value; true when a member took the value. A key of no use, and a
    // value that does not convert, change nothing.
    bool Apply(const QString& key, const QString& value) const {
        // An exact match on the whole text comes first. Only a miss is tried as a numbered colour
        // or width key.
        if (const SettingsKey* k = fixed_.value(key, nullptr)) return ReadSettingValue(*k, value);
        QString part, number, unused;
        SplitNumberedKey(key, part, number, unused);
        const bool color = part == QLatin1String(kColorKey);
        if (!color && part != QLatin1String(kWidthKey)) return false;
        int16_t slot = 0;
        // A slot number that does not parse, or lies outside 0 .. kPrintSlots-1, is refused.
        if (!ParseInt16(number, slot) || slot < 0 || slot >= kPrintSlots) return false;
        return ReadSettingValue(*(color ? colors_ : widths_)[slot], value);
    }

private:
    std::vector<SettingsKey> keys_;
    QHash<QString, const SettingsKey*> fixed_;
    std::array<const SettingsKey*, kPrintSlots> colors_{};
    std::array<const SettingsKey*, kPrintSlots> widths_{};
};

// The fonts validated, the titles in markup and the long titles in place, in this order.
void FinishRead(PrintSettingsWorkingCopy& c, LongTitles& extra) {
    // The fonts are validated after all the lines are applied, so a font that a file sets only in
    // part is still checked as a whole.
    for (FontRecord* f :
         {&c.CommentFont, &c.PrintFontYNumber, &c.PrintFontYLabel, &c.PrintFontXLabel, &c.PrintFontXNumber})
        ValidateFontRecord(*f);

    const std::array<QString*, kLongYTitles> y = {&c.YLabelA, &c.YLabelT, &c.YLabelF, &c.YLabelLF};
    const std::array<QString*, kLongXTitles> x = {&c.XLabelL, &c.XLabelN, &c.XLabelM};
    for (QString* t : y) *t = BracketToMarkup(*t);
    for (QString* t : x) *t = BracketToMarkup(*t);
    // The long titles are converted too, so the copies below are already in markup.
    for (QString& t : extra.y) t = BracketToMarkup(t);
    for (QString& t : extra.x) t = BracketToMarkup(t);

    // LongTitles starts empty, so a non-zero mode with a long title missing from the file puts an
    // empty title in that place.
    if (extra.xMode != 0)
        for (int i = 0; i < kLongXTitles; ++i) *x[i] = extra.x[i];
    if (extra.yMode != 0)
        for (int i = 0; i < kLongYTitles; ++i) *y[i] = extra.y[i];
    // The clamp runs last, so it sees the titles as they were finally placed.
    ClampPrintDialog(c);
}

}  // namespace

// Only a text whose second character is "0" and third is "." loses that zero. " 1.5" and " 0 "
// stay as they are.
QString PrintSetNumber(float v) {
    QString text = PrintSingle(v);
    // " 0.5 " -> " .5 ", "-0.5 " -> "-.5 "
    if (text.size() > 2 && text[1] == QLatin1Char('0') && text[2] == QLatin1Char('.')) text.remove(1, 1);
    return text;
}

std::vector<StoredText> PrintSetTexts(const PrintSettingsWorkingCopy& copy) {
    // The copy is needed because PrintSetKeys takes non-const pointers. The long titles are only
    // read, so they give no texts.
    PrintSettingsWorkingCopy c = copy;
    LongTitles unused;
    return PlacedTexts(PrintSetKeys(c, unused));
}

int16_t WritePrintSet(const QString& path, const PrintSettingsWorkingCopy& copy) {
    PrintSettingsWorkingCopy c = copy;
    LongTitles unused;
    TextFileWriter out(path);
    out.WriteLine(QString::fromLatin1(kPrintSetHeader));
    for (const SettingsKey& k : PrintSetKeys(c, unused))
        if (k.use != KeyUse::ReadOnly) out.WriteLine(PrintSetLine(k));
    // A failed commit shows the error and returns -1, and 0 means the whole file was written.
    if (const int err = out.Commit()) {
        ShowFileError(err, QString::fromLatin1(kWritePrintSetContext));
        return -1;
    }
    return 0;
}

int16_t ReadPrintSet(const QString& path, PrintSettingsWorkingCopy& copy) {
    QStringList lines;
    int err = ReadTextLines(path, lines);
    // An empty file counts as a read past its end and is reported the same way.
    if (err == 0 && lines.isEmpty()) err = fileerr::kInputPastEnd;  // no first line to read
    if (err != 0) {
        ShowFileError(err, QString::fromLatin1(kReadPrintSetContext));
        return -1;
    }

    // The first line is passed over up to its end or its first comma; what follows a comma is
    // read as a line of its own.
    qsizetype first = 1;
    // For example, a first line "abc,KEY;1" is read as "KEY;1", while a first line with no comma
    // is skipped whole.
    if (const qsizetype comma = lines[0].indexOf(QLatin1Char(',')); comma >= 0) {
        lines[0] = lines[0].mid(comma + 1);
        first = 0;
    }

    LongTitles extra;
    // The reader's keys point into `copy` and `extra`, so each Apply writes straight into the
    // working copy.
    const PrintSetReader reader(copy, extra);
    bool taken = false;
    for (qsizetype i = first; i < lines.size(); ++i) {
        QString key, value;
        // A line that does not split into a key and a value is skipped. A single accepted line is
        // enough to count the file as read.
        if (SplitSettingsLine(lines[i], key, value, kPrintSetKeyWidth - 1)) taken |= reader.Apply(key, value);
    }
    // A file of which no line sets a member is no print-settings file: it is refused as it is.
    if (!taken) {
        // No Apply succeeded, so the copy is unchanged, and FinishRead is not run.
        ShowFileError(kNoPrintSetLines, QString::fromLatin1(kReadPrintSetContext));
        return -1;
    }
    FinishRead(copy, extra);
    return 0;
}

}  // namespace lq
