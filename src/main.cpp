// ZELTIR HUB: a native window around the customer portal. Everything starts in
// zeltir::run() (lib/start.cpp), which returns once the application has ended.
#include "lib/start.hpp"

int main() { return zeltir::run(); }
