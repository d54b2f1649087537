// An HTTP proxy on 127.0.0.1 for the window tests, as a company's would be:
// "CONNECT host:port" and absolute-form requests ("GET http://host:port/…").
// Whatever host a request names, the proxy connects to 127.0.0.1 at its
// port: so a test portal can be reached under a name no resolver knows, and
// only through the proxy. Each connection is served on a thread of its own,
// so the proxy answers while the main context is busy.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zeltir::test {

class TestProxy {
 public:
  TestProxy();  // on a free port
  ~TestProxy();
  TestProxy(const TestProxy&) = delete;
  TestProxy& operator=(const TestProxy&) = delete;

  std::uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>"
  std::string url() const;
  // The first line of each connection's first request, in order (later
  // requests on a kept-alive connection go to the same port unread).
  std::vector<std::string> request_lines() const;

 private:
  static gboolean serve(GThreadedSocketService* service, GSocketConnection* client, GObject* source, gpointer self);
  void record(std::string line);

  GSocketService* service_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace zeltir::test
