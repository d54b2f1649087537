#include "shell/gtk/context_menu.hpp"

#include <string>
#include <utility>
#include <vector>

#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/page_dialog.hpp"

namespace shell::gtk {
namespace {

// The label of an engine item that fits; nullptr for every other item.
const std::string* label_for(WebKitContextMenuAction action, const ContextMenuTexts& texts) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK: return &texts.open_link;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD: return &texts.copy_link_address;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY_IMAGE_TO_CLIPBOARD: return &texts.copy_image;
    case WEBKIT_CONTEXT_MENU_ACTION_CUT: return &texts.cut;
    case WEBKIT_CONTEXT_MENU_ACTION_COPY: return &texts.copy;
    case WEBKIT_CONTEXT_MENU_ACTION_PASTE: return &texts.paste;
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL: return &texts.select_all;
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK: return &texts.back;
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD: return &texts.forward;
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD: return &texts.reload;
    case WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND: return &texts.no_suggestions;
    case WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING: return &texts.learn_spelling;
    case WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING: return &texts.ignore_spelling;
    default: return nullptr;
  }
}

// An item without an action has no state to read and counts as enabled.
bool enabled(WebKitContextMenuItem* item) {
  GAction* action = webkit_context_menu_item_get_gaction(item);
  return !action || g_action_get_enabled(action);
}

// The engine's item under our label, as enabled as the engine had it.
WebKitContextMenuItem* relabelled(WebKitContextMenuItem* item, const std::string& label) {
  const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
  WebKitContextMenuItem* fitting = webkit_context_menu_item_new_from_stock_action_with_label(action, label.c_str());
  GAction* own = webkit_context_menu_item_get_gaction(fitting);
  // The new item has an action of its own, which knows nothing of the old one's state; without
  // this step a Paste the engine had greyed out would look usable.
  if (G_IS_SIMPLE_ACTION(own)) g_simple_action_set_enabled(G_SIMPLE_ACTION(own), enabled(item));
  return fitting;
}

// Opening a link, stepping back or forward and reloading from the menu are
// the user going elsewhere (page_dialog.hpp).
void follow_user_navigation(WebKitContextMenuItem* item, WebKitWebView* view) {
  switch (webkit_context_menu_item_get_stock_action(item)) {
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD: break;
    default: return;
  }
  GAction* action = webkit_context_menu_item_get_gaction(item);
  if (!action) return;
  // Disconnected when the view goes first.
  g_signal_connect_object(action, "activate", G_CALLBACK(+[](GAction*, GVariant*, gpointer chosen_in) {
                            page_dialogs_of(WEBKIT_WEB_VIEW(chosen_in))->user_navigated();
                          }),
                          view, GConnectFlags(0));
}

// True (nothing shown) when no item is left.
gboolean fit_context_menu(WebKitContextMenu* menu, WebKitWebView* view, const ContextMenuTexts& texts) {
  // A new item comes floating, the engine's is the menu's: either becomes ours.
  const auto own = [](WebKitContextMenuItem* item) {
    return GObjectPtr<WebKitContextMenuItem>(WEBKIT_CONTEXT_MENU_ITEM(g_object_ref_sink(item)));
  };
  std::vector<GObjectPtr<WebKitContextMenuItem>> kept;
  bool separator_due = false;  // placed only between two kept items
  for (GList* i = webkit_context_menu_get_items(menu); i; i = i->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(i->data);
    if (webkit_context_menu_item_is_separator(item)) {
      separator_due = !kept.empty();
      continue;
    }
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    const std::string* label = label_for(action, texts);
    // A suggestion is the engine's word, and stays as it is.
    const bool suggestion = action == WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS;
    if (!label && !suggestion) continue;
    if (std::exchange(separator_due, false)) kept.push_back(own(webkit_context_menu_item_new_separator()));
    kept.push_back(own(suggestion ? item : relabelled(item, *label)));
    follow_user_navigation(kept.back().get(), view);
  }
  webkit_context_menu_remove_all(menu);
  // The menu takes a reference of its own.
  for (const auto& item : kept) webkit_context_menu_append(menu, item.get());
  return kept.empty();
}

}  // namespace

void connect_context_menu(WebKitWebView* view, ContextMenuTexts texts) {
  g_signal_connect_data(view, "context-menu",
                        G_CALLBACK(+[](WebKitWebView* shown_in, WebKitContextMenu* menu, GdkEvent*,
                                       WebKitHitTestResult*, gpointer data) {
                          return fit_context_menu(menu, shown_in, *static_cast<ContextMenuTexts*>(data));
                        }),
                        new ContextMenuTexts(std::move(texts)),
                        [](gpointer data, GClosure*) { delete static_cast<ContextMenuTexts*>(data); },
                        GConnectFlags(0));
}

}  // namespace shell::gtk
