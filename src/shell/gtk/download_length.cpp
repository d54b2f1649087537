/*
 * Takes the length from the download's response, which must have arrived, and drops it where the
 * headers name a coding.
 */
#include "shell/gtk/download_length.hpp"

#include <libsoup/soup.h>

namespace shell::gtk {

std::optional<guint64> expected_length(WebKitDownload* download) {
  WebKitURIResponse* response = webkit_download_get_response(download);
  if (!response) return std::nullopt;
  const guint64 announced = webkit_uri_response_get_content_length(response);
  // Zero also stands for an announced empty body, so that gives nothing too.
  if (announced == 0) return std::nullopt;
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* coding = headers ? soup_message_headers_get_one(headers, "Content-Encoding") : nullptr;
  // Case is ignored: "Identity" keeps the length, "gzip" drops it.
  if (coding && g_ascii_strcasecmp(coding, "identity") != 0) return std::nullopt;
  return announced;
}

}  // namespace shell::gtk
