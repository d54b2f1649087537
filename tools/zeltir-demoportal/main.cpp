// zeltir-demoportal [--tls] [--announce] [--bench-log FILE | --bench-download FILE] [PORT]:
// a portal on 127.0.0.1 (default port 8765) with a page for every behaviour of
// the window. Silent unless it cannot start (or --announce: it says on its
// standard output when a window first shows one of its pages); ends on
// SIGINT or SIGTERM. --help prints how it is called. --tls
// serves https with a certificate made at start that nobody trusts, for an
// application built with an https portal: every page fails on the
// certificate. --bench-log is the start-up benchmark's mode
// (bench_beacon.hpp): "/" becomes its beacon page; --bench-download the
// download benchmark's: "/" starts a download of 1 GiB.

#include <glib-unix.h>
#include <glib.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench_beacon.hpp"
#include "pages.hpp"
#include "server.hpp"

namespace {

constexpr std::uint16_t standard_port = 8765;

constexpr std::string_view usage =
    "usage: zeltir-demoportal [--tls] [--announce] [--bench-log FILE | --bench-download FILE] [PORT]\n"
    "  A demo portal on 127.0.0.1:PORT (8765 unless given) with a page for every behaviour of the window.\n"
    "  --tls             https with a certificate made at start that nobody trusts\n"
    "  --announce        say on standard output when a window first shows a page\n"
    "  --bench-log FILE  the start-up benchmark's beacon page as \"/\", its arrivals in FILE\n"
    "  --bench-download FILE  a download of 1 GiB as \"/\", its requests in FILE\n";

int fatal(std::string_view message) {
  std::fprintf(stderr, "zeltir-demoportal: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(std::string(usage).c_str(), stdout);
    return 0;
  }
  demoportal::Scheme scheme = demoportal::Scheme::Http;
  if (argc >= 2 && std::string_view(argv[1]) == "--tls") {
    scheme = demoportal::Scheme::Https;
    --argc;
    ++argv;
  }
  bool announce = false;
  if (argc >= 2 && std::string_view(argv[1]) == "--announce") {
    announce = true;
    --argc;
    ++argv;
  }
  std::string bench_log;
  std::string_view bench_mode;
  if (argc >= 3 && (std::string_view(argv[1]) == "--bench-log" || std::string_view(argv[1]) == "--bench-download")) {
    bench_mode = argv[1];
    bench_log = argv[2];
    if (bench_log.empty()) return fatal(std::string(bench_mode) + " needs a file name");
    argc -= 2;
    argv += 2;
  }
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("-"))) {
    std::fputs(std::string(usage).c_str(), stderr);
    return 2;
  }
  std::uint16_t port = standard_port;
  if (argc == 2) {
    const std::string_view text = argv[1];
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || rest != text.data() + text.size() || port == 0) {
      return fatal("port must be a number from 1 to 65535: " + std::string(text));
    }
  }

  try {
    demoportal::Server server(port, scheme);
    bool shown = false;
    demoportal::install_demo_pages(server, [&shown, announce, port] {
      if (!announce || shown) return;
      shown = true;
      std::printf("zeltir-demoportal: the window shows the demo portal (http://127.0.0.1:%u/)\n", port);
      std::fflush(stdout);
    });
    if (bench_mode == "--bench-log") demoportal::install_bench_beacon(server, bench_log);
    if (bench_mode == "--bench-download") demoportal::install_bench_download(server, bench_log);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
  } catch (const std::runtime_error& error) {
    return fatal(error.what());
  }
  return 0;
}
