#include "numbers/factoring/sieve_linear_algebra.h"

#include <algorithm>
#include <cstdint>

namespace orv {
namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Each relation's base entries of odd exponent.
std::vector<std::vector<std::uint16_t>> oddExponents(const std::vector<Relation>& full,
                                                     std::size_t baseSize) {
  std::vector<std::vector<std::uint16_t>> odd(full.size());
  std::vector<U32> parity(baseSize);
  for (std::size_t r = 0; r < full.size(); ++r) {
    for (auto f : full[r].factors) parity[f] ^= 1;
    for (auto f : full[r].factors) {
      if (parity[f] == 0) continue;
      parity[f] = 0;
      odd[r].push_back(f);
    }
  }
  return odd;
}

// A relation with an entry no other relation has cannot be in a dependency: drop it, until
// none is left, which shrinks the matrix by about a third. The rows kept, and in *count how
// many kept rows have each entry.
std::vector<std::size_t> rowsWorthKeeping(const std::vector<std::vector<std::uint16_t>>& odd,
                                          std::vector<U32>* count) {
  std::vector<bool> alive(odd.size(), true);
  for (bool dropped = true; dropped;) {
    dropped = false;
    std::fill(count->begin(), count->end(), 0);
    for (std::size_t r = 0; r < odd.size(); ++r)
      if (alive[r])
        for (auto f : odd[r]) ++(*count)[f];
    for (std::size_t r = 0; r < odd.size(); ++r) {
      if (!alive[r]) continue;
      for (auto f : odd[r]) {
        if ((*count)[f] != 1) continue;
        alive[r] = false;
        dropped = true;
        break;
      }
    }
  }
  std::vector<std::size_t> kept;
  for (std::size_t r = 0; r < odd.size(); ++r)
    if (alive[r]) kept.push_back(r);
  return kept;
}

}  // namespace

std::vector<std::vector<std::size_t>> findDependencies(const std::vector<Relation>& full,
                                                       std::size_t baseSize) {
  const std::vector<std::vector<std::uint16_t>> odd = oddExponents(full, baseSize);
  std::vector<U32> count(baseSize);
  const std::vector<std::size_t> keptRow = rowsWorthKeeping(odd, &count);
  std::vector<U32> column(baseSize);
  std::size_t cols = 0;
  for (std::size_t f = 0; f < baseSize; ++f)
    if (count[f] != 0) column[f] = static_cast<U32>(cols++);

  // The rows' bits, and beside them which original rows each is the sum of.
  const std::size_t rows = keptRow.size();
  const std::size_t w = (cols + 63) / 64, h = (rows + 63) / 64;
  std::vector<U64> matrix(rows * w, 0), history(rows * h, 0);
  for (std::size_t r = 0; r < rows; ++r) {
    for (auto f : odd[keptRow[r]]) matrix[r * w + column[f] / 64] |= U64{1} << (column[f] % 64);
    history[r * h + r / 64] |= U64{1} << (r % 64);
  }
  std::vector<std::uint8_t> pivot(rows, 0);
  for (std::size_t c = 0; c < cols; ++c) {
    const U64 bit = U64{1} << (c % 64);
    std::size_t p = 0;
    while (p < rows && (pivot[p] || (matrix[p * w + c / 64] & bit) == 0)) ++p;
    if (p == rows) continue;
    pivot[p] = 1;
    // Only the rows not yet chosen as pivots need clearing: they become the dependencies.
    for (std::size_t r = p + 1; r < rows; ++r) {
      if (pivot[r] || (matrix[r * w + c / 64] & bit) == 0) continue;
      // Row p has no bit left of column c.
      for (std::size_t i = c / 64; i < w; ++i) matrix[r * w + i] ^= matrix[p * w + i];
      for (std::size_t i = 0; i < h; ++i) history[r * h + i] ^= history[p * h + i];
    }
  }
  // Every row never chosen as a pivot has been cleared in every column: its history is a
  // dependency.
  std::vector<std::vector<std::size_t>> dependencies;
  for (std::size_t r = 0; r < rows; ++r) {
    if (pivot[r]) continue;
    std::vector<std::size_t>& relations = dependencies.emplace_back();
    for (std::size_t i = 0; i < rows; ++i)
      if ((history[r * h + i / 64] >> (i % 64) & 1) != 0) relations.push_back(keptRow[i]);
  }
  return dependencies;
}

}  // namespace orv
