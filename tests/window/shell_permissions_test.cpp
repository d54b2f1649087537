// Pages get no permission: each request reaches the engine's permission step,
// is denied there without a word to the user, and the page hears "denied".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/shell_application.hpp"
#include "support/test_portal.hpp"
#include "support/window_test.hpp"

namespace {

using window_test::app;

struct Case {
  const char* name;
  // Starts the request; ends by calling done(answer) with what the page heard.
  const char* script;
  const char* heard;
  // What must reach the window among what the page's call asks:
  // "request <type>" for a permission request (with the devices a media
  // request is for), "query <name>" for a question about a state.
  std::vector<std::string> asked;
};

// The engine shows the page a denied state as "prompt" (so that a refusal
// cannot be told from a question not yet asked); what counts is that the
// question reached the window and was answered there.
const Case kCases[] = {
    {"notifications", "Notification.requestPermission().then(done)", "denied",
     {"request WebKitNotificationPermissionRequest"}},
    {"geolocation",
     "navigator.geolocation.getCurrentPosition(() => done('granted'),"
     " e => done(e.code === e.PERMISSION_DENIED ? 'denied' : 'error ' + e.code))",
     "denied", {"request WebKitGeolocationPermissionRequest"}},
    {"camera", "navigator.mediaDevices.getUserMedia({video: true}).then(() => done('granted'), e => done(e.name))",
     "NotAllowedError", {"request WebKitUserMediaPermissionRequest camera"}},
    {"microphone", "navigator.mediaDevices.getUserMedia({audio: true}).then(() => done('granted'), e => done(e.name))",
     "NotAllowedError", {"request WebKitUserMediaPermissionRequest microphone"}},
    {"screen sharing",
     "navigator.mediaDevices.getDisplayMedia({video: true}).then(() => done('granted'), e => done(e.name))",
     "NotAllowedError", {"request WebKitUserMediaPermissionRequest screen"}},
    {"clipboard reading", "navigator.clipboard.readText().then(() => done('granted'), e => done(e.name))",
     "NotAllowedError", {"request WebKitClipboardPermissionRequest"}},
    // The devices' names and ids are what a page learns with the permission.
    {"device information",
     "navigator.mediaDevices.enumerateDevices().then(d => done(d.length && d.every(x => !x.label && !x.deviceId) ?"
     " 'denied' : 'names ' + d.length))",
     "denied", {"query camera", "query microphone"}},
    {"pointer lock",
     "document.onpointerlockerror = () => done('denied'); document.onpointerlockchange = () => done('granted');"
     " document.body.requestPointerLock()",
     "denied", {"request WebKitPointerLockPermissionRequest"}},
    // The engine offers pages no storage manager to ask with.
    {"persistent storage",
     "navigator.storage ? navigator.storage.persist().then(p => done(p ? 'granted' : 'denied')) :"
     " done('unavailable')",
     "unavailable", {}},
    {"geolocation state", "navigator.permissions.query({name: 'geolocation'}).then(s => done(s.state))", "prompt",
     {"query geolocation"}},
    {"notifications state", "navigator.permissions.query({name: 'notifications'}).then(s => done(s.state))",
     "prompt", {"query notifications"}},
    {"camera state", "navigator.permissions.query({name: 'camera'}).then(s => done(s.state))", "prompt",
     {"query camera"}},
    {"microphone state", "navigator.permissions.query({name: 'microphone'}).then(s => done(s.state))", "prompt",
     {"query microphone"}},
};

// Records what a web view asks: the type of a permission request, or the
// name of the permission whose state it queries.
gboolean record_request(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
  if (count < 2) return TRUE;
  GObject* request = G_OBJECT(g_value_get_object(&values[1]));
  std::string asked = std::string("request ") + G_OBJECT_TYPE_NAME(request);
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    if (webkit_user_media_permission_is_for_display_device(media)) asked += " screen";
    if (webkit_user_media_permission_is_for_video_device(media)) asked += " camera";
    if (webkit_user_media_permission_is_for_audio_device(media)) asked += " microphone";
  }
  static_cast<std::vector<std::string>*>(data)->push_back(asked);
  return TRUE;
}
gboolean record_query(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
  if (count > 1) {
    auto* query = static_cast<WebKitPermissionStateQuery*>(g_value_get_boxed(&values[1]));
    static_cast<std::vector<std::string>*>(data)->push_back(std::string("query ") +
                                                            webkit_permission_state_query_get_name(query));
  }
  return TRUE;
}

class ShellPermissions : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    portal_.add_page("/", "<!doctype html><title>eins</title><body style=\"height: 100vh\">"
                          "<script>function done(x) { window.heard = String(x); }</script>");
    ASSERT_TRUE(app()->create_window(window_test::window_spec("rechte", portal_.url("/"))));
    using Hook = GSignalEmissionHook;
    const std::pair<const char*, Hook> recorders[] = {{"permission-request", record_request},
                                                      {"query-permission-state", record_query}};
    for (auto [name, hook] : recorders) {
      const guint signal = g_signal_lookup(name, WEBKIT_TYPE_WEB_VIEW);
      hooks_.emplace_back(signal, g_signal_add_emission_hook(signal, 0, hook, &asked_, nullptr));
    }
    // Capture devices the page may ask for, so its request gets as far as a
    // permission (this machine has no camera or microphone).
    webkit_settings_set_enable_mock_capture_devices(webkit_web_view_get_settings(view()), TRUE);
    ASSERT_TRUE(window_test::spin_until([&] { return window_test::evaluate(view(), "document.title") == "eins"; }));
  }
  void TearDown() override {
    for (auto [signal, hook] : hooks_) g_signal_remove_emission_hook(signal, hook);
    gtk_window_close(window_test::gtk_window(app()->window("rechte")));
    window_test::spin_until([] { return app()->window("rechte") == nullptr; });
  }
  WebKitWebView* view() { return window_test::web_view(app()->window("rechte")); }

  zeltir::test::TestPortal portal_;
  std::vector<std::string> asked_;
  std::vector<std::pair<guint, gulong>> hooks_;
};

TEST_P(ShellPermissions, APageAskingIsDeniedWithoutAPrompt) {
  const Case& c = GetParam();
  const std::size_t windows = window_test::shown_toplevels().size();
  window_test::evaluate(view(), std::string(c.script) + "; 0");
  std::optional<std::string> heard;
  window_test::spin_until([&] {
    heard = window_test::evaluate(view(), "window.heard === undefined ? null : window.heard");
    return heard && *heard != "null";
  });
  EXPECT_EQ(heard, std::string(c.heard));
  for (const std::string& expected : c.asked) {
    EXPECT_NE(std::find(asked_.begin(), asked_.end(), expected), asked_.end()) << expected;
  }
  EXPECT_EQ(window_test::shown_toplevels().size(), windows);
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.name; *c; ++c) {
    if (*c == ' ') {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Requests, ShellPermissions, testing::ValuesIn(kCases), case_name);

}  // namespace
