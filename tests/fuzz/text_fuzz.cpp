// Outside text shown while the console shows UTF-8: the console, which decodes a byte at a
// time, must give the cells that the whole-text decoding counts, one for each character or
// byte, and never draw a control character.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "platform/pc/console.h"
#include "platform/pc/console_mode.h"
#include "platform/pc/screen_memory.h"
#include "platform/pc/text_cells.h"
#include "support/memory_backend.h"

namespace {

constexpr std::size_t MaxCells = platform::ScreenCells - 1;  // never scrolls

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool localeSet = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  Require(localeSet);
  platform::FreshMemoryMachine();
  platform::SetTerminalUtf8(true);
  // The bytes that move the cursor are left out, so the cells follow the text in order.
  std::string text;
  for (std::size_t i = 0; i < size && text.size() < MaxCells; ++i)
    if (data[i] != platform::Cr && data[i] != platform::Lf && data[i] != platform::Bs &&
        data[i] != platform::Bel)
      text.push_back(static_cast<char>(data[i]));

  platform::ConsoleWrite(text);
  platform::ConsoleGoto(1, 1);  // shows a sequence left open
  std::size_t columns = platform::ColumnsOf(text);
  std::size_t at = 0, cell = 0;
  for (; at < text.size(); ++cell) {
    std::size_t length = platform::CellBytes(std::string_view(text).substr(at));
    Require(length >= 1 && at + length <= text.size());
    int column = static_cast<int>(cell % platform::ScreenColumns) + 1;
    int row = static_cast<int>(cell / platform::ScreenColumns) + 1;
    char32_t shown = platform::CellCharacter(column, row);
    if (length == 1) {
      Require(shown == 0 && platform::CellChar(column, row) == static_cast<std::uint8_t>(text[at]));
    } else {
      char32_t decoded = platform::DecodeUtf8(std::string_view(text).substr(at, length));
      Require(shown == decoded || shown == platform::StandInCharacter);
      Require(::wcwidth(static_cast<wchar_t>(shown)) == 1);
    }
    Require(platform::BytesOfColumns(text, cell + 1) == at + length);
    at += length;
  }
  Require(cell == columns);
  return 0;
}
