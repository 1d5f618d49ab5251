#pragma once
// The main window: the plot on the left, the spectrum list on the right (one row per usable slot),
// the cursor read-outs and the redraw button under the list, the comment boxes under the plot, and
// the menus that carry every command of the program.
//
// The window previews every key typed in its controls (Form_KeyDown), so the row buttons never
// act on the arrow keys themselves. Its Tag is the second answer channel of the modal dialogs.
//
// The window calls none of the commands that folders above it fill in (loading, the run's mode
// and exit, the dialogs, ...): it builds the menu items and raises the signals below, and each of
// those folders connects its handlers to them in an installer that the start adds
// (AddMainFormInstaller). Only the window's own handlers (rows, plot, cursors, baseline) are
// connected here.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"
#include "view/plot_frame.h"

class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace lq {

inline constexpr int kListRows = 40;  // list rows and per-slot menu items, one per slot 0 .. 39
inline constexpr int kRecentFileItems = 11;  // RecentFile(0) is the separator, 1 .. 10 the files

using SlotMenu = std::array<QAction*, kListRows>;

class UV_Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit UV_Form1(QWidget* parent = nullptr);
    ~UV_Form1() override;

    // Second answer channel of the modal dialogs ("1" repaint, "0", "OK", "CANCEL", page numbers,
    // the entries chosen in a picker).
    QString Tag;

    // ---- Controls ----
    PictureBox* Picture1 = nullptr;  // the plot
    PictureBox* Picture3 = nullptr;  // comment of the selected slot
    PictureBox* Picture5 = nullptr;  // the common comment
    QPushButton* Command1 = nullptr;  // "描画"
    QPushButton* Command2 = nullptr;  // "変更" of the slot comment
    QPushButton* Command3 = nullptr;  // "変更" of the common comment
    std::array<QRadioButton*, kListRows> Option1{};  // row buttons
    std::array<QLabel*, kListRows> Label2{};         // file-name cells
    std::array<QLabel*, kListRows> Label{};          // magnification cells
    QLabel* Label11 = nullptr;  // header "Data"
    QLabel* Label1 = nullptr;   // header "ﾌｧｲﾙ名"
    QLabel* Label3 = nullptr;   // header "表示倍率(ｸﾘｯｸ)"
    std::array<QLabel*, 3> Label4{};  // cursor-1 read-outs
    std::array<QLabel*, 4> Label6{};  // cursor-2 read-outs and the difference
    QLabel* Label15 = nullptr;  // baseline-mode notice over the plot
    QLabel* Label10 = nullptr;  // "コメント："
    QLabel* Label14 = nullptr;  // "共通コメント："
    QLabel* Label13 = nullptr;  // hint under the comment boxes
    QLabel* Label5 = nullptr;   // red status label: why a file was refused
    CommonDialog CMDialog1;     // the open and save dialogs of the load and save commands

    // ---- Menus ----
    QMenu* m1 = nullptr;
    QAction* m15 = nullptr;
    QAction* m12 = nullptr;
    QAction* m1006 = nullptr;
    QMenu* m11_0 = nullptr;
    QMenu* m11_1 = nullptr;
    QAction* m1003 = nullptr;
    QAction* m16 = nullptr;
    QAction* m13 = nullptr;
    QMenu* m11_3 = nullptr;
    QMenu* m11_4 = nullptr;
    QAction* m1004 = nullptr;
    QMenu* m11_2 = nullptr;
    QAction* m17 = nullptr;
    QAction* m1001 = nullptr;
    QAction* m41 = nullptr;
    QAction* m42 = nullptr;
    QAction* m1002 = nullptr;
    QAction* m81 = nullptr;
    std::vector<QAction*> RecentFile;  // item 0: hidden separator; 1 .. 10 loaded as needed
    QAction* m1005 = nullptr;
    QAction* m71 = nullptr;
    QMenu* m2 = nullptr;
    QMenu* m20 = nullptr;
    QAction* m200 = nullptr;
    QAction* m21 = nullptr;
    QAction* m2001 = nullptr;
    QAction* m23 = nullptr;
    QAction* m24 = nullptr;
    QMenu* m3 = nullptr;
    QAction* m32 = nullptr;
    QMenu* m33 = nullptr;
    QMenu* m5 = nullptr;
    QMenu* m6 = nullptr;
    QMenu* m9 = nullptr;
    QAction* m91 = nullptr;
    QAction* m92 = nullptr;
    QAction* m93 = nullptr;

    // Per-slot menu arrays: item i acts on slot i.
    SlotMenu m110{};  // load
    SlotMenu m111{};  // load the reference
    SlotMenu m112{};  // delete
    SlotMenu m113{};  // save as ASCII
    SlotMenu m114{};  // save as JCAMP-DX
    SlotMenu m201{};  // spectrum properties
    SlotMenu m31{};   // baseline
    SlotMenu m51{};   // information and integral
    SlotMenu m61{};   // peak search
    // The nine arrays above, in that order.
    std::array<SlotMenu*, 9> SlotMenus();

    // ---- Members ----
    PlotPixelFrame PlotFrame;   // frame of the main plot, rebuilt by every repaint
    int16_t PlotPainting = 0;   // 1 while the plot repaints; the plot's mouse handlers wait
    int16_t PlotMouseDown = 0;  // a press or move on the plot awaits its release
    int16_t ExitCancelled = 0;  // the user refused the exit question

    // ---- Handlers of the window ----
    void Form_Load();
    // Lays the window out for its size and for MaxEditingSpectrum: shows rows and per-slot menu
    // items 0 .. MaxEditingSpectrum, hides the rest, and repaints the plot. Also called directly
    // after the number of usable slots changed.
    void Form_Resize();
    // The layout of Form_Resize for an outer size of W x H twips: rows a 35th of the height, at
    // most 240 twips, made lower where the list, its read-outs and the redraw button would not end
    // within the window.
    void LayOut(double W, double H);
    // UnloadMode 0: the user closes the window; anything else: closed by the program.
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

    // ---- List rows ----
    void Option1_Click(int16_t Index);
    void Option1_DblClick(int16_t Index);
    void Option1_GotFocus(int16_t Index);
    void Option1_KeyDown(int16_t Index, int16_t KeyCode, int16_t Shift);
    void Label2_Click(int16_t Index);
    // The row that was selected before the last click on a file-name cell (-1 before any): the
    // row a double-click there that loads nothing gives the selection back to.
    int16_t RowBeforeLastClick() const { return rowBeforeClick_; }
    void Label2_DblClick(int16_t Index);
    void Label2_OLEDragDrop(int16_t Index, const QStringList& Files);
    void Label_Click(int16_t Index);
    void Label_DblClick(int16_t Index);
    // Row button text: black when the slot is loaded and shown, grey otherwise.
    void ShowRowLoaded(int16_t Index);
    // File-name cell in the slot's trace colour, white text on dark colours (R + G + B < 385).
    void SetFileCellColor(int16_t Index, int32_t Color);

    // ---- Plot ----
    void RepaintPlot();
    void SetCursor1(float x, int32_t color);
    void SetCursor2(float x, int32_t color);
    // One cursor line from the frame's top to its bottom at a pixel column, in XOR: drawn twice at
    // the same column it is gone.
    void DrawCursorLine(float Pixel, int32_t Color);
    // Redraws cursor 1 in another colour: the line in CurrentCursorColor goes, CurrentCursorColor
    // becomes Color, and the line is drawn again in it.
    void SetCursor1Color(int32_t Color);
    // Sets the baseline of the selected slot at cursor 1 and leaves baseline mode.
    void BaseMove();
    void Picture1_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Picture1_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Picture1_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Picture1_OLEDragDrop(const QStringList& Files);

    // ---- Buttons and comment boxes ----
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Picture3_Click();
    void Picture3_DblClick();
    void Picture5_Click();
    void Picture5_DblClick();
    // Redraws the comment of the selected slot in Picture3 in CommentFont.
    void RefreshCommentBox();
    // Clears a comment box and draws a comment in it at (x, 0), its base font shown at 10 points.
    void DrawCommentBox(PictureBox* box, const QString& comment, const FontRecord& font, float x);

    // ---- Menu commands ----
    void m15_Click();
    void m12_Click();
    void m110_Click(int16_t Index);
    void m111_Click(int16_t Index);
    void m16_Click();
    void m13_Click();
    void m113_Click(int16_t Index);
    void m114_Click(int16_t Index);
    void m112_Click(int16_t Index);
    void m17_Click();
    void m41_Click();
    void m42_Click();  // defined and connected in startup/environment_dialog.cpp
    void m81_Click();
    void RecentFile_Click(int16_t Index);
    void m71_Click();
    void m200_Click();
    void m201_Click(int16_t Index);
    void m21_Click();
    void m23_Click();
    void m24_Click();
    void m32_Click();
    void m31_Click(int16_t Index);
    void m51_Click(int16_t Index);
    void m61_Click(int16_t Index);
    void m91_Click();
    void m92_Click();
    void m93_Click();  // defined and connected in startup/environment_dialog.cpp

    // Comment editors of the two boxes (view/comment_editors.cpp), connected by the window to its
    // two edit requests.
    void EditSlotComment();
    void EditCommonComment();

    // Loads item Index of the recent-file array (and the items below it that are missing): a new
    // entry of the "ファイル" menu just above the separator m1005. Returns the item.
    QAction* LoadRecentFileItem(int16_t Index);
    // Unloads the highest recent-file item; item 0, the separator, is never unloaded.
    void UnloadRecentFileItem();

signals:
    // Events whose handlers folders above the window fill in; see the top of this file. A per-slot
    // menu item has its check mark put back before any handler connected to it runs.
    void Label2DblClicked(int16_t Index);                              // Label2_DblClick
    void LabelClicked(int16_t Index);                                  // Label_Click
    void LabelDblClicked(int16_t Index);                               // Label_DblClick
    void Label2FilesDropped(int16_t Index, const QStringList& Files);  // Label2_OLEDragDrop
    void Picture1FilesDropped(const QStringList& Files);               // Picture1_OLEDragDrop
    void RecentFileClicked(int16_t Index);                             // RecentFile_Click
    void SlotCommentEditRequested();    // Command2 or the slot comment box, on a loaded slot
    void CommonCommentEditRequested();  // Command3 or the common comment box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildRow(int i);
    void BuildMenus();
    void CreateSlotMenuItems(int i);
    void WatchControls();
    void SelectRow(int16_t Index);
    void FitAutoSizeLabels();
    void FitStatusLine();
    void PlaceControls(double W, double H, double h, double rowHeight);
    bool HandleMouse(QWidget* w, QEvent* event);
    bool HandleDrop(QWidget* w, QEvent* event);

    QButtonGroup* rowGroup_ = nullptr;
    std::vector<QLabel*> autoSizeLabels_;
    bool swallowRelease_ = false;  // the release after a double-click is no click
    int16_t rowBeforeClick_ = -1;
};

// Connects a folder's handlers to the main window's menu items and signals.
using MainFormInstaller = void (*)(UV_Form1&);
// Adds an installer: it runs at once on a loaded main window and on every main window as it
// loads, in the order added. Adding one twice changes nothing.
void AddMainFormInstaller(MainFormInstaller installer);

// The main window, loaded (hidden) on first use.
UV_Form1& MainForm();
// The main window if it has been loaded, else nullptr.
UV_Form1* MainFormIfLoaded();
// Unloads the main window (tests, and the end of the run). Safe from the window's own handlers.
void UnloadMainForm();

}  // namespace lq
