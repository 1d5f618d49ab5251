#include "view/main_window.h"

#include <QPointer>

namespace lq {
namespace {
QPointer<UV_Form1> g_mainForm;
}

UV_Form1::UV_Form1(QWidget* parent) : QMainWindow(parent) {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Label5 = new QLabel(central);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: red;"));
    Label15 = new QLabel(central);
    Label15->setObjectName(QStringLiteral("Label15"));
}

UV_Form1& MainForm() {
    if (!g_mainForm) g_mainForm = new UV_Form1();
    return *g_mainForm;
}

UV_Form1* MainFormIfLoaded() { return g_mainForm.data(); }

void UnloadMainForm() { delete g_mainForm.data(); }

}  // namespace lq
