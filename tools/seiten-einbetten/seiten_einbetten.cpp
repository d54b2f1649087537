// Build step that embeds the pages of web/ into the program:
//   seiten-einbetten OUT.cpp FILE...
// Each file gets the built-in portal's start address in place of its
// placeholder; OUT.cpp then holds the exact bytes of every file and the
// SHA-256 source expressions of the scripts, computed over those same bytes,
// so the security policy admits exactly the scripts that are served.

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "regeln/portal.hpp"

namespace {

constexpr std::string_view platzhalter = "@ZELTIR_START_URL@";
constexpr std::string_view platzhalter_anfang = "@ZELTIR_";

struct Datei {
  std::string pfad;  // "/offline.js"
  std::string_view typ;
  std::string bytes;
};

std::optional<std::string_view> inhaltstyp(std::string_view name) {
  if (name.ends_with(".html")) return "text/html";
  if (name.ends_with(".js")) return "text/javascript";
  if (name.ends_with(".css")) return "text/css";
  return std::nullopt;
}

// The inside of a double-quoted JavaScript string: the host is a build-time
// setting, so nothing in it may end the literal early.
std::string als_js_text(std::string_view text) {
  std::string aus;
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      aus += static_cast<char>(c);
    } else {
      char kodiert[8];
      std::snprintf(kodiert, sizeof kodiert, "\\x%02x", c);
      aus += kodiert;
    }
  }
  return aus;
}

std::string einsetzen(std::string bytes, std::string_view wert) {
  for (auto stelle = bytes.find(platzhalter); stelle != std::string::npos;
       stelle = bytes.find(platzhalter, stelle + wert.size())) {
    bytes.replace(stelle, platzhalter.size(), wert);
  }
  return bytes;
}

// "'sha256-<Base64 of the digest>'", the source-expression form of a script hash.
std::string digest(std::string_view bytes) {
  GChecksum* summe = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(summe, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  guint8 roh[32];
  gsize laenge = sizeof roh;
  g_checksum_get_digest(summe, roh, &laenge);
  g_checksum_free(summe);
  gchar* base64 = g_base64_encode(roh, laenge);
  std::string aus = "'sha256-" + std::string(base64) + "'";
  g_free(base64);
  return aus;
}

// A C++ string literal with exactly these bytes, one source line per text line.
// Octal escapes have a fixed length, so no following character is swallowed.
std::string als_cpp_literal(std::string_view bytes) {
  std::string aus = "\"";
  for (const unsigned char c : bytes) {
    if (c == '\n') {
      aus += "\\n\"\n    \"";
    } else if (c == '"' || c == '\\') {
      aus += '\\';
      aus += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      aus += static_cast<char>(c);
    } else {
      char kodiert[8];
      std::snprintf(kodiert, sizeof kodiert, "\\%03o", c);
      aus += kodiert;
    }
  }
  return aus + "\"";
}

std::optional<std::string> lesen(const std::string& name) {
  std::ifstream ein(name, std::ios::binary);
  if (!ein) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

std::string quelltext(const std::vector<Datei>& dateien) {
  std::ostringstream aus;
  aus << "// Generated from web/ by seiten-einbetten; do not edit.\n"
         "#include \"lib/seiten.hpp\"\n\n"
         "namespace zeltir {\nnamespace {\n\n";
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    aus << "// " << dateien[i].pfad << "\n"
        << "constexpr char datei_" << i << "[] =\n    " << als_cpp_literal(dateien[i].bytes) << ";\n\n";
  }
  aus << "constexpr shell::Asset tabelle[] = {\n";
  for (std::size_t i = 0; i < dateien.size(); ++i) {
    aus << "    {\"" << dateien[i].pfad << "\", \"" << dateien[i].typ << "\", {datei_" << i
        << ", sizeof datei_" << i << " - 1}},\n";
  }
  aus << "};\n\nconstexpr std::string_view digests[] = {\n";
  for (const auto& datei : dateien) {
    if (datei.typ == "text/javascript") aus << "    \"" << digest(datei.bytes) << "\",\n";
  }
  aus << "};\n\n}  // namespace\n\n"
         "std::span<const shell::Asset> seiten() { return tabelle; }\n\n"
         "std::span<const std::string_view> skript_digests() { return digests; }\n\n"
         "}  // namespace zeltir\n";
  return aus.str();
}

int fehler(const std::string& meldung) {
  std::fprintf(stderr, "seiten-einbetten: %s\n", meldung.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fehler("usage: seiten-einbetten OUT.cpp FILE...");

  const std::string start_url = als_js_text(regeln::Portal::standard().start_url().href());
  std::vector<Datei> dateien;
  for (int i = 2; i < argc; ++i) {
    const std::string name = argv[i];
    const auto typ = inhaltstyp(name);
    if (!typ) return fehler(name + ": no content type for this file name");
    auto bytes = lesen(name);
    if (!bytes) return fehler(name + ": cannot be read");
    auto eingesetzt = einsetzen(std::move(*bytes), start_url);
    if (eingesetzt.find(platzhalter_anfang) != std::string::npos) {
      return fehler(name + ": unknown placeholder");
    }
    const auto schraegstrich = name.find_last_of('/');
    const auto basis = schraegstrich == std::string::npos ? name : name.substr(schraegstrich + 1);
    dateien.push_back({"/" + basis, *typ, std::move(eingesetzt)});
  }
  std::sort(dateien.begin(), dateien.end(),
            [](const Datei& a, const Datei& b) { return a.pfad < b.pfad; });

  std::ofstream aus(argv[1], std::ios::binary | std::ios::trunc);
  aus << quelltext(dateien);
  aus.close();
  if (!aus) return fehler(std::string(argv[1]) + ": cannot be written");
  return 0;
}
