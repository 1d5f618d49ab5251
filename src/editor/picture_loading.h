#pragma once
// Pictures brought onto the page from files: the edit menu's "ファイルからImageを読込む" (f39), which
// asks for the file with the window's open dialog, and a file dropped on the page box Picture1.
// Both roads take the first free picture slot, put the file's picture into its holder at the
// page's top-left corner, add it on top of the painting order and record one undo step; a file
// that gives no picture changes nothing. One per page editor window, owned by the window.

#include <QObject>
#include <QString>
#include <cstdint>

class QAction;
class QMenu;
class QMimeData;

namespace lq {

class Form8;

// The open dialog's filter, entry n being the n-th pair.
extern const QString kPictureFileFilter;
// The file name the open dialog starts with for a filter entry (any other entry: "*.*").
QString PictureFileNameFor(int16_t filterIndex);
// The first entry of a drop's file list as a local path; empty when the first entry is no local
// file or there is none.
QString FirstDroppedFile(const QMimeData& data);

class PictureLoading : public QObject {
    Q_OBJECT

public:
    // Adds f39 to the edit menu and takes the page box's drops.
    PictureLoading(Form8& form, QMenu* editMenu);

    QAction* f39 = nullptr;  // "ファイルからImageを読込む"

    void f39_Click();
    // A file dropped on the page box; an empty path stands for a drop without a local file.
    void Picture1_OLEDragDrop(const QString& path);

protected:
    // Every drag over the page box shows a copy; a drop is taken and its file loaded once the drop
    // has returned, so the program that dragged it is not held while a message is up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Road { Menu, Drop };
    // Puts the picture of `path` into `slot` and onto the page with its undo step. False, and
    // nothing changed, when the file gives no picture the page can hold.
    bool AddPictureFromFile(int32_t slot, const QString& path, bool pngOnly);
    void RefuseData(Road road);
    Form8& f_;
};

// The picture loading of a loaded page editor window (null before the shell made it).
PictureLoading* PictureLoadingOf(Form8& form);

}  // namespace lq
