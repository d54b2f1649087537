// A small HTTP server on the loopback interface, serving pages by exact path.
// It carries both the demo portal and the window tests' test portal: every
// answer is a plain value built by a handler, so the two share all the logic.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demoportal {

struct Request {
  std::string method;
  std::string path;   // decoded as the server saw it, "/downloads"
  std::string query;  // raw, without the "?"; empty when there is none
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // The first header of that name (compared without letter case), if any.
  std::optional<std::string> header(std::string_view name) const;
  // The form fields of the query, or of a form-urlencoded body, decoded.
  std::map<std::string, std::string> query_fields() const;
  std::map<std::string, std::string> body_fields() const;
};

struct Response {
  // Answer: the status, headers and body below. Silence: read the request,
  // then send nothing, ever, and keep the connection open. Reset: read the
  // request, then reset the connection (a TCP reset, no answer).
  enum class Kind { Answer, Silence, Reset };
  Kind kind = Kind::Answer;
  unsigned status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Send the status, the headers and the body, then keep the connection open
  // without ever ending the response: the page never finishes loading.
  bool never_finishes = false;
  // Instead of an HTTP answer, exactly these bytes (status line and headers
  // included), after which the server closes the connection: for answers no
  // HTTP library sends, such as one that ends before its announced length.
  std::optional<std::string> raw;

  static Response page(std::string html);
  static Response redirect(std::string location, unsigned status = 302);
  // An attachment whose Content-Disposition suggests `suggested_name` byte for
  // byte, however hostile it is (names beyond printable ASCII in the RFC 5987 form).
  static Response download(std::string_view suggested_name, std::string bytes,
                           std::string content_type = "application/octet-stream");
  static Response not_found();
  static Response silence();
  static Response reset();
};

using Handler = std::function<Response(const Request&)>;

// A handler that gives the same answer to every request.
Handler always(Response response);

enum class Scheme {
  Http,
  Https,  // with a certificate for 127.0.0.1 made at start and signed by itself, which no client trusts
};

// Listens on 127.0.0.1 and answers on the GLib main context that is the
// calling thread's default when it is made; that thread must run the context.
class Server {
 public:
  // `port` 0 takes a free port. Throws std::runtime_error when it cannot listen.
  explicit Server(std::uint16_t port = 0, Scheme scheme = Scheme::Http);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/", or with "https"
  std::string base_url() const;

  // Answers every method on exactly this path; a later handler replaces an earlier one.
  void handle(std::string path, Handler handler);
  void page(std::string path, std::string html);
  // Called with each request before it is answered.
  void on_request(std::function<void(const Request&)> observer);
  // Ends every response still held open by never_finishes: sends `rest`, then
  // the end of the body. Those whose connection is gone are forgotten already.
  void finish_open_responses(std::string_view rest);

  // Stops listening and drops every open connection: new connections are refused.
  void stop();
  // Listens again on the same port; false when the port has been taken meanwhile.
  bool restart();
  bool listening() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The text with &, <, >, " and ' replaced by their character references.
std::string html_escape(std::string_view text);

}  // namespace demoportal
