/*
 * Writes a fixed policy into a view's settings; only the user agent and the compositing choice
 * come from the caller.
 */
#include "shell/gtk/web_settings.hpp"

namespace shell::gtk {

void apply_web_settings(WebKitSettings* settings, const std::string& user_agent, Acceleration acceleration) {
  webkit_settings_set_user_agent(settings, user_agent.c_str());
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_top_navigation_to_data_urls(settings, FALSE);
  // The name is negative: FALSE keeps the same-origin policy in force.
  webkit_settings_set_disable_web_security(settings, FALSE);
  // Concerns window.showModalDialog only; alert, confirm and prompt still arrive through the
  // view's script-dialog signal.
  webkit_settings_set_allow_modal_dialogs(settings, FALSE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  // Never the on-demand policy, under which page content could switch compositing on; a value
  // other than On means never.
  webkit_settings_set_hardware_acceleration_policy(settings, acceleration == Acceleration::On
                                                                 ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                                 : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace shell::gtk
