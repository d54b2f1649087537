// The strict reader of the window-state file on files far larger than a real
// one (a few hundred bytes): its time grows with the text, linearly, whether
// the text holds many entries or one deep value to skip.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/window_state_json.hpp"

namespace {

constexpr const char* kEntry =
    R"({"width":1180,"height":760,"x":-40,"y":25,"prev_x":12,"prev_y":34,)"
    R"("maximized":true,"visible":false,"decorated":true,"fullscreen":false})";

void BM_ManyEntries(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + kEntry;
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(shell::parse_window_state(text));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ManyEntries)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Complexity();

void BM_DeepSkippedValue(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string text = std::string(R"({"main":{"tief":)") + std::string(depth, '[') + std::string(depth, ']') +
                           "," + std::string(kEntry).substr(1) + "}";
  for (auto _ : state) benchmark::DoNotOptimize(shell::parse_window_state(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepSkippedValue)->Arg(4000)->Arg(16000)->Arg(64000)->Arg(256000)->Complexity();

}  // namespace
