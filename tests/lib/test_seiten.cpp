// A small page table in place of the generated one, so the start-up can be
// tested without the page build. Its values only need to be recognisable.
#include "lib/seiten.hpp"

namespace zeltir {

namespace {

constexpr shell::Asset kSeiten[] = {
    {"/index.html", "text/html", "<!doctype html><title>Start</title>"},
    {"/offline.html", "text/html", "<!doctype html><title>Offline</title>"},
    {"/offline.js", "text/javascript", "// offline"},
    {"/seite.css", "text/css", "body{}"},
    {"/start.js", "text/javascript", "// start"},
};

constexpr std::string_view kDigests[] = {
    "'sha256-T2ZmbGluZS1za3JpcHQtZGlnZXN0LWZ1ZXItdGVzdHM='",
    "'sha256-U3RhcnQtc2tyaXB0LWRpZ2VzdC1mdWVyLWRpZS10ZXN0cw='",
};

}  // namespace

std::span<const shell::Asset> seiten() { return kSeiten; }

std::span<const std::string_view> skript_digests() { return kDigests; }

}  // namespace zeltir
