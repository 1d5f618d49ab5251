#include "core/settings_keys.h"

#include "core/font_record.h"
#include "core/settings_lines.h"
#include "core/settings_state.h"
#include "core/state.h"

namespace lq {
namespace {

using R = ReadRule;

// The places of the axis fonts' names, as the print settings name them; the screen axis fonts
// take the same faces.
constexpr const char* kXNumberFont = "横軸数字 フォント";
constexpr const char* kXLabelFont = "横軸Label フォント";
constexpr const char* kYLabelFont = "縦軸Label フォント";
constexpr const char* kYNumberFont = "縦軸数字 フォント";

class KeyList {
public:
    std::vector<SettingsKey> keys;

    template <class T>
    void Number(const QString& key, T* var, ReadRule rule = R::Plain, NumberGap gap = NumberGap::Normal,
                KeyUse use = KeyUse::ReadWrite) {
        keys.push_back({key, SettingKind::Number, var, rule, use, gap, -1});
    }
    template <class T>
    void ReadOnlyNumber(const QString& key, T* var) {
        Number(key, var, R::Plain, NumberGap::Normal, KeyUse::ReadOnly);
    }
    template <class T>
    void Boolean(const QString& key, T* var) {
        keys.push_back({key, SettingKind::Boolean, var, R::Plain, KeyUse::ReadWrite, NumberGap::Normal, -1});
    }
    void Text(const QString& key, QString* var, KeyUse use = KeyUse::ReadWrite, ReadRule rule = R::Plain) {
        keys.push_back({key, SettingKind::Text, var, rule, use, NumberGap::Normal, -1});
    }
    // A text the user meets at `place`.
    void Text(const QString& key, QString* var, const char* place, KeyUse use = KeyUse::ReadWrite) {
        keys.push_back(
            {key, SettingKind::Text, var, R::Plain, use, NumberGap::Normal, -1, QString::fromUtf8(place)});
    }
    template <class T>
    void Slots(const char* textPart, T SpectrumRecord::*field, NumberGap gap, ReadRule rule = R::Plain) {
        for (int i = 0; i < kSlotCount; ++i)
            keys.push_back({QString::fromLatin1(textPart), SettingKind::Number, &(SpectrumSlots[i].*field),
                            rule, KeyUse::ReadWrite, gap, i});
    }
    // "FONT NAME X-NUMBER" .. "FONT CHRSET X-NUMBER": name, size, bold, italic and the character
    // set, which is only written (reading sets it again from the installed font).
    // The name is met at `place`.
    void FontGroup(const char* group, const char* role, FontRecord& font, const char* place,
                   NumberGap charsetGap = NumberGap::Normal) {
        const auto key = [&](const char* field) {
            return QStringLiteral("%1 %2 %3").arg(QLatin1String(group), QLatin1String(field), QLatin1String(role));
        };
        Text(key("NAME"), &font.Name, place);
        Number(key("SIZE"), &font.Size);
        Boolean(key("BOLD"), &font.Bold);
        Boolean(key("ITALIC"), &font.Italic);
        Number(key("CHRSET"), &font.Charset, R::Plain, charsetGap, KeyUse::WriteOnly);
    }
};

std::vector<SettingsKey> BuildKeys() {
    KeyList k;
    k.Number("MAXIMUM EDITING SPC", &MaxEditingSpectrum, R::SlotLimit);
    k.Slots(kSlotColorKey, &SpectrumRecord::Color, NumberGap::Wide);
    k.Slots(kSlotStyleKey, &SpectrumRecord::LineStyle, NumberGap::Normal);
    k.Slots(kSlotWidthKey, &SpectrumRecord::LineWidth, NumberGap::Normal, R::TraceWidth);
    k.Number("GRID LINE COLOR", &GridLineColor);
    k.Number("0-LINE COLOR", &ZeroLineColor);
    k.Number("AXES COLOR", &AxesColor);
    k.Number("LABEL COLOR", &LabelColor);
    k.Number("PARAMETER COLOR", &ParameterColor);
    k.Number("TEXT SELECT COLOR", &TextSelectColor);
    k.Number("PAPER ORIENTATION", &PaperOrientation, R::ZeroBecomesTwo);
    k.Number("LIST ORIENTATION", &ListOrientation);
    k.Number("GRID DISPLAY ON", &GridDisplayOn);
    k.Number("GRID STEP X-DIREC", &GridStepX, R::GridSteps);
    k.Number("GRID STEP Y-DIREC", &GridStepY, R::GridSteps);
    k.FontGroup("FONT", "X-NUMBER", PrintFontXNumber, kXNumberFont);
    k.FontGroup("FONT", "X-LABEL", PrintFontXLabel, kXLabelFont);
    k.FontGroup("FONT", "Y-LABEL", PrintFontYLabel, kYLabelFont);
    k.FontGroup("FONT", "Y-NUMBER", PrintFontYNumber, kYNumberFont);
    k.FontGroup("FONT", "COMMENT", CommentFont, "パラメータ等のフォント");
    k.FontGroup("FONT", "LIST", ListFont, "List印刷時のFont");
    k.Number("LENGTH X-AXIS", &LengthXAxis);
    k.Number("LENGTH Y-AXIS", &LengthYAxis);
    k.Number("SHIFT X-AXIS", &ShiftXAxis);
    k.Number("SHIFT Y-AXIS", &ShiftYAxis);
    k.Number("PARAMETER TOP", &ParameterTop);
    k.Number("PARAMETER LEFT", &ParameterLeft);
    k.Number("PARAMETER WIDTH", &ParameterWidth);
    k.Number("PARAMETER HEIGHT", &ParameterHeight);
    k.Number("LABEL VER TOP", &LabelVerTop);
    k.Number("LABEL VER LEFT", &LabelVerLeft);
    k.Number("LABEL VER WIDTH", &LabelVerWidth);
    k.Number("LABEL VER HEIGHT", &LabelVerHeight);
    k.Number("LABEL VER CENTER", &LabelVerCenter);
    k.Number("LABEL HOR TOP", &LabelHorTop);
    k.Number("LABEL HOR LEFT", &LabelHorLeft);
    k.Number("LABEL HOR WIDTH", &LabelHorWidth);
    k.Number("LABEL HOR HEIGHT", &LabelHorHeight);
    k.Number("LABEL HOR CENTER", &LabelHorCenter);
    k.Number("PRINT MODE", &PrintMode);
    k.Number("LINE WIDTH SAMPLE", &LineWidthSample, R::PageLineWidth);
    k.Number("LINE WIDTH AXIS", &LineWidthAxis, R::PageLineWidth);
    k.Number("MEMORI WIDTH", &TickWidth, R::PageLineWidth);
    k.Number("MEMORI HEIGHT MAJOR", &TickHeightMajor);
    k.Number("MEMORI HEIGHT MINOR", &TickHeightMinor);
    k.Number("MEMORI AUTO", &TickAuto);
    k.Number("DIRECTION X MEMORI", &TickDirectionX);
    k.Number("DIRECTION Y MEMORI", &TickDirectionY);
    k.FontGroup("DISP", "X-NUMBER", DispFontXNumber, kXNumberFont);
    k.FontGroup("DISP", "X-LABEL", DispFontXLabel, kXLabelFont);
    k.FontGroup("DISP", "Y-LABEL", DispFontYLabel, kYLabelFont);
    k.FontGroup("DISP", "Y-NUMBER", DispFontYNumber, kYNumberFont, NumberGap::Wide);
    k.Number("DISP MEMORI AUTO", &DispMemoriAuto);
    k.Number("DISP LINEWIDTH SPEC", &DispLineWidthSpec, R::ScreenLineWidth);
    k.Number("DISP LINEWIDTH AXIS", &DispLineWidthAxis, R::ScreenLineWidth);
    k.Number("DISP MEMORI WIDTH", &DispMemoriWidth);
    k.Number("DISP MEMORI MAJOR", &DispMemoriMajor);
    k.Number("DISP MEMORI MINOR", &DispMemoriMinor);
    k.Number("CURSOR COLOR-2", &CursorColor2);
    k.Number("CURSOR BASE LINE COL", &CursorBaseLineColor);
    k.Number("CURSOR COLOR-1", &CursorColor1);
    k.Number("X-AXIS MODE", &XAxisMode);
    k.Number("Y-AXIS MODE", &YAxisMode);
    k.Number("PRINT IMAGE MODE", &PrintImageMode);
    k.Number("WINDOW SIZE", &WindowSize);
    k.Number("PRINT FILE NAME", &PrintFileName);
    k.Number("PRINT EXPAND VALUE", &PrintExpandValue);
    k.Number("PRINT DIFF FILE", &PrintDiffFile);
    k.Number("PRINT DIFF FACTOR", &PrintDiffFactor);
    k.Number("PRINT COMMENT", &PrintComment);
    k.Number("PRINT TEXT LINE", &PrintTextLine);
    k.Number("PRINT GLOBAL COMNT", &PrintGlobalComment);
    k.Number("PRINT GLOBAL FILE", &PrintGlobalFile);
    k.Number("PRINT NO", &PrintNo);
    k.Number("PRINT NO DIRECTION", &PrintNoDirection);
    k.Number("FILE PATTERN INDEX", &FilePatternIndex);
    k.Number("IMAGE FILE INDEX", &ImageFileIndex);
    k.Number("AVERAGING POINT", &AveragingPoints);
    k.Number("X-AXIS LEFT(nm)", &XAxisLeftNm);
    k.Number("X-AXIS RIGHT(nm)", &XAxisRightNm);
    k.Number("X-AXIS LEFT(cm-1)", &XAxisLeftWavenumber);
    k.Number("X-AXIS RIGHT(cm-1)", &XAxisRightWavenumber);
    k.Number("FILE TYPE", &FileType, R::LowWord);
    k.Number("FILE TYPE 1", &FileType1, R::LowWord);
    k.Number("FILE TYPE 3", &FileType3, R::LowWord);
    k.Number("DEPRESSION RATIO", &DepressionRatio);
    k.Text("X-LABEL L", &XLabelL, "横軸表示 λ/nm");
    k.Text("X-LABEL N", &XLabelN, "横軸表示 ν/cm-1");
    k.Text("X-LABEL M", &XLabelM, "横軸表示 λ/μm");
    k.Text("Y-LABEL A", &YLabelA, "縦軸表示 Abs.");
    k.Text("Y-LABEL T", &YLabelT, "縦軸表示 T(%)");
    k.Text("Y-LABEL F", &YLabelF, "縦軸表示 Fl. Int.");
    k.Text("Y-LABEL LF", &YLabelLF, "縦軸表示 Log(Int.)");
    k.Number("Y-AXIS DISP MODE", &YAxisDispMode);
    k.Number("X-AXIS DISP MODE", &XAxisDispMode);
    k.Text("D_X-LABEL L", &UserStdXLabelL, "横軸表示(User-1) λ/nm");
    k.Text("D_X-LABEL N", &UserStdXLabelN, "横軸表示(User-1) ν/cm-1");
    k.Text("D_X-LABEL M", &UserStdXLabelM, "横軸表示(User-1) λ/μm");
    k.Text("D_X-LABEL LW", &UserStdXLabelLW, "横軸表示(User-2) λ/nm");
    k.Text("D_X-LABEL NW", &UserStdXLabelNW, "横軸表示(User-2) ν/cm-1");
    k.Text("D_X-LABEL MW", &UserStdXLabelMW, "横軸表示(User-2) λ/μm");
    k.Text("D_Y-LABEL A", &UserStdYLabelA, "縦軸表示(User-1) Abs.");
    k.Text("D_Y-LABEL A1", &UserStdYLabelA1, "縦軸表示(User-2) Abs.");
    k.Text("D_Y-LABEL T", &UserStdYLabelT, "縦軸表示(User-1) T(%)");
    k.Text("D_Y-LABEL T1", &UserStdYLabelT1, "縦軸表示(User-2) T(%)");
    k.Text("D_Y-LABEL F", &UserStdYLabelF, "縦軸表示(User-1) Fl. Int.");
    k.Text("D_Y-LABEL F1", &UserStdYLabelF1, "縦軸表示(User-2) Fl. Int.");
    k.Text("D_Y-LABEL LF", &UserStdYLabelLF, "縦軸表示(User-1) Log(Int.)");
    k.Text("D_Y-LABEL LF1", &UserStdYLabelLF1, "縦軸表示(User-2) Log(Int.)");
    k.Number("TEXT EDITOR COLOR", &TextEditorColor);
    k.Boolean("TEXT EDITOR FONTBOLD", &TextEditorFont.Bold);
    k.Boolean("TEXT EDITOR FONTITA", &TextEditorFont.Italic);
    k.Text("TEXT EDITOR FONTNAME", &TextEditorFont.Name, "ページの文字入力のフォント");
    k.Number("TEXT EDITOR FONTSIZE", &TextEditorFont.Size, R::EditorFontSize);
    k.Number("TEXT EDITOR FONTCHR", &TextEditorFont.Charset);
    k.Boolean("TEXT EDITOR FONTUND", &TextEditorFont.Underline);
    k.Number("TEXT EDITOR FORMULA", &TextEditorFormula, R::ShortRange);
    k.Number("TXT EDIT FNTSIZEMODE", &TextEditFontSizeMode, R::LowWord);
    k.Number("SUPER/SUB SIZE", &SuperSubSizeRatio, R::SuperSubRange);
    k.Number("LINE ARROW STYLE", &LineArrowStyle);
    k.Number("LINE ARROW WIDTH", &LineArrowWidth, R::PageLineWidth);
    k.Number("LINE ARROW COLOR", &LineArrowColor);
    k.Number("LINE ROOT STYLE", &LineRootStyle);
    k.Number("LINE ROOT WIDTH", &LineRootWidth, R::PageLineWidth);
    k.Number("CIRCLEED COL", &CircleEdColor, R::BlackIfNoColour);
    k.Number("CIRCLEED FILL", &CircleEdFill);
    k.Number("CIRCLEED FILL COLOR", &CircleEdFillColor);
    k.Number("CIRCLEED LINE WIDTH", &CircleEdLineWidth, R::PageLineWidth);
    k.Number("CIRCLEED LINE STYLE", &CircleEdLineStyle);
    k.Number("RECTED COL", &RectEdColor, R::BlackIfNoColour);
    k.Number("RECTED FILL", &RectEdFill);
    k.Number("RECTED FILL COLOR", &RectEdFillColor);
    k.Number("RECTED LINE WIDTH", &RectEdLineWidth, R::PageLineWidth);
    k.Number("RECTED LINE STYLE", &RectEdLineStyle);
    k.Number("PICTUREED DISP ON", &PictureEdDispOn);
    k.Number("PICTUREED LINE STYLE", &PictureEdLineStyle);
    k.Number("PICTUREED LINE WIDTH", &PictureEdLineWidth, R::PageLineWidth);
    k.Number("PICTUREED LINE COLOR", &PictureEdLineColor, R::WhiteIfNoColour);
    k.Number("TH LEVEL", &ThresholdLevel);
    k.Number("NOISE LEVEL", &NoiseLevel);
    k.Number("TH LEVEL F", &ThresholdLevelF);
    k.Number("NOISE LEVEL F", &NoiseLevelF);
    k.Number("TH LEVEL T", &ThresholdLevelT);
    k.Number("NOISE LEVEL T", &NoiseLevelT);
    k.Number("TH LEVEL LF", &ThresholdLevelLF);
    k.Number("NOISE LEVEL LF", &NoiseLevelLF);
    k.Number("MAGNIFY PRE", &MagnifyPreset);
    k.Number("WAKU UPPER", &FrameUpper);
    k.Number("WAKU RIGHT", &FrameRight);
    k.Text("INIT DIR", &InitDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("PDF DIR", &PdfDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("PNG DIR", &PngDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("BMP DIR", &BmpDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("INIT IMAGE DIR", &InitImageDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("IMAGE DATA DIR", &ImageDataDirectory, KeyUse::ReadWrite, R::Name);
    k.Text("CORRECT DATA", &CorrectData, KeyUse::ReadWrite, R::Name);
    k.Text("PRINT SET FILE", &PrintSetFile, KeyUse::ReadWrite, R::Name);
    k.Text("PRINT SET DIRE", &PrintSetDir, KeyUse::ReadWrite, R::Name);
    k.Number("DEF PRINTER MODE", &DefPrinterMode, R::Plain, NumberGap::Wide);
    k.Text("USER PRINTER", &UserPrinter, KeyUse::ReadWrite, R::Name);
    k.Number("PAPER SIZE", &PaperSize);
    k.Number("PAPER SIZE LIST", &ListPaperSize);
    // One line per entry; the target is the first entry, the others follow it.
    k.Text("RECENT FILE", &RecentFiles[0], KeyUse::ReadWrite, R::RecentFile);

    // Read, never written: the long axis titles and older spellings of three keys.
    k.Text("X-LABEL LW", &XLabelLW, "横軸表示 λ/nm (Long)", KeyUse::ReadOnly);
    k.Text("X-LABEL NW", &XLabelNW, "横軸表示 ν/cm-1 (Long)", KeyUse::ReadOnly);
    k.Text("X-LABEL MW", &XLabelMW, "横軸表示 λ/μm (Long)", KeyUse::ReadOnly);
    k.Text("Y-LABEL A1", &YLabelA1, "縦軸表示 Abs. (Long)", KeyUse::ReadOnly);
    k.Text("Y-LABEL T1", &YLabelT1, "縦軸表示 T(%) (Long)", KeyUse::ReadOnly);
    k.Text("Y-LABEL F1", &YLabelF1, "縦軸表示 Fl. Int. (Long)", KeyUse::ReadOnly);
    k.Text("Y-LABEL LF1", &YLabelLF1, "縦軸表示 Log(Int.) (Long)", KeyUse::ReadOnly);
    k.ReadOnlyNumber("CURSOL COLOR-2", &CursorColor2);
    k.ReadOnlyNumber("CURSOL BASE LINE COL", &CursorBaseLineColor);
    k.ReadOnlyNumber("CURSOL COLOR-1", &CursorColor1);
    k.Text("PRINT SET DIR", &PrintSetDir, KeyUse::ReadOnly, R::Name);
    return std::move(k.keys);
}

}  // namespace

const std::vector<SettingsKey>& SettingsKeys() {
    static const std::vector<SettingsKey> keys = BuildKeys();
    return keys;
}

QString SettingPlace(const QString* variable) {
    for (const SettingsKey& k : SettingsKeys())
        if (const auto* v = std::get_if<QString*>(&k.target); v && *v == variable && !k.place.isEmpty())
            return k.place;
    return QString();
}

std::vector<StoredText> PlacedTexts(const std::vector<SettingsKey>& keys) {
    std::vector<StoredText> texts;
    for (const SettingsKey& k : keys)
        if (const auto* v = std::get_if<QString*>(&k.target);
            v && k.use != KeyUse::ReadOnly && !k.place.isEmpty())
            texts.push_back({k.place, DropControlCharacters(**v)});
    return texts;
}

QString NumberedKeyText(const SettingsKey& k) {
    return k.key + QStringLiteral("%1").arg(k.slot, 2, 10, QLatin1Char('0'));
}

}  // namespace lq
