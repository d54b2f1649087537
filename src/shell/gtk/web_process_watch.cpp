#include "shell/gtk/web_process_watch.hpp"

#include <utility>

#include "shell/gtk/dialogs.hpp"

namespace shell::gtk {
namespace {

// A page that is alive takes a load up at once: its policy question or its
// question before leaving comes within a moment.
constexpr guint kMomentMs = 1000;
// The engine calls a page unresponsive after a few seconds already; a page
// busy a little longer than that is not worth a question yet.
constexpr guint kAskAfterMs = 2000;
// After "wait", the question comes again if the page still does not respond.
constexpr guint kAskAgainMs = 10000;

}  // namespace

WebProcessWatch::WebProcessWatch(WebKitWebView* view, UnresponsivePageTexts texts, std::function<void(PageEnd)> on_end)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))), texts_(std::move(texts)), on_end_(std::move(on_end)) {
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(terminated), this);
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(responsiveness_changed), this);
  // Before the dialogs' own handler, which ends the signal's emission.
  g_signal_connect(view_, "script-dialog", G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog*, gpointer self) {
                     static_cast<WebProcessWatch*>(self)->page_answered();
                     return FALSE;
                   }),
                   this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gpointer self) {
                     static_cast<WebProcessWatch*>(self)->page_answered();
                   }),
                   this);
}

WebProcessWatch::~WebProcessWatch() {
  detach();
  g_object_unref(view_);
}

void WebProcessWatch::load(const std::string& uri, Loading how) {
  stop(load_timer_);
  // A process that is gone cannot reload: the engine starts a new one for a
  // new load of the address.
  if (how == Loading::Reload && !gone_) {
    webkit_web_view_reload(view_);
  } else if (how == Loading::ReloadPastCache && !gone_) {
    webkit_web_view_reload_bypass_cache(view_);
  } else {
    webkit_web_view_load_uri(view_, uri.c_str());
  }
  gone_ = false;
  pending_ = uri;
  load_timer_ = g_timeout_add(kMomentMs, load_not_taken_up, this);
}

void WebProcessWatch::page_answered() {
  stop(load_timer_);
  pending_.reset();
}

void WebProcessWatch::end_for_quit() {
  detach();
  if (!gone_) webkit_web_view_terminate_web_process(view_);
  gone_ = true;
}

void WebProcessWatch::end_for_memory() {
  if (!gone_ && ending_ == Ending::None) end_process(Ending::ForMemory);
}

void WebProcessWatch::terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->gone_ = true;
  self->stop(self->ask_timer_);
  self->close_question();
  switch (std::exchange(self->ending_, Ending::None)) {
    case Ending::ForLoad:
      if (auto uri = std::exchange(self->pending_, std::nullopt)) {
        // A new process takes this load; it gets no moment's watch of its own.
        self->gone_ = false;
        webkit_web_view_load_uri(view, uri->c_str());
      }
      return;
    case Ending::ForQuit:
      return;
    case Ending::ByUser:
      if (self->on_end_) self->on_end_(PageEnd::EndedByUser);
      return;
    case Ending::ForMemory:
      self->page_answered();
      if (self->on_end_) self->on_end_(PageEnd::MemoryLimit);
      return;
    case Ending::None:
      self->page_answered();
      if (self->on_end_) {
        self->on_end_(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? PageEnd::MemoryLimit : PageEnd::Crashed);
      }
      return;
  }
}

void WebProcessWatch::responsiveness_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  if (!webkit_web_view_get_is_web_process_responsive(view)) return self->ask_after(kAskAfterMs);
  self->stop(self->ask_timer_);
  self->close_question();
}

gboolean WebProcessWatch::load_not_taken_up(gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->load_timer_ = 0;
  self->end_process(Ending::ForLoad);
  return G_SOURCE_REMOVE;
}

gboolean WebProcessWatch::still_unresponsive(gpointer data) {
  auto* self = static_cast<WebProcessWatch*>(data);
  self->ask_timer_ = 0;
  if (self->gone_ || self->question_ || webkit_web_view_get_is_web_process_responsive(self->view_)) {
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
  self->ask_after(kAskAgainMs);
}

void WebProcessWatch::end_process(Ending why) {
  ending_ = why;
  webkit_web_view_terminate_web_process(view_);
}

void WebProcessWatch::ask_after(guint ms) {
  stop(ask_timer_);
  ask_timer_ = g_timeout_add(ms, still_unresponsive, this);
}

void WebProcessWatch::detach() {
  g_signal_handlers_disconnect_by_data(view_, this);
  stop(load_timer_);
  stop(ask_timer_);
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
