// Lumaquill: view, compare, annotate and print optical spectra.

#include <QApplication>

#include "core/state.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumaquill"));
    lq::InitProgramState();
    return 0;
}
