/*
 * Runs a small forwarding proxy on GLib's threaded socket service. For each connection, serve
 * reads the request's head, records its first line, takes the port from the target and connects to
 * that port on the local machine. It then answers a CONNECT itself or passes the head on, and
 * splice carries the bytes that follow. The recorded lines are shared between the service threads
 * and the test, so a mutex guards them.
 */
#include "support/test_proxy.hpp"

#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace zeltir::test {
namespace {

// Reads up to the blank line that ends a request's head; what came after it
// in the same reads stays in `head` too.
bool read_head(GInputStream* in, std::string& head) {
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    const gssize n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr);
    // The size is checked before appending, so `head` stays within 65536 + 4096 bytes. End of
    // stream and read errors also give up here.
    if (n <= 0 || head.size() > 65536) return false;
    head.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The port a request target names: "host:port" (CONNECT) or
// "http://host[:port]/…" (absolute form, 80 without a port).
std::optional<std::uint16_t> target_port(std::string_view method, std::string_view target) {
  if (method != "CONNECT") {
    constexpr std::string_view kHttp = "http://";
    if (target.substr(0, kHttp.size()) != kHttp) return std::nullopt;
    target.remove_prefix(kHttp.size());
    target = target.substr(0, target.find('/'));
    // The closing bracket marks an IPv6 literal without a port: the colons in "[::1]" belong to
    // the address, so it gets 80, while "[::1]:8081" goes on to the digits.
    if (target.find(':') == std::string_view::npos || target.back() == ']') return 80;
  }
  const std::string_view digits = target.substr(target.rfind(':') + 1);
  std::uint16_t port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // Requires the whole text to be a number that fits 16 bits: "80x" stops early, "65536" is out of
  // range and "0" is refused.
  if (error != std::errc{} || end != digits.data() + digits.size() || port == 0) return std::nullopt;
  return port;
}

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Carries bytes both ways until either side closes.
void splice(int a, int b) {
  char buffer[16384];
  for (;;) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0) return;
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not only POLLIN: a hang-up or error also leads to the read, whose result
      // of 0 or less ends the loop.
      if (fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // With two entries, 1 - i is the other side, so bytes read from a go to b and the reverse.
      if (n <= 0 || !write_all(fds[1 - i].fd, buffer, static_cast<std::size_t>(n))) return;
    }
  }
}

// The descriptor still belongs to the connection: do not close it, and use it only while the
// connection object lives.
int fd_of(GSocketConnection* connection) { return g_socket_get_fd(g_socket_connection_get_socket(connection)); }

}  // namespace

// -1 sets no limit on the number of threads, so a long-lived tunnel does not keep other
// connections waiting for one.
TestProxy::TestProxy() : service_(g_threaded_socket_service_new(-1)) {
  port_ = g_socket_listener_add_any_inet_port(G_SOCKET_LISTENER(service_), nullptr, nullptr);
  g_signal_connect(service_, "run", G_CALLBACK(serve), this);
  g_socket_service_start(service_);
}

TestProxy::~TestProxy() {
  g_socket_service_stop(service_);
  g_signal_handlers_disconnect_by_data(service_, this);
  g_object_unref(service_);
}

std::string TestProxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> TestProxy::request_lines() const {
  // Returns a copy made under the lock, since a service thread may append at any moment.
  std::lock_guard lock(mutex_);
  return lines_;
}

void TestProxy::record(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

gboolean TestProxy::serve(GThreadedSocketService*, GSocketConnection* client, GObject*, gpointer self) {
  std::string head;
  if (!read_head(g_io_stream_get_input_stream(G_IO_STREAM(client)), head)) return TRUE;
  const std::string line = head.substr(0, head.find("\r\n"));
  // Recorded before connecting, so requests that end in a 502 are listed too.
  static_cast<TestProxy*>(self)->record(line);
  const std::string_view text(line);
  const auto space = text.find(' ');
  const std::string_view method = text.substr(0, space);
  const std::string_view target = text.substr(space + 1, text.find(' ', space + 1) - space - 1);

  const int in = fd_of(client);
  const auto port = target_port(method, target);
  GSocketClient* connector = g_socket_client_new();
  // The process's own proxy settings may name this very proxy.
  g_socket_client_set_enable_proxy(connector, FALSE);
  GSocketConnection* upstream =
      port ? g_socket_client_connect_to_host(connector, "127.0.0.1", *port, nullptr, nullptr) : nullptr;
  g_object_unref(connector);
  if (upstream == nullptr) {
    constexpr std::string_view kBadGateway = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    write_all(in, kBadGateway.data(), kBadGateway.size());
    return TRUE;
  }
  const int out = fd_of(upstream);
  if (method == "CONNECT") {
    constexpr std::string_view kEstablished = "HTTP/1.1 200 Connection established\r\n\r\n";
    // A client may send tunnel data right behind its CONNECT. Those bytes have already been taken
    // off the socket, so splice would never see them; they go to the server first.
    const std::string early = head.substr(head.find("\r\n\r\n") + 4);
    if (write_all(in, kEstablished.data(), kEstablished.size()) && write_all(out, early.data(), early.size())) {
      splice(in, out);
    }
  } else if (write_all(out, head.data(), head.size())) {
    // The server takes the absolute form as it is (HTTP/1.1 servers must).
    splice(in, out);
  }
  // Released only after splice has returned, because `out` is this connection's descriptor.
  g_object_unref(upstream);
  return TRUE;
}

}  // namespace zeltir::test
