// Costs of the portal rules on the paths the window takes for every navigation
// and every download.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "regeln/dateiname.hpp"
#include "regeln/entscheidung.hpp"

namespace {

const regeln::Portal kPortal{"https", "portal.zeltir.example", 443};

constexpr std::array<std::string_view, 8> kZiele = {
    "https://portal.zeltir.example/kunden/rechnungen?jahr=2024&seite=2#liste",
    "https://www.example.org/hilfe/kontakt",
    "mailto:service@zeltir.example?subject=Frage",
    "tel:+49301234567",
    "hubapp://localhost/offline.html?ziel=https%3A%2F%2Fportal.zeltir.example%2F",
    "about:blank",
    "blob:https://portal.zeltir.example/6f1c0a52-3b1d-4c6e-9a57-1f2d3c4b5a69",
    "javascript:void(0)",
};

void BM_ParseUndEntscheide(benchmark::State& state) {
  const std::string_view text = kZiele[0];
  for (auto _ : state) {
    auto u = url::parse_optional(text);
    benchmark::DoNotOptimize(regeln::entscheide(*u, kPortal));
  }
}
BENCHMARK(BM_ParseUndEntscheide);

void BM_Entscheide(benchmark::State& state) {
  const std::string_view text = kZiele[static_cast<std::size_t>(state.range(0))];
  const auto u = *url::parse_optional(text);
  state.SetLabel(std::string(text.substr(0, 40)));
  for (auto _ : state) benchmark::DoNotOptimize(regeln::entscheide(u, kPortal));
}
BENCHMARK(BM_Entscheide)->DenseRange(0, kZiele.size() - 1);

std::string mal(std::string_view stueck, std::size_t n) {
  std::string text;
  text.reserve(stueck.size() * n);
  for (std::size_t i = 0; i < n; ++i) text += stueck;
  return text;
}

struct Name {
  std::string bezeichnung;
  std::string text;
};

const std::vector<Name>& namen() {
  static const std::vector<Name> liste = {
      {"typisch", "Rechnung 2024-03.pdf"},
      {"umlaute", "\xc3\x9c" "bersicht Vertr\xc3\xa4" "ge M\xc3\xa4rz.xlsx"},
      {"geraet", "con.txt"},
      {"verboten", "Rechnung:2024?<entwurf>*.pdf"},
      {"lang 300", mal("a", 300) + ".pdf"},
      {"pfade 1000", mal("../", 1000) + "passwd"},
      {"steuerzeichen 64k", mal("\x01", 65536) + "x"},
      {"u+3000 64k", mal("\xe3\x80\x80", 65536)},
      {"kaputtes utf-8 64k", mal("\xff", 65536)},
      {"1 MiB", mal("a", 1 << 20)},
  };
  return liste;
}

void BM_SichererDateiname(benchmark::State& state) {
  const auto& name = namen()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(name.bezeichnung);
  for (auto _ : state) benchmark::DoNotOptimize(regeln::sicherer_dateiname(name.text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * name.text.size()));
}
BENCHMARK(BM_SichererDateiname)->DenseRange(0, 9);

}  // namespace

BENCHMARK_MAIN();
