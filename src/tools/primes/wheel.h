#pragma once
// The wheel of trial divisors that skips every multiple of 2, 3, 5, 7, 11 and 13.
#include <array>
#include <cstddef>
#include <cstdint>

namespace orv {

inline constexpr std::size_t kWheelGapCount = 5767;
inline constexpr std::size_t kWheelPeriodStart = 7;   // a walk wraps from 5767 back to here
inline constexpr std::uint64_t kWheelPeriod = 30030;  // 2 * 3 * 5 * 7 * 11 * 13

namespace wheel_detail {
constexpr bool coprimeToWheel(std::uint64_t n) {
  return n % 2 != 0 && n % 3 != 0 && n % 5 != 0 && n % 7 != 0 && n % 11 != 0 && n % 13 != 0;
}
// Gaps 1, 1, 2, 2, 4, 2, 4 lead from 1 through 2, 3, 5, 7, 11, 13 to 17; then one full period of
// the numbers above 17 that are coprime to 30030, ending at 17 + 30030.
constexpr std::array<std::uint8_t, kWheelGapCount> makeWheelGaps() {
  std::array<std::uint8_t, kWheelGapCount> gaps{};
  const std::uint8_t head[kWheelPeriodStart] = {1, 1, 2, 2, 4, 2, 4};
  for (std::size_t i = 0; i < kWheelPeriodStart; ++i) gaps[i] = head[i];
  std::size_t index = kWheelPeriodStart;
  std::uint64_t previous = 17;
  for (std::uint64_t n = 18; n <= 17 + kWheelPeriod; ++n) {
    if (!coprimeToWheel(n)) continue;
    gaps[index++] = static_cast<std::uint8_t>(n - previous);
    previous = n;
  }
  return gaps;
}
}  // namespace wheel_detail

// Adding the gaps to 1 in turn visits 2, 3, 5, 7, 11, 13, 17, then every number coprime to 30030.
inline constexpr std::array<std::uint8_t, kWheelGapCount> WheelGapTable =
    wheel_detail::makeWheelGaps();

// A walk along the wheel: the current divisor and the index of the next gap.
struct WheelWalk {
  std::uint64_t divisor = 1;
  std::size_t index = 0;
  bool wrapped = false;    // the divisor has passed 2^64 - 1
  std::uint64_t step = 0;  // the divisor is the step-th of the walk from 1 (2 is the first)
};

// From 1: visits 2, 3, 5, ...; for odd candidates: from 2 at index 1, visits 3, 5, 7, ...
inline WheelWalk wheelFromOne() {
  return {1, 0, false, 0};
}
inline WheelWalk wheelForOdd() {
  return {2, 1, false, 1};
}

inline void wheelStep(WheelWalk& walk) {
  const std::uint64_t next = walk.divisor + WheelGapTable[walk.index];
  if (next < walk.divisor) walk.wrapped = true;
  walk.divisor = next;
  ++walk.step;
  if (++walk.index == kWheelGapCount) walk.index = kWheelPeriodStart;
}

}  // namespace orv
