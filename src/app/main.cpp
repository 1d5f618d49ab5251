// Lumaquill: view, compare, annotate and print optical spectra.

#include <QApplication>

#include "startup/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumaquill"));
    lq::CommandLine = lq::CommandLineOf(QCoreApplication::arguments());
    lq::Main();
    return lq::RunProgramLoop();
}
