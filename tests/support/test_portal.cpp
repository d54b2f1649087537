/*
 * Wraps a demo portal server so that a test can script its answers and inspect what was asked of
 * it. The add_ methods for single answers build a Response or handler and pass it through
 * add_handler to the server. The server's request callback appends to requests_, which the query
 * methods read. Nothing arrives unless the main context runs, which wait_for_request sees to
 * through spin_until.
 */
#include "support/test_portal.hpp"

#include "pages.hpp"
#include "support/spin.hpp"

namespace zeltir::test {

TestPortal::TestPortal(std::uint16_t port, Scheme scheme) : server_(port, scheme) {
  // The callback holds `this`, so the object must stay at its address while the server can call
  // it; the class is not copyable.
  server_.on_request([this](const Request& request) { requests_.push_back(request); });
}

std::uint16_t TestPortal::port() const { return server_.port(); }

std::string TestPortal::base_url() const { return server_.base_url(); }

std::string TestPortal::url(std::string_view path) const {
  auto base = base_url();
  base.pop_back();
  return base + std::string(path);
}

void TestPortal::add_page(std::string path, std::string html) { server_.page(std::move(path), std::move(html)); }

void TestPortal::add_handler(std::string path, Handler handler) {
  server_.handle(std::move(path), std::move(handler));
}

void TestPortal::add_redirect(std::string path, std::string location, unsigned status) {
  add_handler(std::move(path), demoportal::always(Response::redirect(std::move(location), status)));
}

void TestPortal::add_download(std::string path, std::string_view suggested_name, std::string bytes) {
  add_handler(std::move(path), demoportal::always(Response::download(suggested_name, std::move(bytes))));
}

void TestPortal::add_slow_page(std::string path) {
  // Calls endless_page() for each request, where most other entries prepare one Response when they
  // are added.
  add_handler(std::move(path), [](const Request&) { return demoportal::endless_page(); });
}

void TestPortal::add_silent_page(std::string path) {
  add_handler(std::move(path), demoportal::always(Response::silence()));
}

void TestPortal::add_reset(std::string path) { add_handler(std::move(path), demoportal::always(Response::reset())); }

void TestPortal::add_held_download(std::string path, std::string_view suggested_name, std::string head) {
  Response response = Response::download(suggested_name, std::move(head));
  // Only this flag sets the answer apart from add_download's; it must be set before the response
  // is moved into the handler.
  response.never_finishes = true;
  add_handler(std::move(path), demoportal::always(std::move(response)));
}

void TestPortal::finish_held_responses(std::string_view rest) { server_.finish_open_responses(rest); }

void TestPortal::add_raw_answer(std::string path, std::string bytes) {
  Response response;
  response.raw = std::move(bytes);
  add_handler(std::move(path), demoportal::always(std::move(response)));
}

void TestPortal::add_cookie_page(std::string path, std::string set_cookie) {
  Response response = Response::page("<!DOCTYPE html><html lang=\"de\"><title>Cookie</title><p>Cookie gesetzt</p></html>");
  // The value goes into the header as given, so attributes such as Path or Max-Age are up to the
  // caller.
  response.headers.emplace_back("Set-Cookie", std::move(set_cookie));
  add_handler(std::move(path), demoportal::always(std::move(response)));
}

void TestPortal::add_visit_counter(std::string path) { add_handler(std::move(path), demoportal::count_visit); }

void TestPortal::add_demo_pages() { demoportal::install_demo_pages(server_); }

// A reference to the live list: it grows while the main context spins, which can invalidate
// iterators and references into it. requests_for returns copies instead.
const std::vector<Request>& TestPortal::requests() const { return requests_; }

std::vector<Request> TestPortal::requests_for(std::string_view path) const {
  std::vector<Request> found;
  for (const auto& request : requests_) {
    if (request.path == path) found.push_back(request);
  }
  return found;
}

void TestPortal::clear_requests() { requests_.clear(); }

// Each check scans from the oldest request, so the earliest match is returned. To wait for a fresh
// request to a path already visited, call clear_requests() first.
std::optional<Request> TestPortal::wait_for_request(std::string_view path, std::chrono::milliseconds timeout) {
  const Request* found = nullptr;
  const auto arrived = [&] {
    for (const auto& request : requests_) {
      if (request.path == path) {
        found = &request;
        return true;
      }
    }
    return false;
  };
  if (!spin_until(arrived, timeout)) return std::nullopt;
  // The pointer is still valid here: spin_until returns as soon as the condition holds, without
  // another turn of the context that could grow requests_.
  return *found;
}

void TestPortal::stop() { server_.stop(); }

bool TestPortal::restart() { return server_.restart(); }

}  // namespace zeltir::test
