#pragma once
// What the reader tests share: a fixture that gives every test a fresh program state, catches the
// status texts in a sink of its own (no main window needed) and records the message boxes a
// reader shows (and answers them).

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "byte_image.h"
#include "core/message_box.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "platform/forms/modal.h"

namespace lqtest {

inline const QString kDiskErrorCaption = QStringLiteral("ディスク エラー");

class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        lq::InitProgramState();
        lq::SpectrumKind = lq::kModeAbsorption;
        status_->clear();
        lq::SetStatusTextSink([status = status_](const QString& text) { *status = text; });
        WatchBoxes();
    }
    void TearDown() override {
        lq::ClearModalScripts();
        lq::SetStatusTextSink(nullptr);
    }

    // The last status text since the last ClearStatusText.
    QString StatusText() const { return *status_; }
    void ClearStatusText() { status_->clear(); }

    // Forgets the boxes recorded so far and watches the next ones: box k is answered by clicking
    // its button buttons[k] (1 .. 3; Command1 is Yes or OK) or, past the list or for 0, closed
    // without an answer.
    void WatchBoxes(std::vector<int> buttons = {}) {
        lq::ClearModalScripts();
        boxes_->clear();
        for (int k = 0; k < kWatched; ++k) {
            const int button = k < static_cast<int>(buttons.size()) ? buttons[k] : 0;
            lq::QueueModalScript([boxes = boxes_, button](QDialog& d) {
                auto* box = qobject_cast<lq::FormMsg*>(&d);
                if (!box) return;
                boxes->append({box->MsgCaption, box->MsgText});
                if (button == 1) box->Command1->click();
                if (button == 2) box->Command2->click();
                if (button == 3) box->Command3->click();
            });
        }
    }
    // Captions of the boxes shown since the last WatchBoxes, oldest first.
    QStringList BoxCaptions() const {
        QStringList out;
        for (const auto& b : *boxes_) out << b.first;
        return out;
    }
    // Texts of those boxes.
    QStringList BoxTexts() const {
        QStringList out;
        for (const auto& b : *boxes_) out << b.second;
        return out;
    }

    // Reads `bytes`, saved under `fileName`, with a single-spectrum reader and expects a refusal:
    // -1, `status` in the status label and message boxes with these captions. The boxes' texts
    // stay readable through BoxTexts() afterwards.
    template <typename Reader>
    void ExpectRefusal(Reader read, const QString& fileName, const QByteArray& bytes, const QString& status,
                       const QStringList& boxes, const char* what) {
        ClearStatusText();
        WatchBoxes();
        lq::SpectrumRecord rec = OldRecord();
        EXPECT_EQ(read(ByteImage::SaveBytes(fileName, bytes), rec), -1) << what;
        EXPECT_EQ(StatusText(), status) << what;
        EXPECT_EQ(BoxCaptions(), boxes) << what;
    }

    // A point that no reader makes of a file, and room for n points that holds it in each, given
    // back: the next large array of about n points is lent that room as it is (base/text/
    // array_pages.h), so a reader that sizes its points there and leaves some unwritten leaves this.
    static constexpr lq::SpectrumPoint kLeftOver{-1234.5f, 6789.25f, -0.125f};
    static void LeaveRoomOfPoints(size_t n) { const lq::PointArray room(n, kLeftOver); }
    // The points of `rec` that hold any of kLeftOver's values.
    static size_t LeftOverPoints(const lq::SpectrumRecord& rec) {
        size_t left = 0;
        for (const lq::SpectrumPoint& p : rec.Points)
            left += p.X == kLeftOver.X || p.Y == kLeftOver.Y || p.Z == kLeftOver.Z ? 1 : 0;
        return left;
    }

    // Reads `path`, a file of n points whose reading fails half way through them, with a
    // single-spectrum reader over the room of n points left behind (LeaveRoomOfPoints), and expects
    // a refusal with the disk error box and a record that keeps none of its points nor the room's.
    template <typename Reader>
    void ExpectReadFailedHalfWayKeepsNoPoints(Reader read, const QString& path, size_t n) {
        LeaveRoomOfPoints(n);
        lq::SpectrumRecord rec = OldRecord();
        EXPECT_EQ(read(path, rec), -1);
        EXPECT_EQ(BoxCaptions(), QStringList{kDiskErrorCaption});
        EXPECT_TRUE(rec.Points.empty()) << rec.Points.size();
        EXPECT_EQ(LeftOverPoints(rec), 0u);
        EXPECT_EQ(rec.UsablePoints(), 0);
    }

    // A record with something in every field a reader fills, to see what a reader leaves alone.
    static lq::SpectrumRecord OldRecord() {
        lq::SpectrumRecord r;
        r.Points = {{1, 2, 3}, {4, 5, 6}};
        r.PointCount = 2;
        r.ScanMode = 1;
        r.FixedWavelength = 350;
        r.FilePath = QStringLiteral("/old/path.spc");
        r.DataKind = 2;
        r.WavenumberSource = 1;
        r.Comment = QStringLiteral("old comment");
        r.DateText = QStringLiteral("old date");
        r.SlitOut = 9;
        r.SlitIn = 8;
        r.ScanSpeed = QStringLiteral("old speed");
        r.Sensitivity = QStringLiteral("old sensitivity");
        r.Response = QStringLiteral("old response");
        r.RangeLow = 1;
        r.RangeHigh = 4;
        r.Color = 0x123456;
        r.RefFactor = 2.5f;
        r.Magnification = 3;
        return r;
    }

private:
    static constexpr int kWatched = 8;
    std::shared_ptr<QString> status_ = std::make_shared<QString>();
    std::shared_ptr<QList<std::pair<QString, QString>>> boxes_ =
        std::make_shared<QList<std::pair<QString, QString>>>();
};

}  // namespace lqtest
