#pragma once

#include <cstdint>
#include <type_traits>

// A presence mask says which optional arguments a call of an operation gives
// (and, for some, which of its points are relative). Each operation has an
// enum class of its own, declared by PRESENCE_MASK, so that one operation's
// flags never pass for another's. A mask that gives nothing is {}.
template <typename Mask> inline constexpr bool is_presence_mask = false;

// Declares the presence mask `Mask` with its flags (each a bit, its value
// given), the flags in scope under their own names.
#define PRESENCE_MASK(Mask, ...)                                                                                       \
  enum class Mask : uint32_t { __VA_ARGS__ };                                                                          \
  using enum Mask;                                                                                                     \
  template <> inline constexpr bool is_presence_mask<Mask> = true

template <typename Mask>
requires is_presence_mask<Mask>
constexpr Mask operator|(Mask first, Mask second) {
  using Bits = std::underlying_type_t<Mask>;
  return static_cast<Mask>(static_cast<Bits>(first) | static_cast<Bits>(second));
}

// Whether `mask` gives any of `flags`.
template <typename Mask>
requires is_presence_mask<Mask>
constexpr bool has(Mask mask, Mask flags) {
  using Bits = std::underlying_type_t<Mask>;
  return (static_cast<Bits>(mask) & static_cast<Bits>(flags)) != 0;
}
