#include "core/settings_file.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>

#include "base/files/file_replace.h"
#include "base/files/files.h"
#include "base/text/number_text.h"
#include "base/text/rounding.h"
#include "base/text/stored_text.h"
#include "core/file_error.h"
#include "core/font_services.h"
#include "core/paper_sizes.h"
#include "core/path_utils.h"
#include "core/recent_file_captions.h"
#include "core/safe_save.h"
#include "core/settings_state.h"
#include "core/state.h"

namespace lq {
namespace {

// The first item of the first line (up to a comma), blanks and letter case aside, is the marker.
bool IsSettingsMarker(const QString& firstLine) {
    return TrimBlanks(firstLine.section(QLatin1Char(','), 0, 0)).toUpper() == QLatin1String(kSettingsMarker);
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments (clang before 17).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

inline constexpr int32_t kLowestSlotLimit = 19;
inline constexpr int32_t kHighestSlotLimit = 39;

// ---- Writing ----

// The long axis titles replace the short ones when a title mode asks for them; the modes go
// back to 0, in memory as in the file.
void UseLongXTitles() {
    if (XAxisDispMode == 0) return;
    XLabelL = XLabelLW;
    XLabelN = XLabelNW;
    XLabelM = XLabelMW;
    XAxisDispMode = 0;
}

void UseLongYTitles() {
    if (YAxisDispMode == 0) return;
    YLabelA = YLabelA1;
    YLabelT = YLabelT1;
    YLabelF = YLabelF1;
    YLabelLF = YLabelLF1;
    YAxisDispMode = 0;
}

void WriteKey(TextFileWriter& w, const SettingsKey& k) {
    const QString key = k.slot >= 0 ? NumberedKeyText(k) : k.key;
    switch (k.kind) {
        case SettingKind::Number:
            std::visit(Overloaded{
                           [&](int32_t* v) { w.WriteLine(IntegerSettingsLine(key, *v, k.gap)); },
                           [&](int16_t* v) { w.WriteLine(IntegerSettingsLine(key, *v, k.gap)); },
                           [&](float* v) { w.WriteLine(SingleSettingsLine(key, *v)); },
                           [](auto*) {},
                       },
                       k.target);
            break;
        case SettingKind::Boolean:
            std::visit(Overloaded{
                           [&](bool* v) { w.WriteLine(BooleanSettingsLine(key, *v)); },
                           [&](int16_t* v) { w.WriteLine(BooleanSettingsLine(key, *v != 0)); },
                           [](auto*) {},
                       },
                       k.target);
            break;
        case SettingKind::Text:
            if (k.rule == ReadRule::RecentFile) {
                for (int i = 0; i < kRecentFilesKept; ++i)
                    if (!RecentFiles[i].isEmpty() && TextLineKeepsValue(RecentFiles[i]))
                        w.WriteLine(TextSettingsLine(key, RecentFiles[i]));
            } else if (auto* v = std::get_if<QString*>(&k.target)) {
                if (k.rule != ReadRule::Name || TextLineKeepsValue(**v)) w.WriteLine(TextSettingsLine(key, **v));
            }
            break;
    }
}

// ---- Reading ----

bool ReadLong(const QString& value, ReadRule rule, int32_t& target) {
    if (rule == ReadRule::ShortRange) {
        int16_t v = 0;
        if (!ParseInt16(value, v)) return false;
        target = v;
        return true;
    }
    int32_t v = 0;
    if (!ParseInt32(value, v)) return false;
    switch (rule) {
        case ReadRule::SlotLimit:
            v = std::clamp(v, kLowestSlotLimit, kHighestSlotLimit);
            break;
        case ReadRule::PageLineWidth:
            v = HeldPageLineWidth(v);
            break;
        case ReadRule::BlackIfNoColour:
            FixColorValue(v, 0);
            break;
        case ReadRule::WhiteIfNoColour:
            FixColorValue(v, 0xFFFFFF);
            break;
        default:
            break;
    }
    target = v;
    return true;
}

bool ReadShort(const QString& value, ReadRule rule, int16_t& target) {
    int16_t v = 0;
    switch (rule) {
        case ReadRule::RoundedSingle:
        case ReadRule::GridSteps: {
            float f = 0;
            if (!ParseSingle(value, f) || !ToInt16(f, v)) return false;
            if (rule == ReadRule::GridSteps) v = std::min(v, kMostGridSteps);
            break;
        }
        case ReadRule::LowWord: {
            int32_t wide = 0;
            if (!ParseInt32(value, wide)) return false;
            v = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wide) & 0xFFFFu));
            break;
        }
        default:
            if (!ParseInt16(value, v)) return false;
            if (rule == ReadRule::ZeroBecomesTwo && v == 0) v = 2;
            if (rule == ReadRule::ScreenLineWidth) v = std::clamp<int16_t>(v, 1, kMostScreenLineWidth);
            if (rule == ReadRule::PageLineWidth) v = static_cast<int16_t>(HeldPageLineWidth(v));
            if (rule == ReadRule::TraceWidth) v = static_cast<int16_t>(HeldPageLineWidthOrZero(v));
            break;
    }
    target = v;
    return true;
}

bool ReadSingle(const QString& value, ReadRule rule, float& target) {
    float v = 0;
    if (!ParseSingle(value, v)) return false;
    if (rule == ReadRule::SuperSubRange) {
        if (v > 0.4f && v < 0.8f) target = v;
        return true;
    }
    if (rule == ReadRule::EditorFontSize && v < 1) v = 10;
    target = v;
    return true;
}

}  // namespace

bool ReadSettingValue(const SettingsKey& k, const QString& value) {
    switch (k.kind) {
        case SettingKind::Number:
            return std::visit(Overloaded{
                                  [&](int32_t* v) { return ReadLong(value, k.rule, *v); },
                                  [&](int16_t* v) { return ReadShort(value, k.rule, *v); },
                                  [&](float* v) { return ReadSingle(value, k.rule, *v); },
                                  [](auto*) { return false; },
                              },
                              k.target);
        case SettingKind::Boolean: {
            bool b = false;
            if (!ParseBoolean(value, b)) return false;
            std::visit(Overloaded{
                           [&](bool* v) { *v = b; },
                           [&](int16_t* v) { *v = b ? -1 : 0; },
                           [](auto*) {},
                       },
                       k.target);
            return true;
        }
        case SettingKind::Text:
            if (!IsStorableTextLength(value)) return false;
            if (auto* v = std::get_if<QString*>(&k.target)) **v = value;
            return true;
    }
    return true;
}

namespace {

// Where the reader finds each key: the fixed keys by their exact text, the numbered keys by
// their text part and slot.
struct KeyIndex {
    QHash<QString, const SettingsKey*> fixed;
    std::array<std::array<const SettingsKey*, kSlotCount>, 3> numbered{};
    QStringList numberedParts;
};

const KeyIndex& Index() {
    static const KeyIndex index = [] {
        KeyIndex ix;
        ix.numberedParts = {QString::fromLatin1(kSlotColorKey), QString::fromLatin1(kSlotStyleKey),
                            QString::fromLatin1(kSlotWidthKey)};
        for (const SettingsKey& k : SettingsKeys()) {
            if (k.slot >= 0) {
                const auto part = ix.numberedParts.indexOf(k.key);
                if (part >= 0) ix.numbered[part][k.slot] = &k;
            } else if (k.use != KeyUse::WriteOnly) {
                ix.fixed.insert(k.key, &k);
            }
        }
        return ix;
    }();
    return index;
}

class SettingsReader {
public:
    // Applies one line; false when its value (or its slot number) did not convert.
    bool Apply(const QString& key, const QString& value) {
        const KeyIndex& ix = Index();
        if (const SettingsKey* k = ix.fixed.value(key, nullptr)) {
            if (k->rule != ReadRule::RecentFile) return ReadSettingValue(*k, value);
            if (!IsStorableTextLength(value)) return false;
            if (recentTaken < kRecentFilesKept && !value.isEmpty()) RecentFiles[recentTaken++] = value;
            return true;
        }
        QString part, number, unused;
        SplitNumberedKey(key, part, number, unused);
        const auto which = ix.numberedParts.indexOf(part);
        if (which < 0) return true;  // a key of no use here
        int16_t slot = 0;
        if (!ParseInt16(number, slot)) return false;
        if (slot < 0 || slot >= kSlotCount) return true;
        return ReadSettingValue(*ix.numbered[which][slot], value);
    }

    int recentTaken = 0;
};

// Whether the lines are a settings file the reader takes something from: the marker first, then
// at least one line of a key it knows.
bool HoldsSettings(const QStringList& lines) {
    if (lines.isEmpty() || !IsSettingsMarker(lines.first())) return false;
    const KeyIndex& ix = Index();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString key, value;
        if (!SplitSettingsLine(lines[i], key, value)) continue;
        if (ix.fixed.contains(key)) return true;
        QString part, number, unused;
        SplitNumberedKey(key, part, number, unused);
        if (ix.numberedParts.contains(part) && !number.isEmpty()) return true;
    }
    return false;
}

// Every font tied to an installed face; the screen axis fonts take the face and styles of the
// print axis fonts and keep their own sizes; the read-out cursors back at the left end.
void FinishFontsAndCursors() {
    FontRecord* fonts[] = {
        &PrintFontXNumber, &PrintFontXLabel, &PrintFontYLabel, &PrintFontYNumber, &CommentFont,    &ListFont,
        &DispFontXNumber,  &DispFontXLabel,  &DispFontYNumber, &DispFontYLabel,   &TextEditorFont,
    };
    for (FontRecord* f : fonts) ValidateFontRecord(*f);
    CopyFontRecord(PrintFontXNumber, DispFontXNumber, 0);
    CopyFontRecord(PrintFontXLabel, DispFontXLabel, 0);
    CopyFontRecord(PrintFontYNumber, DispFontYNumber, 0);
    CopyFontRecord(PrintFontYLabel, DispFontYLabel, 0);
    Cursor1Pixel = 0;
    Cursor1X = XAxisLeftNm;
    Cursor2Pixel = 0;
    Cursor2X = XAxisLeftNm;
}

// A file about to be written over that the reader could take nothing from (it cannot be read, or
// holds no setting; an empty file holds nothing to keep) is set aside under its second backup name
// while the settings are written (a hard link, or a copy where the folder has no links, so the file
// stays under its own name too), and takes its first backup name ("LQSYSSUZUKI.$INI", replacing an
// older one) once they are; a failed write drops the second name again. Through a symbolic link,
// the file the link names is kept, beside itself.
class UnreadFileKeeper {
public:
    explicit UnreadFileKeeper(const QString& path) {
        const QFileInfo info(path);
        if (!info.exists() || info.size() == 0) return;
        QStringList lines;
        if (ReadTextLines(path, lines) == 0 && HoldsSettings(lines)) return;
        const QString file = SaveTargetOf(path);
        const BackupNames names = BackupNamesOf(file);
        kept_ = names.first;
        // A file set aside by an exit that never finished is the one to keep first.
        if (FileExists(names.second) && (error_ = RenameFile(names.second, kept_)) != 0) return;
        if (QFileInfo(kept_).isDir()) {
            error_ = fileerr::kPathFileAccess;
            return;
        }
        if ((error_ = LinkOrCopyFile(file, names.second)) == 0) aside_ = names.second;
    }

    // 0, or the error number that stopped the file from being set aside: nothing is to be written.
    int Error() const { return error_; }

    // After the write: the file set aside takes its backup name, or goes when nothing was written
    // (the file itself never left its name). Returns 0 or an error number.
    int Finish(bool written) {
        if (aside_.isEmpty()) return 0;
        return written ? RenameFile(aside_, kept_) : RemoveFile(aside_);
    }

private:
    QString kept_;   // the kept file's first backup name
    QString aside_;  // its second backup name while the file is set aside there; empty otherwise
    int error_ = 0;
};

}  // namespace

void UseLongAxisTitles() {
    UseLongXTitles();
    UseLongYTitles();
}

std::vector<StoredText> SettingsFileTexts() {
    UseLongAxisTitles();
    return PlacedTexts(SettingsKeys());
}

int32_t WriteSettings(const QString& path) {
    UseLongAxisTitles();

    TextFileWriter out(path);
    out.WriteLine(QString::fromLatin1(kSettingsMarker));
    for (const SettingsKey& k : SettingsKeys())
        if (k.use != KeyUse::ReadOnly) WriteKey(out, k);
    UnreadFileKeeper keeper(path);
    int err = keeper.Error();
    if (err == 0) {
        err = out.Commit();
        if (const int kept = keeper.Finish(err == 0); err == 0) err = kept;
    }
    if (err != 0) {
        ShowFileError(err, QStringLiteral("at Write Ini"));
        return -1;
    }
    return 0;
}

SettingsReadOutcome ReadSettingsFile(const QString& path) {
    QStringList lines;
    if (ReadTextLines(path, lines) != 0 || lines.isEmpty()) return {-1, false};

    if (!IsSettingsMarker(lines.first())) {
        FinishFontsAndCursors();
        return {0, false};
    }

    SettingsReader reader;
    bool skipped = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString key, value;
        if (!SplitSettingsLine(lines[i], key, value)) continue;
        if (!reader.Apply(key, value)) skipped = true;
    }
    for (int i = reader.recentTaken; i < kRecentFileCount; ++i) RecentFiles[i].clear();
    FinishFontsAndCursors();
    return {skipped ? -1 : 0, true};
}

int32_t ReadSettings(const QString& path) { return ReadSettingsFile(path).result; }

}  // namespace lq
