/*
 * Answers the engine's questions about where the view may go: navigations as the window's hook
 * says, responses by their type and disposition, new windows with a refusal that hands the target
 * to the hooks. Decisions are made at once, within the call, not kept for later. A navigation that
 * is to leave the window is also announced to the document filter before it goes on.
 */
#include "shell/gtk/navigation_policy.hpp"

#include <libsoup/soup.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/hook_answer.hpp"
#include "shell/response_handling.hpp"
#include "url/url.hpp"

namespace shell::gtk {
namespace {

// A window opened without an address counts as about:blank, so the hook still hears of it. An
// address that does not parse gives nothing, and then no hook is told.
std::optional<url::Url> target_of(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return url::parse_optional(uri && *uri ? uri : "about:blank");
}

void tell_new_window(WebKitNavigationAction* action, const WebViewHooks& hooks) {
  auto target = target_of(action);
  if (target) tell(hooks.on_new_window, *target);
}

// Uses or ignores the decision as on_navigation answers. A target that
// leaves goes on into the document filter, which keeps it out of the window:
// only there is the window's own navigation told apart from a frame's.
// Without a filter (`leaving` null) it is dropped.
void decide_navigation(WebKitNavigationPolicyDecision* decision, const WebViewHooks& hooks,
                       LeavingNavigations* leaving) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  auto* policy = WEBKIT_POLICY_DECISION(decision);
  const auto target = url::parse_optional(uri ? uri : "");
  // The hook is asked about parsed addresses only; the rest is refused without it.
  if (!target) return webkit_policy_decision_ignore(policy);
  switch (answer_or(NavigationResponse::Cancel, hooks.on_navigation, *target)) {
    case NavigationResponse::Allow: return webkit_policy_decision_use(policy);
    case NavigationResponse::Leave:
      if (leaving == nullptr) return webkit_policy_decision_ignore(policy);
      // Noted before the decision is used, as using it lets the load go on to the filter.
      leaving->sent_away(*target, webkit_navigation_action_is_redirect(action) != FALSE);
      return webkit_policy_decision_use(policy);
    case NavigationResponse::Cancel: return webkit_policy_decision_ignore(policy);
  }
  // Reached only by a value outside the enumeration.
  webkit_policy_decision_ignore(policy);
}

// The type of the response's Content-Disposition, when it has one.
std::optional<std::string> disposition_type(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  char* disposition = nullptr;
  // Parameters such as the file name are not asked for: attachment; filename="a.pdf" gives
  // attachment. libsoup allocates the string, so it is copied and freed here.
  if (!headers || !soup_message_headers_get_content_disposition(headers, &disposition, nullptr)) return std::nullopt;
  std::string type(disposition);
  g_free(disposition);
  return type;
}

void decide_response(WebKitResponsePolicyDecision* decision) {
  auto* policy = WEBKIT_POLICY_DECISION(decision);
  const bool shown = webkit_response_policy_decision_is_mime_type_supported(decision) != FALSE;
  const auto type = disposition_type(webkit_response_policy_decision_get_response(decision));
  // The string view points into `type`, which outlives the call.
  switch (handle_response(shown, type ? std::optional<std::string_view>(*type) : std::nullopt)) {
    case ResponseHandling::Save: return webkit_policy_decision_download(policy);
    case ResponseHandling::Show: return webkit_policy_decision_use(policy);
  }
}

}  // namespace

// Returns TRUE on every path: it tells WebKit that the decision is answered here, so the default
// handler does not run.
gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, const WebViewHooks& hooks,
                       LeavingNavigations* leaving) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      decide_navigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), hooks, leaving);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      tell_new_window(
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision)),
          hooks);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      decide_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
      return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Null tells the engine that no view was made for the page's request; the hooks still get the
// address.
GtkWidget* refuse_new_web_view(WebKitNavigationAction* action, const WebViewHooks& hooks) {
  tell_new_window(action, hooks);
  return nullptr;
}

}  // namespace shell::gtk
