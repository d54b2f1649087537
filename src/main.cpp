// ZELTIR HUB: a native window around the customer portal. Everything starts in
// zeltir::starten() (lib/start.cpp).
#include "lib/start.hpp"

int main() { zeltir::starten(); }
