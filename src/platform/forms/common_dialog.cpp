#include "platform/forms/common_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "platform/drawing/surface.h"
#include "platform/forms/file_types.h"
#include "platform/forms/modal.h"

namespace lq {
namespace {

struct FilterPair {
    QString description;
    QString patterns;  // as written, ";" between patterns
};

std::vector<FilterPair> PairsOf(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    std::vector<FilterPair> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        pairs.push_back({parts[i], parts[i + 1]});
    }
    return pairs;
}

// The patterns of one filter as Qt reads them: separated by blanks.
QString QtPatterns(const QString& patterns) {
    QStringList list;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) list << p.trimmed();
    return list.join(QLatin1Char(' '));
}

bool IsPattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The patterns of a text as a set, each without its trailing "*" ("*.spa*" and "*.spa" alike), so
// that a file-name pattern finds the filter that lists the same files.
QStringList PatternSet(const QString& patterns) {
    QStringList set;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed().toLower();
        while (p.size() > 1 && p.endsWith(QLatin1Char('*')) && !p.endsWith(QLatin1String(".*"))) p.chop(1);
        if (!set.contains(p)) set << p;
    }
    set.sort();
    return set;
}

// Qt's open button asks the dialog's file list whether a name typed exists, and the list knows no
// file that the filter hides, nor, once it has read a folder under one filter, a file of that
// folder that this filter hides: a path typed in full to an existing file left the button grey,
// while Enter opened it. The button follows what Enter opens: it is enabled whenever every name in
// the name field is an existing file or folder. (The dialog disables it by its own rule; this
// enables it again, after the dialog's own update.)
class OpenFollowsTypedNames : public QObject {
public:
    OpenFollowsTypedNames(QFileDialog& dialog, QPushButton& button)
        : QObject(&dialog), dialog_(dialog), button_(button) {
        button.installEventFilter(this);
        if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(box, &QLineEdit::textChanged, this, &OpenFollowsTypedNames::Follow);
        connect(&dialog, &QFileDialog::filterSelected, this, &OpenFollowsTypedNames::Follow);
        connect(&dialog, &QFileDialog::directoryEntered, this, &OpenFollowsTypedNames::Follow);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &button_ && event->type() == QEvent::EnabledChange) Follow();
        return false;
    }

private:
    void Follow() {
        if (button_.isEnabled()) return;
        const QStringList names = dialog_.selectedFiles();
        if (names.isEmpty()) return;
        for (const QString& name : names)
            if (IsPattern(QFileInfo(name).fileName()) || !QFileInfo::exists(name)) return;
        button_.setEnabled(true);
    }

    QFileDialog& dialog_;
    QPushButton& button_;
};

}  // namespace

QStringList CommonDialog::NameFiltersOf(const QString& filter) {
    QStringList out;
    for (const FilterPair& p : PairsOf(filter))
        out << p.description + QStringLiteral(" (") + QtPatterns(p.patterns) + QLatin1Char(')');
    return out;
}

QStringList CommonDialog::PatternsOf(const QString& filter) {
    QStringList out;
    for (const FilterPair& p : PairsOf(filter)) out << p.patterns;
    return out;
}

int32_t CommonDialog::ShowOpen(QWidget* parent) {
    return Show(parent, false);
}
int32_t CommonDialog::ShowSave(QWidget* parent) {
    return Show(parent, true);
}

int32_t CommonDialog::Show(QWidget* parent, bool save) {
    QFileDialog dialog(parent, DialogTitle);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    // Qt's own dialog: the same on every desktop, and scriptable through ShowModal.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Types and icons by name, before the dialog lists anything (the proposed file included).
    ListFilesByNameOnly(dialog);
    // The descriptions carry their own pattern text; the list shows them as they are.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (Flags & kOverwritePrompt) == 0);
    } else {
        dialog.setFileMode((Flags & kFileMustExist) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* open = buttons->button(QDialogButtonBox::Open))
                new OpenFollowsTypedNames(dialog, *open);
    }
    if (!DefaultExt.isEmpty()) dialog.setDefaultSuffix(DefaultExt);

    const QStringList filters = NameFiltersOf(Filter);
    const QStringList patterns = PatternsOf(Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);

    const QString start = !InitDir.isEmpty() && QFileInfo(InitDir).isDir() ? InitDir : lastFolder_;
    if (!start.isEmpty()) dialog.setDirectory(start);

    // The filter the dialog opens on: the one kept from the last use, or the one whose patterns
    // the default file name spells out.
    int index = FilterIndex;
    if (IsPattern(FileName)) {
        const QStringList wanted = PatternSet(FileName);
        for (qsizetype i = 0; i < patterns.size(); ++i) {
            if (PatternSet(patterns[i]) == wanted) {
                index = static_cast<int>(i) + 1;
                break;
            }
        }
    }
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.value(index >= 1 && index <= filters.size() ? index - 1 : 0));
    // The name field shows the name proposed: a path's file name (the list shows its folder), or,
    // in an open dialog, the pattern itself when there is no name to propose. The list shows the
    // folder's files of the chosen filter either way.
    if (!FileName.isEmpty() && (!IsPattern(FileName) || !save)) dialog.selectFile(FileName);

    const int answer = ShowModal(dialog);
    const QStringList chosen = dialog.selectedFiles();
    lastFolder_ = dialog.directory().absolutePath();
    // A pattern is no file: an open dialog accepted with one still in its name field chose nothing.
    if (answer != QDialog::Accepted || chosen.isEmpty() || IsPattern(QFileInfo(chosen.first()).fileName())) {
        if (CancelError) return kCancelled;
        FileName.clear();
        return 0;
    }
    FileName = QDir::toNativeSeparators(chosen.first());
    // The dialog names the chosen filter by its description alone (the details are hidden).
    const QString selected = dialog.selectedNameFilter();
    const std::vector<FilterPair> pairs = PairsOf(Filter);
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (selected == filters.value(static_cast<qsizetype>(i)) || selected == pairs[i].description) {
            FilterIndex = static_cast<int16_t>(i + 1);
            break;
        }
    }
    return 0;
}

int32_t CommonDialog::ShowColor(QWidget* parent) {
    QColorDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setCurrentColor(ColorOfRgb((Flags & kColorRgbInit) != 0 ? Color : 0));
    if (ShowModal(dialog) != QDialog::Accepted) return CancelError ? kCancelled : 0;
    Color = RgbOfColor(dialog.selectedColor());
    return 0;
}

}  // namespace lq
