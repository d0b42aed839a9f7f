// The shared data of one check.
#include "engine/document.h"

namespace engine {

void ResetCheckData() {
  platform::Close(Document.DocumentFile);
  platform::Close(Check.DictionaryFile);
  Document.DocumentBuffer = nullptr;
  Document.DocumentLength = 0;
  Document.DocumentFileEmpty = false;
  Document.WordCount = 0;
  Check.DictionaryLine.Clear();
  Check.UnknownCount = 0;
}

}  // namespace engine
