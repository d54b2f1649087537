/*
 * Replaces the start page with one of two measuring pages and logs when the request that page
 * triggers reaches the server. Both pages act on their load event: one sends a beacon at once, the
 * other opens the large download two seconds later. Either handler logs the arrival before it
 * builds its response.
 */
#include "bench_beacon.hpp"

#include <glib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace demoportal {

namespace {

// Styled like the other pages, so the load waits for a style sheet too.
constexpr std::string_view beacon_page = R"html(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Messung – Demoportal</title>
<link rel="stylesheet" href="/demo.css">
<script>
addEventListener("load", () => navigator.sendBeacon("/bench/beacon"));
</script>
</head>
<body>
<header><a class="marke" href="/">ZELTIR<span class="punkt"></span> Demoportal</a></header>
<main>
<h1>Messung</h1>
<p class="einleitung">Diese Seite meldet dem Portal, wann sie fertig geladen ist.</p>
</main>
</body>
</html>
)html";

// Waits until the start-up has settled, so that the download's memory is
// measured apart from the start's.
constexpr std::string_view download_page = R"html(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Messung – Demoportal</title>
<script>
addEventListener("load", () => setTimeout(() => { location.href = "/bench/gross.bin"; }, 2000));
</script>
</head>
<body>
<h1>Messung</h1>
<p>Diese Seite lädt gleich eine Datei von 1 GiB herunter.</p>
</body>
</html>
)html";

// 2^30 = 1,073,741,824 bytes, the 1 GiB the page's text announces.
constexpr std::uint64_t download_size = std::uint64_t{1} << 30;

void log_arrival(const std::string& log_path) {
  // Taken before the file is opened, so a slow disk does not shift the measured time.
  const gint64 arrived = g_get_real_time();
  // Opened for appending and closed again on each arrival: earlier lines stay, and a new one is
  // not left waiting in a buffer. A failure is only reported; the request is still answered.
  if (std::FILE* log = std::fopen(log_path.c_str(), "a")) {
    std::fprintf(log, "%lld\n", static_cast<long long>(arrived));
    std::fclose(log);
  } else {
    std::fprintf(stderr, "zeltir-demoportal: cannot write %s\n", log_path.c_str());
  }
}

}  // namespace

void install_bench_download(Server& server, std::string log_path) {
  server.page("/", std::string(download_page));
  // The handler owns its copy of the path, as it runs after this function has returned.
  server.handle("/bench/gross.bin", [log_path = std::move(log_path)](const Request&) {
    log_arrival(log_path);
    Response response = Response::download("gross.bin", {});
    response.generated_length = download_size;
    return response;
  });
}

void install_bench_beacon(Server& server, std::string log_path) {
  server.page("/", std::string(beacon_page));
  server.handle("/bench/beacon", [log_path = std::move(log_path)](const Request&) {
    log_arrival(log_path);
    Response response;
    // Status 204 means no content, hence the cleared content type.
    response.status = 204;
    response.content_type.clear();
    return response;
  });
}

}  // namespace demoportal
