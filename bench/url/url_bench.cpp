// Parsing cost of the URLs the portal window sees, ours against ada on the
// same inputs in the same process: the realistic set, then one input of each
// kind (portal links with long queries, international hosts, address
// literals, the non-web schemes). Each round times both parsers back to back
// on the same batch, so a busy machine slows both alike; the table at the end
// gives each kind's time per URL and the median of the rounds' ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ada.h"
#include "url/url.hpp"

namespace {

struct Kind {
  const char* name;
  std::vector<std::string> inputs;
};

std::vector<std::string> realistic_set() {
  std::ifstream file(ZELTIR_BENCH_URLS);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  if (lines.empty()) {
    std::fprintf(stderr, "bench_url: no URLs in %s\n", ZELTIR_BENCH_URLS);
    std::exit(1);
  }
  return lines;
}

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::vector<Kind> kinds() {
  return {
      {"realistic set", realistic_set()},
      {"short", {"https://h/"}},
      {"typical", {"https://portal.zeltir.example/kunden/rechnungen/2024?seite=2#liste"}},
      {"long query",
       {"https://portal.zeltir.example/suche?q=Rechnung+M%C3%A4rz&filter=offen&sort=datum_absteigend"
        "&von=2024-01-01&bis=2024-12-31&kunde=4711&token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0"
        ".dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U&utm_source=mail&utm_medium=newsletter"}},
      {"non-ASCII path and query", {"https://portal.zeltir.example/Größe/Müller?nonce=Ärger&page=€#café"}},
      {"upper-case host", {"HTTPS://Portal.Zeltir.Example:443/Start"}},
      {"IDN", {"https://bücher.example/kategorie/märchen"}},
      {"IPv4", {"http://192.168.0.1:8080/status"}},
      {"IPv4 hex", {"http://0x7f.1/"}},
      {"IPv6", {"http://[2001:db8:0:0:1:0:0:1]:8443/api"}},
      {"credentials", {"https://benutzer:geheim@portal.zeltir.example/"}},
      {"dot segments", {"https://portal.zeltir.example/a/b/../c/./d/%2e%2e/e"}},
      {"mailto", {"mailto:support@zeltir.example?subject=Frage%20zur%20Rechnung"}},
      {"blob", {"blob:https://portal.zeltir.example/550e8400-e29b-41d4-a716-446655440000"}},
      {"about", {"about:blank"}},
      {"file", {"file:///C:/Benutzer/Dokumente/Rechnung.pdf"}},
      {"tab and newline", {"https://portal.zeltir.example/kun\tden/\nrech\rnungen"}},
      {"many dot segments (80 KiB)", {"https://h/" + repeat("a/../", 16384)}},
      {"many percent signs (64 KiB)", {"https://h/?" + std::string(65536, '%')}},
  };
}

constexpr auto kOurs = [](const std::string& input) { return url::parse(input); };
constexpr auto kAda = [](const std::string& input) { return ada::parse<ada::url_aggregator>(input); };

using Clock = std::chrono::steady_clock;

// Nanoseconds `parse` takes for `batch` passes over the inputs.
template <class Parse>
double time_batch(const std::vector<std::string>& inputs, std::size_t batch, Parse parse) {
  const auto start = Clock::now();
  for (std::size_t pass = 0; pass < batch; ++pass) {
    for (const auto& input : inputs) {
      auto result = parse(input);
      benchmark::DoNotOptimize(result);
    }
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// One round: both parsers, one after the other, on the same batch. The batch is long
// enough (some 50 µs) that reading the clock costs nothing worth counting.
void compare(benchmark::State& state, const std::vector<std::string>* inputs) {
  std::size_t batch = 1;
  while (time_batch(*inputs, batch, kOurs) < 50'000) batch *= 2;
  std::vector<double> ratios;
  double ours = 0, ada = 0;
  bool ours_first = true;  // alternated, so neither side always runs on the other's caches
  for (auto _ : state) {
    const double first = ours_first ? time_batch(*inputs, batch, kOurs) : time_batch(*inputs, batch, kAda);
    const double second = ours_first ? time_batch(*inputs, batch, kAda) : time_batch(*inputs, batch, kOurs);
    const double ours_round = ours_first ? first : second;
    const double ada_round = ours_first ? second : first;
    ours_first = !ours_first;
    ratios.push_back(ours_round / ada_round);
    ours += ours_round;
    ada += ada_round;
  }
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  const double parses = static_cast<double>(state.iterations() * batch * inputs->size());
  state.counters["ours_ns"] = ours / parses;
  state.counters["ada_ns"] = ada / parses;
  state.counters["ratio"] = *middle;
}

void form_urlencode(benchmark::State& state) {
  const std::string value = "Rechnung März 2024 / offen & bezahlt: 100% (netto)";
  for (auto _ : state) {
    auto encoded = url::form_urlencode(value);
    benchmark::DoNotOptimize(encoded);
  }
}

// The usual console output, and at the end one line per kind: the time per
// URL of each parser and the median ratio of their rounds (of repeated runs,
// the median of each).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      const bool wanted = run.repetitions > 1 ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                                              : run.run_type == Run::RT_Iteration;
      if (!wanted || run.counters.count("ratio") == 0) continue;
      rows_.push_back({run.run_name.function_name, run.counters.at("ours_ns"), run.counters.at("ada_ns"),
                       run.counters.at("ratio")});
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-30s %14s %14s %8s\n", "input kind (per URL)", "ours", "ada", "ratio");
    for (const auto& row : rows_) {
      std::printf("%-30s %11.1f ns %11.1f ns %7.2fx\n", row.kind.c_str(), row.ours, row.ada, row.ratio);
    }
  }

 private:
  struct Row {
    std::string kind;
    double ours, ada, ratio;
  };
  std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  static const std::vector<Kind> all = kinds();
  for (const auto& kind : all) {
    benchmark::RegisterBenchmark(kind.name, compare, &kind.inputs)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
  }
  benchmark::RegisterBenchmark("form_urlencode", form_urlencode);

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
