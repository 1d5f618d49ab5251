#pragma once
// The common reporter of failed file operations: a fixed Japanese text for the error number, the
// caller's context in parentheses, in the program's message box under "ディスク エラー".

#include <QString>
#include <cstdint>

namespace lq {

// What the caller does after ShowFileError.
enum : int16_t {
    kFileErrorRetry = 0,     // try the failed operation again
    kFileErrorContinue = 1,  // carry on after it
    kFileErrorGiveUp = 2,
    kFileErrorUnknown = 3,   // the box gave no known answer
};

// Beeps and shows the text of `errorNumber` followed by "(" context ")" (nothing appended for an
// empty context). Error 0 shows nothing and returns 0. Only error 71 (disk not ready) offers a
// retry: OK gives 0, Cancel 2; every other error has OK only and gives 2.
int16_t ShowFileError(int32_t errorNumber, const QString& context);

// The fixed message of an error number (a general text for numbers without one of their own).
QString FileErrorText(int32_t errorNumber);

}  // namespace lq
