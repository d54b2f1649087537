#pragma once

// The default window icon, built into the binary from the application's icon drawing.

namespace shell::gtk {

// An image in the layout gdk_pixbuf_new_from_data takes with has_alpha set: rows top to
// bottom, packed (rowstride width * 4), each pixel R, G, B, A, alpha not premultiplied.
struct RgbaIcon {
  int width;
  int height;
  const unsigned char* pixels;  // static storage, valid for the whole process
};

// The 32 × 32 application icon for gtk_window_set_default_icon and the about dialog.
RgbaIcon window_icon();

}  // namespace shell::gtk
