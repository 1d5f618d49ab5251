// The batch ASCII save (m13): Form13 chooses the slots and the common x grid; the characters of the
// chosen slots' texts that the file would write as "?" are named; the save dialog chooses the file
// and Form101 the x unit; the ticked slots are then written into one ASCII table through the
// safe-save scheme.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "base/text/text_trim.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/primary_row.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_losses.h"
#include "formats/text_tables/ascii_writers.h"
#include "formats/kinds/file_kinds.h"
#include "loadsave/batch_save_dialog.h"
#include "loadsave/save_unit_dialog.h"
#include "loadsave/state.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int32_t kSaveDialogFlags = 0x200002;  // long names, ask before replacing a file
constexpr int32_t kCaptionPathWidth = 35;       // display columns of a box's path

// Boxes for the usable slots: a loaded slot's box is enabled and names its file; a shown slot's
// box starts ticked, and the lowest shown slot gives the grid (the plot's range and the design
// interval when none is shown).
void FillForm13(Form13& form) {
    form.Text1->setText(SingleText(XAxisLeftNm));
    form.Text2->setText(SingleText(XAxisRightNm));
    for (int i = static_cast<int>(form.Check1.size()) - 1; i >= 0; --i) {
        QCheckBox* box = form.Check1[static_cast<size_t>(i)];
        const SpectrumRecord& r = SpectrumSlots[i];
        const QString number = IntegerText(i + 1);
        box->setEnabled(r.Loaded == 1);
        if (r.Loaded == 1) {
            box->setText(number + QStringLiteral(": ") + ShortenPath(r.FilePath, kCaptionPathWidth));
            box->setToolTip(number + QStringLiteral(": ") + r.FilePath);
        } else {
            box->setText(number);
        }
        box->setChecked(r.Loaded * r.Shown != 0);
        if (r.Loaded * r.Shown == 0) continue;
        // A grid needs two points; a slot with fewer leaves the fields as they are.
        const int32_t count = DisplayPointCount(r);
        if (count < 2) continue;
        const DisplayRowView row = DisplayRow(r, DisplayTable::kPrimaryRow);
        form.Text1->setText(SingleText(row[0].X));
        form.Text2->setText(SingleText(row[count - 1].X));
        const double step = static_cast<double>(row[1].X) - static_cast<double>(row[0].X);
        form.Text3->setText(DoubleText(RoundHalfEven(step * 1000.0) / 1000.0));
    }
    // The boxes' captions now name the files: the columns and the window follow them.
    form.Form_Resize();
}

bool IsAsciiTable(const QString& upperExtension) {
    const TableFileKind* kind = TableFileKindOf(upperExtension);
    return kind && kind->route == FileRoute::Ascii;
}

// The name the save dialog proposes: the last batch file with the extension of the filter.
QString ProposedName(const QString& extension) {
    const QString last = TrimBlanks(BatchSavePath);
    QString upper, folder, name;
    const QString found = SplitPath(last, upper, folder, name);
    if (last.size() <= found.size()) return QStringLiteral("*.") + extension;
    return last.left(last.size() - found.size()) + QLatin1Char('.') + extension;
}

}  // namespace

void UV_Form1::m13_Click() {
    Form13 form(this);
    FillForm13(form);
    ShowModal(form);
    if (Tag != QLatin1String("OK")) return;
    // Characters the file would write as "?" are named before the file is chosen; going back ends
    // the command.
    if (!ConfirmTextLosses(kAsciiFile, AsciiBatchTexts())) return;

    QString extension = BatchSaveExtension(FileType3);
    CMDialog1.DialogTitle = QStringLiteral("ｽﾍﾟｸﾄﾙの一括保存(ASCII)");
    CMDialog1.Filter = BatchSaveFilter();

    // Each pass shows the save dialog; a refused extension (on Retry) and a cancelled Form101
    // bring it back, and cancelling it ends the command.
    for (;;) {
        CMDialog1.FileName = ProposedName(extension);
        CMDialog1.FilterIndex = FileType3;
        CMDialog1.Flags = kSaveDialogFlags;
        CMDialog1.CancelError = true;
        CMDialog1.DefaultExt = extension;
        if (CMDialog1.ShowSave(this) != 0) {
            Label5->setText(QString());
            return;
        }
        extension = CMDialog1.DefaultExt;
        FileType3 = CMDialog1.FilterIndex;
        BatchSavePath = CMDialog1.FileName;
        SplitPath(BatchSavePath);
        if (!IsAsciiTable(PathExtension)) {
            const int16_t answer = ShowMessage(
                QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が csv,asc,dat,txt でない"),
                kStyleRetryCancel | kStyleExclamation, QStringLiteral("ファイル名エラー"));
            if (answer == kAnswerRetry) continue;
            return;
        }
        Form101 unit(this);
        ShowModal(unit);
        if (Tag != QLatin1String("OK")) continue;
        SafeSave(BatchSavePath, WriteDataAsciiBatch, kAsciiBatchWriterContext);
        return;
    }
}

}  // namespace lq
