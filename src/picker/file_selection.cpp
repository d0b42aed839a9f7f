// Placeholder until the file picker lands: nothing is chosen.
#include "picker/file_selection.h"

#include "shell/shell.h"

namespace picker {

void SelectDocument() { shell::Shell.DocumentPath.clear(); }
void SelectDictionary() { shell::Shell.DictionaryPath.clear(); }

}  // namespace picker
