// The page editor's export of the copy range: the metafile command (Command9, f02), the bitmap
// panel S_Frame (Command3, f03) with its size boxes, the PNG, BMP and clipboard exports, closing
// and dragging the panel. Files are written through the safe save, so an overwritten file keeps
// its previous version as its backup and a failed write leaves every file as it was.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include "base/files/files.h"
#include "base/text/rounding.h"
#include "core/file_error.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "page/export/page_export_rules.h"
#include "page/export/region_export.h"
#include "page/model/state.h"
#include "page/paint/parameter_block.h"
#include "page/view/selection_marks.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/control_builder.h"
#include "platform/forms/control_geometry.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tool_bar.h"

namespace lq {
namespace {

// The font that every panel control and both command buttons are built with; only the busy label
// gets a larger size.
const FaceAndSize kPanelFont{QStringLiteral("ＭＳ Ｐゴシック"), 9};

// Error numbers shown when an image cannot be encoded, and when the bitmap cannot be made.
constexpr int32_t kWriteError = 75;
constexpr int32_t kOutOfMemory = 7;

// What each file export asks of the save dialog.
struct ExportKind {
    // Title and Filter are given to the save dialog as they stand; Filter uses the dialog's
    // "description|pattern|" form.
    const char* Title;
    const char* Filter;
    const char* DefaultExt;
    const char* Required;   // upper-case extension with its dot
    const char* Extension;  // the proposed name's extension
    const char* Word;       // in the extension message
    const char* Context;    // of the file-error box
};
// kPng, kBmp and kEmf are told apart by address (&kind == &kPng, &kind == &kEmf), so a copy of one
// would be encoded as BMP and would take the PNG/BMP Retry path.
const ExportKind kPng{"画面の保存(PNG)", "PNG形式(*.png)|*.png|", "png", ".PNG", ".png", "png",
                      "at Command51"};
const ExportKind kBmp{"画面の保存",  "ﾋﾞｯﾄﾏｯﾌﾟ形式(*.bmp)|*.bmp|", "bmp", ".BMP", ".bmp", "bmp",
                      "at Command53"};
const ExportKind kEmf{"拡張メタファイルへ画面の保存(EMF)",
                      "EMF形式(*.emf)|*.emf|",
                      "emf",
                      ".EMF",
                      ".emf",
                      "emf",
                      "at Command9"};

// Cancelled leaves the bitmap panel open for another try, Refused (Cancel in the extension box)
// closes it, and Chosen means `path` holds a name that passed the extension check.
enum class Choice { Chosen, Cancelled, Refused };

// The save dialog with the extension check and its Retry. PNG and BMP propose the caption's
// name each time; the metafile export proposes the name just chosen after a wrong one.
Choice AskExportPath(Form8& form, const ExportKind& kind, QString& path) {
    // The first proposal of every export, including the metafile, is built from the caption's
    // workspace path.
    QString proposed = ProposedExportName(ParameterWorkspacePath(), kind.Extension);
    for (;;) {
        CommonDialog& d = form.CMDialog1;
        d.DialogTitle = QString::fromUtf8(kind.Title);
        d.Filter = QString::fromUtf8(kind.Filter);
        d.DefaultExt = kind.DefaultExt;
        d.FilterIndex = 1;
        d.FileName = proposed;
        // The dialog opens in the folder of the last successful image export, or in the general
        // initial folder while none has succeeded.
        d.InitDir = InitImageDirectory.isEmpty() ? InitDirectory : InitImageDirectory;
        d.Flags = CommonDialog::kLongNames | CommonDialog::kOverwritePrompt;
        d.CancelError = true;
        // With CancelError set, ShowSave reports Cancel as a non-zero result; an empty name is
        // taken as a cancel too.
        if (d.ShowSave(&form) != 0 || d.FileName.isEmpty()) return Choice::Cancelled;
        path = d.FileName;
        // The comparison is exact against the upper-cased extension; a name whose extension
        // differs, or that has none, falls through to the Retry/Cancel box.
        if (HasExportExtension(path, kind.Required)) return Choice::Chosen;
        Beep();
        const int16_t answer =
            ShowMessage(QStringLiteral("ﾌｧｲﾙが不正です。または,") + QChar(13) +
                            QStringLiteral("ﾌｧｲﾙ名の拡張子が %1 でない").arg(kind.Word),
                        kStyleRetryCancel | kStyleExclamation, QStringLiteral("ファイル名エラー"));
        if (answer != kAnswerRetry) return Choice::Refused;
        // On Retry the metafile export keeps what the user typed, with its extension replaced by
        // ".emf"; PNG and BMP start again from the caption's name.
        proposed = &kind == &kEmf ? ProposedExportName(path, kind.Extension)
                                  : ProposedExportName(ParameterWorkspacePath(), kind.Extension);
    }
}

// SplitPath fills extension, folder and name by reference; only the folder is returned.
QString FolderOf(const QString& path) {
    QString extension, folder, name;
    SplitPath(path, extension, folder, name);
    return folder;
}

// Writes an image as a PNG or BMP file: encoded in memory, then written whole, so that a failing
// disk is seen. 0, or non-zero after the file-error box.
int16_t WriteImageFile(const QImage& image, const QString& path, const ExportKind& kind) {
    // Encoding into memory first means an encoder failure is reported as error 75 before the file
    // is touched, and WriteWholeFile then reports the disk's own errors.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Any kind other than kPng is encoded as BMP.
    QImageWriter writer(&buffer, &kind == &kPng ? "png" : "bmp");
    int err = writer.write(image) ? 0 : kWriteError;
    if (err == 0) err = WriteWholeFile(path, bytes);
    if (err == 0) return 0;
    // The error box is shown here, inside the SafeSave callback, so the caller only receives -1.
    ShowFileError(err, QString::fromUtf8(kind.Context));
    return -1;
}

// The hourglass while an export runs.
struct BusyPointer {
    // The destructor restores the cursor, so every way out of an export's scope puts it back;
    // copying is deleted so that one object stands for exactly one override.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The copy range in page-view pixels, as the marks show it.
void RecomputeCopyBox(PageViewState& v) {
    // The CopyRange values are fractions of the page: 0.25 of an 800-pixel page width gives 200.
    v.CopyBoxLeft = ToInt32Or(CopyRangeLeft * double(v.PageWidthPx), 0);
    v.CopyBoxRight = ToInt32Or(CopyRangeRight * double(v.PageWidthPx), 0);
    v.CopyBoxTop = ToInt32Or(CopyRangeTop * double(v.PageHeightPx), 0);
    v.CopyBoxBottom = ToInt32Or(CopyRangeBottom * double(v.PageHeightPx), 0);
}

// Reads a size box; false when it does not hold a whole number of at least 1.
bool SizeOfBox(const QComboBox* box, int32_t& value) {
    // A parse failure and a value of 0 or less are treated alike: the export commands then return
    // without doing anything and leave the panel open.
    return ReadSizeBox(box->currentText(), value) && value >= 1;
}

// Passes the panel's mouse events to the form's handlers.
class PanelMouse : public QObject {
public:
    explicit PanelMouse(Form8& form) : QObject(&form), form_(form) {}

protected:
    // The filter is installed only on S_Frame, so the watched object is not checked; returning
    // true keeps the three handled events from reaching the panel itself.
    bool eventFilter(QObject*, QEvent* event) override {
        const auto* m = dynamic_cast<QMouseEvent*>(event);
        if (!m) return false;
        // On a press, button() is the button that went down; buttons() is also tested, so a press
        // made while the left button is already held counts as a left press.
        const int16_t left = (m->buttons() & Qt::LeftButton) || m->button() == Qt::LeftButton ? 1 : 0;
        const QPoint at = m->position().toPoint();
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                form_.S_Frame_MouseDown(left, at.x(), at.y());
                return true;
            case QEvent::MouseMove:
                // Moves are passed whether or not the left button is held, so that the handler can
                // tell a drag from a hover.
                form_.S_Frame_MouseMove((m->buttons() & Qt::LeftButton) ? 1 : 0, at.x(), at.y());
                return true;
            case QEvent::MouseButtonRelease:
                // A release carries no button, so releasing any button ends the drag cursor.
                form_.S_Frame_MouseUp();
                return true;
            default:
                return false;
        }
    }

private:
    // The filter is a QObject child of the form and is deleted with it, so this reference outlives
    // every use.
    Form8& form_;
};

}  // namespace

void Form8::BuildExportControls() {
    // Menu f0 goes before the menu bar's first menu; its two actions run the same handlers as the
    // Command9 and Command3 buttons.
    f0 = new QMenu(QStringLiteral("ファイル"), MenuBar);
    f0->setObjectName(QStringLiteral("f0"));
    // value(0) is null on an empty menu bar, and insertMenu then appends the menu.
    MenuBar->insertMenu(MenuBar->actions().value(0), f0);
    f02 = f0->addAction(QStringLiteral("選択範囲を拡張メタファイル(*.emf)で保存"));
    f02->setObjectName(QStringLiteral("f02"));
    f03 = f0->addAction(QStringLiteral("選択範囲をサイズ指定してPNG/BMP/GIFﾌｧｲﾙ/クリップボードへ保存"));
    f03->setObjectName(QStringLiteral("f03"));
    connect(f02, &QAction::triggered, this, [this] { Command9_Click(); });
    connect(f03, &QAction::triggered, this, [this] { Command3_Click(); });

    // Command3 only opens the bitmap panel, while Command9 runs the whole metafile export.
    Command3 =
        NewButton(CMDFrame, "Command3", QStringLiteral("画像の保存"), {60, 4020, 1200, 420}, kPanelFont);
    Command3->setToolTip(QStringLiteral("サイズを指定してPNG/BMPファイル・クリップボ＾ドへ保存"));
    Command9 = NewButton(CMDFrame, "Command9", QStringLiteral("画像をメタファイルで保存"),
                         {60, 4500, 1200, 600}, kPanelFont);
    Command9->setToolTip(QStringLiteral("選択範囲を拡張メタファイル(*.emf)として保存します。"));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });

    // S_Frame is shown by Command3_Click and hidden by CloseExportPanel or Command52_Click.
    S_Frame->setFrameShape(QFrame::Box);
    S_Frame->setToolTip(QStringLiteral("画面の保存(Bit Map)"));
    SetTwipWidth(S_Frame, 5760);
    SetTwipHeight(S_Frame, 2900);
    SetBackColor(S_Frame, 0xF0F0F0);
    Label53 =
        NewLabel(S_Frame, "Label53", QStringLiteral("ピクセル(ドット)"), {525, 210, 1500, 240}, kPanelFont);
    Label51 = NewLabel(S_Frame, "Label51", QStringLiteral("横"), {420, 555, 200, 240}, kPanelFont);
    Label52 = NewLabel(S_Frame, "Label52", QStringLiteral("縦"), {420, 915, 200, 240}, kPanelFont);
    Combo51 = NewControl<QComboBox>(S_Frame, "Combo51", {645, 480, 1300, 300}, kPanelFont);
    Combo52 = NewControl<QComboBox>(S_Frame, "Combo52", {645, 855, 1300, 300}, kPanelFont);
    // Both boxes accept any typed number; NoInsert keeps typed values out of the preset list, and
    // each box starts with empty text.
    for (QComboBox* box : {Combo51, Combo52}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const char* size : {"1000", "1500", "2000", "2500", "3000", "4000", "5000"}) box->addItem(size);
        box->setEditText(QString());
    }
    // activated also covers picking the preset that is already in the box, which changes no text;
    // when both signals fire, the second call computes the same sizes again.
    connect(Combo51, &QComboBox::editTextChanged, this, [this] { Combo51_Change(); });
    connect(Combo51, &QComboBox::activated, this, [this] { Combo51_Change(); });
    connect(Combo52, &QComboBox::editTextChanged, this, [this] { Combo52_Change(); });
    connect(Combo52, &QComboBox::activated, this, [this] { Combo52_Change(); });
    Label54 =
        NewLabel(S_Frame, "Label54", QStringLiteral("縦横比は固定"), {780, 1200, 1500, 240}, kPanelFont);
    Label58 = NewLabel(S_Frame, "Label58", QStringLiteral("印刷等に使用するときは横1000～2000に設定"),
                       {450, 1500, 2000, 500}, kPanelFont);
    Label58->setWordWrap(true);
    Command53 =
        NewButton(S_Frame, "Command53", QStringLiteral("BMPで保存"), {2655, 240, 1500, 375}, kPanelFont);
    Command51 =
        NewButton(S_Frame, "Command51", QStringLiteral("PNGで保存"), {2655, 675, 1500, 375}, kPanelFont);
    Command54 =
        NewButton(S_Frame, "Command54", QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞへ"), {2655, 1140, 1500, 375}, kPanelFont);
    Command52 = NewButton(S_Frame, "Command52", QStringLiteral("中止"), {2655, 1680, 1500, 375}, kPanelFont);
    connect(Command51, &QPushButton::clicked, this, [this] { Command51_Click(); });
    connect(Command52, &QPushButton::clicked, this, [this] { Command52_Click(); });
    connect(Command53, &QPushButton::clicked, this, [this] { Command53_Click(); });
    connect(Command54, &QPushButton::clicked, this, [this] { Command54_Click(); });
    // SizeBoxChanged fills Label55 with the size estimate.
    Label55 = NewLabel(S_Frame, "Label55", QString(), {4335, 360, 1300, 240}, kPanelFont);
    Label56 =
        NewLabel(S_Frame, "Label56", QStringLiteral("BMPの1/20程度"), {4335, 795, 1365, 240}, kPanelFont);
    // Label57 is shown just before a render and hidden by CloseExportPanel or after a failed
    // render.
    Label57 = NewLabel(S_Frame, "Label57", QStringLiteral("書き出し中！"), {1875, 2445, 2000, 360},
                       {QStringLiteral("ＭＳ Ｐゴシック"), 14.25});
    SetForeColor(Label57, 0x0000FF);
    Label57->hide();
    // The filter is created with the form as its QObject parent.
    S_Frame->installEventFilter(new PanelMouse(*this));
}

// While the bitmap panel is open, the command frame, toolbar, page view and three menus are
// disabled, leaving the panel as the only working control; CloseExportPanel and Command52_Click
// enable them again.
void Form8::EnableEditorControls(bool enabled) {
    CMDFrame->setEnabled(enabled);
    Toolbar1->setEnabled(enabled);
    Picture1->setEnabled(enabled);
    for (QMenu* menu : {f0, f3, f6}) menu->setEnabled(enabled);
}

// Ends every bitmap or clipboard export, whether or not the save succeeded; the one exception is a
// bitmap that could not be made, which keeps the panel open.
void Form8::CloseExportPanel() {
    Label57->hide();
    S_Frame->hide();
    EnableEditorControls(true);
}

// ---- The bitmap panel ----

void Form8::Command3_Click() {
    // The pixel box is recomputed from the current copy range, and a range of 1 pixel or less on
    // either side is refused.
    RecomputeCopyBox(View);
    const int32_t w = std::abs(View.CopyBoxLeft - View.CopyBoxRight);
    const int32_t h = std::abs(View.CopyBoxTop - View.CopyBoxBottom);
    if (w <= 1 || h <= 1) {
        Beep();
        ShowMessage(QStringLiteral("コピーする範囲を設定してください"), kStyleExclamation,
                    QStringLiteral("範囲エラー"));
        return;
    }
    // The aspect is height over width, for example 300 / 600 = 0.5, and SizeBoxChanged reads it
    // for every later edit.
    CopyRangeAspect = float(double(h) / w);
    // Each setEditText below that changes a box's text runs SizeBoxChanged, which applies
    // BitmapSideLimit. For example, a 6000 x 3000 box opens as 5000 x 2500; with a limit of 2048,
    // the width box then gives 2048 x 1024, and the height box's 2500 is cut to 2048 tall, which
    // would need 4096 wide, so the result ends at 2048 x 1024.
    const BitmapSize start = InitialBitmapSize(w, h, CopyRangeAspect);
    Combo51->setEditText(QString::number(start.Width));
    Combo52->setEditText(QString::number(start.Height));
    S_Frame->show();
    S_Frame->raise();
    EnableEditorControls(false);
}

void Form8::Combo51_Change() {
    SizeBoxChanged(true);
}

void Form8::Combo52_Change() {
    SizeBoxChanged(false);
}

void Form8::SizeBoxChanged(bool widthBox) {
    // A call that arrives while this box's guard is set comes from the setEditText calls below; it
    // clears both guards and does nothing else.
    if (widthBox ? Combo51Guard : Combo52Guard) {
        Combo51Guard = Combo52Guard = 0;
        return;
    }
    Combo51Guard = Combo52Guard = 1;
    QComboBox* box = widthBox ? Combo51 : Combo52;
    int32_t typed = 0;
    // Text that is not a number is erased; the erase re-enters this method and is absorbed by the
    // guards set above.
    if (!ReadSizeBox(box->currentText(), typed)) {
        box->setEditText(QString());
        Combo51Guard = Combo52Guard = 0;
        return;
    }
    // With aspect 0.5 and limit 2048, a typed width of 3000 gives 2048 x 1024; a typed height of
    // 3000 is cut to 2048, which would need a width of 4096, so that result is also 2048 x 1024.
    const BitmapSize size = widthBox ? SizeFromWidth(typed, CopyRangeAspect, BitmapSideLimit())
                                     : SizeFromHeight(typed, CopyRangeAspect, BitmapSideLimit());
    // A setEditText that changes the text re-enters through the box's signal, and that nested call
    // clears both guards; that is why each guard is set again just before its own box is written.
    Combo51Guard = 1;
    Combo51->setEditText(QString::number(size.Width));
    Combo52Guard = 1;
    Combo52->setEditText(QString::number(size.Height));
    // For example, 2048 x 1024 gives 6291.456 before formatting.
    Label55->setText(BitmapSizeEstimate(size));
    // Both guards end cleared, including the case where neither text changed and no nested call
    // cleared them.
    Combo51Guard = Combo52Guard = 0;
}

void Form8::Command51_Click() {
    ExportBitmapFile(true);
}
void Form8::Command53_Click() {
    ExportBitmapFile(false);
}

void Form8::ExportBitmapFile(bool png) {
    const ExportKind& kind = png ? kPng : kBmp;
    int32_t width = 0, height = 0;
    // An unreadable size returns silently and leaves the panel open.
    if (!SizeOfBox(Combo51, width) || !SizeOfBox(Combo52, height)) return;
    QString path;
    switch (AskExportPath(*this, kind, path)) {
        case Choice::Cancelled:
            return;
        case Choice::Refused:
            CloseExportPanel();
            return;
        case Choice::Chosen:
            break;
    }
    int16_t result = 0;
    bool prepared = false;
    {
        // The busy pointer lasts only for the render and the save; the file-error box from
        // WriteImageFile appears while it is still set, and the out-of-memory box below appears
        // after it has been removed.
        BusyPointer busy;
        Label57->show();
        // Processing events here lets Label57 paint before the render blocks the event loop.
        QCoreApplication::processEvents();
        // Rendering also refreshes ParameterShown from the settings when the copy range is not
        // empty.
        Picture3 = RenderClipToBitmap(width, height);
        prepared = !Picture3.isNull();
        if (prepared)
            result = SafeSave(
                path, [&](const QString& fresh) { return WriteImageFile(Picture3, fresh, kind); },
                QString::fromUtf8(kind.Context));
        // The bitmap is released once the save has ended, whether the save succeeded or failed.
        Picture3 = QImage();
    }
    if (!prepared) {
        // The bitmap could not be made: nothing is written and the panel stays open.
        Label57->hide();
        ShowFileError(kOutOfMemory, QString::fromUtf8(kind.Context));
        return;
    }
    // Only a successful save records folders: the full path in PngDirectory or BmpDirectory, and
    // its folder as the start of the next image dialog.
    if (result == 0) {
        (png ? PngDirectory : BmpDirectory) = path;
        InitImageDirectory = FolderOf(path);
    }
    // The page view is enabled and repainted, and the panel closed, whatever the save returned.
    Picture1->setEnabled(true);
    Picture1_Paint();
    CloseExportPanel();
}

// Renders the same bitmap as the file exports but with no dialog, and records no folders.
void Form8::Command54_Click() {
    int32_t width = 0, height = 0;
    if (!SizeOfBox(Combo51, width) || !SizeOfBox(Combo52, height)) return;
    {
        BusyPointer busy;
        Label57->show();
        QCoreApplication::processEvents();
        Picture3 = RenderClipToBitmap(width, height);
        Clipboard::SetImage(Picture3);
        Picture3 = QImage();
    }
    Picture1->setEnabled(true);
    Picture1_Paint();
    CloseExportPanel();
}

// Hides and re-enables only; the boxes keep their text, which the next Command3_Click overwrites.
void Form8::Command52_Click() {
    S_Frame->hide();
    EnableEditorControls(true);
}

// Only the left button starts a drag; PanelGrab holds the grab point in panel coordinates.
void Form8::S_Frame_MouseDown(int16_t Button, int32_t x, int32_t y) {
    if (Button != 1) return;
    PanelGrab = QPoint(x, y);
    S_Frame->setCursor(Qt::SizeAllCursor);
}

void Form8::S_Frame_MouseMove(int16_t Button, int32_t x, int32_t y) {
    // Any move without the left button held drops the move cursor.
    if (Button != 1) {
        S_Frame->unsetCursor();
        return;
    }
    // Event positions are relative to the panel, so moving the panel by the offset puts the grab
    // point back under the cursor: a grab at (10, 10) followed by a move to (15, 8) shifts the
    // panel 5 right and 2 up.
    const int dx = x - PanelGrab.x(), dy = y - PanelGrab.y();
    if (dx != 0) S_Frame->move(S_Frame->x() + dx, S_Frame->y());
    if (dy != 0) S_Frame->move(S_Frame->x(), S_Frame->y() + dy);
    S_Frame->setCursor(Qt::SizeAllCursor);
}

void Form8::S_Frame_MouseUp() {
    S_Frame->unsetCursor();
}

// ---- The metafile ----

void Form8::Command9_Click() {
    // This check works on the page fractions directly: less than 0.01 of the page on either side
    // is refused, unlike Command3_Click, which tests the pixel box.
    if (std::fabs(CopyRangeRight - CopyRangeLeft) < 0.01f ||
        std::fabs(CopyRangeBottom - CopyRangeTop) < 0.01f) {
        Beep();
        ShowMessage(QStringLiteral("コピーする範囲を再設定してください"), kStyleExclamation,
                    QStringLiteral("範囲設定エラー"));
        return;
    }
    // When another tool is active the copy-range marks are not on screen, so they are drawn to
    // show during the dialog what goes into the file.
    if (EditorTool != kMarksCopyRange) {
        RecomputeCopyBox(View);
        DrawSelectionMarks(Picture1->Dc(), View, kMarksCopyRange);
    }
    QString path;
    if (AskExportPath(*this, kEmf, path) == Choice::Chosen) {
        BusyPointer busy;
        QString extension, folder, name;
        SplitPath(path, extension, folder, name);
        Label18->setText(QStringLiteral("メタファイル(") + name + QStringLiteral(")を作成/保存中です"));
        Label18->adjustSize();
        // adjustSize fits Label18 to its new text first; it is then centred vertically in Frame7,
        // in twips.
        SetTwipTop(Label18, (TwipHeight(Frame7) - TwipHeight(Label18)) / 2);
        Frame7->show();
        Frame7->raise();
        // Processing events lets Frame7 paint before the render blocks.
        QCoreApplication::processEvents();
        const int16_t result = SafeSave(
            path,
            [&](const QString& target) -> int16_t {
                // The file is written to the name SafeSave passes in, while the metafile's
                // description names `path`, the file the user chose.
                const int err = RenderClipToMetafile(target, path);
                if (err == 0) return 0;
                ShowFileError(err, QString::fromUtf8(kEmf.Context));
                return -1;
            },
            QString::fromUtf8(kEmf.Context));
        // Unlike the bitmap exports, only the starting folder is recorded.
        if (result == 0) InitImageDirectory = folder;
    }
    // Frame7 is hidden and the page repainted after a cancel as well as after a save.
    Frame7->hide();
    Picture1_Paint();
}

}  // namespace lq
