// A portal on 127.0.0.1 for the window tests. It runs on the GLib main context
// that is the calling thread's default when it is made (the one the window
// tests spin), records every request it receives, and can stop listening to
// play a portal whose server refuses connections. Over https its certificate
// is made when it starts and trusted by nobody.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server.hpp"

namespace zeltir::test {

using demoportal::Handler;
using demoportal::Request;
using demoportal::Response;
using demoportal::Scheme;

class TestPortal {
 public:
  // `port` 0 takes a free port.
  explicit TestPortal(std::uint16_t port = 0, Scheme scheme = Scheme::Http);
  TestPortal(const TestPortal&) = delete;
  TestPortal& operator=(const TestPortal&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/", or with "https"
  std::string base_url() const;
  // The absolute URL of `path` ("/a?b=1") on this portal.
  std::string url(std::string_view path) const;

  // Paths are matched exactly, without the query; a later entry replaces an earlier one.
  void add_page(std::string path, std::string html);
  void add_handler(std::string path, Handler handler);
  void add_redirect(std::string path, std::string location, unsigned status = 302);
  // Content-Disposition suggests `suggested_name` exactly as given.
  void add_download(std::string path, std::string_view suggested_name, std::string bytes);
  // Shows a little text and never finishes loading while the portal runs.
  void add_slow_page(std::string path);
  // Accepts the connection, reads the request and never answers it.
  void add_silent_page(std::string path);
  // Reads the request and resets the connection without an answer.
  void add_reset(std::string path);
  // A download that sends its headers and `head`, then holds the rest back
  // until finish_held_responses().
  void add_held_download(std::string path, std::string_view suggested_name, std::string head);
  // Ends every held download and slow page still open, sending `rest` first.
  void finish_held_responses(std::string_view rest);
  // Answers with exactly `bytes` and closes the connection (Response::raw).
  void add_raw_answer(std::string path, std::string bytes);
  // Answers with a page and "Set-Cookie: <set_cookie>".
  void add_cookie_page(std::string path, std::string set_cookie);
  // The demo portal's visit counter (cookie "besuche").
  void add_visit_counter(std::string path);
  // Every page of the demo portal.
  void add_demo_pages();

  // Requests in the order they arrived, since the start or the last clear.
  const std::vector<Request>& requests() const;
  std::vector<Request> requests_for(std::string_view path) const;
  void clear_requests();
  // Spins the main context until a request for `path` has been recorded (one
  // that came before the call counts too); nothing when `timeout` passes first.
  std::optional<Request> wait_for_request(std::string_view path,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Stops listening and drops open connections: the portal refuses connections.
  void stop();
  // Listens on the same port again; false when that port was taken meanwhile.
  bool restart();

 private:
  demoportal::Server server_;
  std::vector<Request> requests_;
};

}  // namespace zeltir::test
