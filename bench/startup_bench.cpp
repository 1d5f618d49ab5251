// How long the program takes from its start to the start dialog on the screen, measured from
// outside: the benchmark starts the program and waits on the X server for the dialog's window to
// be mapped. The references are minimal Qt programs that show one dialog (this benchmark's own
// binary): an empty dialog (--minimal-dialog), and a dialog with a line of text and two buttons
// (--minimal-dialog-with-text), which pays what any window showing text pays (font set-up, the
// accessibility bridge that a text change wakes). Needs an X display: run it under xvfb-run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_ratio.h"

extern char** environ;

namespace {

const char* kMinimalTitle = "minimal dialog";
const char* kMinimalWithTextTitle = "minimal dialog with text";
const char* kStartDialogTitle = "スペクトルデータの書き出し";
std::string g_self;  // the path this binary is started again by

// The window's _NET_WM_NAME, or "" when it has none.
std::string WindowName(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName, xcb_atom_t utf8) {
    const auto cookie = xcb_get_property(c, 0, w, netWmName, utf8, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply) return {};
    std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    std::free(r);
    return a;
}

// Starts the program and returns the seconds until a window titled `title` is mapped; -1 when
// none is within 10 seconds. The program is then killed.
double SecondsToWindow(const std::vector<std::string>& argv, const std::string& title) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return -1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    xcb_flush(c);
    const int fd = xcb_get_file_descriptor(c);
    fcntl(fd, F_SETFD, FD_CLOEXEC);  // the program gets its own connection, not this one

    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        xcb_disconnect(c);
        return -1;
    }
    double seconds = -1;
    while (seconds < 0) {
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (waited > 10) break;
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{0, 100000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
            continue;
        }
        if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            if (WindowName(c, map->window, netWmName, utf8) == title)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::free(e);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    return seconds;
}

void TimeToWindow(benchmark::State& state, const std::vector<std::string>& argv, const std::string& title) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display (xvfb-run)");
        return;
    }
    int missed = 0;
    for (auto _ : state) {
        // Now and then a start on the shared machine never shows its window: that start is
        // repeated, and counted.
        double s = -1;
        for (int attempt = 0; attempt < 3 && s < 0; ++attempt) {
            s = SecondsToWindow(argv, title);
            if (s < 0) ++missed;
        }
        if (s < 0) {
            state.SkipWithError("the window did not appear");
            break;
        }
        state.SetIterationTime(s);
    }
    state.counters["missed"] = missed;
}

// The program timed: this build's, or another build named by LQ_BENCH_PROGRAM (to set two builds
// side by side on the same machine).
std::string Program() {
    const char* other = std::getenv("LQ_BENCH_PROGRAM");
    return other && *other ? other : LQ_PROGRAM;
}

void BM_StartToDialog(benchmark::State& state) {
    TimeToWindow(state, {Program()}, kStartDialogTitle);
}
void BM_StartToDialog_Reference(benchmark::State& state) {
    TimeToWindow(state, {g_self, "--minimal-dialog"}, kMinimalTitle);
}
// Ours again, beside the reference dialog that shows text.
void BM_StartToDialogBesideText(benchmark::State& state) {
    TimeToWindow(state, {Program()}, kStartDialogTitle);
}
void BM_StartToDialogBesideText_Reference(benchmark::State& state) {
    TimeToWindow(state, {g_self, "--minimal-dialog-with-text"}, kMinimalWithTextTitle);
}
BENCHMARK(BM_StartToDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToDialog_Reference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToDialogBesideText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartToDialogBesideText_Reference)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The reference that shows text: a caption line and two buttons, as a minimal question dialog has.
int ShowMinimalDialogWithText(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(kMinimalWithTextTitle));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Choose one:"), &dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel"), &dialog));
    layout->addLayout(buttons);
    dialog.show();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--minimal-dialog") == 0) {
        QApplication app(argc, argv);
        QDialog dialog;
        dialog.setWindowTitle(QString::fromUtf8(kMinimalTitle));
        dialog.show();
        return app.exec();
    }
    if (argc > 1 && std::strcmp(argv[1], "--minimal-dialog-with-text") == 0)
        return ShowMinimalDialogWithText(argc, argv);
    g_self = "/proc/self/exe";  // this binary, wherever it was started from
    lqbench::RunWithRatios(&argc, argv);
    return 0;
}
