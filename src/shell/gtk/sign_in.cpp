/*
 * Answers a web view's requests for a user name and password with a dialog of the application's.
 * authenticate() builds the dialog and returns at once, while the request waits in an Asking
 * shared by the dialog's callbacks. The user's response, the dialog's disappearance and the
 * engine's cancel can each end the request, and Asking::settle() lets only the first of them act
 * on it.
 */
#include "shell/gtk/sign_in.hpp"

#include <memory>
#include <utility>

#include "shell/gtk/accessible_name.hpp"
#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/glib_ptr.hpp"
#include "shell/gtk/page_dialog.hpp"
#include "shell/gtk/signal_connection.hpp"

namespace shell::gtk {
namespace {

// One copy per connected view, owned by the signal connection and deleted with it.
struct Texts {
  SignInTexts sign_in;
  std::string mute;
};

// Other schemes, such as client certificates, cannot be met with a name and a password; for them
// authenticate() returns FALSE and leaves the request to the engine.
bool asks_for_a_password(WebKitAuthenticationRequest* request) {
  switch (webkit_authentication_request_get_scheme(request)) {
    case WEBKIT_AUTHENTICATION_SCHEME_DEFAULT:
    case WEBKIT_AUTHENTICATION_SCHEME_HTTP_BASIC:
    case WEBKIT_AUTHENTICATION_SCHEME_HTTP_DIGEST:
    case WEBKIT_AUTHENTICATION_SCHEME_NTLM: return true;
    default: return false;
  }
}

// A server's sign-in dismissed lets the load go on without it: the page gets
// the server's answer, as a browser shows a 401 page after a cancel (a
// cancelled request would end the load, and a script's fetch with it). A
// proxy's is cancelled: the proxy's own answer must not show as the page.
void dismiss(WebKitAuthenticationRequest* request) {
  if (webkit_authentication_request_is_for_proxy(request)) return webkit_authentication_request_cancel(request);
  webkit_authentication_request_authenticate(request, nullptr);
}

// One request while its dialog is shown.
struct Asking {
  // A reference of our own, since the request is answered long after the signal handler has
  // returned.
  GObjectPtr<WebKitAuthenticationRequest> request;
  GtkWidget* dialog;
  SignalConnection taken_back;  // the engine's cancel, until the request is settled

  // False when the engine settled it already.
  bool settle() {
    // The live connection is itself the mark of an unsettled request, so no separate flag is kept.
    // It is cut before the caller answers, so that a "cancelled" raised by that answer no longer
    // reaches the handler that destroys the dialog.
    if (!taken_back.connected()) return false;
    taken_back.disconnect();
    return true;
  }
};

GtkWidget* add_field(GtkGrid* grid, int row, const std::string& label) {
  GtkWidget* name = gtk_label_new(label.c_str());
  gtk_widget_set_halign(name, GTK_ALIGN_END);
  GtkWidget* entry = gtk_entry_new();
  // Enter in either field gives the dialog's default response.
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_widget_set_hexpand(entry, TRUE);
  gtk_label_set_mnemonic_widget(GTK_LABEL(name), entry);
  set_accessible_name(entry, label);
  gtk_grid_attach(grid, name, 0, row, 1, 1);
  gtk_grid_attach(grid, entry, 1, row, 1, 1);
  return entry;
}

gboolean authenticate(WebKitWebView* view, WebKitAuthenticationRequest* request, const Texts& texts) {
  // Tested before page->show(), so that a request left to the engine is not put to the page's
  // dialog count.
  if (!asks_for_a_password(request)) return FALSE;
  const auto page = page_dialogs_of(view);
  const PageDialogShow how = page->show(PageDialogs::Clock::now());
  if (how == PageDialogShow::Muted) {  // muted_answer: dismissed
    dismiss(request);
    return TRUE;
  }
  const char* host = webkit_authentication_request_get_host(request);
  // A std::string must not be built from null, so a request without a host is shown with an empty
  // name.
  const std::string asking = host ? host : "";
  const std::string message = webkit_authentication_request_is_for_proxy(request) ? texts.sign_in.proxy(asking)
                                                                                  : texts.sign_in.server(asking);
  GtkWidget* shown = new_page_dialog(view, GTK_MESSAGE_QUESTION, texts.sign_in.title, message.c_str(),
                                     &texts.sign_in.cancel, texts.sign_in.sign_in);
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(shown));
  auto* grid = GTK_GRID(gtk_grid_new());
  gtk_grid_set_row_spacing(grid, 6);
  gtk_grid_set_column_spacing(grid, 12);
  GtkWidget* user = add_field(grid, 0, texts.sign_in.user);
  GtkWidget* password = add_field(grid, 1, texts.sign_in.password);
  gtk_entry_set_visibility(GTK_ENTRY(password), FALSE);
  // Only the user name is filled in; the password is left for the user to type. The credential is
  // a copy handed to us, hence the free.
  if (WebKitCredential* proposed = webkit_authentication_request_get_proposed_credential(request)) {
    if (const char* name = webkit_credential_get_username(proposed)) gtk_entry_set_text(GTK_ENTRY(user), name);
    webkit_credential_free(proposed);
  }
  gtk_container_add(GTK_CONTAINER(area), GTK_WIDGET(grid));
  gtk_widget_show_all(GTK_WIDGET(grid));
  GtkWidget* mute = how == PageDialogShow::WithMute ? add_mute_box(area, texts.mute) : nullptr;

  // Both callbacks below share this one Asking, so whichever runs second sees that the first has
  // settled it.
  auto held = std::make_shared<Asking>(
      Asking{GObjectPtr<WebKitAuthenticationRequest>(WEBKIT_AUTHENTICATION_REQUEST(g_object_ref(request))), shown, {}});
  // The engine takes the request back when its load ends: the dialog goes
  // with it. Held by the dialog's answer until it is settled.
  held->taken_back = SignalConnection(request, "cancelled",
                                      G_CALLBACK(+[](WebKitAuthenticationRequest*, gpointer data) {
                                        auto* taken = static_cast<Asking*>(data);
                                        // Settled before the dialog is destroyed: otherwise `gone`
                                        // would find the request open and dismiss one the engine
                                        // has already taken back. Destroying the dialog may also
                                        // release the last hold on the Asking, so `taken` is not
                                        // used after it.
                                        taken->settle();
                                        gtk_widget_destroy(taken->dialog);
                                      }),
                                      held.get());
  show_page_dialog(page, shown, mute,
                   {.answered =
                        [held, user, password](gint response) {
                          // False when the engine's cancel came first; the request must then not
                          // be answered again.
                          if (!held->settle()) return;
                          // Closing the dialog by its window or by Escape counts as cancel too,
                          // since only the accept response signs in.
                          if (response != GTK_RESPONSE_ACCEPT) return dismiss(held->request.get());
                          WebKitCredential* credential =
                              webkit_credential_new(gtk_entry_get_text(GTK_ENTRY(user)),
                                                    gtk_entry_get_text(GTK_ENTRY(password)),
                                                    WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
                          webkit_authentication_request_authenticate(held->request.get(), credential);
                          // The request takes its own copy, so ours is freed here.
                          webkit_credential_free(credential);
                        },
                    .gone =
                        [held] {
                          // Reached with the request still open when the dialog goes without a
                          // response, for instance with its window; dismissing it keeps the load
                          // from waiting for ever.
                          if (held->settle()) dismiss(held->request.get());
                        }});
  // TRUE claims the request although no answer exists yet; the engine waits until one of the
  // callbacks gives it.
  return TRUE;
}

}  // namespace

void connect_sign_in(WebKitWebView* view, SignInTexts texts, std::string mute_label) {
  // The texts must last as long as the handler, which can run many times, so they live on the heap
  // until the closure's destroy function deletes them.
  g_signal_connect_data(view, "authenticate",
                        G_CALLBACK(+[](WebKitWebView* asking, WebKitAuthenticationRequest* request, gpointer data) {
                          return authenticate(asking, request, *static_cast<Texts*>(data));
                        }),
                        new Texts{std::move(texts), std::move(mute_label)},
                        [](gpointer data, GClosure*) { delete static_cast<Texts*>(data); }, GConnectFlags(0));
}

}  // namespace shell::gtk
