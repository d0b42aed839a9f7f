// DOS error numbers, the run-time error report and the end of the program.
#pragma once

#include <string_view>

namespace platform {

constexpr int DosFileNotFound = 2;
constexpr int DosPathNotFound = 3;
constexpr int DosTooManyOpenFiles = 4;
constexpr int DosAccessDenied = 5;
constexpr int DosInvalidHandle = 6;
constexpr int DosNoMoreFiles = 18;
constexpr int DiskReadError = 100;
constexpr int DiskWriteError = 101;
constexpr int FileNotAssigned = 102;
constexpr int FileNotOpen = 103;
constexpr int HeapOverflow = 203;

// The DOS error number closest to a POSIX errno.
int DosErrorFromErrno(int error);

// Ends the program at once with the exit code; the terminal is given back first.
[[noreturn]] void EndProgram(int code);
// "Runtime error N at PLACE." on standard error after the terminal is given back; exit code N.
[[noreturn]] void RuntimeError(int code, std::string_view place);

}  // namespace platform
