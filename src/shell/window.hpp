// Web-view windows: how one is described, the hooks through which its web view
// asks the application, and what the application may ask of a live window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/result.hpp"
#include "shell/window_texts.hpp"
#include "url/url.hpp"

namespace shell {

class WebViewWindow;

struct Size {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

enum class NavigationResponse {
  Allow,
  Cancel,
  // The target is not for this window: the web view never shows it, neither
  // at the top nor in a frame, and only the window's own (top-level)
  // navigation then reaches on_leave.
  Leave,
};
// What the page-load hook hears of a main-frame load.
enum class PageLoad {
  Started,              // committed: its first data has arrived, the address is the page's own
  Finished,             // finished without failing
  Failed,               // the network failed it: refused, reset, name not resolved, any transport error
  CertificateRejected,  // refused because the server's certificate is not trusted
};

// Why the page of a window ended while the window lived: its web process is
// gone, and the view shows nothing more until it loads again.
enum class PageEnd {
  Crashed,      // the web process crashed or was killed from outside
  MemoryLimit,  // the engine ended it for using more memory than it may
  EndedByUser,  // the user chose to end a page that did not respond
};

// How a download ended. Cancelled is the user's choice, from the window's
// download indicator or its menu item: nothing of it stays. Every other value
// but Saved is a failure; the named ones say why, where the backend can tell.
enum class DownloadOutcome { Saved, Cancelled, Failed, ConnectionLost, DiskFull, FolderNotWritable };

// One download event. Requested carries the file name proposed for the
// download (the server's own where the web view gives access to it), and the
// hook sets `path` to the destination; Finished carries that destination
// (nothing when none was taken) and the outcome.
struct DownloadEvent {
  enum class Kind { Requested, Finished };
  Kind kind = Kind::Requested;
  url::Url url;
  std::string proposed_name;                  // Requested only
  std::optional<std::filesystem::path> path;
  DownloadOutcome outcome = DownloadOutcome::Failed;  // Finished only
};

// The hooks. All are called on the main thread, one call at a time.
// Targets that are not valid URLs never reach a hook: the backend cancels such
// navigations and downloads itself, and treats an empty new-window target as
// "about:blank". The deciding hooks fail closed: a navigation or download
// whose hook is missing, or throws, is cancelled.
struct WebViewHooks {
  // Before every navigation, the first load and sub-frames included.
  std::function<NavigationResponse(const url::Url& target)> on_navigation;
  // After a navigation of the window itself, not of a frame, that
  // on_navigation answered Leave has been kept out: where it was going (after
  // a redirect, the target the redirect named).
  std::function<void(const url::Url& target)> on_leave;
  // When the user clicks or presses a key in the page.
  std::function<void()> on_user_action;
  // Whenever a page asks for a new window. The backend always denies: no page
  // ever gets a second window, whatever the hook does.
  std::function<void(const url::Url& target)> on_new_window;
  // When a main-frame load of the web view starts (see PageLoad), finishes,
  // or fails; a failure comes with the address that failed. An HTTP error
  // status is a page like any other, and a load that another navigation or a
  // download replaced, or a policy stopped, reports no failure.
  std::function<void(WebViewWindow& window, const url::Url& address, PageLoad event)> on_page_load;
  // When the page ended without the shell ending it (the shell ends the
  // web process of a page that does not respond before it loads again, and
  // every web process at the application's end). The window shows its own
  // explanation (PageEndTexts) in place of the page, without a web process,
  // until a load is asked for; its button reloads. The window's current
  // address stays that of the page that ended.
  std::function<void(WebViewWindow& window, PageEnd why)> on_page_end;
  // When the first of the page's dialogs opens (true) and when the last one
  // closes (false): its script's alert, confirm, prompt and print, the
  // question before it is left, a sign-in its loads ask for. Meanwhile the
  // page, or its load, waits for the user.
  std::function<void(WebViewWindow& window, bool open)> on_page_dialog;
  // Requested: true lets the download go ahead (to event.path, which the hook
  // must then have set), false cancels it. Finished: the answer is ignored.
  std::function<bool(DownloadEvent& event)> on_download;
};

struct WindowSpec {
  std::string label;
  url::Url first_address;  // loaded as a remote address, through on_navigation
  std::string title;
  Size content_size;      // logical pixels
  Size min_content_size;  // logical pixels
  bool resizable = true;
  std::string user_agent;
  WebViewHooks hooks;
  WindowTexts texts;
};

// Whether a reload may take the page from the caches on the way.
enum class ReloadCache { Use, Bypass };

// A live web-view window, owned by the shell and found again by its label.
// Every member must be called on the main thread; a caller elsewhere posts.
class WebViewWindow {
 public:
  virtual ~WebViewWindow() = default;

  virtual const std::string& label() const = 0;
  // The address of the page the web view shows: that of its last main-frame
  // load that committed, not a target still loading. Nothing before the first
  // commit or when it does not parse.
  virtual std::optional<url::Url> current_address() const = 0;
  // Starts loading `target`; the navigation passes on_navigation like any
  // other. An error when the load cannot be requested (a script address the
  // hook cancels); what becomes of a requested load is told by the hooks.
  virtual Status navigate(const url::Url& target) = 0;
  // Starts `source` in the main frame; an error when there is no page to run
  // it in. The script's own outcome is not waited for.
  virtual Status run_script(std::string_view source) = 0;
  // Loads the shown page again, path and query as they are, through
  // on_navigation, from the caches or past them; an error when no page has
  // been shown. A page whose web process has ended loads anew from its
  // address, once the back-off after quick ends allows a new process. A load
  // asked for (here or by navigate) that the page does not take up within a
  // moment ends that process and is asked for again, once the engine calls
  // the page unresponsive or it is busy past any page's measure.
  virtual Status reload(ReloadCache cache) = 0;
};

}  // namespace shell
