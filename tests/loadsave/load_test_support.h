#pragma once
// What the load tests share: a fixture with a fresh program state and the main window loaded with
// the load commands connected, the message boxes recorded (each closed with OK), and scripts that
// answer the common dialog.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "core/state.h"
#include "formats/reading/state.h"
#include "loadsave/load_save_commands.h"
#include "modal_scripts.h"
#include "platform/forms/modal.h"
#include "test_support.h"
#include "view/main_window.h"

namespace lqtest {

// One message box as it was shown.
struct ShownBox {
    QString caption;
    QString text;
};

class LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        lq::InitProgramState();
        lq::SpectrumKind = lq::kModeAbsorption;
        lq::SetYRangesForKind(lq::SpectrumKind);  // as the start does once the kind is chosen
        lq::MaxEditingSpectrum = 24;
        lq::MultiReadSpectra.clear();
        lq::MultiReadCount = 0;
        lq::ClearModalScripts();
        lq::ResetUnscriptedModalCount();
        lq::AddMainFormInstaller(&lq::ConnectLoadSaveCommands);  // as the start does
        form = &lq::MainForm();
    }
    void TearDown() override {
        lq::ClearModalScripts();
        lq::UnloadMainForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lq::MultiReadSpectra.clear();
        lq::MultiReadCount = 0;
        lq::InitProgramState();
    }

    // Queues a script for the next modal dialog, which must be of type T.
    template <typename T, typename F>
    void Next(F script) {
        NextModal<T>(script);
    }

    // The next modal dialog is a message box: it is recorded and answered with its button
    // `button` (1 .. 2; Command1 is OK or Yes).
    void NextBox(int button = 1) {
        lq::QueueModalScript([boxes = boxes_, button](QDialog& d) {
            auto* box = qobject_cast<lq::FormMsg*>(&d);
            ASSERT_NE(box, nullptr) << "expected a message box, got " << d.windowTitle().toStdString();
            boxes->push_back({box->MsgCaption, box->MsgText});
            (button == 2 ? box->Command2 : box->Command1)->click();
        });
    }
    const std::vector<ShownBox>& Boxes() const { return *boxes_; }

    // The next modal dialog is the open dialog: it is recorded and chooses `path` (and the filter,
    // when given).
    void NextOpen(const QString& path, int filterIndex = 0) {
        Next<QFileDialog>([path, filterIndex, opens = opens_](QFileDialog& d) {
            opens->push_back(Seen(d));
            if (filterIndex > 0) d.selectNameFilter(d.nameFilters().value(filterIndex - 1));
            d.selectFile(path);
            QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
        });
    }
    // The next modal dialog is the open dialog, and it is cancelled.
    void NextOpenCancelled() {
        Next<QFileDialog>([opens = opens_](QFileDialog& d) {
            opens->push_back(Seen(d));
            d.reject();
        });
    }
    // What an open dialog showed when it came up.
    struct ShownOpen {
        QString title;
        QString filter;     // the selected filter, as the dialog names it
        QString directory;  // the folder it opened in
        QString fileName;   // the file it offered, if any
        QString nameField;  // what its name field showed
    };
    const std::vector<ShownOpen>& Opens() const { return *opens_; }

    // A file of the test's own folder with these bytes; a copy of a real file of the test data.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QString CopyOf(const QString& real, const QString& name) {
        QFile f(lqtest::TestDataPath(real));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << real.toStdString();
        return Write(name, f.readAll());
    }

    lq::UV_Form1* form = nullptr;
    QTemporaryDir dir_;

private:
    std::shared_ptr<std::vector<ShownBox>> boxes_ = std::make_shared<std::vector<ShownBox>>();
    static ShownOpen Seen(QFileDialog& d) {
        const QStringList files = d.selectedFiles();
        // A pattern in the name field (no name to propose) offers no file.
        const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        const bool pattern = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
        const QString offered =
            files.isEmpty() || QFileInfo(files.first()).isDir() || pattern ? QString() : files.first();
        const auto* nameField = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return {d.windowTitle(), d.selectedNameFilter(), d.directory().absolutePath(), offered,
                nameField ? nameField->text() : QString()};
    }
    std::shared_ptr<std::vector<ShownOpen>> opens_ = std::make_shared<std::vector<ShownOpen>>();
};

// A spectrum of `points` points from 400 nm in steps of 10 nm, y = scale * (index + 1).
inline lq::SpectrumRecord MadeSpectrum(int points, float scale = 1.0f, const QString& comment = QString()) {
    lq::SpectrumRecord r;
    for (int i = 0; i < points; ++i) {
        const float y = scale * static_cast<float>(i + 1);
        r.Points.push_back({400.0f + 10.0f * static_cast<float>(i), y, y});
    }
    r.PointCount = points;
    r.DataKind = lq::kKindAbsorption;
    r.ScanMode = -1;
    r.Comment = comment;
    r.RangeLow = 400.0f;
    r.RangeHigh = points > 0 ? 400.0f + 10.0f * static_cast<float>(points - 1) : 400.0f;
    r.RefFactor = 1.0f;
    r.Loaded = 1;
    r.Shown = 1;
    r.Magnification = 1.0f;
    return r;
}

// Fills the multi-read buffer with `count` entries; the entries in `empty` have no points.
inline void FillMultiRead(int count, std::initializer_list<int> empty = {}) {
    lq::MultiReadSpectra.clear();
    for (int i = 0; i < count; ++i) {
        const bool none = std::find(empty.begin(), empty.end(), i) != empty.end();
        lq::MultiReadSpectra.push_back(MadeSpectrum(none ? 0 : 3, static_cast<float>(i + 1),
                                                    QStringLiteral("entry %1").arg(i)));
    }
    lq::MultiReadCount = count;
}

}  // namespace lqtest
