#pragma once
// Form31 "User設定の標準縦軸名称を作成" and Form32 "User設定の標準横軸名称を作成": the dialogs in
// which the user defines the two user-standard sets of axis names (the y names in Form31, the x
// names in Form32). Each keeps its own copy of the set while it is open and shows every name in
// the committed axis-title font of its axis; "変更" (or a click on a preview) edits one name in
// the markup editor. "確定" writes the names into the settings at once; "キャンセル" closes
// without writing and asks first when a name was changed. There is no close box; Esc is
// "キャンセル".

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/font_record.h"
#include "platform/forms/answer_dialog.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lq {

class FramedBox;

// One name row: its index (0 .. 3 in the first frame, 10 .. 13 in the second), its caption,
// the setting it edits and the markup editor's caption.
struct UserAxisNameRow {
    int16_t index;
    QString caption;
    QString* setting;
    QString editorCaption;
};

class UserAxisNamesDialog : public AnswerDialog {
    Q_OBJECT

public:
    static constexpr int kRowIndexes = 14;  // row indexes run 0 .. 13

    std::array<QGroupBox*, 2> Frame1{};  // "…(User-1)", "…(User-2)"
    std::array<QLabel*, kRowIndexes> RowCaption{};
    std::array<FramedBox*, kRowIndexes> Picture1{};    // the name previews
    std::array<QPushButton*, kRowIndexes> Command3{};  // "変更"
    QPushButton* Command1 = nullptr;                   // "確定"
    QPushButton* Command2 = nullptr;                   // "キャンセル"

    // The form's own copy of the names, by row index.
    std::array<QString, kRowIndexes> Names{};

    void Form_Load();
    void Command3_Click(int16_t Index);
    void Command1_Click();
    void Command2_Click();

    const std::vector<UserAxisNameRow>& Rows() const { return rows_; }

public slots:
    void reject() override { Command2_Click(); }  // Esc: as "キャンセル"

protected:
    // `font` is the program-wide axis-title font of the axis (read each time it is used).
    UserAxisNamesDialog(QWidget* parent, const char* name, const QString& title,
                        const std::array<QString, 2>& frames, std::vector<UserAxisNameRow> rows,
                        const FontRecord& font);
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<UserAxisNameRow> rows_;
    const FontRecord& font_;
};

class Form31 : public UserAxisNamesDialog {
    Q_OBJECT

public:
    explicit Form31(QWidget* parent = nullptr);
};

class Form32 : public UserAxisNamesDialog {
    Q_OBJECT

public:
    explicit Form32(QWidget* parent = nullptr);
};

}  // namespace lq
