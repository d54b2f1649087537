/*
 * A small HTTP or HTTPS server on the loopback address, built on libsoup, that can also misbehave
 * on purpose. Each request is copied into a Request, shown to the observer, matched by exact path
 * and passed to a handler, whose Response says what to send or whether to stay silent or reset.
 * Unfinished and unanswered messages are kept in two lists until their connection goes or the
 * server ends them. Callbacks run from the GLib main loop, so nothing is answered unless that loop
 * runs.
 */
#include "server.hpp"

#include <libsoup/soup.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "self_signed.hpp"

namespace demoportal {

namespace {

// Decodes "a=1&b=2" with percent-encoding and plus signs resolved. The table owns its strings, so
// they are copied into the map before it is released.
std::map<std::string, std::string> form_fields(const char* encoded) {
  std::map<std::string, std::string> fields;
  GHashTable* table = soup_form_decode(encoded);
  GHashTableIter iter;
  gpointer key = nullptr;
  gpointer value = nullptr;
  g_hash_table_iter_init(&iter, table);
  while (g_hash_table_iter_next(&iter, &key, &value)) {
    fields.emplace(static_cast<const char*>(key), static_cast<const char*>(value));
  }
  g_hash_table_unref(table);
  return fields;
}

Request read_request(SoupServerMessage* msg, const char* path) {
  Request request;
  request.method = soup_server_message_get_method(msg);
  request.path = path;
  // The query is null when the address has none; the request then keeps an empty string.
  if (const char* query = g_uri_get_query(soup_server_message_get_uri(msg))) request.query = query;
  soup_message_headers_foreach(
      soup_server_message_get_request_headers(msg),
      [](const char* name, const char* value, gpointer data) {
        static_cast<Request*>(data)->headers.emplace_back(name, value);
      },
      &request);
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(body, &size));
  // GLib may return a null pointer for an empty body, so the bytes are copied only if there are
  // some.
  if (size > 0) request.body.assign(bytes, size);
  g_bytes_unref(body);
  return request;
}

// Takes the connection from the server, writes `bytes` and closes it.
void send_raw(SoupServerMessage* msg, const std::string& bytes) {
  // After this call libsoup no longer writes to the connection, and the stream belongs to this
  // function, which must close and release it.
  GIOStream* stream = soup_server_message_steal_connection(msg);
  if (!stream) return;
  g_output_stream_write_all(g_io_stream_get_output_stream(stream), bytes.data(), bytes.size(), nullptr, nullptr,
                            nullptr);
  g_io_stream_close(stream, nullptr, nullptr);
  g_object_unref(stream);
}

void send_response(SoupServerMessage* msg, const Response& response) {
  // With `raw` set, status, headers and body of the response are ignored.
  if (response.raw) return send_raw(msg, *response.raw);
  soup_server_message_set_status(msg, response.status, nullptr);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  const char* type = response.content_type.empty() ? nullptr : response.content_type.c_str();
  if (!response.never_finishes) {
    // libsoup copies the body, because `response` is a local of Impl::answer and is gone before
    // the writing starts.
    soup_server_message_set_response(msg, type, SOUP_MEMORY_COPY, response.body.data(),
                                     response.body.size());
    return;
  }
  // A chunked body that is never completed: the server writes what is there
  // and then waits for more, for as long as the connection lives.
  if (type) soup_message_headers_set_content_type(headers, type, nullptr);
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  if (!response.body.empty()) {
    soup_message_body_append(soup_server_message_get_response_body(msg), SOUP_MEMORY_COPY,
                             response.body.data(), response.body.size());
  }
}

// "attachment" with the name as a quoted string while it is printable ASCII,
// else in the RFC 5987 form, where every byte is percent-encoded: control
// characters and line breaks reach the client intact and cannot end the header.
std::string content_disposition(std::string_view name) {
  // A byte from 0x80 up fails this test whether char is signed or not, so one umlaut is enough to
  // choose the encoded form.
  const bool printable = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  if (printable) {
    std::string value = "attachment; filename=\"";
    for (const char c : name) {
      // Quotes and backslashes would otherwise end or distort the quoted string.
      if (c == '"' || c == '\\') value += '\\';
      value += c;
    }
    return value + "\"";
  }
  // Letters, digits and these characters stay as they are. "März 1" becomes "M%C3%A4rz%201".
  constexpr std::string_view kept = "!#$&+-.^_`|~";
  std::string value = "attachment; filename*=UTF-8''";
  for (const char c : name) {
    if (g_ascii_isalnum(c) || kept.find(c) != std::string_view::npos) {
      value += c;
    } else {
      char encoded[4];
      // The cast keeps a negative char from being printed as eight hex digits. A percent sign, two
      // digits and the terminator fill the four bytes exactly.
      std::snprintf(encoded, sizeof encoded, "%%%02X", static_cast<unsigned char>(c));
      value += encoded;
    }
  }
  return value;
}

// Closes the request's connection with a TCP reset: with no lingering, the
// close sends RST instead of FIN.
void reset_connection(SoupServerMessage* msg) {
  GSocket* socket = soup_server_message_get_socket(msg);
  const struct linger no_linger = {1, 0};
  // Has to be set before the close below, which is what sends the reset.
  if (socket) setsockopt(g_socket_get_fd(socket), SOL_SOCKET, SO_LINGER, &no_linger, sizeof no_linger);
  GIOStream* stream = soup_server_message_steal_connection(msg);
  if (stream == nullptr) return;
  g_io_stream_close(stream, nullptr, nullptr);
  g_object_unref(stream);
}

}  // namespace

std::optional<std::string> Request::header(std::string_view name) const {
  const std::string wanted(name);
  for (const auto& [key, value] : headers) {
    // Header names ignore case, so "cookie" finds "Cookie". The first match is returned if a
    // header occurs more than once.
    if (g_ascii_strcasecmp(key.c_str(), wanted.c_str()) == 0) return value;
  }
  return std::nullopt;
}

std::map<std::string, std::string> Request::query_fields() const { return form_fields(query.c_str()); }

std::map<std::string, std::string> Request::body_fields() const { return form_fields(body.c_str()); }

Response Response::page(std::string html) {
  Response response;
  response.body = std::move(html);
  return response;
}

Response Response::redirect(std::string location, unsigned status) {
  Response response;
  response.status = status;
  response.headers.emplace_back("Location", std::move(location));
  return response;
}

Response Response::download(std::string_view suggested_name, std::string bytes,
                            std::string content_type) {
  Response response;
  response.content_type = std::move(content_type);
  response.headers.emplace_back("Content-Disposition", content_disposition(suggested_name));
  response.body = std::move(bytes);
  return response;
}

Response Response::not_found() {
  Response response = page(
      "<!DOCTYPE html>\n<html lang=\"de\"><meta charset=\"utf-8\"><title>Nicht gefunden</title>"
      "<p>Diese Seite gibt es nicht.</p></html>\n");
  response.status = 404;
  return response;
}

Response Response::silence() {
  Response response;
  response.kind = Kind::Silence;
  return response;
}

Response Response::reset() {
  Response response;
  response.kind = Kind::Reset;
  return response;
}

// The returned handler gives out a copy of the stored response for each request.
Handler always(Response response) {
  return [response = std::move(response)](const Request&) { return response; };
}

// Holds the state that libsoup's callbacks reach through a raw pointer. It lives on the heap
// behind impl_, so its address stays the same for as long as the server exists.
struct Server::Impl {
  std::uint16_t port = 0;
  Scheme scheme = Scheme::Http;
  SoupServer* soup = nullptr;
  bool listening = false;
  std::map<std::string, Handler, std::less<>> handlers;
  std::function<void(const Request&)> observer;
  // Referenced until their connection goes: held responses until they finish
  // too, silent requests never answered.
  std::vector<SoupServerMessage*> open_responses;
  std::vector<SoupServerMessage*> silent_requests;

  static void answer(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                     gpointer data) {
    auto& impl = *static_cast<Impl*>(data);
    // Read before anything else, so the observer also sees requests that end in a 404.
    const Request request = read_request(msg, path);
    // Copies, so a handler may replace itself or the observer while it runs.
    if (auto observer = impl.observer) observer(request);
    const auto found = impl.handlers.find(request.path);
    if (found == impl.handlers.end()) {
      send_response(msg, Response::not_found());
      return;
    }
    const Handler handler = found->second;
    const Response response = handler(request);
    switch (response.kind) {
      case Response::Kind::Answer:
        send_response(msg, response);
        // Held only after the answer has been handed to libsoup, so that finish_open_responses can
        // find it and complete its body.
        if (response.never_finishes) impl.hold(msg, impl.open_responses);
        return;
      case Response::Kind::Silence:
        // Without the pause libsoup would send an answer as soon as this callback returns.
        soup_server_message_pause(msg);
        impl.hold(msg, impl.silent_requests);
        return;
      case Response::Kind::Reset:
        reset_connection(msg);
        return;
    }
  }

  void hold(SoupServerMessage* msg, std::vector<SoupServerMessage*>& list) {
    // A reference of our own keeps the pointer valid in the list even when libsoup lets go of the
    // message.
    list.push_back(SOUP_SERVER_MESSAGE(g_object_ref(msg)));
    const auto forget = +[](SoupServerMessage* gone, gpointer data) { static_cast<Impl*>(data)->release(gone); };
    // Either signal may come first. release() disconnects both, so the second finds nothing to do.
    g_signal_connect(msg, "finished", G_CALLBACK(forget), this);
    g_signal_connect(msg, "disconnected", G_CALLBACK(forget), this);
  }

  // Forgets a held response or silent request (its connection is gone, or it was ended).
  void release(SoupServerMessage* msg) {
    for (auto* list : {&open_responses, &silent_requests}) {
      const auto found = std::find(list->begin(), list->end(), msg);
      // A message in neither list is ignored, so a repeated call does no harm.
      if (found == list->end()) continue;
      list->erase(found);
      // Before the reference is dropped, while the message is certain to exist; it removes both
      // handlers tied to this Impl.
      g_signal_handlers_disconnect_by_data(msg, this);
      g_object_unref(msg);
      return;
    }
  }

  bool listen(std::string* error) {
    GError* failure = nullptr;
    const auto options = scheme == Scheme::Https
                             ? SoupServerListenOptions(SOUP_SERVER_LISTEN_IPV4_ONLY | SOUP_SERVER_LISTEN_HTTPS)
                             : SOUP_SERVER_LISTEN_IPV4_ONLY;
    if (!soup_server_listen_local(soup, port, options, &failure)) {
      if (error) *error = failure->message;
      g_error_free(failure);
      return false;
    }
    GSList* uris = soup_server_get_uris(soup);
    // With port 0 the system picks a free one. Storing it here makes port() and base_url() correct
    // and lets restart() return to the same number.
    port = static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    listening = true;
    return true;
  }
};

// Listens before it returns, so port() is known when pages are installed. A failure throws, and
// until a path is registered it is answered with 404.
Server::Server(std::uint16_t port, Scheme scheme) : impl_(std::make_unique<Impl>()) {
  impl_->port = port;
  impl_->scheme = scheme;
  if (scheme == Scheme::Https) {
    std::string error;
    GTlsCertificate* certificate = self_signed_certificate(error);
    if (certificate == nullptr) throw std::runtime_error("no certificate: " + error);
    impl_->soup = soup_server_new("tls-certificate", certificate, nullptr);
    // The server took its own reference when it was created, so ours is given back.
    g_object_unref(certificate);
  } else {
    impl_->soup = soup_server_new(nullptr, nullptr);
  }
  // The null path catches every request; the choice by path is made in Impl::answer.
  soup_server_add_handler(impl_->soup, nullptr, &Impl::answer, impl_.get(), nullptr);
  std::string error;
  if (!impl_->listen(&error)) {
    // The destructor does not run when the constructor throws, so the libsoup server is released
    // here.
    g_object_unref(impl_->soup);
    throw std::runtime_error("127.0.0.1:" + std::to_string(port) + ": " + error);
  }
}

Server::~Server() {
  // Connections go first. The loops then release what is still held, so no signal handler is left
  // pointing at a destroyed Impl.
  soup_server_disconnect(impl_->soup);
  while (!impl_->open_responses.empty()) impl_->release(impl_->open_responses.back());
  while (!impl_->silent_requests.empty()) impl_->release(impl_->silent_requests.back());
  g_object_unref(impl_->soup);
}

std::uint16_t Server::port() const { return impl_->port; }

std::string Server::base_url() const {
  return std::string(impl_->scheme == Scheme::Https ? "https" : "http") + "://127.0.0.1:" +
         std::to_string(impl_->port) + "/";
}

void Server::handle(std::string path, Handler handler) {
  // A path registered twice keeps the later handler.
  impl_->handlers.insert_or_assign(std::move(path), std::move(handler));
}

void Server::page(std::string path, std::string html) {
  handle(std::move(path), always(Response::page(std::move(html))));
}

void Server::on_request(std::function<void(const Request&)> observer) {
  // An empty function switches the observation off, as Impl::answer tests it before the call.
  impl_->observer = std::move(observer);
}

void Server::finish_open_responses(std::string_view rest) {
  while (!impl_->open_responses.empty()) {
    // The front is taken each time because release() removes it from the list; that is what ends
    // the loop.
    SoupServerMessage* msg = impl_->open_responses.front();
    SoupMessageBody* body = soup_server_message_get_response_body(msg);
    // An empty `rest` only ends the body, without adding to it.
    if (!rest.empty()) soup_message_body_append(body, SOUP_MEMORY_COPY, rest.data(), rest.size());
    soup_message_body_complete(body);
    // The writer paused when it ran out of body.
    soup_server_message_unpause(msg);
    impl_->release(msg);
  }
}

void Server::stop() {
  soup_server_disconnect(impl_->soup);
  // Handlers and port remain, so restart() brings back the same pages at the same address.
  impl_->listening = false;
}

bool Server::restart() {
  if (impl_->listening) return true;
  // Returns false if the port can no longer be taken, for instance because another program has it
  // by now.
  return impl_->listen(nullptr);
}

bool Server::listening() const { return impl_->listening; }

// One pass over the input, so the ampersands it writes are not escaped again. Both kinds of quotes
// are replaced, which makes the result usable inside attribute values as well as in text.
std::string html_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace demoportal
