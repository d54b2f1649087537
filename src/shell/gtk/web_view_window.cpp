#include "shell/gtk/web_view_window.hpp"

#include <string>

#include <algorithm>
#include <utility>

#include "shell/gtk/context_menu.hpp"
#include "shell/gtk/document_filter_gtk.hpp"
#include "shell/gtk/history.hpp"
#include "shell/gtk/load_failure.hpp"
#include "shell/gtk/menus.hpp"
#include "shell/gtk/navigation_policy.hpp"
#include "shell/gtk/page_dialog.hpp"
#include "shell/gtk/permissions.hpp"
#include "shell/gtk/screen_fit.hpp"
#include "shell/gtk/script_dialogs.hpp"
#include "shell/gtk/sign_in.hpp"
#include "shell/gtk/stop_loading.hpp"
#include "shell/gtk/web_settings.hpp"
#include "shell/hook_answer.hpp"
#include "shell/web_process_memory.hpp"

namespace shell::gtk {
namespace {

// The windows there are, for GtkWebViewWindow::of. Main thread only.
std::vector<GtkWebViewWindow*>& all_windows() {
  static std::vector<GtkWebViewWindow*> windows;
  return windows;
}

// The view in an overlay, where the bars and bubbles lie over the page
// without taking room from it.
GtkOverlay* overlay_for(WebKitWebView* view) {
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  return GTK_OVERLAY(overlay);
}

GtkWidget* standard_item(const BuiltMenuBar& bar, StandardItem item) {
  const auto found = bar.standard_items.find(item);
  return found == bar.standard_items.end() ? nullptr : found->second;
}

}  // namespace

GtkWebViewWindow::GtkWebViewWindow(GtkApplication* app, WebKitWebContext* context,
                                   WebKitUserContentFilter* document_filter, WindowSpec spec, const MenuBar& bar,
                                   const MenuHandlers& menu)
    : label_(std::move(spec.label)),
      first_address_(std::move(spec.first_address)),
      hooks_(std::move(spec.hooks)),
      window_(GTK_WIDGET(g_object_ref(gtk_application_window_new(app)))),
      view_(WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_context(context)))),
      overlay_(overlay_for(view_.get())),
      progress_(view_.get(), overlay_, spec.texts.view.loading_name),
      link_bubble_(view_.get(), overlay_, spec.texts.view.link),
      downloads_(overlay_, spec.texts.downloads),
      process_(
          view_.get(), overlay_, spec.texts, [this] { load_again(); },
          [this](PageEnd why) {
            why = memory_.explain(why);
            tell(hooks_.on_page_end, *this, why);
            return why;
          }),
      memory_(view_.get(), web_process_memory_limit_bytes(physical_memory_bytes(), control_group_memory_bound()),
              [this] { process_.end_for_memory(); }),
      print_(view_.get(), spec.texts.script_dialogs.mute),
      page_dialogs_(std::make_shared<PageDialogs>([window = std::weak_ptr(alive_)](bool open) {
        if (const auto self = window.lock()) tell((*self)->hooks_.on_page_dialog, **self, open);
      })) {
  gtk_window_set_title(gtk_window(), spec.title.c_str());
  gtk_window_set_resizable(gtk_window(), spec.resizable);

  WebKitWebView* view = view_.get();
  apply_web_settings(webkit_web_view_get_settings(view), spec.user_agent, machine_acceleration());
  deny_permissions(view);
  filtered_ = add_document_filter(view, document_filter);
  all_windows().push_back(this);

  const GObjectPtr<GtkAccelGroup> accelerators(gtk_accel_group_new());
  gtk_window_add_accel_group(gtk_window(), accelerators.get());
  auto actions = std::make_shared<MenuActions>();
  actions->standard = [this, standard = menu.standard](StandardItem item) {
    if (standard) standard(*this, item);
  };
  actions->own = menu.own;
  const BuiltMenuBar menu_bar = build_menu_bar(bar, accelerators.get(), std::move(actions));
  find_bar_ = std::make_unique<FindBar>(view, accelerators.get(), spec.texts.find_bar);
  zoom_indicator_ =
      std::make_unique<ZoomIndicator>(view, overlay_, standard_item(menu_bar, StandardItem::ZoomReset), spec.texts.view);
  // The item that stops a load follows the load.
  if (GtkWidget* stop = standard_item(menu_bar, StandardItem::StopLoading)) follow_loading(view, stop);
  if (GtkWidget* cancel = standard_item(menu_bar, StandardItem::CancelDownload)) downloads_.follow(cancel);
  // Before the handler that tells of the user's action: the mouse's back and
  // forward buttons end the press's emission.
  history_ = std::make_unique<HistoryFollower>(view, standard_item(menu_bar, StandardItem::Back),
                                               standard_item(menu_bar, StandardItem::Forward));
  connect_context_menu(view, spec.texts.context_menu);
  // In this order: the dialogs' handler ends the signal's emission, and the
  // watch must hear first that the page took its load up.
  process_.follow_script_dialogs();
  connect_script_dialogs(view, spec.texts.script_dialogs);
  connect_sign_in(view, std::move(spec.texts.sign_in), spec.texts.script_dialogs.mute);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), menu_bar.bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), find_bar_->widget(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(overlay_), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window_.get()), box);
  gtk_widget_show_all(box);
  if (!bar.menus.empty()) fullscreen_bar_ = std::make_unique<FullscreenMenuBar>(gtk_window(), menu_bar.bar);

  // The content is the web view: the menu bar comes on top of its size, and
  // the view's size request keeps the window from going below the minimum.
  fit_to_screen(gtk_window(), GTK_WIDGET(view), bar.menus.empty() ? nullptr : menu_bar.bar, spec.content_size,
                spec.min_content_size);
  gtk_widget_grab_focus(GTK_WIDGET(view));

  heard_.emplace_back(view, "load-changed", G_CALLBACK(load_changed), this);
  heard_.emplace_back(view, "load-failed", G_CALLBACK(load_failed), this);
  heard_.emplace_back(view, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer self) {
                     auto* window = static_cast<GtkWebViewWindow*>(self);
                     // A link or key in the page: the user sets off elsewhere.
                     if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                         webkit_navigation_action_is_user_gesture(webkit_navigation_policy_decision_get_navigation_action(
                             WEBKIT_NAVIGATION_POLICY_DECISION(decision)))) {
                       window->page_dialogs_->user_navigated();
                     }
                     return decide_policy(decision, type, window->hooks_,
                                          window->filtered_ ? &window->leaving_ : nullptr);
                   }),
                   this);
  // Before the view handles them: the user acted in the page.
  for (const char* signal : {"button-press-event", "key-press-event"}) {
    heard_.emplace_back(view, signal, G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                          tell(static_cast<GtkWebViewWindow*>(self)->hooks_.on_user_action);
                          return FALSE;
                        }),
                        this);
  }
  heard_.emplace_back(view, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
                     return refuse_new_web_view(action, static_cast<GtkWebViewWindow*>(self)->hooks_);
                   }),
                   this);
}

GtkWebViewWindow::~GtkWebViewWindow() {
  alive_.reset();  // dialogs that close with the window tell no hook of it
  find_bar_.reset();  // before the view it searches
  std::erase(all_windows(), this);
}

GtkWebViewWindow* GtkWebViewWindow::of(WebKitWebView* view) {
  const auto& windows = all_windows();
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [view](const GtkWebViewWindow* window) { return view && window->view_.get() == view; });
  return found == windows.end() ? nullptr : *found;
}

std::optional<url::Url> GtkWebViewWindow::current_address() const { return loads_.shown_address(); }

void GtkWebViewWindow::show_download(WebKitDownload* download, std::string name) {
  downloads_.add(download, std::move(name));
}

Status GtkWebViewWindow::navigate(const url::Url& target) {
  // The web view runs a script address in the page without a policy
  // decision, so the hook is asked here; a cancel drops it like any other.
  if (target.scheme() == "javascript" &&
      answer_or(NavigationResponse::Cancel, hooks_.on_navigation, target) != NavigationResponse::Allow) {
    return Error{"the navigation hook cancelled the script address"};
  }
  page_dialogs_->user_navigated();
  process_.load(target.href(), UserLoad::Address);
  return Status::success();
}

Status GtkWebViewWindow::reload(ReloadCache cache) {
  const auto& shown = loads_.shown_address();
  if (!shown) return Error{"the web view has shown no page yet"};
  page_dialogs_->user_navigated();
  process_.load(shown->href(), cache == ReloadCache::Use ? UserLoad::Reload : UserLoad::ReloadPastCache);
  return Status::success();
}

void GtkWebViewWindow::step_history(HistoryStep step) {
  page_dialogs_->user_navigated();
  process_.load({}, step == HistoryStep::Back ? UserLoad::Back : UserLoad::Forward);
}

Status GtkWebViewWindow::run_script(std::string_view source) {
  // A web view that was never given an address has no page to run it in.
  if (webkit_web_view_get_uri(view_.get()) == nullptr) return Error{"the web view shows no page yet"};
  // The engine hands a script's value to this process as a JavaScript
  // value, in a context it makes for it and keeps for ten seconds: some
  // milliseconds and a later wakeup each time, for a value nobody reads
  // here. A function is a value it does not hand over, so the script ends
  // in one and comes back as a mere error. After a newline and a
  // semicolon, so a trailing comment or statement cannot take it in.
  const std::string script = std::string(source) + "\n;(function () {})";
  webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  return Status::success();
}

Status GtkWebViewWindow::load_first_address() { return navigate(first_address_); }

void GtkWebViewWindow::load_again() {
  // A page that ended before it showed has no address but the first.
  if (!reload(ReloadCache::Use)) (void)load_first_address();
}

void GtkWebViewWindow::load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<GtkWebViewWindow*>(data);
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      self->loads_.started();
      self->leaving_.window_load_started();
      return;
    case WEBKIT_LOAD_REDIRECTED:
      return;
    case WEBKIT_LOAD_COMMITTED: {
      // Only from the commit on is the view's address the new page's: before,
      // it already names the target while the old page (or none) still shows.
      self->page_dialogs_->committed();
      const char* uri = webkit_web_view_get_uri(view);
      self->report(self->loads_.committed(url::parse_optional(uri ? uri : "")));
      return;
    }
    case WEBKIT_LOAD_FINISHED:
      self->report(self->loads_.finished());
      return;
  }
}

gboolean GtkWebViewWindow::load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  auto* self = static_cast<GtkWebViewWindow*>(data);
  const auto failed_address = url::parse_optional(uri ? uri : "");
  self->report(self->loads_.failed(failed_address, load_failure(error)));
  // The window's own navigation, sent away by its hook, ends here.
  if (blocked_by_document_filter(error) && failed_address) {
    if (const auto target = self->leaving_.blocked(*failed_address)) tell(self->hooks_.on_leave, *target);
  }
  // Handled: the web view shows no error page of its own. Its page would load
  // (and finish) under the failed address and read as a page that arrived.
  return TRUE;
}

void GtkWebViewWindow::report(const std::optional<PageLoadReport>& report) {
  if (report) tell(hooks_.on_page_load, *this, report->address, report->event);
}

}  // namespace shell::gtk
