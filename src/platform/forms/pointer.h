#pragma once
// The application-wide mouse pointer that the page editor sets by code: 0 the default arrow, 5
// move, 6 to 9 the sizing arrows (6 north-east/south-west, 7 north/south, 8 north-west/south-east,
// 9 west/east), 14 the arrow with a question mark and 99 the rotate pointer. It stands beside the
// busy pointer of ui.h: each holds at most one entry of the application's pointer, so setting a
// code again changes it in place and code 0 takes it away.

#include <cstdint>

namespace lq {

inline constexpr int16_t kPointerDefault = 0;
inline constexpr int16_t kPointerMove = 5;
inline constexpr int16_t kPointerQuestion = 14;
inline constexpr int16_t kPointerRotate = 99;

// Sets the pointer of the whole program; an unknown code counts as 0.
void SetAppPointer(int16_t code);
int16_t AppPointer();

}  // namespace lq
