// The edit menu's picture from a file (f39) and files dropped on the page box.

#include "editor/picture_loading.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "base/text/text_trim.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "page/model/state.h"
#include "page/undo/undo_stack.h"
#include "page/view/picture_placement.h"
#include "page/window/page_editor_window.h"
#include "platform/forms/beep.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/pointer.h"
#include "platform/metafile/picture.h"

namespace lq {
namespace {

// The open dialog's flags, set again on each pass of f39_Click's retry loop because the dialog
// object is the window's shared one.
constexpr int32_t kOpenFlags =
    CommonDialog::kLongNames | CommonDialog::kFileMustExist | CommonDialog::kHideReadOnly;  // &H201004

const QString kNoSlotText = QStringLiteral("これ以上イメージは貼り付けられません");
const QString kNoSlotCaption = QStringLiteral("イメージ貼付けエラー");
const QString kBadNameText = QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙの拡張子が 正しくない");
const QString kBadNameCaption = QStringLiteral("ファイル名エラー");
const QString kBadDataText = QStringLiteral("データが不正です");
const QString kBadDataCaption = QStringLiteral("データエラー");

// How an extension (upper case, with its dot) is read: by the picture loader, as PNG only, or not.
enum class Reader { None, Picture, Png };

// QStringList::contains and == compare case-sensitively here, so the extension must already be
// upper case with its dot. PNG is kept apart so that AddPictureFromFile can check the loaded
// picture really is PNG.
Reader ReaderFor(const QString& extension) {
    static const QStringList picture = {
        QStringLiteral(".EMF"), QStringLiteral(".WMF"), QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
        QStringLiteral(".BMP"), QStringLiteral(".ICO"), QStringLiteral(".GIF")};
    if (picture.contains(extension)) return Reader::Picture;
    if (extension == QStringLiteral(".PNG")) return Reader::Png;
    return Reader::None;
}

// No free slot: beep and say so. True when there is none.
bool NoFreeSlot(int32_t slot) {
    // Slot 0 stands for no free slot. Both roads call this first, so nothing is asked or loaded
    // when the page is full.
    if (slot != 0) return false;
    Beep();
    ShowMessage(kNoSlotText, kStyleExclamation, kNoSlotCaption);
    SetAppPointer(kPointerDefault);
    return true;
}

}  // namespace

const QString kPictureFileFilter = QStringLiteral(
    "ﾒﾀﾌｧｲﾙ(*.wmf;*.emf)|*.wmf;*.emf|"
    "JPEG(*.jpg)|*.jpg;*.jpeg|"
    "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp|"
    "アイコン(*.ico)|*.ico|"
    "PNG(*.png)|*.png|"
    "GIF(*.gif)|*.gif|"
    "すべてのﾌｧｲﾙ|*.*|");

// Follows the order of the pairs in kPictureFileFilter. For example, ImageFileIndex 5 starts the
// dialog at "*.png"; entry 7, 0 or any other value gives "*.*".
QString PictureFileNameFor(int16_t filterIndex) {
    switch (filterIndex) {
        case 1:
            return QStringLiteral("*.wmf;*.emf");
        case 2:
            return QStringLiteral("*.jpg;*.jpeg");
        case 3:
            return QStringLiteral("*.bmp");
        case 4:
            return QStringLiteral("*.ico");
        case 5:
            return QStringLiteral("*.png");
        case 6:
            return QStringLiteral("*.gif");
        default:
            return QStringLiteral("*.*");
    }
}

QString FirstDroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // Only the first entry is taken, so a drop of several files loads one. An empty path still
    // goes on to Picture1_OLEDragDrop.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return {};
    return urls.first().toLocalFile();
}

PictureLoading* PictureLoadingOf(Form8& form) {
    // Finds the first PictureLoading that is a direct child of the form, the way the constructor
    // parents it.
    return form.findChild<PictureLoading*>(QString(), Qt::FindDirectChildrenOnly);
}

PictureLoading::PictureLoading(Form8& form, QMenu* editMenu) : QObject(&form), f_(form) {
    f39 = editMenu->addAction(QStringLiteral("ファイルからImageを読込む"));
    f39->setObjectName(QStringLiteral("f39"));
    connect(f39, &QAction::triggered, this, &PictureLoading::f39_Click);
    form.Picture1->setAcceptDrops(true);
    // The filter is what routes the page box's drag and drop events to eventFilter.
    form.Picture1->installEventFilter(this);
}

bool PictureLoading::eventFilter(QObject* watched, QEvent* event) {
    // Events of any other watched object pass through untouched.
    if (watched != f_.Picture1) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // A copy whatever is dragged; a drag that can only be moved is not taken, so that no
            // source deletes what it dragged here.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if ((drag->possibleActions() & Qt::CopyAction) == 0) {
                drag->ignore();
                return true;
            }
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if ((drop->possibleActions() & Qt::CopyAction) == 0) {
                drop->ignore();
                return true;
            }
            // The path is taken while the event's mime data still exists and is captured by value,
            // since the queued call runs after the drop event is gone.
            const QString path = drop->mimeData() ? FirstDroppedFile(*drop->mimeData()) : QString();
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            QMetaObject::invokeMethod(
                this, [this, path] { Picture1_OLEDragDrop(path); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

void PictureLoading::f39_Click() {
    const int32_t slot = FirstFreePictureSlot();
    if (NoFreeSlot(slot)) return;
    SetAppPointer(kPointerDefault);
    CommonDialog& dialog = f_.CMDialog1;
    dialog.FileName = PictureFileNameFor(ImageFileIndex);
    dialog.DialogTitle = QStringLiteral("読み込み");
    dialog.Filter = kPictureFileFilter;
    QString extension, folder, fileName;
    // Repeats the dialog while the user answers Retry to a bad extension; cancelling the dialog or
    // the message returns with ImageDataDirectory unchanged.
    for (;;) {
        dialog.InitDir = ImageDataDirectory;
        dialog.Flags = kOpenFlags;
        dialog.CancelError = true;
        dialog.FilterIndex = ImageFileIndex;
        dialog.DefaultExt.clear();
        if (dialog.ShowOpen(&f_) != 0) {
            SetAppPointer(kPointerDefault);
            return;
        }
        // The filter entry is kept even if the load then fails, so the next opening starts at it.
        ImageFileIndex = dialog.FilterIndex;
        const QString path = TrimBlanks(dialog.FileName);
        SplitPath(path, extension, folder, fileName, 0);
        const Reader reader = ReaderFor(extension);
        if (reader != Reader::None) {
            if (!AddPictureFromFile(slot, path, reader == Reader::Png)) {
                RefuseData(Road::Menu);
                return;
            }
            break;
        }
        Beep();
        if (ShowMessage(kBadNameText, kStyleRetryCancel | kStyleExclamation, kBadNameCaption) !=
            kAnswerRetry) {
            SetAppPointer(kPointerDefault);
            return;
        }
    }
    // The folder is remembered only after a picture was added.
    ImageDataDirectory = folder;
    SetAppPointer(kPointerDefault);
}

void PictureLoading::Picture1_OLEDragDrop(const QString& path) {
    const int32_t slot = FirstFreePictureSlot();
    if (NoFreeSlot(slot)) return;
    QString extension, folder, fileName;
    SplitPath(path, extension, folder, fileName, 0);
    const Reader reader = ReaderFor(extension);
    // Unlike the menu road, a bad extension here offers no retry.
    if (reader == Reader::None) {
        Beep();
        ShowMessage(kBadNameText, kStyleStop, kBadNameCaption);
        return;
    }
    if (!AddPictureFromFile(slot, path, reader == Reader::Png)) {
        RefuseData(Road::Drop);
        return;
    }
    ImageDataDirectory = folder;
    SetAppPointer(kPointerDefault);
}

bool PictureLoading::AddPictureFromFile(int32_t slot, const QString& path, bool pngOnly) {
    const StdPicture picture = StdPicture::FromFile(path);
    // Failures return before the repaint and before any undo step, so a refused file leaves no
    // trace.
    if (picture.IsEmpty() || (pngOnly && picture.Kind() != StdPicture::Format::Png)) return false;
    if (!PutPictureOnPage(slot, picture, 0, 0, 0, f_.View)) return false;
    // Set before Picture1_Paint is called, so that call sees it.
    f_.View.ObjectsOnlyRepaint = 1;
    f_.Picture1_Paint();
    UndoRecord& step = BeginUndoStep(kUndoPictureAdded);
    f_.UpdateUndoMenu();
    // The slot is written into the step after it is opened.
    step.Lng[1] = slot;
    return true;
}

void PictureLoading::RefuseData(Road road) {
    SetAppPointer(kPointerDefault);
    Beep();
    // The menu road shows OK/Cancel with an exclamation and the drop road a stop style. The answer
    // is not used either way.
    ShowMessage(kBadDataText, road == Road::Menu ? kStyleOkCancel | kStyleExclamation : kStyleStop,
                kBadDataCaption);
}

}  // namespace lq
