#include "shell/gtk/web_process_watch.hpp"

#include <algorithm>
#include <utility>

#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/open_page_dialog.hpp"

namespace shell::gtk {
namespace {

using std::chrono::milliseconds;

// The probe runs in a world of its own: the page never sees it.
constexpr const char* kProbeWorld = "shell-probe";

guint timeout_after(milliseconds wait, GSourceFunc function, gpointer data) {
  return g_timeout_add(static_cast<guint>(std::max(wait.count(), milliseconds::rep{0})), function, data);
}

}  // namespace

WebProcessWatch::WebProcessWatch(WebKitWebView* view, GtkOverlay* overlay, const WindowTexts& texts,
                                 std::function<void()> on_reload, std::function<PageEnd(PageEnd)> on_end)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      texts_(texts.unresponsive_page),
      notice_(overlay, texts.page_end, std::move(on_reload)),
      on_end_(std::move(on_end)),
      probing_(g_cancellable_new()) {
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(terminated), this);
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(responsiveness_changed), this);
  // Before the dialogs' own handler, which ends the signal's emission: a
  // question before leaving is the page taking the load up.
  g_signal_connect(view_, "script-dialog", G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer self) {
                     static_cast<WebProcessWatch*>(self)->load_taken_up();
                     return FALSE;
                   }),
                   this);
  // Not the policy question: the engine asks it before the page's handler
  // before leaving runs, which may still spin.
  g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     if (event == WEBKIT_LOAD_STARTED) static_cast<WebProcessWatch*>(self)->load_started();
                   }),
                   this);
}

WebProcessWatch::~WebProcessWatch() {
  detach();
  g_object_unref(probing_);
  g_object_unref(view_);
}

void WebProcessWatch::set_times_for_testing(const UnresponsivePageTimes& unresponsive, const RestartTimes& restarts) {
  times_ = unresponsive;
  restarts_ = RestartBackoff(restarts);
}

void WebProcessWatch::load(const std::string& uri, Loading how) {
  if (!gone_ && ending_ != Ending::ForLoad) return request(uri, how, true);
  // A process that is gone cannot reload: a new one takes a new load of the
  // address, once the back-off allows.
  waiting_ = uri;
  if (gone_) start_when_allowed();
}

void WebProcessWatch::request(const std::string& uri, Loading how, bool watched) {
  load_taken_up();
  if (how == Loading::Reload) {
    webkit_web_view_reload(view_);
  } else if (how == Loading::ReloadPastCache) {
    webkit_web_view_reload_bypass_cache(view_);
  } else {
    webkit_web_view_load_uri(view_, uri.c_str());
  }
  // A new process has no page that could hold the load back.
  if (!watched) return;
  pending_ = PendingLoad{uri, Clock::now()};
  load_timer_ = timeout_after(times_.moment, look_at_pending, this);
}

void WebProcessWatch::start_when_allowed() {
  stop(start_timer_);
  if (!waiting_) return;
  const auto now = Clock::now();
  if (restarts_.next_start() > now) {
    notice_.set_waiting(true);
    start_timer_ = timeout_after(std::chrono::ceil<milliseconds>(restarts_.next_start() - now), may_start, this);
    return;
  }
  const std::string uri = *std::exchange(waiting_, std::nullopt);
  notice_.hide();
  gone_ = false;
  restarts_.started(now);
  request(uri, Loading::Address, false);
}

gboolean WebProcessWatch::may_start(gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->start_timer_ = 0;
  self->start_when_allowed();
  return G_SOURCE_REMOVE;
}

void WebProcessWatch::load_started() {
  load_taken_up();
  if (!gone_) return;
  // A load that did not come through the watch (a step in the history)
  // started a new process.
  stop(start_timer_);
  waiting_.reset();
  gone_ = false;
  restarts_.started(Clock::now());
  notice_.hide();
}

void WebProcessWatch::load_taken_up() {
  stop(load_timer_);
  pending_.reset();
  // An answer still on its way is of a load that is over.
  g_cancellable_cancel(probing_);
  g_object_unref(probing_);
  probing_ = g_cancellable_new();
}

void WebProcessWatch::end_for_quit() {
  detach();
  if (!gone_) webkit_web_view_terminate_web_process(view_);
  gone_ = true;
}

void WebProcessWatch::end_for_memory() {
  if (!gone_ && ending_ == Ending::None) end_process(Ending::ForMemory);
}

void WebProcessWatch::terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->gone_ = true;
  // Only an end the watch did not cause can tell of a process that cannot
  // live.
  if (self->ending_ == Ending::None) self->restarts_.ended(Clock::now());
  self->stop(self->ask_timer_);
  self->stop_waiting_for_dialog();
  self->close_question();
  self->load_taken_up();
  switch (std::exchange(self->ending_, Ending::None)) {
    case Ending::ForLoad:
      return self->start_when_allowed();
    case Ending::ForQuit:
      return;
    case Ending::ByUser:
      return self->explain(PageEnd::EndedByUser);
    case Ending::ForMemory:
      return self->explain(PageEnd::MemoryLimit);
    case Ending::None:
      return self->explain(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? PageEnd::MemoryLimit
                                                                             : PageEnd::Crashed);
  }
}

void WebProcessWatch::explain(PageEnd why) { notice_.show(on_end_ ? on_end_(why) : why); }

bool WebProcessWatch::responsive() const { return webkit_web_view_get_is_web_process_responsive(view_); }

void WebProcessWatch::responsiveness_changed(WebKitWebView*, GParamSpec*, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  if (self->responsive()) {
    self->stop(self->ask_timer_);
    self->stop_waiting_for_dialog();
    self->close_question();
    return;
  }
  // The engine's word is what a load that was not taken up waited for.
  if (self->pending_) {
    self->stop(self->load_timer_);
    look_at_pending(self);
    if (self->ending_ != Ending::None || self->gone_) return;
  }
  self->ask_after(self->times_.ask_after);
}

gboolean WebProcessWatch::look_at_pending(gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->load_timer_ = 0;
  if (!self->pending_) return G_SOURCE_REMOVE;
  const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - self->pending_->asked);
  const PendingLoadStep step = pending_load_step(waited, self->responsive(), self->times_);
  if (step.action == PendingLoadStep::Action::EndPageAndLoad) {
    self->waiting_ = self->pending_->uri;
    self->end_process(Ending::ForLoad);
    return G_SOURCE_REMOVE;
  }
  if (waited >= self->times_.moment) self->probe();
  self->load_timer_ = timeout_after(step.look_again_in, look_at_pending, self);
  return G_SOURCE_REMOVE;
}

// A page that runs a script for us is alive: its load was refused, or it
// goes elsewhere without a load.
void WebProcessWatch::probe() {
  if (std::exchange(pending_->probed, true)) return;
  webkit_web_view_evaluate_javascript(view_, "0", -1, kProbeWorld, nullptr, probing_, probe_answered, this);
}

void WebProcessWatch::probe_answered(GObject* view, GAsyncResult* result, gpointer data) {
  // Cancelled, the watch may be gone, and with it `data`; failed, the
  // process has ended.
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
  if (!value) return;
  g_object_unref(value);
  static_cast<WebProcessWatch*>(data)->load_taken_up();
}

gboolean WebProcessWatch::still_unresponsive(gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->ask_timer_ = 0;
  GtkWidget* dialog = open_page_dialog(self->view_, self->question_);
  const PageState page{.process_running = !self->gone_ && self->ending_ == Ending::None,
                       .responsive = self->responsive(),
                       .page_dialog_open = dialog != nullptr,
                       .question_shown = self->question_ != nullptr};
  if (!ask_about_unresponsive_page(page)) {
    if (dialog && page.process_running && !page.responsive) self->wait_for_dialog(dialog);
    return G_SOURCE_REMOVE;
  }
  // "Wait" is the default: Return or Escape never end a page by accident.
  self->question_ = new_page_dialog(self->view_, GTK_MESSAGE_WARNING, self->texts_.title,
                                    self->texts_.question.c_str(), &self->texts_.end, self->texts_.wait);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(self->question_), "%s", self->texts_.detail.c_str());
  g_signal_connect(self->question_, "response", G_CALLBACK(question_answered), self);
  // Closed by the application's end, as every dialog is.
  g_signal_connect(self->question_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer watch) {
                     static_cast<WebProcessWatch*>(watch)->question_ = nullptr;
                   }),
                   self);
  gtk_widget_show(self->question_);
  return G_SOURCE_REMOVE;
}

void WebProcessWatch::question_answered(GtkDialog*, gint response, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->close_question();
  if (response == GTK_RESPONSE_CANCEL) return self->end_process(Ending::ByUser);
  self->ask_after(self->times_.ask_again);
}

// The page may still not respond once the user has answered its dialog.
void WebProcessWatch::wait_for_dialog(GtkWidget* dialog) {
  stop_waiting_for_dialog();
  waited_dialog_ = dialog;
  for (const char* signal : {"unmap", "destroy"}) g_signal_connect(dialog, signal, G_CALLBACK(dialog_closed), this);
}

void WebProcessWatch::dialog_closed(GtkWidget*, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->stop_waiting_for_dialog();
  self->ask_after(self->times_.ask_after);
}

void WebProcessWatch::stop_waiting_for_dialog() {
  if (!waited_dialog_) return;
  g_signal_handlers_disconnect_by_data(std::exchange(waited_dialog_, nullptr), this);
}

void WebProcessWatch::end_process(Ending why) {
  ending_ = why;
  webkit_web_view_terminate_web_process(view_);
}

void WebProcessWatch::ask_after(milliseconds wait) {
  stop(ask_timer_);
  ask_timer_ = timeout_after(wait, still_unresponsive, this);
}

void WebProcessWatch::detach() {
  g_signal_handlers_disconnect_by_data(view_, this);
  stop(load_timer_);
  stop(start_timer_);
  stop(ask_timer_);
  g_cancellable_cancel(probing_);
  stop_waiting_for_dialog();
  close_question();
}

void WebProcessWatch::close_question() {
  if (!question_) return;
  GtkWidget* question = std::exchange(question_, nullptr);
  g_signal_handlers_disconnect_by_data(question, this);
  gtk_widget_destroy(question);
}

void WebProcessWatch::stop(guint& timer) {
  if (timer != 0) g_source_remove(timer);
  timer = 0;
}

}  // namespace shell::gtk
