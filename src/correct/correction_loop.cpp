// Placeholder until the correction loop lands: returns at once.
#include "correct/correction_loop.h"

namespace correct {

void CorrectionLoop() {}

}  // namespace correct
