// Text conversion at the program's edges: the tool converts every argument and output line.
#include <benchmark/benchmark.h>

#include <string>

#include "app/unicode.h"

namespace {

void BM_Utf8ToUtf16(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "3.14159\xE2\x80\xA6\xC3\xA4";
  for (auto _ : state) benchmark::DoNotOptimize(orv::utf8ToUtf16(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToUtf16)->Arg(16)->Arg(1024);

}  // namespace
