// What the processor offers beyond the x86-64 baseline, for the code that splits and looks up
// words by whole vectors where it can.
#pragma once

namespace platform {

// AVX-512 with the byte and bit instructions the word splitter takes: F, BW, DQ, VL, VBMI and
// VBMI2, with BMI1, BMI2 and POPCNT. False on any other processor.
bool HasAvx512WordInstructions();

}  // namespace platform
