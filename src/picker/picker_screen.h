// The picker's settings and colours, its layout and drawing.
#pragma once

namespace picker {

void SetPickerDefaults();

}  // namespace picker
