// The fixture of window tests that each begin on a page of their own, in the
// product's window as the user has it: the test portal serves the page, the
// window shows it loaded and has the keyboard focus.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app_window.hpp"
#include "support/app_application.hpp"

namespace app_test {

class ShownPage : public testing::Test {
 protected:
  ShownPage(std::string path, std::string html) : path_(std::move(path)), html_(std::move(html)) {}

  void SetUp() override {
    window_test::portal().add_page(path_, html_);
    ASSERT_TRUE(open_page(window_test::portal().url(path_)));
    ASSERT_TRUE(focus_main_window());
  }

 private:
  std::string path_;
  std::string html_;
};

}  // namespace app_test
