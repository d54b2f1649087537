#include "shell/gtk/link_bubble.hpp"

#include <array>
#include <chrono>
#include <utility>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// In the theme's colours, which follow the desktop's light or dark style.
constexpr const char* kStyle =
    "label { background-color: @theme_bg_color; color: @theme_fg_color; border: 1px solid @borders;"
    " padding: 2px 8px; font-size: 0.9em; }";

// The pointer keeps this far from the bubble before it moves away.
constexpr int kClearance = 12;

// In an isolated world, so the page's scripts neither see the question nor
// can change its answer; it follows focus into frames of the same origin.
constexpr const char* kFocusedLink =
    "(() => { let e = document.activeElement;"
    " try { while (e && e.contentDocument) e = e.contentDocument.activeElement; } catch (_) {}"
    " const a = e && e.closest ? e.closest('a[href], area[href]') : null;"
    " return a ? a.href : ''; })()";
constexpr const char* kWorld = "link-bubble";
// How long after each answer the page is asked again, after a Tab.
using std::chrono::milliseconds;
constexpr std::array<milliseconds, 4> kAskDelays{milliseconds{50}, milliseconds{100}, milliseconds{200},
                                                 milliseconds{400}};

bool is_tab(guint keyval) { return keyval == GDK_KEY_Tab || keyval == GDK_KEY_ISO_Left_Tab || keyval == GDK_KEY_KP_Tab; }

}  // namespace

LinkBubble::LinkBubble(WebKitWebView* view, GtkOverlay* overlay, std::function<std::string(const url::Url&)> describe)
    : view_(WEBKIT_WEB_VIEW(g_object_ref(view))),
      label_(GTK_WIDGET(g_object_ref_sink(gtk_label_new("")))),
      describe_(std::move(describe)),
      asking_(g_cancellable_new()) {
  GtkWidget* label = label_.get();
  add_style(label, kStyle);
  // The text comes shortened where it may give way; should the font still
  // make it too wide, its end goes, never the host near its start.
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 72);
  gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
  gtk_widget_set_halign(label, GTK_ALIGN_START);
  gtk_widget_set_valign(label, GTK_ALIGN_END);
  gtk_widget_set_no_show_all(label, TRUE);  // shown by a link only
  gtk_overlay_add_overlay(overlay, label);
  gtk_overlay_set_overlay_pass_through(overlay, label, TRUE);
  gtk_widget_add_events(GTK_WIDGET(view), GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK);

  heard_.emplace_back(view, "mouse-target-changed", G_CALLBACK(target_changed), this);
  heard_.emplace_back(view, "motion-notify-event", G_CALLBACK(pointer_moved), this);
  heard_.emplace_back(view, "leave-notify-event", G_CALLBACK(pointer_left), this);
  heard_.emplace_back(view, "key-release-event", G_CALLBACK(key_released), this);
  // A click, another page or the focus elsewhere: the focused link is
  // unknown again until the next Tab.
  const auto forget_focus = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
    auto* bubble = static_cast<LinkBubble*>(self);
    bubble->stop_asking();
    bubble->focused_.reset();
    bubble->update();
    return FALSE;
  };
  heard_.emplace_back(view, "button-press-event", G_CALLBACK(forget_focus), this);
  heard_.emplace_back(view, "focus-out-event", G_CALLBACK(forget_focus), this);
  heard_.emplace_back(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                     auto* bubble = static_cast<LinkBubble*>(self);
                     if (event != WEBKIT_LOAD_COMMITTED) return;
                     bubble->stop_asking();
                     // Hidden until the pointer moves: the engine tells a
                     // target only when it differs from the last one, so the
                     // link kept for the pointer is right once it moves on
                     // the new page, or replaced at once.
                     bubble->hover_hidden_ = true;
                     bubble->focused_.reset();
                     bubble->update();
                   }),
                   this);
}

LinkBubble::~LinkBubble() { g_cancellable_cancel(asking_.get()); }

void LinkBubble::stop_asking() {
  ask_again_.stop();
  asks_done_ = 0;
  // An answer still on its way is of a focus that is over.
  g_cancellable_cancel(asking_.get());
  asking_.reset(g_cancellable_new());
}

std::optional<std::string> LinkBubble::text_of(const char* uri) const {
  if (!describe_ || uri == nullptr || *uri == '\0') return std::nullopt;
  const auto target = url::parse_optional(uri);
  if (!target) return std::nullopt;
  return describe_(*target);
}

void LinkBubble::update() {
  const auto& shown = hovered_ && !hover_hidden_ ? hovered_ : focused_;
  if (!shown) return gtk_widget_hide(label_.get());
  gtk_label_set_text(GTK_LABEL(label_.get()), shown->c_str());
  gtk_widget_show(label_.get());
}

void LinkBubble::target_changed(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data) {
  auto* self = static_cast<LinkBubble*>(data);
  self->hover_hidden_ = false;
  self->hovered_ = webkit_hit_test_result_context_is_link(hit)
                       ? self->text_of(webkit_hit_test_result_get_link_uri(hit))
                       : std::nullopt;
  self->update();
}

gboolean LinkBubble::pointer_moved(GtkWidget* view, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<LinkBubble*>(data);
  if (std::exchange(self->hover_hidden_, false)) self->update();
  if (!gtk_widget_get_visible(self->label_.get())) return FALSE;
  GtkAllocation area;
  GtkAllocation bubble;
  gtk_widget_get_allocation(view, &area);
  gtk_widget_get_allocation(self->label_.get(), &bubble);
  if (event->y < area.height - bubble.height - kClearance) return FALSE;
  // Near the bottom edge: in the corner away from the pointer.
  const bool near_start = event->x < bubble.width + kClearance;
  const bool near_end = event->x > area.width - bubble.width - kClearance;
  const GtkAlign side = gtk_widget_get_halign(self->label_.get());
  if (side == GTK_ALIGN_START && near_start && !near_end) gtk_widget_set_halign(self->label_.get(), GTK_ALIGN_END);
  if (side == GTK_ALIGN_END && near_end && !near_start) gtk_widget_set_halign(self->label_.get(), GTK_ALIGN_START);
  return FALSE;
}

gboolean LinkBubble::pointer_left(GtkWidget*, GdkEventCrossing*, gpointer data) {
  auto* self = static_cast<LinkBubble*>(data);
  self->hovered_.reset();
  self->update();
  return FALSE;
}

gboolean LinkBubble::key_released(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<LinkBubble*>(data);
  if (!is_tab(event->keyval) || !self->describe_) return FALSE;
  self->stop_asking();
  self->ask_focus();
  return FALSE;
}

void LinkBubble::ask_focus() {
  ++asks_done_;
  // The engine tells the shell nothing about the focus, so the page is asked.
  webkit_web_view_evaluate_javascript(view_.get(), kFocusedLink, -1, kWorld, nullptr, asking_.get(), focus_answered,
                                      this);
}

void LinkBubble::focus_answered(GObject* view, GAsyncResult* result, gpointer data) {
  ErrorOut error;
  const GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, error.out()));
  if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;  // the bubble is no more
  auto* self = static_cast<LinkBubble*>(data);
  const GCharPtr uri(value && jsc_value_is_string(value.get()) ? jsc_value_to_string(value.get()) : nullptr);
  self->focused_ = self->text_of(uri.get());
  self->update();
  // The engine may take the key only after the question, so the page is
  // asked again a little later, and later still.
  if (self->asks_done_ < kAskDelays.size()) {
    self->ask_again_.start_after(kAskDelays[self->asks_done_], [self] {
      self->ask_focus();
      return false;
    });
  }
}

}  // namespace shell::gtk
