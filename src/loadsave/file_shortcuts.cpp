// Shortcuts that feed files into the load commands without their menus: files dropped on a list
// row's file-name cell (into that slot) or on the plot (into the free slots, or a workspace), and
// the recent-file menu items (a workspace or a batch file). Each passes its file in PresetFileName,
// which makes the command skip its open dialog, and empties it afterwards.

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "base/files/files.h"
#include "core/file_error.h"
#include "core/path_utils.h"
#include "core/recent_file_captions.h"
#include "core/state.h"
#include "formats/kinds/file_kinds.h"
#include "view/main_window.h"

namespace lq {
namespace {

const QString kRecentFileContext = QStringLiteral("at Reacent File");

bool IsWorkspaceExtension(const QString& upperExtension) {
    return upperExtension.left(4) == QLatin1String(".LQF");
}

}  // namespace

void UV_Form1::Label2_OLEDragDrop(int16_t Index, const QStringList& Files) {
    if (Files.isEmpty()) return;
    PresetFileName = Files.first();
    m110_Click(Index);
    PresetFileName.clear();
}

void UV_Form1::Picture1_OLEDragDrop(const QStringList& Files) {
    if (Files.isEmpty()) return;
    QString extension, folder, name;
    SplitPath(Files.first(), extension, folder, name);
    if (IsWorkspaceExtension(extension)) {
        PresetFileName = Files.first();
        m15_Click();
        PresetFileName.clear();
        return;
    }

    // In ascending order of the path texts, code unit by code unit (upper case before lower
    // case); each file goes into the lowest free slot, and a file that finds none is not loaded.
    QStringList names = Files;
    std::sort(names.begin(), names.end());
    const int16_t last = static_cast<int16_t>(std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1));
    for (const QString& file : names) {
        int16_t free = -1;
        for (int16_t j = 0; j <= last && free < 0; ++j)
            if (SpectrumSlots[j].Loaded == 0) free = j;
        if (free < 0) continue;
        PresetFileName = file;
        m110_Click(free);
        PresetFileName.clear();
    }
}

void UV_Form1::RecentFile_Click(int16_t Index) {
    if (Index <= 0 || Index > kRecentFilesKept) return;
    PresetFileName = RecentFiles[static_cast<size_t>(Index - 1)];
    const QFileInfo file(PresetFileName);
    if (PresetFileName.isEmpty() || !file.exists()) {
        ShowFileError(fileerr::kFileNotFound, kRecentFileContext);
        PresetFileName.clear();
        return;
    }
    if (file.size() > 0) {
        QString extension, folder, name;
        SplitPath(PresetFileName, extension, folder, name);
        if (IsWorkspaceExtension(extension))
            m15_Click();
        else if (TableFileKindOf(extension))
            m12_Click();
    }
    PresetFileName.clear();
}

}  // namespace lq
