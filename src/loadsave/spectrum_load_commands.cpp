// The main window's two load commands: a spectrum file into a display slot (m110, also behind the
// list row's double-click, file drops and the command line), and a reference spectrum into a
// slot's subtract entry (m111), after which the slot shows its difference from it.

#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text/number_text.h"
#include "core/path_utils.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "formats/reading/reader_contract.h"
#include "formats/reading/state.h"
#include "loadsave/load_dispatch.h"
#include "loadsave/slot_filling.h"
#include "loadsave/spectrum_chooser.h"
#include "loadsave/state.h"
#include "platform/forms/modal.h"
#include "view/display_rows.h"
#include "view/main_window.h"
#include "view/shown_range.h"

namespace lq {
namespace {

bool IsUsableSlot(int16_t n) { return n >= 0 && n <= MaxEditingSpectrum && n < kSlotCount; }

QString SlotNumber(int16_t n) { return IntegerText(n + 1); }

// The plot's x ranges, in nm and in cm-1, which the reader of a file that holds a range sets.
using XRangeValues = std::tuple<float, float, float, float>;
std::tuple<float&, float&, float&, float&> XRanges() {
    return std::tie(XAxisLeftNm, XAxisRightNm, XAxisLeftWavenumber, XAxisRightWavenumber);
}

// The entries of a multi-spectrum read go into slot n and the free slots after it (all chosen in
// the spectrum chooser when the buffer holds several, else its one entry; a spectrum of another
// file is replaced only when the person says so); each slot keeps only its colour. Once all are
// in, the rows of the filled slots and of the slots that take one of them as reference are made,
// each once, and the filled rows shown. While the chooser and the question are open the status
// line is empty: what the reader said of the file comes back after them, followed by what went
// where and every spectrum of the file that did not go in. Returns 0 when at least one entry was
// put into a slot; `filled` gets the slots. A load the person cancels (in the chooser or at the
// question) puts nothing in and leaves the status line empty, as a cancelled open dialog does.
int16_t DistributeMultiRead(int16_t n, const QString& path, std::vector<int16_t>& filled) {
    const int32_t count = MultiReadEntries();
    QLabel* status = MainForm().Label5;
    const QString readerNote = status->text();
    QString answer = QStringLiteral("0");
    if (count > 1) {
        status->clear();
        Form201 chooser(&MainForm());
        chooser.Label4->setText(QStringLiteral("入力先は No. ") + SlotNumber(n) + QStringLiteral(" 以降です"));
        ShowModal(chooser);
        answer = DialogString;
        if (answer == QLatin1String("CANCEL") || answer.isEmpty()) return kReadFailed;
    }
    std::vector<int32_t> chosen;
    for (const QString& token : answer.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int32_t k = -1;
        if (!ParseInt32(token, k) || k < 0 || k >= count) continue;
        if (!EntryHasPoints(k)) continue;
        if (std::find(chosen.begin(), chosen.end(), k) == chosen.end()) chosen.push_back(k);
    }
    SlotPlan plan =
        PlanSlotsFrom(n, path, chosen, QStringLiteral("ﾌｧｲﾙの読込(No.") + SlotNumber(n) + QLatin1Char(')'));
    if (plan.cancelled) return kReadFailed;
    if (count > 1) {
        NoteOtherEntries(plan, chosen);
        status->setText(WithNote(readerNote, PlacementNote(plan)));
    }
    if (plan.entries.empty()) return kReadFailed;
    // Each chosen entry is in the plan once; its points move into its slot (the buffer is emptied
    // after the load).
    for (size_t i = 0; i < plan.entries.size(); ++i)
        PutEntryIntoSlot(plan.into[i],
                         LoadedSpectrum(std::move(MultiReadSpectra[static_cast<size_t>(plan.entries[i])]), path));
    ComputeDisplayDataWithReferrers(plan.into);
    for (const int16_t slot : plan.into) ShowLoadedRow(slot, path);
    filled = plan.into;
    return kReadDone;
}

}  // namespace

// A file-name cell's double-click loads into its slot. Its first click selected the row; when the
// load puts nothing there (cancelled, refused), the row is as empty as before and the selection
// goes back to the row it was on.
void UV_Form1::Label2_DblClick(int16_t Index) {
    if (Index < 0 || Index >= kListRows) return;
    const int16_t before = RowBeforeLastClick();
    m110_Click(Index);
    if (SpectrumSlots[Index].Loaded == 0 && SelectedSpectrum == Index && before >= 0 && before != Index &&
        before < kListRows)
        Option1_Click(before);
}

void UV_Form1::m110_Click(int16_t Index) {
    const int16_t n = Index;
    if (!IsUsableSlot(n)) return;

    // Loading leaves baseline mode.
    CurrentCursorColor = CursorColor1;
    Label15->setText(QString());

    QString path;
    if (!PresetFileName.isEmpty()) {
        path = PresetFileName;
    } else {
        CMDialog1.Filter = SpectrumOpenFilter(false);
        CMDialog1.DialogTitle = QStringLiteral("ﾌｧｲﾙの読込(No.") + SlotNumber(n) + QLatin1Char(')');
        CMDialog1.InitDir = InitDirectory;
        CMDialog1.FileName = LastLoadedPath.isEmpty() ? DefaultSpectrumPattern(FileType, false) : LastLoadedPath;
        CMDialog1.Flags = kOpenDialogFlags;
        CMDialog1.CancelError = true;
        CMDialog1.DefaultExt.clear();
        if (CMDialog1.ShowOpen(this) != 0) {
            Label5->setText(QString());
            return;
        }
        path = CMDialog1.FileName;
        FileType = CMDialog1.FilterIndex;
    }

    // The status line is cleared before the read, so a reason the reader gives stays visible.
    Label5->setText(QString());
    MultiReadCount = 0;
    SplitPath(path);

    // The reader works on a copy of the slot's fields (a reader empties the points before it fills
    // them): a failed read leaves the slot as it was.
    SpectrumRecord read = FieldsWithoutArrays(SpectrumSlots[n]);
    const int16_t xModeBefore = XAxisMode, yModeBefore = YAxisMode;
    const XRangeValues rangeBefore = XRanges();
    const FileRead file = ReadSpectrumFile(path, FileKindOfExtension(PathExtension), read);
    int16_t result = file.result;
    std::vector<int16_t> filled{n};
    if (result == kReadDone) {
        if (file.toBuffer)
            result = DistributeMultiRead(n, path, filled);
        else
            PutIntoSlot(n, LoadedSpectrum(std::move(read), path));
    }
    if (file.toBuffer) EmptyMultiReadBuffer();
    if (result == kReadDone) {
        if (file.xAxisMode >= 0) XAxisMode = file.xAxisMode;
        if (file.yAxisMode >= 0) YAxisMode = file.yAxisMode;
    }

    PresetFileName.clear();
    if (result == kReadDone) {
        LastLoadedPath = path;
        SpectrumSlots[n].FilePath = path;
        // The entries of a multi-spectrum read have their rows already.
        if (!file.toBuffer) ComputeDisplayDataWithReferrers(n);
        DrawCommentBox(Picture3, SpectrumSlots[n].Comment, CommentFont, 0);
        ShowLoadedRow(n, path);
        InitDirectory = PathFolder;
        // A file that switches the plot to the other abscissa or display row is shown whole: the
        // range kept from the other mode would show none of it. A file that gave the x range
        // itself (".mdw") keeps it. A file that keeps the modes keeps the range, unless it shows
        // none of what was loaded.
        if (XAxisMode != xModeBefore || YAxisMode != yModeBefore) {
            ShowWholeSpectra(filled, XRanges() != rangeBefore);
            Label5->setText(WithNote(Label5->text(), ModeMismatchNote(filled)));
        } else {
            Label5->setText(NotesAfterLoad(Label5->text(), filled));
        }
    }
    RepaintPlot();
}

void UV_Form1::m111_Click(int16_t Index) {
    Tag = QStringLiteral("CANCEL");
    const int16_t n = Index;
    if (!IsUsableSlot(n)) return;
    if (SpectrumSlots[n].Loaded * SpectrumSlots[n].Shown == 0) return;

    CurrentCursorColor = CursorColor1;
    Label15->setText(QString());
    CMDialog1.Filter = SpectrumOpenFilter(true);
    CMDialog1.DialogTitle = QStringLiteral("差ﾌｧｲﾙの読込(No.") + SlotNumber(n) + QLatin1Char(')');
    const QString pattern = DefaultSpectrumPattern(FileType, true);

    // Each pass shows the open dialog; a failed read brings it back so another file can be chosen.
    // The small dialogs answer through Tag too, so it is set to "CANCEL" again whenever the
    // command ends without a reference.
    for (;;) {
        CMDialog1.FileName = pattern;
        CMDialog1.Flags = kOpenDialogFlags;
        CMDialog1.CancelError = true;
        CMDialog1.DefaultExt.clear();
        if (CMDialog1.ShowOpen(this) != 0) {
            Tag = QStringLiteral("CANCEL");
            return;
        }
        const QString path = CMDialog1.FileName;
        FileType = CMDialog1.FilterIndex;
        // Cleared before each file is tried, so that only a reason given for this one shows.
        Label5->setText(QString());
        SplitPath(path);
        const FileKind& kind = FileKindOfExtension(PathExtension);
        const FileRoute route = kind.route;
        if (route == FileRoute::Unclaimed) {
            RejectFile();  // no reader takes it: said, and the dialog comes back
            continue;
        }

        SpectrumRecord read = FieldsWithoutArrays(SubtractSpectra[n]);
        // A reference leaves the plot's axis modes and range as they are, which the readers of
        // some files set for a spectrum they load into a slot.
        const int16_t xMode = XAxisMode, yMode = YAxisMode;
        const XRangeValues range = XRanges();
        const FileRead file = ReadSpectrumFile(path, kind, read);
        XAxisMode = xMode;
        YAxisMode = yMode;
        XRanges() = range;
        int16_t result = file.result;
        bool chooserCancelled = false;
        if (result == kReadDone && file.toBuffer) {
            // One entry of the buffer becomes the reference.
            int32_t k = 0;
            if (MultiReadEntries() > 1) {
                Form201 chooser(this);
                chooser.Option2->hide();
                chooser.Option1->setChecked(true);
                chooser.Option1_Click();
                chooser.Option1->hide();
                chooser.Label4->setText(QStringLiteral("No. ") + SlotNumber(n) + QStringLiteral(" の差データです"));
                chooser.Label2->setText(QStringLiteral("右から1つ選択して下さい"));
                ShowModal(chooser);
                if (!ParseInt32(DialogString, k)) k = -1;
            }
            if (EntryHasPoints(k)) {
                SubtractSpectra[n] = LoadedSpectrum(std::move(MultiReadSpectra[static_cast<size_t>(k)]), path);
            } else {
                result = kReadFailed;
                chooserCancelled = true;
            }
        } else if (result == kReadDone) {
            SubtractSpectra[n] = LoadedSpectrum(std::move(read), path);
        }
        if (file.toBuffer) EmptyMultiReadBuffer();

        if (result == kReadDone) {
            SpectrumRecord& slot = SpectrumSlots[n];
            slot.RefSlot = 0;
            slot.Operation = kOpDifference;
            slot.RefFactor = 1.0f;
            // The slot's own points stay: the slots that take it as reference are as they were.
            ComputeDisplayData(n);
            Option1[n]->setChecked(true);
            Option1_Click(n);
            Tag = QStringLiteral("OK");
            RepaintPlot();
            return;
        }
        // A transient file, and a cancelled choice among the columns of an ASCII table, end the
        // command; other failures bring the dialog back.
        if (route == FileRoute::Transient || (route == FileRoute::Ascii && chooserCancelled)) {
            Tag = QStringLiteral("CANCEL");
            RepaintPlot();
            return;
        }
    }
}

}  // namespace lq
