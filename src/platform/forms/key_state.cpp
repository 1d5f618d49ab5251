#include "platform/forms/key_state.h"

#include <QGuiApplication>

namespace lq {
namespace {

std::function<bool(HeldKey)>& Hook() {
    static std::function<bool(HeldKey)> hook;
    return hook;
}

}  // namespace

bool KeyDownNow(HeldKey key) {
    if (Hook()) return Hook()(key);
    switch (key) {
        case HeldKey::Control:
            return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
        case HeldKey::Shift:
            return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        case HeldKey::LeftButton:
            return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    }
    return false;
}

void SetKeyDownNowHook(std::function<bool(HeldKey)> hook) {
    Hook() = std::move(hook);
}

}  // namespace lq
