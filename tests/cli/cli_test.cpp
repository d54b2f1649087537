/*
 * Checks the zeltir-regeln command line from outside: each case starts the real program through
 * starte and compares exit status, standard output and standard error. Cases that should succeed
 * go through pruefe as rows of arguments, input and expected output, with one input line per
 * answer. The remaining tests call starte directly and tell status 1 for a bad input line from
 * status 2 for a wrong call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programm.hpp"
#include "support/temp_folder.hpp"

namespace {

struct Fall {
  std::vector<std::string> argumente;
  std::string eingabe;
  std::string erwartet;
};

// Compares the whole standard output, trailing newlines included. EXPECT rather than ASSERT lets
// later rows run after a mismatch, and the trace names only the first argument, so rows sharing a
// command look alike there.
void pruefe(const std::vector<Fall>& faelle) {
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.argumente.empty() ? "" : fall.argumente.front());
    const Lauf lauf = starte(fall.argumente, fall.eingabe);
    EXPECT_EQ(lauf.status, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, fall.erwartet);
  }
}

// 8765 is not the default port of http, so it stays visible in serialised addresses.
const std::vector<std::string> kLokal = {"--schema", "http", "--host", "127.0.0.1", "--port", "8765"};

// Puts the command in front of the options, because the program expects it as the first argument.
std::vector<std::string> mit(std::string befehl, std::vector<std::string> optionen) {
  optionen.insert(optionen.begin(), std::move(befehl));
  return optionen;
}

TEST(ZeltirRegeln, BeantwortetJedeZeile) {
  // The url row shows normalisation: scheme and host become lower case, :443 vanishes as the https
  // default and /a/../b shrinks to /b. In form-urlencoded, ä is two UTF-8 bytes and so becomes
  // %C3%A4. Bad addresses answer "failure" on their own line and leave the status at 0; empty
  // input gives empty output.
  pruefe({
      {{"url"},
       "\"HTTPS://Example.ORG:443/a/../b?q#f\"\n\"kein url\"\n",
       R"({"href":"https://example.org/b?q#f","protocol":"https:","username":"","password":"",)"
       R"("host":"example.org","hostname":"example.org","port":"","pathname":"/b","search":"?q","hash":"#f"})"
       "\n"
       R"({"failure":true})"
       "\n"},
      {mit("ist", kLokal), "\"http://127.0.0.1:8765/x\"\n\"http://127.0.0.1/\"\n\"\"\n", "true\nfalse\nfailure\n"},
      {mit("entscheide", kLokal),
       "\"http://127.0.0.1:8765/\"\n\"mailto:a@b.example\"\n\"file:///etc/passwd\"\n\"::\"\n",
       "Intern\nExtern\nVerweigert\nfailure\n"},
      {{"form-urlencoded"}, "\"a b:/\\u00e4*-._~\"\n", "a+b%3A%2F%C3%A4*-._%7E\n"},
      {{"dateiname"},
       "\"../../etc/passwd\"\n\"in:voi?ce*.pdf\"\n\"\\u0000\\t\"\n\"\\u00c4rger.txt\"\n",
       "\"passwd\"\n\"invoice.pdf\"\n\"Download\"\n\"\xc3\x84rger.txt\"\n"},
      {{"dateiname"}, "", ""},
  });
}

TEST(ZeltirRegeln, StartUndOfflineAdresseOhneEingabe) {
  // Port 443 is the default of wss and is dropped, while 8443 under https stays. The second row
  // also gives the options in another order.
  pruefe({
      {mit("start-url", {"--schema", "https", "--host", "portal.zeltir.example", "--port", "8443"}), "",
       "https://portal.zeltir.example:8443/\n"},
      {mit("start-url", {"--port", "443", "--host", "portal.zeltir.example", "--schema", "wss"}), "",
       "wss://portal.zeltir.example/\n"},
      {mit("offline-adresse", kLokal), "", "hubapp://localhost/offline.html?ziel=http%3A%2F%2F127.0.0.1%3A8765%2F\n"},
  });
}

TEST(ZeltirRegeln, OhneOptionenGiltDasEingebautePortal) {
  const std::string eigene = std::string(ZELTIR_PORTAL_SCHEMA) + "://" + ZELTIR_PORTAL_HOST + ":" + ZELTIR_PORTAL_PORT + "/";
  pruefe({
      {{"ist"}, "\"" + eigene + "\"\n", "true\n"},
      {{"ist", "--port", "1"}, "\"" + eigene + "\"\n", "false\n"},
  });
}

TEST(ZeltirRegeln, ZielpfadImOrdner) {
  const zeltir::test::TempFolder temp("zielpfad-cli");
  const std::filesystem::path& ordner = temp.path();
  // The temporary stream closes at the end of this statement, so the file exists before the
  // program looks. Its name is then taken and yields "bericht (1).pdf", while liste.csv is still
  // free.
  std::ofstream(ordner / "bericht.pdf").put('x');
  pruefe({{{"zielpfad", ordner.string()},
           "\"bericht.pdf\"\n\"liste.csv\"\n",
           "\"" + (ordner / "bericht (1).pdf").string() + "\"\n\"" + (ordner / "liste.csv").string() + "\"\n"}});
}

TEST(ZeltirRegeln, UnbildbarePortalAdresseBricht) {
  // A space is not allowed in a host, so no portal address can be built from these options.
  const Lauf lauf = starte({"start-url", "--host", "a b"});
  EXPECT_NE(lauf.status, 0);
  EXPECT_EQ(lauf.aus, "");
  EXPECT_EQ(lauf.fehler.rfind("Portal-Adresse: ", 0), 0u) << lauf.fehler;
}

TEST(ZeltirRegeln, ZeileOhneJsonTextEndetMitStatus1) {
  for (const std::string schlecht : {"kein json", "42", "\"offen", "", "[\"a\"]"}) {
    SCOPED_TRACE(schlecht);
    const Lauf lauf = starte({"dateiname"}, "\"a.txt\"\n" + schlecht + "\n\"b.txt\"\n");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.aus, "\"a.txt\"\n");
    EXPECT_NE(lauf.fehler.find("Zeile 2"), std::string::npos) << lauf.fehler;
  }
}

TEST(ZeltirRegeln, FalscherAufrufZeigtGebrauchUndStatus2) {
  // 70000 lies above 65535, the largest port; "80x" checks that trailing characters are not
  // ignored.
  const std::vector<std::vector<std::string>> aufrufe = {
      {},
      {"unbekannt"},
      {"ist", "--port", "70000"},
      {"ist", "--port", "-1"},
      {"ist", "--port", "80x"},
      {"ist", "--port", ""},
      {"entscheide", "--schema"},
      {"ist", "--farbe", "rot"},
      {"url", "--port", "1"},
      {"dateiname", "extra"},
      {"zielpfad"},
      {"zielpfad", "a", "b"},
  };
  for (const auto& aufruf : aufrufe) {
    SCOPED_TRACE(aufruf.empty() ? "(leer)" : aufruf.front() + " …");
    const Lauf lauf = starte(aufruf);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.aus, "");
    EXPECT_EQ(lauf.fehler.rfind("Aufruf: zeltir-regeln", 0), 0u);
  }
}

TEST(ZeltirRegeln, HilfeAufDerStandardausgabe) {
  const Lauf lauf = starte({"--help"});
  EXPECT_EQ(lauf.status, 0);
  EXPECT_EQ(lauf.aus.rfind("Aufruf: zeltir-regeln", 0), 0u);
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace
