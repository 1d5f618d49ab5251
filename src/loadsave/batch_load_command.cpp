// The batch load (m12): every spectrum of one table file (an ASCII table of several columns, or a
// JASCO ".jwsv" compound document) goes into the display slots from slot 0 upward, as many as
// there are usable slots (the status line says which were left out), and the slots above the last
// one filled are emptied. Also reached from the recent-file list with a preset path.

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/instruments/jasco_readers.h"
#include "formats/kinds/file_kinds.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "formats/text_tables/ascii_reader.h"
#include "loadsave/ascii_read_options.h"
#include "loadsave/load_dispatch.h"
#include "loadsave/slot_filling.h"
#include "platform/forms/modal.h"
#include "view/display_rows.h"
#include "view/housekeeping_commands.h"
#include "view/main_window.h"
#include "view/recent_files.h"

namespace lq {
namespace {

const QString kBatchLoadTitle = QStringLiteral("ｽﾍﾟｸﾄﾙの一括読み込み");
const QString kCaptionPrefix = QStringLiteral("DA/VA/VA   ");
const QString kJwsNewModel = QStringLiteral("JWS NEW");

int16_t LastUsableSlot() {
    return static_cast<int16_t>(std::clamp<int32_t>(MaxEditingSpectrum, 0, kSlotCount - 1));
}

// Reads the file into MultiReadSpectra. Returns kReadDone with at least one spectrum, kReadCancelled
// when Form100 was cancelled, kReadFailed otherwise (the reader has said why, if it knows).
int16_t ReadTable(UV_Form1& form, const QString& path, const QString& upperExtension) {
    const TableFileKind* kind = TableFileKindOf(upperExtension);
    if (!kind) return kReadFailed;
    int16_t result = kReadFailed;
    if (kind->route == FileRoute::Ascii) {
        Form100 options(&form);
        (FileXUnit != 0 ? options.Option2 : options.Option1)->setChecked(true);
        ShowModal(options);
        if (form.Tag != QLatin1String("OK")) return kReadCancelled;
        MultiReadCount = 0;
        result = ReadDataAsciiMulti(path);
    } else {
        QString model;
        const int16_t sniffed = ReadModeJWS(path, model);
        ReleaseFileBuffer();
        if (sniffed != 0 || model != kJwsNewModel) return kReadFailed;
        MultiReadCount = 0;
        result = ReadDataJwsNew(path);
    }
    if (result != 0) return kReadFailed;
    for (int32_t k = 0; k < MultiReadEntries(); ++k)
        if (EntryHasPoints(k)) return kReadDone;
    return kReadFailed;  // a file without a spectrum changes no slot
}

// Puts the buffer's spectra into the slots from 0 upward; entries without points take no slot,
// and the spectra beyond the last usable slot are left out. Each slot keeps only its colour.
// Returns where each went, and which of the file's spectra did not go in.
SlotPlan FillSlots() {
    std::vector<int32_t> entries;
    for (int32_t k = 0; k < MultiReadEntries(); ++k)
        if (EntryHasPoints(k)) entries.push_back(k);
    SlotPlan plan = PlanSlotsFromFirst(entries);
    NoteOtherEntries(plan, entries);
    for (size_t i = 0; i < plan.entries.size(); ++i) {
        SpectrumRecord entry = std::move(MultiReadSpectra[static_cast<size_t>(plan.entries[i])]);
        entry.PointCount = entry.UsablePoints();
        PutEntryIntoSlot(plan.into[i], std::move(entry));
    }
    EmptyMultiReadBuffer();
    return plan;
}

// Empties a slot that the batch load did not fill, with its row and menu checks.
void EmptySlot(UV_Form1& form, int16_t i) {
    ClearSlot(form, i);
    SpectrumRecord& r = SpectrumSlots[i];
    r.Points.clear();
    r.DisplayData.Clear();
    r.SmoothPoints = 0;
    r.BaseOffset = 0;
    r.RawOffset = 0;
    r.DisplayOffset = 0;
    r.RefFactor = 0;
}

// Shows the filled slots from `path` and empties the others; when spectra of the file did not all
// go in, the status line says how many did, where they went and which did not.
void FinishSlots(UV_Form1& form, const SlotPlan& plan, const QString& path) {
    for (int16_t i = 0; i <= LastUsableSlot(); ++i) {
        if (std::find(plan.into.begin(), plan.into.end(), i) == plan.into.end()) {
            EmptySlot(form, i);
            continue;
        }
        SpectrumRecord& r = SpectrumSlots[i];
        r.Operation = kOpNone;
        r.RawOffset = 0;
        r.DisplayOffset = 0;
        MarkFreshlyLoaded(r, path);
        ComputeDisplayData(i);
        ShowLoadedRow(i, path);
    }
    if (!plan.leftOut.empty() || !plan.empty.empty())
        form.Label5->setText(WithNote(form.Label5->text(), PlacementNote(plan)));
}

}  // namespace

void UV_Form1::m12_Click() {
    for (int16_t i = 0; i <= LastUsableSlot(); ++i) {
        if (SpectrumSlots[i].Loaded != 1) continue;
        const int16_t answer =
            ShowMessage(QStringLiteral("現在のデータがすべて上書きされますが、良いですか"),
                        kStyleOkCancel | kStyleQuestion | kStyleDefaultButton2, kBatchLoadTitle);
        if (answer != kAnswerOk) return;
        break;
    }

    // Each pass takes the preset path or the one chosen in the open dialog; a failed read may
    // bring the pass back (a preset path is then read again).
    for (;;) {
        QString path;
        if (!PresetFileName.isEmpty()) {
            path = PresetFileName;
            QString upper, folder, name;
            SplitPath(path, upper, folder, name);
            FileType3 = BatchLoadFileType(upper);
        } else {
            CMDialog1.DialogTitle = kBatchLoadTitle;
            CMDialog1.Filter = BatchLoadFilter();
            CMDialog1.CancelError = true;
            CMDialog1.InitDir = InitDirectory;
            CMDialog1.FileName = BatchLoadPattern(FileType3);
            CMDialog1.FilterIndex = FileType3;
            CMDialog1.Flags = kOpenDialogFlags;
            CMDialog1.DefaultExt.clear();
            if (CMDialog1.ShowOpen(this) != 0) {
                Label5->setText(QString());
                return;
            }
            path = CMDialog1.FileName;
            FileType3 = CMDialog1.FilterIndex;
        }
        QString extension, folder, name;
        SplitPath(path, extension, folder, name);

        // Cleared before the read, so that only a reason the reader gives for this file shows.
        Label5->setText(QString());
        const int16_t result = ReadTable(*this, path, extension);
        if (result == kReadCancelled) {
            EmptyMultiReadBuffer();
            return;
        }
        if (result == kReadDone) {
            const SlotPlan plan = FillSlots();
            FinishSlots(*this, plan, path);
            Label5->setText(NotesAfterLoad(Label5->text(), plan.into));
            InitDirectory = folder;
            AddRecentFile(path);
            setWindowTitle(kCaptionPrefix + path);
            // Each filled row was selected in turn; the load ends on the first one, in its row
            // button, SelectedSpectrum, the comment box and the read-outs alike.
            Option1[0]->setChecked(true);
            Option1_Click(0);
            RepaintPlot();
            return;
        }
        EmptyMultiReadBuffer();
        const int16_t answer = ShowMessage(
            QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が jwsv,csv,asc,dat,txt でない"),
            kStyleRetryCancel | kStyleExclamation, QStringLiteral("ファイル名エラー"));
        if (answer != kAnswerRetry) return;
    }
}

}  // namespace lq
