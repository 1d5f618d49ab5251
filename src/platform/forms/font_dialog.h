#pragma once
// The font dialog: a face from the program's font table, one of the four styles (every face
// offers bold and italic; Qt draws them for faces without such cuts), and a size in tenths of a
// point within the allowed range. Shown through ShowModal like every modal dialog.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lq {

class FontDialog : public QDialog {
    Q_OBJECT

public:
    // `faces`: the names offered, in the order shown.
    explicit FontDialog(const QStringList& faces, QWidget* parent = nullptr);

    // The font the dialog starts from; after OK, the font chosen.
    QString FontName;
    double FontSize = 10;  // points, in tenths
    bool FontBold = false;
    bool FontItalic = false;
    // Sizes the dialog accepts.
    double MinSize = 2;
    double MaxSize = 500;
    // Tells the user why a size was refused (the program's message box).
    std::function<void(const QString&)> OnRefusedSize;

    QListWidget* FamilyList = nullptr;
    QListWidget* StyleList = nullptr;  // 標準, 斜体, 太字, 太字 斜体
    QLineEdit* SizeEdit = nullptr;
    QListWidget* SizeList = nullptr;
    QLabel* Sample = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    // Takes the controls' choice; a size that is not a number in MinSize .. MaxSize is refused
    // with a message and the dialog stays open.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadControls();
    void UpdateSample();
    bool ReadSize(double& size) const;
};

}  // namespace lq
