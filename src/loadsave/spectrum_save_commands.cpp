// The main window's two single-slot save commands: slot i as an ASCII table (m113) and as a
// JCAMP-DX file (m114). Each first names the characters of the slot's texts that the file would
// write as "?", then asks for the file in the save dialog and for the x unit in Form101, and writes
// through the safe-save scheme. Wired to their menu items with the other per-slot commands when the
// main window builds its menus.

#include <QFileInfo>
#include <QLabel>

#include "base/text/number_text.h"
#include "base/text/text_trim.h"
#include "core/message_box.h"
#include "core/path_utils.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_losses.h"
#include "formats/text_tables/ascii_writers.h"
#include "formats/jcamp/jcamp_writer.h"
#include "loadsave/save_unit_dialog.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/modal.h"
#include "view/main_window.h"

namespace lq {
namespace {

constexpr int32_t kSaveDialogFlags = 0x200002;  // long names, ask before replacing a file

// What tells the two commands apart.
struct SingleSave {
    QString filter;
    QString (*proposedExtension)();
    bool (*accepts)(const QString& upperExtension);
    int16_t (*writer)(const QString& path, int16_t slot);
    QString context;
    QString file;                                    // as the warning of characters written "?" names it
    std::vector<StoredText> (*texts)(int16_t slot);  // the texts the writer writes
};

QString AsciiExtension() {
    switch (FileType3) {
        case 1:
            return QStringLiteral("asc");
        case 2:
            return QStringLiteral("txt");
        case 3:
            return QStringLiteral("dat");
        default:
            return QStringLiteral("csv");
    }
}

bool AcceptsAscii(const QString& e) {
    const QString head = e.left(4);
    return head == QLatin1String(".ASC") || head == QLatin1String(".DAT") || head == QLatin1String(".TXT") ||
           head == QLatin1String(".CSV");
}

QString JcampExtension() {
    return QStringLiteral("jdx");
}

bool AcceptsJcamp(const QString& e) {
    return e.left(4) == QLatin1String(".JDX") || e == QLatin1String(".DX");
}

const SingleSave& AsciiSave() {
    static const SingleSave s{
        .filter = QStringLiteral("ASCII形式(*.asc)|*.asc|ASCII形式(*.txt)|*.txt|ASCII形式(*.dat)|*.dat|"
                                 "ASCII形式(*.csv)|*.csv|すべてのﾌｧｲﾙ|*.*|"),
        .proposedExtension = AsciiExtension,
        .accepts = AcceptsAscii,
        .writer = WriteDataAscii,
        .context = kAsciiWriterContext,
        .file = kAsciiFile,
        .texts = AsciiTexts};
    return s;
}

const SingleSave& JcampSave() {
    static const SingleSave s{.filter = QStringLiteral("JCAMP形式(*.jdx)|*.jdx;*.dx|すべてのﾌｧｲﾙ|*.*|"),
                              .proposedExtension = JcampExtension,
                              .accepts = AcceptsJcamp,
                              .writer = WriteDataDX,
                              .context = kJcampWriterContext,
                              .file = kJcampFile,
                              .texts = JcampTexts};
    return s;
}

// The name the save dialog offers for a slot read from `stored`: its base name with the proposed
// extension, in the folder it came from when that folder exists here (a workspace made elsewhere
// keeps paths such as C:\data\a.SPC), else in the folder of the last load.
QString ProposedName(const QString& stored, const QString& extension) {
    QString upper, folder, name;
    const QString found = SplitPath(TrimBlanks(stored), upper, folder, name);
    QString base = name;
    if (!found.isEmpty() && name.size() > found.size()) base = name.left(name.size() - found.size());
    if (base.isEmpty()) return QString();
    const QString file = base + QLatin1Char('.') + extension;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder + QLatin1Char('/') + file;
    if (!InitDirectory.isEmpty() && QFileInfo(InitDirectory).isDir())
        return InitDirectory + QLatin1Char('/') + file;
    return file;
}

void RunSingleSave(UV_Form1& form, int16_t i, const SingleSave& kind) {
    if (i < 0 || i >= kSlotCount || SpectrumSlots[i].Loaded != 1) return;
    // Characters the file would write as "?" are named before anything else; going back ends the
    // command.
    if (!ConfirmTextLosses(kind.file, kind.texts(i))) return;
    CommonDialog& dialog = form.CMDialog1;
    dialog.DialogTitle = QStringLiteral("ｽﾍﾟｸﾄﾙNo.") + IntegerText(i + 1) + QStringLiteral(" の保存");
    dialog.Filter = kind.filter;

    // Each pass shows the save dialog; a refused extension (on Retry) and a cancelled Form101 bring
    // it back, and cancelling it ends the command.
    for (;;) {
        const QString extension = kind.proposedExtension();
        dialog.FileName = ProposedName(SpectrumSlots[i].FilePath, extension);
        dialog.Flags = kSaveDialogFlags;
        dialog.FilterIndex = FileType3;
        dialog.CancelError = true;
        dialog.DefaultExt = extension;
        if (dialog.ShowSave(&form) != 0) {
            form.Label5->setText(QString());
            return;
        }
        FileType3 = dialog.FilterIndex;
        const QString path = dialog.FileName;
        SplitPath(path);
        if (!kind.accepts(PathExtension)) {
            const int16_t answer =
                ShowMessage(QStringLiteral("ﾌｧｲﾙが不正です。または,\rﾌｧｲﾙ名の拡張子が適当でない"),
                            kStyleRetryCancel | kStyleExclamation,
                            QStringLiteral("ファイル名エラー"));
            if (answer == kAnswerRetry) continue;
            return;
        }
        Form101 unit(&form);
        ShowModal(unit);
        if (form.Tag != QLatin1String("OK")) continue;
        SafeSave(
            path, [&](const QString& target) { return kind.writer(target, i); }, kind.context);
        return;
    }
}

}  // namespace

void UV_Form1::m113_Click(int16_t Index) {
    RunSingleSave(*this, Index, AsciiSave());
}

void UV_Form1::m114_Click(int16_t Index) {
    RunSingleSave(*this, Index, JcampSave());
}

}  // namespace lq
