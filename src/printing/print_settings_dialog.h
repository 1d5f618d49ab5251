#pragma once
// Form7_1, "印刷の設定（座標軸・色・フォント・線幅）": the modal dialog in which the user edits the
// print settings. Opening copies the program-wide settings into the working copy
// PrintSettingsCopy (printing/state.h), holds it to its ranges and shows it; "OK" gathers the
// controls back into the copy and commits it to the settings, the slots and the main window's
// list; "ｷｬﾝｾﾙ" drops it. Either button writes the main window's Tag ("1" after "OK", "0" after
// "ｷｬﾝｾﾙ") and closes the form. Esc is "ｷｬﾝｾﾙ"; the window's close does nothing.
//
// An opener creates the form (its load runs then), sets SSTab1's tab, shows it through ShowModal
// and reads MainForm().Tag.

#include <array>
#include <cstdint>

#include "core/font_record.h"
#include "platform/forms/answer_dialog.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/framed_box.h"
#include "printing/state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace lq {

class PictureBox;
class SpinRepeat;
class TabPages;
enum class AxisNameSet;

// Indexes of the axis-name rows: y names 0 .. 3, x names 20 .. 22.
inline constexpr int kAxisNameRows = 23;

class Form7_1 : public AnswerDialog {
    Q_OBJECT

public:
    explicit Form7_1(QWidget* parent = nullptr);

    // The spectrum rows: from one row to the next, and from the left column to the right, in twips.
    static constexpr double kRowStep = 300;
    static constexpr double kColumnStep = 3300;
    static constexpr double kFrame5HeightTwips = 800;  // the notes' frame under the rows

    QPushButton* Command1 = nullptr;   // "OK"
    QPushButton* Command2 = nullptr;   // "ｷｬﾝｾﾙ"
    QGroupBox* Frame12 = nullptr;      // "印刷設定"
    QPushButton* Command16 = nullptr;  // "設定の読込": reads a print-settings file
    QPushButton* Command14 = nullptr;  // "設定の保存": writes one
    TabPages* SSTab1 = nullptr;        // the five tabs

    // Tab 0: the spectrum rows, row i for slot i; rows 1 .. 39 are made at load.
    std::array<QGroupBox*, 1> Frame0{};              // "色の設定(スペクトル)"
    std::array<QLabel*, 2> SlotHeader{};             // "ｽﾍﾟｸﾄﾙ" over each column
    std::array<QLabel*, 2> WidthHeader{};            // "線幅(mm)" over each column
    std::array<QLabel*, kPrintSlots> Label1{};       // "ｽﾍﾟｸﾄﾙ n"
    std::array<FramedBox*, kPrintSlots> Picture1{};  // colour swatch
    std::array<QLineEdit*, kPrintSlots> Text1{};     // width in mm
    std::array<QToolButton*, kPrintSlots> LineUp{};
    std::array<QToolButton*, kPrintSlots> LineDn{};
    QGroupBox* Frame5 = nullptr;  // the two notes under the rows
    std::array<QLabel*, 2> NoteLabel{};

    // Tab 1: axis names and fonts.
    std::array<QGroupBox*, 4>
        Frame1{};  // "縦軸表示", "横軸表示", "座標軸のフォント", "パラメータ等のフォント"
    std::array<QLabel*, kAxisNameRows> AxisNameCaption{};  // "Abs." .. "λ/μm"
    std::array<FramedBox*, kAxisNameRows> Picture4{};      // axis-name previews
    std::array<QPushButton*, kAxisNameRows> Command17{};   // "変更" of each name
    QPushButton* Command7 = nullptr;                       // y: "標準(Long)に戻す"
    QPushButton* Command18 = nullptr;                      // y: "標準(short)に戻す"
    QPushButton* Command9 = nullptr;                       // y: "User標準-1"
    QPushButton* Command21 = nullptr;                      // y: "User標準-2"
    QPushButton* Command11 = nullptr;                      // y: "User標準を作成"
    QPushButton* Command13 = nullptr;                      // x: "標準(Long)に戻す"
    QPushButton* Command19 = nullptr;                      // x: "標準(short)に戻す"
    QPushButton* Command8 = nullptr;                       // x: "User標準-1"
    QPushButton* Command20 = nullptr;                      // x: "User標準-2"
    QPushButton* Command12 = nullptr;                      // x: "User標準を作成"
    // Font rows 0 .. 4: y numbers, x numbers, y title, x title, parameter block.
    std::array<QLabel*, 4> FontRowCaption{};
    std::array<QLabel*, 5> Label50{};        // face
    std::array<QLabel*, 5> Label51{};        // size
    std::array<QLabel*, 5> Label52{};        // style
    std::array<QPushButton*, 5> Command3{};  // "変更"

    // Tab 2: frame and line colours and widths, tick directions.
    std::array<QGroupBox*, 4> Frame2{};  // (0) colours and widths, (1) and (3) never shown, (2) ticks
    FramedBox* Picture5 = nullptr;       // AxesColor
    FramedBox* Picture6 = nullptr;       // LabelColor
    FramedBox* Picture3 = nullptr;       // ZeroLineColor
    FramedBox* Picture2 = nullptr;       // GridLineColor
    QLineEdit* Text15 = nullptr;         // LineWidthAxis, mm
    QLineEdit* Text4 = nullptr;          // TickWidth
    QLineEdit* Text2 = nullptr;          // BaseLineWidth
    QLineEdit* Text3 = nullptr;          // GridWidth
    QToolButton* AxisWidthDown = nullptr;
    QToolButton* AxisWidthUp = nullptr;
    QToolButton* GraduateWidth_Dn = nullptr;
    QToolButton* GraduateWidth_Up = nullptr;
    QToolButton* LevelDown = nullptr;
    QToolButton* LevelUp = nullptr;
    QToolButton* GridDown = nullptr;
    QToolButton* GridUp = nullptr;
    QCheckBox* Check11 = nullptr;            // "枠上辺"
    QCheckBox* Check12 = nullptr;            // "右枠"
    QCheckBox* Check14 = nullptr;            // "Grid"
    std::array<QRadioButton*, 2> Option5{};  // x ticks "内側", "外側"
    std::array<QRadioButton*, 2> Option2{};  // y ticks "右側", "左側"
    // Never shown: the spectrum line frame and the tick lengths.
    QLineEdit* Text14 = nullptr;
    QToolButton* LineWidthUp = nullptr;
    QToolButton* LineWidthDown = nullptr;
    std::array<QRadioButton*, 2> Option1{};  // "自動（数字の大きさに合わせる）", "下記の数値を使う"
    QLineEdit* Text5 = nullptr;  // TickHeightMajor
    QLineEdit* Text6 = nullptr;  // TickHeightMinor
    QToolButton* GraduateHeight_Major_Dn = nullptr;
    QToolButton* GraduateHeight_Major_Up = nullptr;
    QToolButton* GraduateHeight_Minor_Dn = nullptr;
    QToolButton* GraduateHeight_Minor_Up = nullptr;

    // Tab 3: paper and placement.
    std::array<QGroupBox*, 3> Frame3{};  // "紙の大きさ・向き", "印刷配置", "印刷モード（カラー／白黒）"
    QGroupBox* Frame6 = nullptr;             // "印刷ジョブ名"
    QComboBox* Combo1 = nullptr;             // "A3" .. "A4 Full Column"
    std::array<QRadioButton*, 3> Option4{};  // (1) "縦置き", (2) "横置き"; (0) unused
    QLabel* Label7 = nullptr;                // paper caption
    QLineEdit* Text17 = nullptr;             // LengthYAxis
    QLineEdit* Text19 = nullptr;             // LengthXAxis
    QLineEdit* Text26 = nullptr;             // ShiftYAxis
    QLineEdit* Text16 = nullptr;             // ShiftXAxis
    std::array<QRadioButton*, 3> Option3{};  // print mode 0, 1, 2
    QCheckBox* Check35 = nullptr;            // PrintImageMode

    // Tab 4: what the parameter block prints.
    std::array<QGroupBox*, 1> Frame4{};      // "書き出すもの"
    QCheckBox* Check8 = nullptr;             // "共通ファイル名"
    QCheckBox* Check7 = nullptr;             // "共通コメント"
    QCheckBox* Check9 = nullptr;             // "番号", ticked when PrintNo is 0
    std::array<QRadioButton*, 2> Option6{};  // "小->大", "大->小"
    QCheckBox* Check1 = nullptr;             // "ﾌｧｲﾙ名"
    QCheckBox* Check3 = nullptr;             // "差ﾌｧｲﾙ名", usable while Check1 is ticked
    QCheckBox* Check2 = nullptr;             // "倍率"
    QCheckBox* Check5 = nullptr;             // "コメント"
    QCheckBox* Check10 = nullptr;            // "線種見本"
    QCheckBox* Check6 = nullptr;             // "文字・矢印・化学式", never shown
    QLineEdit* Text27 = nullptr;             // LineWidthSample, mm
    QToolButton* WidthDown1 = nullptr;
    QToolButton* WidthUp1 = nullptr;
    QLineEdit* Text32 = nullptr;  // SampleLength, mm
    QToolButton* SampleLengthDown = nullptr;
    QToolButton* SampleLengthUP = nullptr;
    QPushButton* Command15 = nullptr;  // "実行": standard placement of the parameter block

    int16_t ResizeBusy = 0;  // re-entry guard of Form_Resize

    // The auto-repeat of every spin button: a step at the press, the next 500 ms later, then one
    // every 50 ms while the left button is held, ending on release or at the bound.
    SpinRepeat* Timer1 = nullptr;
    CommonDialog CMDialog1;  // the colour dialog of the colour boxes

    void Form_Load();
    void Form_Resize();
    void FillPrintDialog();
    void GatherPrintDialog();
    void Command1_Click();
    void Command2_Click();
    void Combo1_Click();
    void Command15_Click();
    void Command14_Click();  // saves the dialog's settings to a print-settings file
    void Command16_Click();  // loads one into the dialog
    void Check1_Click();
    void Option4_Click(int16_t Index);

    // The range check of a numeric box, on leaving it and on Enter: the value is held to the
    // box's bounds (text that is no number counts as 0) and written back.
    void NumberBox_LostFocus(QLineEdit* box);
    // A colour box's click: the colour dialog, started from the box's colour; the box is flat
    // while the dialog is open.
    void ColorBox_Click(FramedBox* box);
    // Font row k's "変更" (and a click on one of its labels): the font dialog on a copy of the
    // row's font; the axis-title rows redraw their axis's previews.
    void Command3_Click(int16_t Index);

    // Axis names: "変更" of row i (also a click or double-click on its preview) edits the name in
    // the markup editor; the eight preset buttons apply a set to one axis after a question;
    // "User標準を作成" shows Form31 (y) or Form32 (x).
    void Command17_Click(int16_t Index);
    void ApplyNameSet(bool yAxis, AxisNameSet set);
    void Command11_Click();
    void Command12_Click();

    // Redraw the y-name previews Picture4(0 .. 3) in the copy's y-title font, or the x-name
    // previews Picture4(20 .. 22) in its x-title font.
    void DrawYNamePreviews();
    void DrawXNamePreviews();

public slots:
    void reject() override;  // Esc: as "ｷｬﾝｾﾙ"

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectControls();
    void ConnectSpectrumRow(int16_t i);
    void ConnectAxisNames();
    void ConnectColorBox(FramedBox* box);
    void AttachSpin(QToolButton* button, QLineEdit* box, int direction, float upper);
    void BuildSpectrumTab();
    void BuildAxisTab();
    void BuildLineTab();
    void BuildPaperTab();
    void BuildOutputTab();
    void MakeSpectrumRow(int16_t i);
};

// Draws one axis name into its preview box: the box is cleared and the name drawn in the font's
// face at 10 points, whatever the font's size, 4 pixels from the left edge.
void DrawAxisNamePreview(PictureBox* box, const QString& text, const FontRecord& font);

}  // namespace lq
