#include <gtest/gtest.h>

#include "regeln/portal.hpp"

namespace {

// This test binary links the variant made by zeltir_portal_standard(... "http" "127.0.0.1" "08765").
TEST(PortalStandard, KommtAusDenBauwerten) {
  const regeln::Portal erwartet{"http", "127.0.0.1", 8765};
  EXPECT_EQ(regeln::Portal::standard(), erwartet);
  EXPECT_EQ(regeln::Portal::standard().start_url().href(), "http://127.0.0.1:8765/");
}

}  // namespace
