#include "platform/forms/file_types.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QPointer>
#include <QWidget>

namespace lq {
namespace {

// Folders keep Qt's folder icon and type; any other entry takes the type its name gives (a file
// of no known name is of the unknown type), which reads nothing but the name.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return icon(info.isRoot() ? Drive : Folder);
        const QMimeType type = TypeByName(info);
        QIcon named = QIcon::fromTheme(type.iconName());
        if (named.isNull()) named = QIcon::fromTheme(type.genericIconName());
        return named.isNull() ? icon(File) : named;
    }

    QString type(const QFileInfo& info) const override {
        // A folder, a link to nothing or a special file: Qt names these without reading them.
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType type = TypeByName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType TypeByName(const QFileInfo& info) {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

NameOnlyIconProvider& Provider() {
    static NameOnlyIconProvider provider;
    return provider;
}

class ListByNameOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) ListFilesByNameOnly(*w);
        }
        return false;
    }
};

}  // namespace

void ListFilesByNameOnly(QWidget& window) {
    NameOnlyIconProvider& provider = Provider();
    QList<QFileDialog*> dialogs = window.findChildren<QFileDialog*>();
    if (auto* self = qobject_cast<QFileDialog*>(&window)) dialogs << self;
    // The dialog refreshes its side bar with the new icons as well.
    for (QFileDialog* d : dialogs)
        if (d->iconProvider() != &provider) d->setIconProvider(&provider);
    for (QFileSystemModel* m : window.findChildren<QFileSystemModel*>())
        if (m->iconProvider() != &provider) m->setIconProvider(&provider);
}

void InstallFilesListedByNameOnly() {
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installed) return;
    installed = new ListByNameOnShow(app);
    app->installEventFilter(installed);
}

}  // namespace lq
