// The processor asked once: by the C library's record of it where there is one, made as the
// program starts anyway. Asking the processor itself (the compiler's run time does, as the
// program starts, once anything uses it) costs some 0.1 ms of start-up where a virtual machine
// traps each identification instruction. The C library's header is C: Clang's C++ takes no
// _Bool, so Clang builds ask the processor.
#include "platform/posix/processor.h"

#if defined(__x86_64__) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#define WW_PROCESSOR_RECORD 1
#include <sys/platform/x86.h>
#endif

namespace platform {
namespace {

bool AskForAvx512WordInstructions() {
#if defined(WW_PROCESSOR_RECORD)
  return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) &&
         CPU_FEATURE_ACTIVE(AVX512DQ) && CPU_FEATURE_ACTIVE(AVX512VL) &&
         CPU_FEATURE_ACTIVE(AVX512_VBMI) && CPU_FEATURE_ACTIVE(AVX512_VBMI2) &&
         CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2) && CPU_FEATURE_ACTIVE(POPCNT);
#elif defined(__x86_64__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

}  // namespace

bool HasAvx512WordInstructions() {
  static const bool has = AskForAvx512WordInstructions();
  return has;
}

}  // namespace platform
