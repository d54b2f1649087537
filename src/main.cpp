// ZELTIR HUB: a native window around the customer portal. Everything starts in
// zeltir::run() (lib/start.cpp).
#include "lib/start.hpp"

int main() { zeltir::run(); }
