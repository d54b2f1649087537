/*
 * Each function turns one decoded input text, or just the portal, into the text of one answer. The
 * URL commands parse first and answer with a failure text when that yields nothing, so the rules
 * only see parsed URLs. File names and paths leave as JSON literals, whose escaping keeps a line
 * break in them from splitting the output line.
 */
#include "befehle.hpp"

#include <nlohmann/json.hpp>

#include "regeln/dateiname.hpp"
#include "regeln/entscheidung.hpp"
#include "regeln/offline.hpp"
#include "regeln/zielpfad.hpp"
#include "url/url.hpp"

namespace zeltir_regeln {

namespace {

constexpr std::string_view kFehlschlag = "failure";

// Bytes that are not UTF-8 (a folder given on the command line) come out as U+FFFD.
std::string als_json_text(const std::string& text) {
  // Indent -1 keeps the result on one line and the false leaves non-ASCII characters unescaped;
  // the default error handler would throw on invalid UTF-8.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string_view name_von(regeln::Entscheidung e) {
  switch (e) {
    case regeln::Entscheidung::Intern: return "Intern";
    case regeln::Entscheidung::Extern: return "Extern";
    case regeln::Entscheidung::Verweigert: return "Verweigert";
  }
  // Reached only by a value outside the three enumerators.
  return kFehlschlag;
}

}  // namespace

std::string url_getter(std::string_view text) {
  const auto u = url::parse_optional(text);
  if (!u) return R"({"failure":true})";
  // The ordered variant keeps the keys as listed here; plain nlohmann::json would sort them,
  // putting "hash" first.
  nlohmann::ordered_json objekt = {
      {"href", u->href()},          {"protocol", u->protocol()}, {"username", u->username()},
      {"password", u->password()},  {"host", u->host()},         {"hostname", u->hostname()},
      {"port", u->port()},          {"pathname", u->pathname()}, {"search", u->search()},
      {"hash", u->hash()},
  };
  return objekt.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ist(std::string_view text, const regeln::Portal& portal) {
  const auto u = url::parse_optional(text);
  if (!u) return std::string(kFehlschlag);
  return portal.ist(*u) ? "true" : "false";
}

std::string entscheide(std::string_view text, const regeln::Portal& portal) {
  const auto u = url::parse_optional(text);
  // Both branches are string views onto literals, copied into the returned string.
  return std::string(u ? name_von(regeln::entscheide(*u, portal)) : kFehlschlag);
}

std::string start_url(const regeln::Portal& portal) { return portal.start_url().href(); }

std::string offline_adresse(const regeln::Portal& portal) { return regeln::offline_adresse(portal).href(); }

std::string form_urlencoded(std::string_view text) { return url::form_urlencode(text); }

std::string dateiname(std::string_view text) { return als_json_text(regeln::sicherer_dateiname(text)); }

std::string zielpfad(std::string_view text, const std::filesystem::path& ordner) {
  return als_json_text(regeln::freier_zielpfad(ordner, text).string());
}

}  // namespace zeltir_regeln
