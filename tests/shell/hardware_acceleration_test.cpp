/*
 * Checks the choice between hardware and software drawing in two halves. The decision is tested on
 * facts written out by hand, so its result does not depend on the machine. The reading of those
 * facts is tested by setting environment variables around calls to `machine_graphics_facts`, which
 * has to happen while the variable's guard is alive.
 */
#include "shell/hardware_acceleration.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using shell::Acceleration;
using shell::GraphicsFacts;

struct Case {
  const char* name;
  GraphicsFacts facts;
  Acceleration expected;
};

TEST(HardwareAcceleration, TheMachineDecidesAndAChoiceOverrides) {
  // An explicit "1" or "0" beats both other facts; with any other text the result is the one the
  // machine facts alone would give.
  const Case cases[] = {
      {"a render node", {true, false, std::nullopt}, Acceleration::On},
      {"no render node", {false, false, std::nullopt}, Acceleration::Off},
      {"software GL forced", {true, true, std::nullopt}, Acceleration::Off},
      {"choice 1 without a GPU", {false, true, "1"}, Acceleration::On},
      {"choice 0 with a GPU", {true, false, "0"}, Acceleration::Off},
      {"an unknown choice is ignored", {true, false, "ja"}, Acceleration::On},
      {"an empty choice is ignored", {false, false, ""}, Acceleration::Off},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::decide_acceleration(c.facts), c.expected) << c.name;
}

// Sets an environment variable for one test and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may no longer hold once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    // An empty optional means the variable was unset before, which is not the same as set to "".
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(HardwareAcceleration, SoftwareGlIsReadAsMesaReadsIt) {
  const std::pair<const char*, bool> cases[] = {{"1", true},  {"true", true}, {"yes", true}, {"0", false},
                                                {"false", false}, {"No", false}, {"", false}, {nullptr, false}};
  for (const auto& [value, forced] : cases) {
    ScopedVariable variable("LIBGL_ALWAYS_SOFTWARE", value);
    EXPECT_EQ(shell::machine_graphics_facts().software_gl_forced, forced) << (value ? value : "(unset)");
  }
}

TEST(HardwareAcceleration, TheChoiceComesFromTheEnvironment) {
  {
    ScopedVariable variable("ZELTIR_HARDWARE_ACCELERATION", "0");
    EXPECT_EQ(shell::machine_graphics_facts().choice, "0");
  }
  // Null unsets the variable, so a choice exported in the shell that runs the tests cannot reach
  // this check.
  ScopedVariable variable("ZELTIR_HARDWARE_ACCELERATION", nullptr);
  EXPECT_EQ(shell::machine_graphics_facts().choice, std::nullopt);
}

}  // namespace
