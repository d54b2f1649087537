#include "shell/gtk/download_indicator.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "shell/download_rows.hpp"
#include "shell/gtk/downloads.hpp"
#include "shell/gtk/widget_style.hpp"

namespace shell::gtk {
namespace {

// In the theme's colours, which follow the desktop's light or dark style.
constexpr const char* kStyle =
    "box { background: alpha(@theme_bg_color, 0.96); border: 1px solid @borders; border-radius: 4px;"
    "      padding: 4px 8px; margin: 6px; }";

}  // namespace

DownloadIndicator::DownloadIndicator(GtkOverlay* overlay, DownloadIndicatorTexts texts)
    : texts_(std::move(texts)),
      box_(GTK_WIDGET(g_object_ref_sink(gtk_box_new(GTK_ORIENTATION_VERTICAL, 2)))),
      others_(gtk_label_new(nullptr)),
      names_(gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL)),
      amounts_(gtk_size_group_new(GTK_SIZE_GROUP_HORIZONTAL)) {
  gtk_widget_set_name(box_.get(), "download-indicator");
  add_style(box_.get(), kStyle);
  gtk_label_set_xalign(GTK_LABEL(others_), 0);
  gtk_box_pack_start(GTK_BOX(box_.get()), others_, FALSE, FALSE, 0);
  gtk_widget_set_halign(box_.get(), GTK_ALIGN_END);
  gtk_widget_set_valign(box_.get(), GTK_ALIGN_END);
  gtk_widget_set_no_show_all(box_.get(), TRUE);  // shown by downloads only
  gtk_overlay_add_overlay(overlay, box_.get());
}

void DownloadIndicator::add(WebKitDownload* download, std::string name) {
  rows_.push_back({std::make_unique<DownloadRow>(download, name, texts_, names_.get(), amounts_.get()),
                   SignalConnection(download, "received-data", G_CALLBACK(received), this),
                   SignalConnection(download, "finished", G_CALLBACK(finished), this)});
  gtk_box_pack_start(GTK_BOX(box_.get()), rows_.back().row->widget(), FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(box_.get()), others_, -1);  // the line that counts stays under the rows
  changed();
}

void DownloadIndicator::follow(GtkWidget* item) {
  item_.reset(GTK_WIDGET(g_object_ref(item)));
  gtk_widget_set_sensitive(item, !rows_.empty());
}

void DownloadIndicator::cancel_named() {
  if (!rows_.empty()) cancel_download(rows_.front().row->download());
}

// Pieces arrive many times a second: the indicator is drawn at its pace.
void DownloadIndicator::received(WebKitDownload*, guint64, gpointer data) {
  auto* self = static_cast<DownloadIndicator*>(data);
  if (self->redraw_.running()) return;  // a drawing is due already
  const auto delay = self->pace_.delay(ProgressClock::now());
  if (delay.count() == 0) return self->draw();
  self->redraw_.start_after(delay, [self] {
    self->draw();
    return false;
  });
}

void DownloadIndicator::finished(WebKitDownload* download, gpointer data) {
  auto* self = static_cast<DownloadIndicator*>(data);
  const auto gone = std::find_if(self->rows_.begin(), self->rows_.end(),
                                 [download](const Shown& shown) { return shown.row->download() == download; });
  if (gone == self->rows_.end()) return;
  const bool focused = gone->row->focused();
  self->rows_.erase(gone);  // with its handlers, this one among them
  self->changed();
  // The keyboard goes back to the page, never to another row's button, where
  // a second press meant for this one would cancel that download.
  GtkWidget* overlay = gtk_widget_get_parent(self->box_.get());
  if (focused && overlay) gtk_widget_grab_focus(gtk_bin_get_child(GTK_BIN(overlay)));
}

void DownloadIndicator::changed() {
  if (item_) gtk_widget_set_sensitive(item_.get(), !rows_.empty());
  if (rows_.empty()) redraw_.stop();
  draw();
}

void DownloadIndicator::draw() {
  if (rows_.empty()) {
    gtk_widget_hide(box_.get());
    return;
  }
  const auto now = ProgressClock::now();
  pace_.drawn(now);
  const DownloadRows shown = download_rows(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Every row follows its download, so that one that moves up knows its rate.
    rows_[i].row->draw(now, texts_);
    gtk_widget_set_visible(rows_[i].row->widget(), i < shown.rows);
  }
  const auto others = static_cast<unsigned>(shown.others);
  if (others > 0) {
    const std::string text = texts_.others ? texts_.others(others) : "+" + std::to_string(others);
    gtk_label_set_text(GTK_LABEL(others_), text.c_str());
  }
  gtk_widget_set_visible(others_, others > 0);
  gtk_widget_show(box_.get());
}

}  // namespace shell::gtk
