// Placeholder until the spelling check engine lands: a check does nothing yet.
#include "check/check_driver.h"

namespace check {

void CheckDocument() {}

}  // namespace check
