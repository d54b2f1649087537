// A file manager on the test's session bus: owns org.freedesktop.FileManager1
// and records what it is asked to show. It answers on the main context of
// the thread that starts it, so the test must spin that loop while it waits.
#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

namespace window_test {

class FakeFileManager {
 public:
  struct ShowItemsCall {
    std::vector<std::string> uris;
    std::string startup_id;
  };

  FakeFileManager();
  ~FakeFileManager();
  FakeFileManager(const FakeFileManager&) = delete;
  FakeFileManager& operator=(const FakeFileManager&) = delete;

  // Spins until the name is ours; false when the bus refused it or time ran out.
  bool wait_until_owned();
  const std::vector<ShowItemsCall>& show_items_calls() const { return calls_; }

 private:
  static void method_called(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

  GDBusNodeInfo* introspection_ = nullptr;
  guint owner_id_ = 0;
  guint registration_id_ = 0;
  GDBusConnection* connection_ = nullptr;
  enum class Name { Pending, Owned, Lost } name_ = Name::Pending;
  std::vector<ShowItemsCall> calls_;
};

}  // namespace window_test
