#pragma once
// The application a benchmark program draws in: Qt on the offscreen platform with the program's
// start state, font tables, default settings and allocator settings, made once. It sees the fonts
// the test programs see (tests/common/fonts.conf), so that its figures are of the same faces on every
// machine.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "base/text/array_pages.h"
#include "base/text/cp932.h"
#include "core/font_services.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "platform/forms/picture_box.h"
#include "view/main_window.h"

namespace lqbench {

inline void StartApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        lq::KeepFreedMemoryForReuse();
        lq::ReadyMemoryForFirstRead();
        lq::cp932::BuildTables();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("FONTCONFIG_FILE", LQ_FONTS_CONF);
        auto* a = new QApplication(argc, argv);
        lq::InitProgramState();
        lq::InitPrintTables();
        lq::InitDefaultSettings();
        return a;
    }();
    (void)app;
}

// The main window's plot at 800 x 600, repainted once and then once in each iteration of `state`.
inline lq::UV_Form1& TimePlotRepaints(benchmark::State& state) {
    lq::UV_Form1& form = lq::MainForm();
    form.Picture1->resize(800, 600);
    form.RepaintPlot();
    for (auto _ : state) {
        form.RepaintPlot();
        benchmark::DoNotOptimize(form.Picture1->Image().constBits());
    }
    return form;
}

}  // namespace lqbench
