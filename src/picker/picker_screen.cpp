// Placeholder until the file picker lands: only the mouse threshold the picker sets at start.
#include "picker/picker_screen.h"

#include "screen/mouse_input.h"

namespace picker {

void SetPickerDefaults() { screen::MouseInput.MouseThreshold = 3; }

}  // namespace picker
