// The texts a web-view window shows of its own, beside its menu bar: the
// context menu, the find bar, the dialogs a page's script opens, the
// indicator of running downloads, the bubble that says where a link leads,
// the zoom level and the explanation of a page that ended. The application
// gives them in its language; the shell adds none.
#pragma once

#include <functional>
#include <string>

#include "shell/download_progress.hpp"
#include "url/url.hpp"

namespace shell {

struct ContextMenuTexts {
  std::string open_link;
  std::string copy_link_address;
  std::string copy_image;
  std::string cut, copy, paste, select_all;
  std::string back, forward, reload;
  // For a misspelt word, beside the engine's suggestions.
  std::string no_suggestions, learn_spelling, ignore_spelling;
};

struct FindBarTexts {
  std::string placeholder;
  std::string previous, next, close;  // the buttons' tooltips and names
  // "3 Treffer", for any count, 0 included.
  std::function<std::string(unsigned count)> matches;
  // "Über 1000 Treffer": more matches than the bar counts.
  std::function<std::string(unsigned limit)> more_matches;
  // "2 von 5": the selected match among the counted ones.
  std::function<std::string(unsigned position, unsigned count)> position;
};

// alert, confirm, prompt and the question before a page is left.
struct ScriptDialogTexts {
  std::string title;
  std::string ok, cancel;
  std::string leave_question;  // shown in place of a page's own text, as browsers do
  std::string leave, stay;
  std::string mute;  // the check box for no more dialogs of a page
};

// The sign-in a server or a proxy asks for while the page loads.
struct SignInTexts {
  std::string title;
  // What asks, by its host name: "… verlangt eine Anmeldung."
  std::function<std::string(const std::string& host)> server, proxy;
  std::string user, password;  // the fields' labels
  std::string sign_in, cancel;
};

// The question when a page has stopped responding.
struct UnresponsivePageTexts {
  std::string title;
  std::string question;  // "the page does not respond"
  std::string detail;    // what the two answers do
  std::string wait, end;
};

// The window's own explanation of a page that ended, shown in place of the
// page without a web process, and its button that loads the page again.
struct PageEndTexts {
  std::string heading;
  std::string crashed, memory_limit, ended_by_user;  // why, one for each end
  std::string reload;
};

// The indicator at the bottom of the view while downloads run: a row for
// each of the oldest, and a line that counts the others.
struct DownloadIndicatorTexts {
  // A row's text for the file's name.
  std::function<std::string(const std::string& name)> running;
  // The line under the rows, for how many have none.
  std::function<std::string(unsigned others)> others;
  // How far a download is, 0 to 100: "42 %".
  std::function<std::string(unsigned percent)> percent;
  // How much of the whole is done, and the time left where it is known.
  std::function<std::string(const DownloadProgress& progress)> progress;
  // A row's button that cancels its download, and the button's name for a
  // screen reader, with the file's name; the menu item's label is the
  // menu's own.
  std::string cancel;
  std::function<std::string(const std::string& name)> cancel_name;
  // A row's progress bar's name for a screen reader, with the file's name.
  std::function<std::string(const std::string& name)> progress_name;
};

struct ViewTexts {
  // The bubble's text for a hovered or focused link: its address, or where
  // the system will open it.
  std::function<std::string(const url::Url& target)> link;
  // "110 %", shown over the view for a moment after a change.
  std::function<std::string(int percent)> zoom_level;
  // The label of the menu item that resets the zoom, with the level:
  // "Originalgröße (110 %)".
  std::function<std::string(int percent)> zoom_reset_item;
  std::string loading_name;  // the loading bar's, for a screen reader
};

struct WindowTexts {
  ContextMenuTexts context_menu;
  FindBarTexts find_bar;
  ScriptDialogTexts script_dialogs;
  SignInTexts sign_in;
  DownloadIndicatorTexts downloads;
  UnresponsivePageTexts unresponsive_page;
  PageEndTexts page_end;
  ViewTexts view;
};

}  // namespace shell
