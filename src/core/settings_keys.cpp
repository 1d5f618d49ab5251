#include "core/settings_keys.h"

#include "core/settings_state.h"
#include "core/font_record.h"
#include "core/state.h"

namespace lq {
namespace {

using R = ReadRule;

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
    template <class T>
    void Slots(const char* textPart, T SpectrumRecord::*field, NumberGap gap) {
        for (int i = 0; i < kSlotCount; ++i)
            keys.push_back({QString::fromLatin1(textPart), SettingKind::Number, &(SpectrumSlots[i].*field), R::Plain,
                            KeyUse::ReadWrite, gap, i});
    }
    // "FONT NAME X-NUMBER" .. "FONT CHRSET X-NUMBER": name, size, bold, italic and the character
    // set, which is only written (reading sets it again from the installed font).
    void FontGroup(const char* group, const char* role, FontRecord& font, NumberGap charsetGap = NumberGap::Normal) {
        const auto key = [&](const char* field) {
            return QStringLiteral("%1 %2 %3").arg(QLatin1String(group), QLatin1String(field), QLatin1String(role));
        };
        Text(key("NAME"), &font.Name);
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
    k.Slots(kSlotWidthKey, &SpectrumRecord::LineWidth, NumberGap::Normal);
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
    k.FontGroup("FONT", "X-NUMBER", PrintFontXNumber);
    k.FontGroup("FONT", "X-LABEL", PrintFontXLabel);
    k.FontGroup("FONT", "Y-LABEL", PrintFontYLabel);
    k.FontGroup("FONT", "Y-NUMBER", PrintFontYNumber);
    k.FontGroup("FONT", "COMMENT", CommentFont);
    k.FontGroup("FONT", "LIST", ListFont);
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
    k.Number("LINE WIDTH SAMPLE", &LineWidthSample);
    k.Number("LINE WIDTH AXIS", &LineWidthAxis);
    k.Number("MEMORI WIDTH", &TickWidth);
    k.Number("MEMORI HEIGHT MAJOR", &TickHeightMajor);
    k.Number("MEMORI HEIGHT MINOR", &TickHeightMinor);
    k.Number("MEMORI AUTO", &TickAuto);
    k.Number("DIRECTION X MEMORI", &TickDirectionX);
    k.Number("DIRECTION Y MEMORI", &TickDirectionY);
    k.FontGroup("DISP", "X-NUMBER", DispFontXNumber);
    k.FontGroup("DISP", "X-LABEL", DispFontXLabel);
    k.FontGroup("DISP", "Y-LABEL", DispFontYLabel);
    k.FontGroup("DISP", "Y-NUMBER", DispFontYNumber, NumberGap::Wide);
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
    k.Text("X-LABEL L", &XLabelL);
    k.Text("X-LABEL N", &XLabelN);
    k.Text("X-LABEL M", &XLabelM);
    k.Text("Y-LABEL A", &YLabelA);
    k.Text("Y-LABEL T", &YLabelT);
    k.Text("Y-LABEL F", &YLabelF);
    k.Text("Y-LABEL LF", &YLabelLF);
    k.Number("Y-AXIS DISP MODE", &YAxisDispMode);
    k.Number("X-AXIS DISP MODE", &XAxisDispMode);
    k.Text("D_X-LABEL L", &UserStdXLabelL);
    k.Text("D_X-LABEL N", &UserStdXLabelN);
    k.Text("D_X-LABEL M", &UserStdXLabelM);
    k.Text("D_X-LABEL LW", &UserStdXLabelLW);
    k.Text("D_X-LABEL NW", &UserStdXLabelNW);
    k.Text("D_X-LABEL MW", &UserStdXLabelMW);
    k.Text("D_Y-LABEL A", &UserStdYLabelA);
    k.Text("D_Y-LABEL A1", &UserStdYLabelA1);
    k.Text("D_Y-LABEL T", &UserStdYLabelT);
    k.Text("D_Y-LABEL T1", &UserStdYLabelT1);
    k.Text("D_Y-LABEL F", &UserStdYLabelF);
    k.Text("D_Y-LABEL F1", &UserStdYLabelF1);
    k.Text("D_Y-LABEL LF", &UserStdYLabelLF);
    k.Text("D_Y-LABEL LF1", &UserStdYLabelLF1);
    k.Number("TEXT EDITOR COLOR", &TextEditorColor);
    k.Boolean("TEXT EDITOR FONTBOLD", &TextEditorFont.Bold);
    k.Boolean("TEXT EDITOR FONTITA", &TextEditorFont.Italic);
    k.Text("TEXT EDITOR FONTNAME", &TextEditorFont.Name);
    k.Number("TEXT EDITOR FONTSIZE", &TextEditorFont.Size, R::EditorFontSize);
    k.Number("TEXT EDITOR FONTCHR", &TextEditorFont.Charset);
    k.Boolean("TEXT EDITOR FONTUND", &TextEditorFont.Underline);
    k.Number("TEXT EDITOR FORMULA", &TextEditorFormula, R::ShortRange);
    k.Number("TXT EDIT FNTSIZEMODE", &TextEditFontSizeMode, R::LowWord);
    k.Number("SUPER/SUB SIZE", &SuperSubSizeRatio, R::SuperSubRange);
    k.Number("LINE ARROW STYLE", &LineArrowStyle);
    k.Number("LINE ARROW WIDTH", &LineArrowWidth);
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
    k.Text("X-LABEL LW", &XLabelLW, KeyUse::ReadOnly);
    k.Text("X-LABEL NW", &XLabelNW, KeyUse::ReadOnly);
    k.Text("X-LABEL MW", &XLabelMW, KeyUse::ReadOnly);
    k.Text("Y-LABEL A1", &YLabelA1, KeyUse::ReadOnly);
    k.Text("Y-LABEL T1", &YLabelT1, KeyUse::ReadOnly);
    k.Text("Y-LABEL F1", &YLabelF1, KeyUse::ReadOnly);
    k.Text("Y-LABEL LF1", &YLabelLF1, KeyUse::ReadOnly);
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

QString NumberedKeyText(const SettingsKey& k) {
    return k.key + QStringLiteral("%1").arg(k.slot, 2, 10, QLatin1Char('0'));
}

}  // namespace lq
