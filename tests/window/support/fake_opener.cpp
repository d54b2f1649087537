#include "support/fake_opener.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shell/process_memory.hpp"
#include "support/window_test.hpp"

namespace window_test {
namespace {

const char* record_file() { return std::getenv("ZELTIR_FAKE_OPENER_RECORD"); }

}  // namespace

bool fake_opener_registered() { return record_file() != nullptr; }

std::vector<OpenerCall> opener_calls() {
  std::vector<OpenerCall> calls;
  const char* file = record_file();
  if (file == nullptr) return calls;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A line still being written is left for the next read.
  text.erase(text.find_last_of('\n') + 1);
  // Each call: its argument count on a line, then one line per argument.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t count = std::strtoul(line.c_str(), nullptr, 10);
    OpenerCall call;
    while (call.size() < count && std::getline(lines, line)) call.push_back(line);
    if (call.size() < count) break;
    calls.push_back(std::move(call));
  }
  return calls;
}

void clear_opener_calls() {
  if (const char* file = record_file()) std::ofstream(file, std::ios::trunc);
}

bool wait_for_opener_calls(std::size_t count, std::chrono::milliseconds limit) {
  return spin_until([&] { return opener_calls().size() >= count; }, limit);
}

namespace {

// Whether a handler that records into this test's file still runs: a process
// whose command line is "fake_opener.sh --record <file> …" and that has not
// ended (a zombie has written all it will).
bool handler_running() {
  const std::string record = record_file() ? record_file() : "";
  for (const auto& entry : std::filesystem::directory_iterator("/proc", std::filesystem::directory_options::skip_permission_denied)) {
    const std::string text = shell::proc_file_text(entry.path() / "cmdline");
    if (text.find(std::string("--record") + '\0' + record + '\0') == std::string::npos) continue;
    const std::string line = shell::proc_file_text(entry.path() / "stat");
    const std::size_t state = line.rfind(") ");
    if (state != std::string::npos && line.compare(state + 2, 1, "Z") != 0) return true;
  }
  return false;
}

}  // namespace

std::vector<OpenerCall> opener_calls_once_written() {
  spin_until([] { return !handler_running(); });
  return opener_calls();
}

}  // namespace window_test
