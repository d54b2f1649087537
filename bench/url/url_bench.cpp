// Parsing cost of the URLs the portal window sees, ours against ada on the
// same inputs in the same process: the realistic set, then one input of each
// kind (portal links with long queries, international hosts, address
// literals, the non-web schemes). Repetitions run interleaved and the table at
// the end gives each kind's median time and the ratio ours / ada, so a busy
// machine slows both sides alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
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

std::int64_t total_bytes(const std::vector<std::string>& inputs) {
  std::int64_t bytes = 0;
  for (const auto& input : inputs) bytes += static_cast<std::int64_t>(input.size());
  return bytes;
}

// Parses every input once a round with `parse`.
template <class Parse>
void parse_each(benchmark::State& state, const std::vector<std::string>* inputs, Parse parse) {
  for (auto _ : state) {
    for (const auto& input : *inputs) {
      auto result = parse(input);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total_bytes(*inputs));
}

constexpr auto kOurs = [](const std::string& input) { return url::parse(input); };
constexpr auto kAda = [](const std::string& input) { return ada::parse<ada::url_aggregator>(input); };

void form_urlencode(benchmark::State& state) {
  const std::string value = "Rechnung März 2024 / offen & bezahlt: 100% (netto)";
  for (auto _ : state) {
    auto encoded = url::form_urlencode(value);
    benchmark::DoNotOptimize(encoded);
  }
}

// The usual console output, and at the end one line per kind: the median
// CPU time of each parser and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      // The median of repeated runs, else the one run.
      const bool wanted = run.repetitions > 1 ? run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"
                                              : run.run_type == Run::RT_Iteration;
      if (!wanted) continue;
      const std::string& name = run.run_name.function_name;
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      auto& row = rows_[name.substr(0, slash)];
      (name.substr(slash + 1) == "ours" ? row.ours : row.ada) = run.GetAdjustedCPUTime();
      row.unit = benchmark::GetTimeUnitString(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-30s %14s %14s %8s\n", "input kind", "ours", "ada", "ratio");
    for (const auto& [kind, row] : rows_) {
      if (row.ours <= 0 || row.ada <= 0) continue;
      std::printf("%-30s %11.1f %-2s %11.1f %-2s %7.2fx\n", kind.c_str(), row.ours, row.unit, row.ada, row.unit,
                  row.ours / row.ada);
    }
  }

 private:
  struct Row {
    double ours = 0, ada = 0;
    const char* unit = "";
  };
  std::map<std::string, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults that a command-line flag overrides: interleaved repetitions.
  std::vector<char*> args = {argv[0]};
  std::string repetitions = "--benchmark_repetitions=6";
  std::string min_time = "--benchmark_min_time=0.2";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  args.insert(args.end(), {repetitions.data(), min_time.data(), interleaving.data(), aggregates.data()});
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  static const std::vector<Kind> all = kinds();
  for (const auto& kind : all) {
    const std::string name = kind.name;
    const auto unit = kind.inputs.size() > 1 ? benchmark::kMicrosecond : benchmark::kNanosecond;
    benchmark::RegisterBenchmark((name + "/ours").c_str(), parse_each<decltype(kOurs)>, &kind.inputs, kOurs)
        ->Unit(unit);
    benchmark::RegisterBenchmark((name + "/ada").c_str(), parse_each<decltype(kAda)>, &kind.inputs, kAda)->Unit(unit);
  }
  benchmark::RegisterBenchmark("form_urlencode", form_urlencode);

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
