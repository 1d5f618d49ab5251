/*
 * Counts each beep in a file-wide counter, then sounds the system beep.
 */
#include "platform/forms/beep.h"

#include <QApplication>

namespace lq {
namespace {
int32_t beeps = 0;
}  // namespace

void Beep() {
    ++beeps;
    QApplication::beep();
}

int32_t BeepCount() {
    return beeps;
}

}  // namespace lq
