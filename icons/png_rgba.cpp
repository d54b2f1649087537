// Build-time tool: turns a PNG into a C++ source that defines shell::gtk::window_icon(), so
// the window icon needs no file or decoder at run time.
//   zeltir_png_rgba INPUT.png OUTPUT.cpp

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

int fail(const char* what, const char* detail) {
  std::fprintf(stderr, "zeltir_png_rgba: %s: %s\n", what, detail);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage", "zeltir_png_rgba INPUT.png OUTPUT.cpp");

  GError* error = nullptr;
  GdkPixbuf* loaded = gdk_pixbuf_new_from_file(argv[1], &error);
  if (loaded == nullptr) {
    int status = fail(argv[1], error->message);
    g_error_free(error);
    return status;
  }
  // An opaque PNG comes without an alpha channel; the icon always carries one.
  GdkPixbuf* image = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
  g_object_unref(loaded);
  if (gdk_pixbuf_get_bits_per_sample(image) != 8 || gdk_pixbuf_get_n_channels(image) != 4) {
    g_object_unref(image);
    return fail(argv[1], "not an 8-bit RGB image");
  }

  const int width = gdk_pixbuf_get_width(image);
  const int height = gdk_pixbuf_get_height(image);
  const int rowstride = gdk_pixbuf_get_rowstride(image);
  const guchar* pixels = gdk_pixbuf_read_pixels(image);

  std::ofstream out(argv[2], std::ios::binary);
  out << "// Generated from " << std::filesystem::path(argv[1]).filename().string()
      << " by zeltir_png_rgba; do not edit.\n"
      << "#include \"shell/gtk/window_icon.hpp\"\n\n"
      << "namespace shell::gtk {\nnamespace {\n\n"
      << "constexpr unsigned char pixels[" << width * height * 4 << "] = {\n";
  for (int y = 0; y < height; ++y) {
    out << " ";
    const guchar* row = pixels + y * rowstride;
    for (int i = 0; i < width * 4; ++i) out << ' ' << static_cast<int>(row[i]) << ',';
    out << '\n';
  }
  out << "};\n\n}  // namespace\n\n"
      << "RgbaIcon window_icon() { return {" << width << ", " << height << ", pixels}; }\n\n"
      << "}  // namespace shell::gtk\n";
  g_object_unref(image);
  out.close();
  return out ? 0 : fail(argv[2], "cannot write");
}
