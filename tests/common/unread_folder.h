#pragma once
// A folder whose files no one may open, and the watch that tells whether anyone did: ordinary
// files whose names tell nothing of their kind (their contents would), one whose name does, and a
// FIFO that no one writes to. A reader of that FIFO would wait for a writer for ever, as a read of
// a special file can; the watch plays the writer as soon as a reader waits there, so the reader
// finds an empty file and goes on, and the watch reports the open instead of hanging the test.

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace lqtest {

class UnreadFolder {
public:
    UnreadFolder() {
        for (const char* name : {"notes", "work.lqf", "plain.txt"}) {
            QFile f(dir_.filePath(QString::fromLatin1(name)));
            if (f.open(QIODevice::WriteOnly)) f.write("LQF text of a file\n");
        }
        fifo_ = QFile::encodeName(dir_.filePath(QStringLiteral("pipe")));
        made_ = ::mkfifo(fifo_.constData(), 0600) == 0;
        inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (inotify_ >= 0)
            ::inotify_add_watch(inotify_, QFile::encodeName(dir_.path()).constData(), IN_OPEN | IN_ACCESS);
        writer_ = std::thread([this] { PlayTheWriter(); });
    }
    ~UnreadFolder() {
        stop_ = true;
        writer_.join();
        if (inotify_ >= 0) ::close(inotify_);
    }
    UnreadFolder(const UnreadFolder&) = delete;
    UnreadFolder& operator=(const UnreadFolder&) = delete;

    // Whether the folder, its files and its FIFO were made.
    bool Ready() const { return dir_.isValid() && made_ && inotify_ >= 0; }
    QString Path() const { return dir_.path(); }

    // The names of the files opened or read since the folder was made (a listing of the folder
    // itself is no read of a file).
    QStringList Opened() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = inotify_ >= 0 ? ::read(inotify_, buffer, sizeof buffer) : -1;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && (e->mask & IN_ISDIR) == 0) {
                    const QString name = QString::fromLocal8Bit(e->name);
                    if (!names.contains(name)) names << name;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (fifoOpened_ && !names.contains(QStringLiteral("pipe"))) names << QStringLiteral("pipe");
        names.sort();
        return names;
    }

private:
    // An open for writing that does not wait succeeds only while a reader has the FIFO open or
    // waits in its open; closing it again gives that reader the end of the file.
    void PlayTheWriter() {
        while (!stop_) {
            const int fd = made_ ? ::open(fifo_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            if (fd >= 0) {
                ::close(fd);
                std::lock_guard<std::mutex> lock(mutex_);
                fifoOpened_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QTemporaryDir dir_;
    QByteArray fifo_;
    bool made_ = false;
    int inotify_ = -1;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    bool fifoOpened_ = false;
    std::thread writer_;
};

}  // namespace lqtest
