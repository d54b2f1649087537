#include "shell/gtk/download_indicator.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "shell/display_text.hpp"
#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/download_length.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// In the theme's colours, which follow the desktop's light or dark style.
constexpr const char* kStyle =
    "box { background: alpha(@theme_bg_color, 0.96); border: 1px solid @borders; border-radius: 4px;"
    "      padding: 4px 8px; margin: 6px; }"
    "progressbar trough, progressbar progress { min-height: 4px; }";
// What the label shows of a name without texts of its own.
constexpr std::size_t kNameLength = 72;

}  // namespace

DownloadIndicator::DownloadIndicator(GtkOverlay* overlay, DownloadIndicatorTexts texts)
    : texts_(std::move(texts)),
      box_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8)))),
      label_(gtk_label_new(nullptr)),
      progress_(gtk_label_new(nullptr)),
      bar_(gtk_progress_bar_new()),
      cancel_(gtk_button_new_with_label(texts_.cancel.c_str())) {
  gtk_widget_set_name(box_, "download-indicator");
  add_style(box_, kStyle);
  add_style(bar_, kStyle);
  gtk_label_set_ellipsize(GTK_LABEL(label_), PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_max_width_chars(GTK_LABEL(label_), 72);
  gtk_widget_set_valign(bar_, GTK_ALIGN_CENTER);
  gtk_widget_set_size_request(bar_, 120, -1);
  gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(bar_), FALSE);
  set_accessible_name(cancel_, texts_.cancel_name);
  gtk_widget_set_tooltip_text(cancel_, texts_.cancel_name.c_str());
  g_signal_connect_swapped(cancel_, "clicked", G_CALLBACK(+[](DownloadIndicator* self) { self->cancel_named(); }),
                           this);
  set_accessible_name(bar_, texts_.progress_name);
  gtk_box_pack_start(GTK_BOX(box_), label_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), progress_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), bar_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), cancel_, FALSE, FALSE, 0);
  gtk_widget_set_halign(box_, GTK_ALIGN_END);
  gtk_widget_set_valign(box_, GTK_ALIGN_END);
  gtk_widget_show_all(box_);
  gtk_widget_set_no_show_all(box_, TRUE);  // shown by downloads only
  gtk_widget_hide(box_);
  gtk_overlay_add_overlay(overlay, box_);
}

DownloadIndicator::~DownloadIndicator() {
  if (redraw_ != 0) g_source_remove(redraw_);
  g_signal_handlers_disconnect_by_data(cancel_, this);
  for (const Shown& shown : shown_) {
    g_signal_handlers_disconnect_by_data(shown.download, this);
    g_object_unref(shown.download);
  }
  g_object_unref(box_);
}

void DownloadIndicator::add(WebKitDownload* download, std::string name) {
  shown_.push_back({WEBKIT_DOWNLOAD(g_object_ref(download)), std::move(name)});
  g_signal_connect(download, "received-data", G_CALLBACK(received), this);
  g_signal_connect(download, "finished", G_CALLBACK(finished), this);
  changed();
}

void DownloadIndicator::follow(GtkWidget* item) {
  item_.reset(GTK_WIDGET(g_object_ref(item)));
  gtk_widget_set_sensitive(item, !shown_.empty());
}

void DownloadIndicator::cancel_named() {
  if (!shown_.empty()) cancel_download(shown_.front().download);
}

// Pieces arrive many times a second: the indicator is drawn at its pace.
void DownloadIndicator::received(WebKitDownload*, guint64, gpointer data) {
  auto* self = static_cast<DownloadIndicator*>(data);
  if (self->redraw_ != 0) return;  // a drawing is due already
  const auto delay = self->pace_.delay(ProgressClock::now());
  if (delay.count() == 0) {
    self->draw();
  } else {
    self->redraw_ = g_timeout_add(static_cast<guint>(delay.count()), redraw_due, self);
  }
}

gboolean DownloadIndicator::redraw_due(gpointer data) {
  auto* self = static_cast<DownloadIndicator*>(data);
  self->redraw_ = 0;
  self->draw();
  return G_SOURCE_REMOVE;
}

void DownloadIndicator::finished(WebKitDownload* download, gpointer data) {
  auto* self = static_cast<DownloadIndicator*>(data);
  g_signal_handlers_disconnect_by_data(download, self);
  const auto gone = std::find_if(self->shown_.begin(), self->shown_.end(),
                                 [download](const Shown& shown) { return shown.download == download; });
  if (gone != self->shown_.end()) {
    g_object_unref(gone->download);
    self->shown_.erase(gone);
  }
  self->changed();
}

void DownloadIndicator::changed() {
  remaining_.restart();
  if (item_) gtk_widget_set_sensitive(item_.get(), !shown_.empty());
  if (shown_.empty() && redraw_ != 0) {
    g_source_remove(redraw_);
    redraw_ = 0;
  }
  draw();
}

void DownloadIndicator::draw() {
  if (shown_.empty()) {
    gtk_widget_hide(box_);
    return;
  }
  const auto now = ProgressClock::now();
  pace_.drawn(now);
  const std::string& name = shown_.front().name;
  const auto others = static_cast<unsigned>(shown_.size() - 1);
  const std::string text = texts_.running ? texts_.running(name, others) : display_text(name, kNameLength);
  gtk_label_set_text(GTK_LABEL(label_), text.c_str());
  // How far all of them are together, when each tells its length; else the
  // bar moves on with every drawing.
  guint64 expected = 0, received = 0;
  bool known = true;
  for (const Shown& shown : shown_) {
    const auto length = expected_length(shown.download);
    known = known && length.has_value();
    if (length) expected += *length;
    received += webkit_download_get_received_data_length(shown.download);
  }
  const DownloadProgress progress =
      remaining_.at(now, received, known ? std::optional<std::uint64_t>(expected) : std::nullopt);
  gtk_label_set_text(GTK_LABEL(progress_), texts_.progress ? texts_.progress(progress).c_str() : "");
  GtkProgressBar* bar = GTK_PROGRESS_BAR(bar_);
  if (known && expected > 0) {
    const double fraction = std::min(1.0, static_cast<double>(received) / static_cast<double>(expected));
    gtk_progress_bar_set_fraction(bar, fraction);
    if (texts_.percent) {
      gtk_progress_bar_set_text(bar, texts_.percent(static_cast<unsigned>(fraction * 100)).c_str());
      gtk_progress_bar_set_show_text(bar, TRUE);
    }
  } else {
    gtk_progress_bar_set_show_text(bar, FALSE);
    gtk_progress_bar_pulse(bar);
  }
  gtk_widget_show(box_);
}

}  // namespace shell::gtk
