#pragma once
// The application a benchmark program draws in: Qt on the offscreen platform with the program's
// start state, font tables, default settings and allocator settings, made once.

#include <QApplication>

#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/array_pages.h"

namespace lqbench {

inline void StartApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        lq::KeepFreedMemoryForReuse();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        lq::InitProgramState();
        lq::InitPrintTables();
        lq::InitDefaultSettings();
        return a;
    }();
    (void)app;
}

}  // namespace lqbench
