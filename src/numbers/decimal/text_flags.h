#pragma once
// The one flags word that every number reader and writer takes (decimal, complex and, in the
// integer code, bases 2, 8, 10 and 16). The base sits in the low byte; 0 means the default, 10.
#include <cstdint>

namespace orv {

using TextFlags = std::uint32_t;

namespace TextFlag {
inline constexpr TextFlags BaseMask = 0xFF;
// Reading: grouping characters are accepted between digits. Writing: the integer part is
// grouped by threes.
inline constexpr TextFlags GroupDigits = 0x100;
// "." and "'" stand in for the user's decimal and grouping separators.
inline constexpr TextFlags InvariantSeparators = 0x200;
// The flags below are for writers only, except the two Accept... flags.
inline constexpr TextFlags ForceSign = 0x1000;           // "+" before non-negative values
inline constexpr TextFlags NoExponentPlus = 0x2000;      // "1e5" rather than "1e+5"
inline constexpr TextFlags ForceFraction = 0x4000;       // "5" becomes "5.0"
inline constexpr TextFlags FixedNotation = 0x8000;       // neither notation flag: automatic
inline constexpr TextFlags ScientificNotation = 0x10000;
inline constexpr TextFlags LowerCaseHex = 0x40000;       // integers only
inline constexpr TextFlags StripTrailingZeros = 0x80000;
inline constexpr TextFlags AcceptInfinity = 0x100000;    // reading: "∞" and "inf"
inline constexpr TextFlags AcceptNaN = 0x200000;         // reading: "NaN"
inline constexpr TextFlags NoTerminator = 0x400000;      // no terminating zero character
}  // namespace TextFlag

inline unsigned textBase(TextFlags flags) { return flags & TextFlag::BaseMask; }

}  // namespace orv
