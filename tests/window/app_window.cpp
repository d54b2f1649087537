/*
 * Finds the application's main window and drives it for the window tests. The loading helpers
 * share one order: read the count of finished loads, start the load, then wait until the count has
 * grown and the view shows the address at rest. The mouse helpers first ask the page where an
 * element lies, then click inside the widget or move the display's pointer there.
 */
#include "app_window.hpp"

#include <cstdio>
#include <optional>
#include <utility>

#include "app_display.hpp"
#include "remote_keyboard.hpp"
#include "support/fake_opener.hpp"
#include "support/window_test.hpp"
#include "url/url.hpp"

namespace app_test {

shell::WebViewWindow* main_shell_window() { return window_test::app()->window("main"); }

GtkWindow* main_window() { return window_test::gtk_window(main_shell_window()); }

WebKitWebView* main_view() { return window_test::web_view(main_shell_window()); }

std::string shown_address() {
  // The view has no address before its first load, and a std::string must not be built from null.
  const char* uri = webkit_web_view_get_uri(main_view());
  return uri ? uri : "";
}

std::string current_address() {
  const auto address = main_shell_window()->current_address();
  return address ? address->href() : "";
}

unsigned finished_loads() {
  // The static initialiser runs once, so the handler is connected once; a second connection would
  // count each load twice. Loads finished before the first call are missed: that call gives 0, and
  // the next finished load makes it 1.
  static unsigned* count = [] {
    auto* counter = new unsigned(0);  // never freed: the view lives to the end
    g_signal_connect(main_view(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer c) {
                       if (event == WEBKIT_LOAD_FINISHED) ++*static_cast<unsigned*>(c);
                     }),
                     counter);
    return counter;
  }();
  return *count;
}

bool wait_for_page(const std::string& address, unsigned loads_before) {
  return window_test::spin_until([&] {
    // The address alone would already match when the same page is loaded again, and the count
    // alone would accept a load of another page. With 3 loads before, at least a fourth must have
    // finished.
    return finished_loads() > loads_before && shown_address() == address && !webkit_web_view_is_loading(main_view());
  });
}

bool open_page(const std::string& address) {
  const unsigned before = finished_loads();
  webkit_web_view_load_uri(main_view(), address.c_str());
  return wait_for_page(address, before);
}

bool go_to_page(const std::string& address) {
  const unsigned before = finished_loads();
  const auto target = url::parse_optional(address);
  // Without a parsed target or an accepted navigation this fails at once instead of waiting. The
  // view's address is compared with the text as given, not with its parsed form.
  return target && main_shell_window()->navigate(*target) && wait_for_page(address, before);
}

std::string opened_after(std::size_t calls_before) {
  // The count before is also the index of the awaited call: after 2 calls, wait for 3 and read
  // entry 2.
  if (!window_test::wait_for_opener_calls(calls_before + 1)) return "<none>";
  const auto call = window_test::opener_calls().at(calls_before);
  return call.size() == 1 ? call.front() : "<not one address>";
}

namespace {

// The middle of the element in the view's coordinates, if it has a place.
std::optional<std::pair<int, int>> middle_of(const std::string& element) {
  // A rectangle is relative to its own frame, so the loop adds each enclosing frame's offset and
  // border. An element at left 10, 40 wide, in a frame at 100 with a border of 2, gives x = 10 +
  // 20 + 100 + 2 = 132.
  const auto point = window_test::evaluate(main_view(), "(() => { const e = " + element + "; let r = e.getBoundingClientRect();"
                                                        " let x = r.left + r.width / 2, y = r.top + r.height / 2;"
                                                        " for (let f = e.ownerDocument.defaultView.frameElement; f;"
                                                        "      f = f.ownerDocument.defaultView.frameElement) {"
                                                        "   const o = f.getBoundingClientRect(); x += o.left + f.clientLeft;"
                                                        "   y += o.top + f.clientTop; }"
                                                        " return Math.round(x) + ',' + Math.round(y); })()");
  int x = 0;
  int y = 0;
  if (!point || std::sscanf(point->c_str(), "%d,%d", &x, &y) != 2) return std::nullopt;
  return std::pair{x, y};
}

}  // namespace

bool click(const std::string& element, GdkModifierType modifiers, guint button) {
  const auto middle = middle_of(element);
  if (!middle) return false;
  window_test::click_at(GTK_WIDGET(main_view()), middle->first, middle->second, button, modifiers);
  return true;
}

bool point_at(const std::string& element) {
  const auto middle = middle_of(element);
  return middle && point_at(middle->first, middle->second);
}

bool point_at(int x, int y) {
  gint left = 0;
  gint top = 0;
  // xdotool takes screen coordinates, so the view's origin on the screen is added.
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(main_view())), &left, &top);
  return run_program({"xdotool", "mousemove", std::to_string(left + x), std::to_string(top + y)}).has_value();
}

std::string offline_page(const std::string& ziel) {
  // Encoding keeps a "&" or "=" of the target inside the one parameter: "a&b" becomes "a%26b".
  return "hubapp://localhost/offline.html?ziel=" + url::form_urlencode(ziel);
}

bool focus_main_window() {
  // A Wayland compositor gives no window the focus while its seat has no keyboard.
  if (on_wayland() && !remote_keyboard_ready()) return false;
  gtk_window_present(main_window());
  return window_test::spin_until([] { return gtk_window_is_active(main_window()); });
}

void keep_clicking_until_unresponsive() {
  window_test::spin_until(
      [] {
        window_test::click_at(GTK_WIDGET(main_view()), 200, 300);
        window_test::spin_for(std::chrono::milliseconds(200));
        return !webkit_web_view_get_is_web_process_responsive(main_view());
      },
      std::chrono::seconds(30));
}

GtkMessageDialog* dialog_saying(const std::string& text, std::chrono::milliseconds limit) {
  GtkMessageDialog* found = nullptr;
  window_test::spin_until(
      [&] {
        // The text must match exactly; of several matching dialogs the last in the list is
        // returned.
        for (GtkMessageDialog* dialog : window_test::message_dialogs()) {
          if (window_test::texts(dialog).message == text) found = dialog;
        }
        return found != nullptr;
      },
      limit);
  return found;
}

// On a page without such a paragraph the script throws, which gives "<no answer>".
std::string explanation() { return in_page("document.querySelector('p.text').textContent"); }

std::string in_page(const std::string& script) {
  return window_test::evaluate(main_view(), script).value_or("<no answer>");
}

}  // namespace app_test
