// A length-prefixed byte string with a fixed capacity: storing a longer value keeps its first
// bytes up to the capacity, as every fixed-size text field of the program (file names, typed
// corrections, dictionary lines) does.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

template <std::size_t Capacity>
class BoundedString {
  static_assert(Capacity >= 1 && Capacity <= 255, "capacities are 1..255 bytes");

 public:
  static constexpr std::size_t kCapacity = Capacity;

  constexpr BoundedString() = default;
  constexpr BoundedString(std::string_view text) { Assign(text); }
  constexpr BoundedString(const char* text) { Assign(text); }

  constexpr void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.data(), length_, bytes_.data());
  }
  constexpr void Clear() { length_ = 0; }

  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  constexpr bool Full() const { return length_ == Capacity; }
  constexpr std::string_view View() const { return {bytes_.data(), length_}; }
  constexpr operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }

  // 0-based; the caller keeps i below Length().
  constexpr char operator[](std::size_t i) const { return bytes_[i]; }
  constexpr std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }

  // Appends what fits; the rest is dropped.
  constexpr void Append(char c) {
    if (length_ < Capacity) bytes_[length_++] = c;
  }
  constexpr void Append(std::string_view text) {
    for (char c : text) Append(c);
  }

  friend constexpr bool operator==(const BoundedString& a, std::string_view b) {
    return a.View() == b;
  }

 private:
  std::uint8_t length_ = 0;
  std::array<char, Capacity> bytes_{};
};

}  // namespace platform
