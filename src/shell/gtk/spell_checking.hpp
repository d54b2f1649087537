// The engine's spell-checking of text fields, in the languages of the
// user's locale (spelling_languages).
#pragma once

#include <webkit2/webkit2.h>

namespace shell::gtk {

// Turns on spell-checking of `context` where a dictionary fits; without one
// it stays off, and nothing else changes.
void enable_spell_checking(WebKitWebContext* context);

}  // namespace shell::gtk
