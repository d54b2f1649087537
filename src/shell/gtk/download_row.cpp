/*
 * Builds the widgets for one running download and updates them on request. The constructor packs
 * name, amount, bar and cancel button into a horizontal box, which the indicator places in its
 * own. Each later drawing reads the byte counts afresh from the download, so no signal is handled
 * here except the button's click. That click only asks for the cancellation; the row goes when its
 * owner destroys it.
 */
#include "shell/gtk/download_row.hpp"

#include <algorithm>
#include <optional>

#include "shell/display_text.hpp"
#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/download_length.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

constexpr const char* kBarStyle = "progressbar trough, progressbar progress { min-height: 4px; }";
// What the label shows of a name without texts of its own.
constexpr std::size_t kNameLength = 72;

GtkWidget* left_aligned_label(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0);
  return label;
}

}  // namespace

// The row and the button are held by references of their own; the amount label and the bar are
// plain pointers that live through the row's box.
DownloadRow::DownloadRow(WebKitDownload* download, const std::string& name, const DownloadIndicatorTexts& texts,
                         GtkSizeGroup* names, GtkSizeGroup* amounts)
    : download_(WEBKIT_DOWNLOAD(g_object_ref(download))),
      row_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8)))),
      cancel_(GTK_WIDGET(g_object_ref_sink(gtk_button_new_with_label(texts.cancel.c_str())))),
      amount_(left_aligned_label("")),
      bar_(gtk_progress_bar_new()) {
  GtkWidget* label = left_aligned_label(texts.running ? texts.running(name) : display_text(name, kNameLength));
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 72);
  gtk_size_group_add_widget(names, label);
  gtk_size_group_add_widget(amounts, amount_);
  add_style(bar_, kBarStyle);
  gtk_widget_set_valign(bar_, GTK_ALIGN_CENTER);
  gtk_widget_set_size_request(bar_, 120, -1);
  gtk_progress_bar_set_show_text(GTK_PROGRESS_BAR(bar_), FALSE);
  if (texts.progress_name) set_accessible_name(bar_, texts.progress_name(name));
  const std::string cancel_name = texts.cancel_name ? texts.cancel_name(name) : display_text(name, kNameLength);
  set_accessible_name(cancel_.get(), cancel_name);
  gtk_widget_set_tooltip_text(cancel_.get(), cancel_name.c_str());
  // The button dies with the row: its handler needs no owner.
  g_signal_connect_swapped(cancel_.get(), "clicked",
                           G_CALLBACK(+[](DownloadRow* self) { cancel_download(self->download()); }), this);
  gtk_box_pack_start(GTK_BOX(row_.get()), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row_.get()), amount_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row_.get()), bar_, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row_.get()), cancel_.get(), FALSE, FALSE, 0);
  gtk_widget_show_all(row_.get());
}

// Without a parent there is nothing to remove. Our reference keeps the row valid while its
// container lets go.
DownloadRow::~DownloadRow() {
  if (GtkWidget* parent = gtk_widget_get_parent(row_.get())) gtk_container_remove(GTK_CONTAINER(parent), row_.get());
}

// Each call also feeds the time estimate, so rows that are not visible need it too.
void DownloadRow::draw(ProgressClock::time_point now, const DownloadIndicatorTexts& texts) {
  const auto expected = expected_length(download());
  const guint64 received = webkit_download_get_received_data_length(download());
  const DownloadProgress progress = remaining_.at(now, received, expected);
  gtk_label_set_text(GTK_LABEL(amount_), texts.progress ? texts.progress(progress).c_str() : "");
  // How far it is, when it tells its length; else the bar moves on with
  // every drawing.
  GtkProgressBar* bar = GTK_PROGRESS_BAR(bar_);
  // An announced length of zero would divide by zero, so it pulses like an unknown one.
  if (expected && *expected > 0) {
    // Capped at 1.0 in case more arrives than was announced. The percentage is cut, not rounded:
    // 999 of 1000 bytes give 0.999 and show as 99.
    const double fraction = std::min(1.0, static_cast<double>(received) / static_cast<double>(*expected));
    gtk_progress_bar_set_fraction(bar, fraction);
    if (texts.percent) {
      gtk_progress_bar_set_text(bar, texts.percent(static_cast<unsigned>(fraction * 100)).c_str());
      gtk_progress_bar_set_show_text(bar, TRUE);
    }
  } else {
    // An earlier drawing may have turned the percentage on.
    gtk_progress_bar_set_show_text(bar, FALSE);
    gtk_progress_bar_pulse(bar);
  }
}

}  // namespace shell::gtk
