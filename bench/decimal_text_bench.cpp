// Number text at 16, 1000 and 10005 digits: every result the calculator shows is written once,
// and every number typed or loaded is read once.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "numbers/decimal/number_text.h"

namespace {

using orv::Limb;
using orv::TextFlags;
namespace TextFlag = orv::TextFlag;

// Holds a random number and its text under the given flags. The constructor formats once, which
// gives the parse benchmarks their input and the format benchmarks the exact length to offer as
// capacity.
struct TextFixture {
  TextFixture(std::int64_t digits, TextFlags f) : flags(f) {
    orv::resetArithmeticContext();
    orv::resetNumberTextSettings();
    // Must precede decWords(), topLimbDigits and decFormatSize(), which all depend on the
    // precision.
    orv::decSetPrecision(digits);
    std::mt19937_64 random(static_cast<std::uint64_t>(digits));
    x.resize(orv::decWords());
    Limb top = 1;
    for (std::int64_t i = 1; i < orv::gDecimal.topLimbDigits; ++i) top *= 10;
    for (std::size_t i = 1; i < x.size(); ++i) x[i] = random() % 10000000000000000000ull;
    x[1] = top + random() % (9 * top);
    x[0] = orv::decHeader(5, 1);
    // decFormatSize gives the room to reserve before the real length is known. One extra character
    // is allocated and kept out of the capacity passed below.
    text.resize(static_cast<std::size_t>(orv::decFormatSize(flags)) + 1);
    orv::TextBuffer out = orv::makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()) - 1);
    orv::decFormat(out, x.data(), flags);
    // The text vector keeps its reserved size, so readers must use length and not text.size().
    length = out.length;
  }
  TextFlags flags;
  std::vector<Limb> x;
  std::vector<char16_t> text;
  std::int64_t length = 0;
};

void BM_decFormatScientific(benchmark::State& state) {
  TextFixture f(state.range(0), TextFlag::ScientificNotation);
  for (auto _ : state) {
    // A new buffer for each pass starts writing at the beginning again; it overwrites the
    // fixture's text with the same characters.
    orv::TextBuffer out = orv::makeTextBuffer(f.text.data(), f.length);
    orv::decFormat(out, f.x.data(), f.flags);
    benchmark::DoNotOptimize(out.length);
  }
}

void BM_decFormatFixedGrouped(benchmark::State& state) {
  TextFixture f(state.range(0), TextFlag::FixedNotation | TextFlag::GroupDigits);
  for (auto _ : state) {
    orv::TextBuffer out = orv::makeTextBuffer(f.text.data(), f.length);
    orv::decFormat(out, f.x.data(), f.flags);
    benchmark::DoNotOptimize(out.length);
  }
}

void BM_decParse(benchmark::State& state) {
  TextFixture f(state.range(0), TextFlag::ScientificNotation);
  std::vector<Limb> r(orv::decWords());
  for (auto _ : state) {
    // The text was written without grouping, so the parser gets no flags.
    benchmark::DoNotOptimize(orv::decParse(r.data(), f.text.data(), f.length, 0));
  }
}

void BM_decParseGrouped(benchmark::State& state) {
  TextFixture f(state.range(0), TextFlag::FixedNotation | TextFlag::GroupDigits);
  std::vector<Limb> r(orv::decWords());
  for (auto _ : state) {
    // The text contains group separators, so the parser is given the same GroupDigits flag that
    // produced them.
    benchmark::DoNotOptimize(orv::decParse(r.data(), f.text.data(), f.length, TextFlag::GroupDigits));
  }
}

BENCHMARK(BM_decFormatScientific)->Arg(16)->Arg(1000)->Arg(10005);
BENCHMARK(BM_decFormatFixedGrouped)->Arg(16)->Arg(1000)->Arg(10005);
BENCHMARK(BM_decParse)->Arg(16)->Arg(1000)->Arg(10005);
BENCHMARK(BM_decParseGrouped)->Arg(16)->Arg(1000)->Arg(10005);

}  // namespace
