#pragma once
// The fault table of the save roads: each road (a command that replaces one file) is run once to
// list the file steps it makes through the replacement seam (base/files/file_replace.h), then once
// more for each step with that step failing (EIO), and once more for each step with it and every
// later step failing, which leaves the disk as a kill before that step leaves it (nothing after it
// changes anything). After every run the file on disk is checked: the target holds the old or the
// new complete content, never neither; a run that shows no box has put the new content in place,
// and one that shows a box does not report the file as saved. After a kill, the next save of the
// same file succeeds and leaves none of the killed save's new files behind.
//
// Roads that keep backups (the safe save) are run with an earlier backup in place; the old content
// is never lost (it is at the target or in the first backup), and a failure with the old content
// at the target puts the earlier backup back.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QString>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/files/file_replace.h"
#include "core/message_box.h"
#include "core/safe_save.h"
#include "platform/forms/modal.h"
#include "test_support.h"

namespace lqtest {

// What a road without a report of its own returns.
inline constexpr std::optional<bool> kNoReport = std::nullopt;

// One save road of the table.
struct SaveRoad {
    const char* name;
    QString target;  // the file the road replaces
    QByteArray old;  // its content before each run
    bool backups;    // a safe-save road: "name.$EXT" keeps the old content
    // Runs the road through its command, with the scripts of its dialogs queued first. Returns
    // whether the command reported the file as saved (the caption, a remembered name, a closed
    // editor), or kNoReport for a road whose only word is the box of a failure.
    std::function<std::optional<bool>()> run;
    // Whether bytes are the new complete content; empty: equal to what a run without faults wrote.
    std::function<bool(const QByteArray&)> isNew = {};
};

// The new files of replacements of `target` in its folder.
inline QStringList NewFilesOf(const QString& target) {
    QStringList out;
    const QFileInfo fi(target);
    for (const QString& name : QDir(fi.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (lq::IsNewFileOf(name, target)) out << name;
    return out;
}

class SaveFaultTable {
public:
    static constexpr const char* kEarlier = "earlier backup";

    void Run(const SaveRoad& road) {
        SCOPED_TRACE(road.name);
        const lq::BackupNames backup = lq::BackupNamesOf(road.target);

        // Without faults: the steps, and the new content.
        Reset(road, backup);
        std::vector<lq::FileStep> steps;
        lq::SetFileStepHook([&steps](lq::FileStep step, const QString&) {
            steps.push_back(step);
            return 0;
        });
        const Outcome clean = RunOnce(road);
        lq::SetFileStepHook({});
        const QByteArray fresh = FileBytes(road.target);
        ASSERT_TRUE(clean.boxes.empty()) << clean.boxes.front().toStdString();
        ASSERT_TRUE(clean.reported.value_or(true));
        ASSERT_NE(fresh, road.old);
        const auto isNew = road.isNew ? road.isNew : [fresh](const QByteArray& b) { return b == fresh; };
        ASSERT_TRUE(isNew(fresh));
        if (road.backups) {
            EXPECT_EQ(FileBytes(backup.first), road.old);
            EXPECT_FALSE(QFile::exists(backup.second));
        }
        EXPECT_EQ(NewFilesOf(road.target), QStringList());
        ASSERT_FALSE(steps.empty());

        for (size_t at = 0; at < steps.size(); ++at) {
            for (const bool kill : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 at step %2 (%3)")
                                 .arg(kill ? QStringLiteral("kill") : QStringLiteral("fault"))
                                 .arg(at)
                                 .arg(QString::fromLatin1(lq::FileStepName(steps[at])))
                                 .toStdString());
                Reset(road, backup);
                size_t count = 0;
                lq::SetFileStepHook([&count, at, kill](lq::FileStep, const QString&) {
                    const size_t now = count++;
                    return (kill ? now >= at : now == at) ? EIO : 0;
                });
                const Outcome o = RunOnce(road);
                lq::SetFileStepHook({});

                const QByteArray held = FileBytes(road.target);
                ASSERT_FALSE(held.isNull()) << "the target is gone";
                EXPECT_TRUE(held == road.old || isNew(held)) << "the target holds neither content";
                if (road.backups && held != road.old) {
                    EXPECT_EQ(FileBytes(backup.first), road.old) << "the old content is lost";
                }
                if (kill) {
                    // The next save of the file works and removes what the killed one left.
                    const Outcome next = RunOnce(road);
                    EXPECT_TRUE(next.boxes.empty());
                    EXPECT_TRUE(next.reported.value_or(true));
                    EXPECT_TRUE(isNew(FileBytes(road.target)));
                    EXPECT_EQ(NewFilesOf(road.target), QStringList());
                    continue;
                }
                if (o.boxes.empty()) {
                    // A failure nobody was told of would be a file reported as saved.
                    EXPECT_TRUE(isNew(held)) << "no box, and the old content at the target";
                    EXPECT_TRUE(o.reported.value_or(true));
                } else {
                    EXPECT_FALSE(o.reported.value_or(false)) << "a box, and the file reported as saved";
                    if (road.backups && held == road.old) {
                        EXPECT_EQ(FileBytes(backup.first), QByteArray(kEarlier)) << "backup not put back";
                        EXPECT_FALSE(QFile::exists(backup.second));
                    }
                }
                if (steps[at] != lq::FileStep::Remove) {
                    EXPECT_EQ(NewFilesOf(road.target), QStringList()) << "a new file left behind";
                }
            }
        }
    }

private:
    struct Outcome {
        std::optional<bool> reported;
        QStringList boxes;  // the message boxes shown, by text
    };

    // The target with its old content, an earlier backup for a safe-save road, nothing else of it.
    static void Reset(const SaveRoad& road, const lq::BackupNames& backup) {
        for (const QString& name : NewFilesOf(road.target))
            QFile::remove(QFileInfo(road.target).dir().filePath(name));
        QFile::remove(backup.second);
        QFile::remove(backup.first);
        PutFile(road.target, road.old);
        if (road.backups) PutFile(backup.first, kEarlier);
    }

    // Runs the road; every dialog its own scripts do not answer is answered by AnswerRest.
    static Outcome RunOnce(const SaveRoad& road) {
        Boxes()->clear();
        Outcome o;
        o.reported = road.run();
        o.boxes = *Boxes();
        Boxes()->clear();
        lq::ClearModalScripts();
        return o;
    }

public:
    // To be called by a road's run() after it queued its own scripts and before it starts the
    // command: every further dialog is answered here. A message box is recorded (the table counts
    // it as a failure shown) and closed with its first button, a file dialog is cancelled, any
    // other dialog closed.
    static void AnswerRest() {
        for (int k = 0; k < 8; ++k)
            lq::QueueModalScript([boxes = Boxes()](QDialog& d) {
                if (auto* box = qobject_cast<lq::FormMsg*>(&d)) {
                    boxes->push_back(box->MsgText);
                    box->Command1->click();
                    return;
                }
                if (auto* file = qobject_cast<QFileDialog*>(&d)) {
                    file->reject();
                    return;
                }
                d.done(QDialog::Rejected);
            });
    }

private:
    static std::shared_ptr<QStringList> Boxes() {
        static auto boxes = std::make_shared<QStringList>();
        return boxes;
    }
};

}  // namespace lqtest
