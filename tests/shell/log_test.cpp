// The shell's log: what an address shows of itself, and failures as warnings.
#include "shell/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/recording_log.hpp"
#include "support/test_url.hpp"

namespace shell {
namespace {

using zeltir::test::RecordingLog;

struct AdressFall {
  const char* name;
  const char* address;
  const char* logged;
};

class AddressForLog : public ::testing::TestWithParam<AdressFall> {};

// Scheme and host only: never the path, the query, the fragment, the user's
// name and password, a mail address or a telephone number.
TEST_P(AddressForLog, ShowsOnlyWhatSupportNeeds) {
  EXPECT_EQ(address_for_log(zeltir::test::url(GetParam().address)), GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressForLog,
    ::testing::Values(
        AdressFall{"PathQueryAndFragment", "https://kunden.zeltir.test/konto/4711?iban=DE02#x", "https://kunden.zeltir.test"},
        AdressFall{"Port", "http://127.0.0.1:8765/seite?n=1", "http://127.0.0.1:8765"},
        AdressFall{"UserAndPassword", "https://kunde:geheim@example.org/", "https://example.org"},
        AdressFall{"Mail", "mailto:kunde@example.org?subject=Frage", "mailto:"},
        AdressFall{"Telephone", "tel:+4930123456", "tel:"},
        AdressFall{"File", "file:///home/kunde/beleg.pdf", "file:"},
        AdressFall{"Script", "javascript:alert(document.cookie)", "javascript:"}),
    zeltir::test::CaseName());

TEST(LogFailure, WarnsWithTheDetailOnlyWhenTheStatusFailed) {
  RecordingLog log;
  log_failure("the file was not saved", Status::success());
  log_failure("the file was not saved", Error{"rename: No space left on device"});
  EXPECT_EQ(log.entries(), (std::vector<RecordingLog::Entry>{
                               {LogLevel::Warning, "the file was not saved: rename: No space left on device"}}));
}

TEST(LogSink, NothingIsWrittenOnceTheSinkIsGone) {
  std::vector<RecordingLog::Entry> seen;
  {
    RecordingLog log;
    log_debug("eins");
    seen = log.entries();
  }
  log_warning("zwei");  // no sink: dropped, and nothing to crash on
  EXPECT_EQ(seen, (std::vector<RecordingLog::Entry>{{LogLevel::Debug, "eins"}}));
}

}  // namespace
}  // namespace shell
