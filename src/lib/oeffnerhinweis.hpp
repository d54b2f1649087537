// What the user is told when the system cannot open what they asked for: an
// address of the web, mail or telephone that no program on the machine takes,
// or a folder that neither a file manager nor a program shows. Each request
// comes from one user action, so each gives at most one notice.
#pragma once

#include <optional>

#include "shell/application.hpp"
#include "url/url.hpp"

namespace zeltir {

// The notice for a request to open `adresse` that ended in `ausgang`;
// nothing when it was opened.
std::optional<shell::MessageSpec> adresshinweis(shell::OpenOutcome ausgang, const url::Url& adresse);

// The notice for a request to show a file in its folder; nothing when it was
// shown.
std::optional<shell::MessageSpec> ordnerhinweis(shell::OpenOutcome ausgang);

// Shows `hinweis` at the window, or on its own without one. Main thread only.
void hinweis_zeigen(shell::Application& app, shell::MessageSpec hinweis);

}  // namespace zeltir
