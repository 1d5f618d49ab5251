/*
 * Finds the program folder, keeps one private temporary folder for the process, and joins and
 * looks up file names. TempDir holds that folder, made on the first PrivateTempFolder call;
 * RemovePrivateTempFolder destroys it, which removes it from disk, and a later call makes a new
 * one.
 */
#include "base/files/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace lq {
namespace {

std::unique_ptr<QTemporaryDir>& TempDir() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

QString StripTrailingSeparator(QString p) {
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))) p.chop(1);
    return p;
}

}  // namespace

QString ProgramFolder() {
    const QString home = qEnvironmentVariable("LUMAQUILL_HOME");
    if (!home.isEmpty()) return StripTrailingSeparator(home);
    // applicationDirPath needs an application object; without one the current folder is used.
    if (QCoreApplication::instance()) return StripTrailingSeparator(QCoreApplication::applicationDirPath());
    return StripTrailingSeparator(QDir::currentPath());
}

QString PrivateTempFolder() {
    auto& dir = TempDir();
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lumaquill-XXXXXX"));
        dir->setAutoRemove(true);
    }
    // When the folder could not be made, the system temporary folder is used.
    return dir->isValid() ? dir->path() : QDir::tempPath();
}

void RemovePrivateTempFolder() { TempDir().reset(); }

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString FindFileNoCase(const QString& folder, const QString& name) {
    const QString exact = JoinPath(folder, name);
    // The exact name is tried first; otherwise the first entry matching without regard to case
    // wins, and with no match the exact path is returned.
    if (QFileInfo::exists(exact)) return exact;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return JoinPath(folder, e);
    return exact;
}

}  // namespace lq
