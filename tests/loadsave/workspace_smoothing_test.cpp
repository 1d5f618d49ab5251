// A workspace file may hold any 16-bit number as a slot's smoothing window. Loaded through the
// menu and the open dialog, the slots keep a window of 1 .. 100 points, as the spectrum's own
// dialog keeps it, or 0 (no smoothing) as written, and their display rows are made from it.

#include <gtest/gtest.h>

#include <QAction>

#include "byte_image.h"
#include "core/state.h"
#include "formats/reading/byte_decoders.h"
#include "formats/workspace/workspace_layout.h"
#include "loadsave/workspace_file.h"
#include "platform/forms/modal.h"
#include "platform/forms/ui.h"
#include "test_support.h"
#include "view/display_rows.h"
#include "workspace_test_support.h"

using namespace lq;
using lqtest::ByteImage;

namespace {

class WorkspaceSmoothing : public lqtest::WorkspaceTest {};

}  // namespace

TEST_F(WorkspaceSmoothing, WindowsFromTheFileAreHeldToTheDialogsRangeAndNoneStaysNone) {
    const struct {
        int16_t stored;
        int16_t derivative;  // not in the file: what the slots hold before the load
        int16_t held;
    } cases[] = {
        {-5000, 0, 1}, {-5000, 1, 1}, {-32768, 2, 1}, {-1, 0, 1},      {0, 0, 0},
        {7, 0, 7},     {7, 1, 7},     {250, 0, 100},  {32767, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", derivative " << c.derivative);
        // Slot 0 has no operation (its rows are made while its points are read), slot 2 takes the
        // difference with its reference.
        lqtest::FillWorkspace();
        const QByteArray image = BuildWorkspaceImage();
        ByteImage b(0);
        b.PutRaw(0, image);
        for (const int slot : {0, 2}) {
            const int64_t block = ReadInt32LE(ByteView(image), lqf::kSpectrumSectionStart + 4 * slot);
            ASSERT_GT(block, lqf::kSpectrumSectionStart);
            b.PutI16(block + lqf::block::kSmoothPoints, c.stored);
        }
        const QString path = b.Save(QStringLiteral("smoothing.lqf"));

        InitProgramState();
        lqtest::ResetPage();
        for (const int slot : {0, 2}) SpectrumSlots[slot].Derivative = c.derivative;
        NextOpen(path);
        form->m15->trigger();
        EXPECT_EQ(PendingModalScripts(), 0);
        for (const int16_t slot : {0, 2}) {
            SCOPED_TRACE(slot);
            const SpectrumRecord& r = SpectrumSlots[slot];
            ASSERT_EQ(r.Loaded, 1);
            EXPECT_EQ(r.SmoothPoints, c.held);
            const QByteArray rows = lqtest::DisplayRowBytes(slot);
            ComputeDisplayData(slot);
            EXPECT_EQ(rows, lqtest::DisplayRowBytes(slot));
        }
    }
}
