// Writing and reading the calculator's largest unsigned integers: 20,000 decimal digits at width
// 1039, by the word-at-a-time methods and by the literal ones they replace.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "numbers/decimal/context.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/width.h"

namespace {

using orv::Limb;

// The fixed seed makes the fast and the literal methods work on the same value.
std::vector<Limb> randomValue(std::size_t limbs) {
  std::mt19937_64 gen(3);
  std::vector<Limb> v(limbs);
  for (Limb& l : v) l = gen();
  return v;
}

// A value of about 20,000 decimal digits at the calculator's width.
void setUp(std::vector<Limb>* x, std::u16string* text, orv::TextFlags flags) {
  orv::resetArithmeticContext();
  // Sets the width that integerLimbs and textLengthEstimate depend on, so it comes before both.
  orv::setIntegerWidthFromDigits(20000);
  *x = randomValue(static_cast<std::size_t>(orv::gInteger.integerLimbs) - 1);
  // The top limb stays zero, so the value fills all limbs but one: 1038 random limbs are close to
  // 20,000 decimal digits.
  x->push_back(0);
  // An upper size for the buffer, dependent on the flags; the text is cut to the length really
  // written at the end.
  const std::int64_t capacity = orv::textLengthEstimate(flags);
  text->assign(static_cast<std::size_t>(capacity) + 1, u'\0');
  orv::TextBuffer out = orv::makeTextBuffer(text->data(), capacity);
  orv::formatUnsigned(out, x->data(), flags);
  text->resize(static_cast<std::size_t>(out.length));
}

// The formatter is a template parameter, so both methods run through the same setup and loop.
template <void (*Format)(orv::TextBuffer&, const Limb*, orv::TextFlags)>
void BM_Format(benchmark::State& state) {
  std::vector<Limb> x;
  std::u16string text;
  // The base itself serves as the flags value, 10 or 16.
  const auto flags = static_cast<orv::TextFlags>(state.range(0));
  setUp(&x, &text, flags);
  // Output goes to separate storage, with the known text length as its capacity.
  std::u16string storage(text.size() + 1, u'\0');
  for (auto _ : state) {
    orv::TextBuffer out =
        orv::makeTextBuffer(storage.data(), static_cast<std::int64_t>(text.size()));
    Format(out, x.data(), flags);
    benchmark::DoNotOptimize(storage.data());
  }
  // Counts the characters of the text, so base 16 reports fewer than base 10 for the same value.
  state.counters["digits"] = static_cast<double>(text.size());
}

template <void (*Parse)(Limb*, const char16_t*, std::int64_t, orv::TextFlags)>
void BM_Parse(benchmark::State& state) {
  std::vector<Limb> x;
  std::u16string text;
  const auto flags = static_cast<orv::TextFlags>(state.range(0));
  setUp(&x, &text, flags);
  // The result has the full width of x, including its zero top limb.
  std::vector<Limb> r(x.size());
  for (auto _ : state) {
    Parse(r.data(), text.data(), static_cast<std::int64_t>(text.size()), flags);
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["digits"] = static_cast<double>(text.size());
}

// Arguments: the base (10 or 16).
BENCHMARK_TEMPLATE(BM_Format, orv::formatUnsigned)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Format, orv::formatUnsignedLiteral)
    ->Arg(10)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Parse, orv::parseUnsigned)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Parse, orv::parseUnsignedLiteral)
    ->Arg(10)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond);

}  // namespace
