/*
 * Serves the application's embedded assets to web views through a custom URI scheme. Registration
 * works out the policy text once and hands it, with a copy of the asset settings, to the request
 * handler. The handler answers from memory or finishes the request with a not-found error.
 */
#include "shell/gtk/asset_scheme.hpp"

#include <libsoup/soup.h>

#include <string>
#include <string_view>

#include "shell/assets.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "url/url.hpp"

namespace shell::gtk {
namespace {

// Lives on the heap from registration until the context drops the handler, so requests do not
// depend on the caller's config.
struct Origin {
  AssetOrigin assets;
  std::string policy;  // with the script digests
};

void refuse(WebKitURISchemeRequest* request, const char* why) {
  GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, why));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void answer(WebKitURISchemeRequest* request, gpointer data) {
  const Origin& origin = *static_cast<const Origin*>(data);
  auto address = url::parse_optional(webkit_uri_scheme_request_get_uri(request));
  // An address that does not parse and one without an asset end alike: `found` is empty and the
  // request is refused.
  auto found = address ? answer_asset_request(origin.assets, origin.policy, *address) : std::nullopt;
  if (!found) return refuse(request, "no such page");
  const Asset* asset = found->asset;
  const auto size = static_cast<gssize>(asset->bytes.size());
  // The stream reads the asset's bytes in place: without a destroy function it neither copies nor
  // frees them, and the engine may still be reading after this handler has returned.
  GObjectPtr<GInputStream> body(g_memory_input_stream_new_from_data(asset->bytes.data(), size, nullptr));
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(body.get(), size));
  const std::string content_type(asset->content_type);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), SOUP_STATUS_OK, nullptr);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  if (found->policy) soup_message_headers_append(headers, "Content-Security-Policy", found->policy->c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const Config& config) {
  auto* origin = new Origin{config.assets, content_security_policy(config.security_policy, config.script_digests)};
  const std::string& scheme = config.assets.scheme;
  // The context owns `origin` from here on and frees it through the deleter.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer, origin,
                                         [](gpointer data) { delete static_cast<Origin*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure spares the pages mixed-content treatment; local keeps pages of non-local schemes from
  // linking to the assets.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_local(security, scheme.c_str());
}

}  // namespace shell::gtk
