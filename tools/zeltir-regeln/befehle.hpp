// The answers of zeltir-regeln: one function per call, text in, one output
// line out (without its newline).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "regeln/portal.hpp"

namespace zeltir_regeln {

std::string url_getter(std::string_view text);
std::string ist(std::string_view text, const regeln::Portal& portal);
std::string entscheide(std::string_view text, const regeln::Portal& portal);
std::string start_url(const regeln::Portal& portal);
std::string offline_adresse(const regeln::Portal& portal);
std::string form_urlencoded(std::string_view text);
std::string dateiname(std::string_view text);
std::string zielpfad(std::string_view text, const std::filesystem::path& ordner);

}  // namespace zeltir_regeln
