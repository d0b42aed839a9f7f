// The Show action: the loaded document in the working window, unknown words in high intensity,
// a pause after every 20 screen lines and at the end.
#pragma once

#include "engine/document.h"

namespace check {

constexpr int ViewerColumns = 80;
constexpr int ViewerPageLines = 20;

void ShowDocument(const engine::Check& check);

}  // namespace check
