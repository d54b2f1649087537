#include "shell/gtk/web_process_watch.hpp"

#include <cassert>
#include <utility>

#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/open_page_dialog.hpp"

namespace shell::gtk {
namespace {

using std::chrono::milliseconds;

// The probe runs in a world of its own: the page never sees it.
constexpr const char* kProbeWorld = "shell-probe";

}  // namespace

WebProcessWatch::WebProcessWatch(WebKitWebView* view, GtkOverlay* overlay, const WindowTexts& texts,
                                 std::function<void()> on_reload, std::function<PageEnd(PageEnd)> on_end)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      texts_(texts.unresponsive_page),
      notice_(overlay, texts.page_end, std::move(on_reload)),
      on_end_(std::move(on_end)),
      probing_(g_cancellable_new()) {
  heard_.emplace_back(view, "web-process-terminated", G_CALLBACK(terminated), this);
  heard_.emplace_back(view, "notify::is-web-process-responsive", G_CALLBACK(responsiveness_changed), this);
  // Not the policy question: the engine asks it before the page's handler
  // before leaving runs, which may still spin.
  heard_.emplace_back(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                        if (event == WEBKIT_LOAD_STARTED) static_cast<WebProcessWatch*>(self)->load_started();
                      }),
                      this);
}

WebProcessWatch::~WebProcessWatch() { detach(); }

void WebProcessWatch::follow_script_dialogs() {
  assert(!g_signal_has_handler_pending(view_.get(), g_signal_lookup("script-dialog", WEBKIT_TYPE_WEB_VIEW), 0, TRUE) &&
         "the watch hears the page's dialogs first");
  heard_.emplace_back(view_.get(), "script-dialog", G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer self) {
                        static_cast<WebProcessWatch*>(self)->load_taken_up();
                        return FALSE;
                      }),
                      this);
}

void WebProcessWatch::set_times_for_testing(const UnresponsivePageTimes& unresponsive, const RestartTimes& restarts) {
  times_ = unresponsive;
  restarts_ = RestartBackoff(restarts);
}

void WebProcessWatch::load(const std::string& uri, UserLoad how) {
  const LoadPlan plan = plan_load(how, process_state());
  if (!plan.waits) return request(uri, plan.as, plan.watched);
  // A process that is gone cannot load: a new one starts, once the back-off
  // allows.
  waiting_ = WaitingLoad{uri, plan.as};
  if (gone_) start_when_allowed();
}

ProcessState WebProcessWatch::process_state() const {
  if (gone_) return ProcessState::Gone;
  return ending_ == Ending::ForLoad ? ProcessState::EndingForLoad : ProcessState::Running;
}

void WebProcessWatch::request(const std::string& uri, UserLoad how, bool watched) {
  // Unwatched, a load settles no earlier one: a new process holds none, and
  // a step's own start settles it.
  if (watched) load_taken_up();
  switch (how) {
    case UserLoad::Address: webkit_web_view_load_uri(view_.get(), uri.c_str()); break;
    case UserLoad::Reload: webkit_web_view_reload(view_.get()); break;
    case UserLoad::ReloadPastCache: webkit_web_view_reload_bypass_cache(view_.get()); break;
    case UserLoad::Back: webkit_web_view_go_back(view_.get()); break;
    case UserLoad::Forward: webkit_web_view_go_forward(view_.get()); break;
  }
  if (!watched) return;
  pending_ = PendingLoad{uri, Clock::now()};
  load_timer_.start_after(times_.moment, [this] {
    look_at_pending();
    return false;
  });
}

void WebProcessWatch::start_when_allowed() {
  start_timer_.stop();
  if (!waiting_) return;
  const auto now = Clock::now();
  if (restarts_.next_start() > now) {
    notice_.set_waiting(true);
    start_timer_.start_after(std::chrono::ceil<milliseconds>(restarts_.next_start() - now), [this] {
      start_when_allowed();
      return false;
    });
    return;
  }
  const WaitingLoad load = *std::exchange(waiting_, std::nullopt);
  notice_.hide();
  gone_ = false;
  restarts_.started(now);
  request(load.uri, load.how, false);
}

void WebProcessWatch::load_started() {
  load_taken_up();
  if (!gone_) return;
  // A load that did not come through the watch started a new process.
  start_timer_.stop();
  waiting_.reset();
  gone_ = false;
  restarts_.started(Clock::now());
  notice_.hide();
}

void WebProcessWatch::load_taken_up() {
  load_timer_.stop();
  pending_.reset();
  // An answer still on its way is of a load that is over.
  g_cancellable_cancel(probing_.get());
  probing_.reset(g_cancellable_new());
}

void WebProcessWatch::end_for_quit() {
  detach();
  if (!gone_) webkit_web_view_terminate_web_process(view_.get());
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
  self->ask_timer_.stop();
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

bool WebProcessWatch::responsive() const { return webkit_web_view_get_is_web_process_responsive(view_.get()); }

void WebProcessWatch::responsiveness_changed(WebKitWebView*, GParamSpec*, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  if (self->responsive()) {
    self->ask_timer_.stop();
    self->stop_waiting_for_dialog();
    self->close_question();
    return;
  }
  // The engine's word is what a load that was not taken up waited for.
  if (self->pending_) {
    self->load_timer_.stop();
    self->look_at_pending();
    if (self->ending_ != Ending::None || self->gone_) return;
  }
  self->ask_after(self->times_.ask_after);
}

void WebProcessWatch::look_at_pending() {
  if (!pending_) return;
  const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - pending_->asked);
  const PendingLoadStep step = pending_load_step(waited, responsive(), times_);
  if (step.action == PendingLoadStep::Action::EndPageAndLoad) {
    waiting_ = WaitingLoad{pending_->uri, UserLoad::Address};
    return end_process(Ending::ForLoad);
  }
  if (waited >= times_.moment) probe();
  load_timer_.start_after(step.look_again_in, [this] {
    look_at_pending();
    return false;
  });
}

// A page that runs a script for us is alive: its load was refused, or it
// goes elsewhere without a load.
void WebProcessWatch::probe() {
  if (std::exchange(pending_->probed, true)) return;
  webkit_web_view_evaluate_javascript(view_.get(), "0", -1, kProbeWorld, nullptr, probing_.get(), probe_answered, this);
}

void WebProcessWatch::probe_answered(GObject* view, GAsyncResult* result, gpointer data) {
  // Cancelled, the watch may be gone, and with it `data`; failed, the
  // process has ended.
  const GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
  if (!value) return;
  static_cast<WebProcessWatch*>(data)->load_taken_up();
}

void WebProcessWatch::ask_now() {
  GtkWidget* dialog = open_page_dialog(view_.get());
  const PageState page{.process_running = !gone_ && ending_ == Ending::None,
                       .responsive = responsive(),
                       .page_dialog_open = dialog != nullptr,
                       .question_shown = question_ != nullptr};
  if (!ask_about_unresponsive_page(page)) {
    if (dialog && page.process_running && !page.responsive) wait_for_dialog(dialog);
    return;
  }
  // "Wait" is the default: Return or Escape never end a page by accident.
  question_ = new_page_dialog(view_.get(), GTK_MESSAGE_WARNING, texts_.title, texts_.question.c_str(), &texts_.end,
                              texts_.wait);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(question_), "%s", texts_.detail.c_str());
  g_signal_connect(question_, "response", G_CALLBACK(question_answered), this);
  // Closed by the application's end, as every dialog is.
  g_signal_connect(question_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer watch) {
                     static_cast<WebProcessWatch*>(watch)->question_ = nullptr;
                   }),
                   this);
  gtk_widget_show(question_);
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
  for (const char* signal : {"unmap", "destroy"}) waited_dialog_.emplace_back(dialog, signal, G_CALLBACK(dialog_closed), this);
}

void WebProcessWatch::dialog_closed(GtkWidget*, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->stop_waiting_for_dialog();
  self->ask_after(self->times_.ask_after);
}

void WebProcessWatch::stop_waiting_for_dialog() { waited_dialog_.clear(); }

void WebProcessWatch::end_process(Ending why) {
  ending_ = why;
  webkit_web_view_terminate_web_process(view_.get());
}

void WebProcessWatch::ask_after(milliseconds wait) {
  ask_timer_.start_after(wait, [this] {
    ask_now();
    return false;
  });
}

void WebProcessWatch::detach() {
  heard_.clear();
  load_timer_.stop();
  start_timer_.stop();
  ask_timer_.stop();
  g_cancellable_cancel(probing_.get());
  stop_waiting_for_dialog();
  close_question();
}

void WebProcessWatch::close_question() {
  if (question_) gtk_widget_destroy(std::exchange(question_, nullptr));
}

}  // namespace shell::gtk
