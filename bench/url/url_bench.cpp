// Parsing cost of the URLs the portal window sees: portal links with long
// queries, international hosts, address literals and the non-web schemes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "url/url.hpp"

namespace {

void parse_one(benchmark::State& state, const std::string& input) {
  for (auto _ : state) {
    auto result = url::parse(input);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
}

const std::string kTypical = "https://portal.zeltir.example/kunden/rechnungen/2024?seite=2#liste";
const std::string kLongQuery =
    "https://portal.zeltir.example/suche?q=Rechnung+M%C3%A4rz&filter=offen&sort=datum_absteigend"
    "&von=2024-01-01&bis=2024-12-31&kunde=4711&token=eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0"
    ".dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U&utm_source=mail&utm_medium=newsletter";
const std::string kUpperCaseHost = "HTTPS://Portal.Zeltir.Example:443/Start";
const std::string kIdnHost = "https://bücher.example/kategorie/märchen";
const std::string kIpv4 = "http://192.168.0.1:8080/status";
const std::string kIpv4Hex = "http://0x7f.1/";
const std::string kIpv6 = "http://[2001:db8:0:0:1:0:0:1]:8443/api";
const std::string kMailto = "mailto:support@zeltir.example?subject=Frage%20zur%20Rechnung";
const std::string kBlob = "blob:https://portal.zeltir.example/550e8400-e29b-41d4-a716-446655440000";
const std::string kAbout = "about:blank";
const std::string kDotSegments = "https://portal.zeltir.example/a/b/../c/./d/%2e%2e/e";
const std::string kCredentials = "https://benutzer:geheim@portal.zeltir.example/";

void BM_Typical(benchmark::State& s) { parse_one(s, kTypical); }
void BM_LongQuery(benchmark::State& s) { parse_one(s, kLongQuery); }
void BM_UpperCaseHost(benchmark::State& s) { parse_one(s, kUpperCaseHost); }
void BM_IdnHost(benchmark::State& s) { parse_one(s, kIdnHost); }
void BM_Ipv4(benchmark::State& s) { parse_one(s, kIpv4); }
void BM_Ipv4Hex(benchmark::State& s) { parse_one(s, kIpv4Hex); }
void BM_Ipv6(benchmark::State& s) { parse_one(s, kIpv6); }
void BM_Mailto(benchmark::State& s) { parse_one(s, kMailto); }
void BM_Blob(benchmark::State& s) { parse_one(s, kBlob); }
void BM_About(benchmark::State& s) { parse_one(s, kAbout); }
void BM_DotSegments(benchmark::State& s) { parse_one(s, kDotSegments); }
void BM_Credentials(benchmark::State& s) { parse_one(s, kCredentials); }

// Linear cost: the time per byte should stay flat as the input grows.
void BM_ManyDotSegments(benchmark::State& s) {
  std::string input = "https://h/";
  for (std::int64_t i = 0; i < s.range(0); ++i) input += "a/../";
  parse_one(s, input);
}
void BM_ManyPercentSigns(benchmark::State& s) {
  parse_one(s, "https://h/?" + std::string(static_cast<std::size_t>(s.range(0)), '%'));
}

void BM_FormUrlencode(benchmark::State& state) {
  for (auto _ : state) {
    auto encoded = url::form_urlencode(kLongQuery);
    benchmark::DoNotOptimize(encoded);
  }
}

}  // namespace

BENCHMARK(BM_Typical);
BENCHMARK(BM_LongQuery);
BENCHMARK(BM_UpperCaseHost);
BENCHMARK(BM_IdnHost);
BENCHMARK(BM_Ipv4);
BENCHMARK(BM_Ipv4Hex);
BENCHMARK(BM_Ipv6);
BENCHMARK(BM_Mailto);
BENCHMARK(BM_Blob);
BENCHMARK(BM_About);
BENCHMARK(BM_DotSegments);
BENCHMARK(BM_Credentials);
BENCHMARK(BM_ManyDotSegments)->Range(1 << 10, 1 << 18);
BENCHMARK(BM_ManyPercentSigns)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_FormUrlencode);
