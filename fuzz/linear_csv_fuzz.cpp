// CSV files of linear systems: the reader fed in blocks of any size reads the same as fed at
// once; a file that loads is written back, and that text loads and writes back unchanged; a
// loaded system is solved (Stop pressed by the watchdog when it takes long) without leaving
// anything behind on the scratch stack or the number heap.
#include <cstdint>
#include <string>

#include "app/app_error.h"
#include "fuzz/fuzz_input.h"
#include "numbers/integer/scratch.h"
#include "tools/linear/linear.h"

namespace {

using namespace orv;
using namespace orv::fuzz;

bool sameCells(const LinearCells& a, const LinearCells& b) {
  if (a.rowCount != b.rowCount) return false;
  for (int r = 0; r < kLinearMaxEquations; ++r)
    for (int c = 0; c < kLinearGridColumns; ++c)
      if (a.cell[r][c] != b.cell[r][c]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr NumberType kTypes[] = {NumberType::Real, NumberType::Complex,
                                          NumberType::UnsignedInteger, NumberType::Rational};
  if (heapTop() == nullptr) heapCreate();
  FuzzInput in(data, size);
  const std::size_t block = 1 + in.byte();
  const std::uint8_t solve = in.byte();
  const std::size_t skip = size - in.left();
  const unsigned char* bytes = data + skip;
  const std::size_t count = size - skip;

  LinearCsvReader whole;
  feedLinearCsv(whole, bytes, count);
  const std::uint32_t wholeError = finishLinearCsv(whole);
  LinearCsvReader pieces;
  for (std::size_t at = 0; at < count; at += block)
    feedLinearCsv(pieces, bytes + at, count - at < block ? count - at : block);
  FUZZ_CHECK(finishLinearCsv(pieces) == wholeError);
  FUZZ_CHECK(pieces.unknowns == whole.unknowns);
  FUZZ_CHECK(sameCells(pieces.cells, whole.cells));

  LinearPage page;
  const LinearPage untouched = page;
  const bool loaded =
      loadLinearCsvBytes(page, std::string(reinterpret_cast<const char*>(bytes), count), u"f.csv");
  if (!loaded) {
    FUZZ_CHECK(appErrorCode() != 0);
    FUZZ_CHECK(sameCells(page.cells, untouched.cells) &&
               page.equationCount == untouched.equationCount);
    clearAppError();
    return 0;
  }
  FUZZ_CHECK(wholeError == 0);
  std::string first;
  FUZZ_CHECK(linearCsvBytes(page, first));
  LinearPage again;
  FUZZ_CHECK(loadLinearCsvBytes(again, first, u"g.csv"));
  std::string second;
  FUZZ_CHECK(linearCsvBytes(again, second));
  FUZZ_CHECK(first == second);

  if (solve & 1) {
    page.numberType = kTypes[(solve >> 1) & 3];
    page.digits = 5 + (solve >> 3) % 20;
    unsigned char* const heapBefore = heapTop();
    {
      Watchdog::Guard guard;
      solveLinearPage(page);
    }
    FUZZ_CHECK(scratchLimbsInUse() == 0);
    FUZZ_CHECK(heapTop() == heapBefore);
    clearAppError();
  }
  return 0;
}
