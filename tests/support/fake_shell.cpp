/*
 * Plays a window shell in memory: requests are stored as data, callbacks as pending work, and the
 * test later reads the first and sets the second going. Posted functions pass through queue_,
 * timers and reachability checks through timers_ and open_checks_, dialog answers through
 * messages_. A stored callback is moved or copied out under mutex_ and called after the lock is
 * released, because it may call back into the fake and std::mutex must not be locked twice by one
 * thread. The menu factory stands apart: it writes each call down, then lets checking_ build the
 * entry.
 */
#include "support/fake_shell.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace fake_shell {

namespace {

// Only the presence of a message counts, so an empty string still gives an error.
shell::Status status_of(const std::optional<std::string>& error) {
  if (error) return shell::Error{*error};
  return shell::Status::success();
}

// The enum's value is the index, so kNames must keep the order of shell::StandardItem: index 2
// gives "Quit". A value of 20 or more makes at() throw std::out_of_range.
std::string_view name_of(shell::StandardItem item) {
  static constexpr std::array<std::string_view, 20> kNames = {
      "About", "Print", "Quit", "Undo", "Redo", "Cut", "Copy", "Paste", "SelectAll", "Find",
      "Back", "Forward", "StopLoading", "CancelDownload", "ZoomIn", "ZoomOut", "ZoomReset", "Minimize", "Fullscreen", "CloseWindow"};
  return kNames.at(static_cast<std::size_t>(item));
}

}  // namespace

// --- FakeWindow ---

std::optional<url::Url> FakeWindow::current_address() const {
  std::lock_guard lock(mutex_);
  return address_;
}

// Leaves address_ alone even on success: a test that wants the window to have arrived calls
// set_address() itself.
shell::Status FakeWindow::navigate(const url::Url& target) {
  std::lock_guard lock(mutex_);
  navigations_.push_back(target);
  return status_of(navigate_error_);
}

shell::Status FakeWindow::run_script(std::string_view source) {
  std::lock_guard lock(mutex_);
  // Stores its own string, because the view may point at text that is gone once the call returns.
  scripts_.emplace_back(source);
  return status_of(script_error_);
}

shell::Status FakeWindow::reload(shell::ReloadCache cache) {
  std::lock_guard lock(mutex_);
  ++reloads_;
  // A reload past the cache counts in both totals: one plain and one bypassing reload give
  // reloads() 2 and reloads_past_cache() 1.
  if (cache == shell::ReloadCache::Bypass) ++reloads_past_cache_;
  return status_of(reload_error_);
}

void FakeWindow::set_address(std::optional<url::Url> address) {
  std::lock_guard lock(mutex_);
  address_ = std::move(address);
}

void FakeWindow::set_navigate_error(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  navigate_error_ = std::move(message);
}

void FakeWindow::set_script_error(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  script_error_ = std::move(message);
}

void FakeWindow::set_reload_error(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  reload_error_ = std::move(message);
}

unsigned FakeWindow::reloads() const {
  std::lock_guard lock(mutex_);
  return reloads_;
}

unsigned FakeWindow::reloads_past_cache() const {
  std::lock_guard lock(mutex_);
  return reloads_past_cache_;
}

// Returns a copy, so the test can walk through it without the lock while another thread goes on
// navigating.
std::vector<url::Url> FakeWindow::navigations() const {
  std::lock_guard lock(mutex_);
  return navigations_;
}

std::vector<std::string> FakeWindow::scripts() const {
  std::lock_guard lock(mutex_);
  return scripts_;
}

// --- FakeApplication: the shell interface ---

bool FakeApplication::post(std::function<void()> work) {
  PostMode mode;
  {
    // The mode is read once, under the same lock as the count and the queue, so a set_post_mode()
    // on another thread cannot split one post between two modes.
    std::lock_guard lock(mutex_);
    ++post_calls_;
    mode = post_mode_;
    if (mode == PostMode::Queue) queue_.push_back(std::move(work));
  }
  // Comes before the inline run, so await_posts() reports that post() was called, not that the
  // work has finished.
  posted_.notify_all();
  if (mode == PostMode::Inline) work();
  return mode != PostMode::Refuse;
}

std::vector<shell::Hop> FakeApplication::first_hops(const url::Url& address, std::chrono::milliseconds limit) {
  std::vector<std::string> proxies;
  {
    std::lock_guard lock(mutex_);
    // Copied out so that the hops are worked out without the lock. The limit is only recorded;
    // nothing here waits for it.
    proxies = proxies_;
    hop_limit_ = limit;
    ++hop_calls_;
  }
  return shell::first_hops(address, proxies);
}

// The fake outlives the handles it gives: they are held by what holds it.
class FakeApplication::Handle final : public shell::Pending {
 public:
  Handle(FakeApplication& app, std::uint64_t id) : app_(app), id_(id) {}
  // Harmless after the timer fired or the check was answered: the id is then no longer in either
  // list. It uses app_, so the application must still exist here.
  ~Handle() override { app_.drop_pending(id_); }
  // A copy would cancel the entry on its own destruction while the first handle still stood for
  // it.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

 private:
  FakeApplication& app_;
  std::uint64_t id_;
};

std::unique_ptr<shell::Pending> FakeApplication::after(std::chrono::milliseconds delay, std::function<void()> done) {
  std::lock_guard lock(mutex_);
  // Timers and checks draw from one counter, for example timer 1, check 2, timer 3, so an id names
  // one entry across both lists and drop_pending() needs no kind.
  const std::uint64_t id = ++pending_ids_;
  // After end() the caller still gets a handle, but its id matches no entry and the work is
  // discarded.
  if (!ended_) timers_.push_back({id, delay, std::move(done)});
  return std::make_unique<Handle>(*this, id);
}

std::unique_ptr<shell::Pending> FakeApplication::check_reachable(const url::Url& address,
                                                                 std::chrono::milliseconds limit,
                                                                 std::function<void(bool)> answer) {
  std::lock_guard lock(mutex_);
  const std::uint64_t id = ++pending_ids_;
  // The log of checks is separate from the open ones: it grows even after end(), and answering or
  // cancelling takes nothing out of it.
  checks_.push_back({address, limit});
  if (!ended_) open_checks_.push_back({id, std::move(answer)});
  return std::make_unique<Handle>(*this, id);
}

// Locals go in reverse order, so the lock, declared last, is released before the two functions are
// destroyed. That order matters: what a function captured may own another handle, whose destructor
// comes back here and locks again.
void FakeApplication::drop_pending(std::uint64_t id) {
  std::function<void()> done;  // destroyed after the lock is let go
  std::function<void(bool)> answer;
  std::lock_guard lock(mutex_);
  const auto timer = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == id; });
  if (timer != timers_.end()) {
    done = std::move(timer->done);
    timers_.erase(timer);
  }
  const auto check =
      std::find_if(open_checks_.begin(), open_checks_.end(), [&](const OpenCheck& c) { return c.id == id; });
  if (check != open_checks_.end()) {
    answer = std::move(check->answer);
    open_checks_.erase(check);
  }
}

std::vector<std::chrono::milliseconds> FakeApplication::waiting_timers() const {
  std::lock_guard lock(mutex_);
  std::vector<std::chrono::milliseconds> delays;
  for (const Timer& timer : timers_) delays.push_back(timer.delay);
  return delays;
}

// Oldest means first asked for, not shortest delay: with timers of 500 ms and then 100 ms, the 500
// ms one runs first. The entry is erased before the work runs, so work that destroys its own
// handle finds nothing left to drop, and a timer it starts joins the back of the list.
bool FakeApplication::fire_timer() {
  std::function<void()> done;
  {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return false;
    done = std::move(timers_.front().done);
    timers_.erase(timers_.begin());
  }
  done();
  return true;
}

std::vector<FakeApplication::Check> FakeApplication::checks() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

bool FakeApplication::answer_check(bool reachable) {
  std::function<void(bool)> answer;
  {
    std::lock_guard lock(mutex_);
    if (open_checks_.empty()) return false;
    // Taken out before the call, so a check started from within the answer stays open for the next
    // answer_check().
    answer = std::move(open_checks_.front().answer);
    open_checks_.erase(open_checks_.begin());
  }
  answer(reachable);
  return true;
}

std::size_t FakeApplication::pending_work() const {
  std::lock_guard lock(mutex_);
  return timers_.size() + open_checks_.size();
}

// The flag and the swaps share one lock, so no timer or check can slip in between and survive. The
// windows stay in windows_, though window() no longer finds them, and posted work is left to
// drain_posts() or drop_posts().
void FakeApplication::end() {
  std::vector<Timer> timers;  // destroyed after the lock is let go
  std::vector<OpenCheck> open_checks;
  std::lock_guard lock(mutex_);
  ended_ = true;
  timers.swap(timers_);
  open_checks.swap(open_checks_);
}

std::size_t FakeApplication::first_hop_calls() const {
  std::lock_guard lock(mutex_);
  return hop_calls_;
}

std::optional<std::chrono::milliseconds> FakeApplication::last_hop_limit() const {
  std::lock_guard lock(mutex_);
  return hop_limit_;
}

void FakeApplication::on_network_change(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  network_hook_ = std::move(hook);
}

void FakeApplication::set_proxies(std::vector<std::string> proxies) {
  std::lock_guard lock(mutex_);
  proxies_ = std::move(proxies);
}

bool FakeApplication::change_network() {
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    // Copied, not moved: the hook stays registered for the next change, and the copy keeps it
    // alive if it replaces itself while running.
    hook = network_hook_;
  }
  if (!hook) return false;
  hook();
  return true;
}

// The pointer is not owning and lasts until the window is removed. Adding windows does not move
// it, since the vector holds unique_ptrs. With equal labels the first added wins.
shell::WebViewWindow* FakeApplication::window(std::string_view label) {
  std::lock_guard lock(mutex_);
  if (ended_) return nullptr;
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->label() == label; });
  return it == windows_.end() ? nullptr : it->get();
}

shell::Status FakeApplication::create_window(shell::WindowSpec spec) {
  std::lock_guard lock(mutex_);
  // Both values are copied before the description is moved into created_, since they are needed
  // afterwards for the new window.
  const std::string label = spec.label;
  const url::Url first = spec.first_address;
  created_.push_back(std::move(spec));
  if (create_window_error_) return shell::Error{*create_window_error_};
  // Like a web view that has just been asked for its first page.
  auto& window = windows_.emplace_back(std::make_unique<FakeWindow>(label));
  window->set_address(first);
  return shell::Status::success();
}

void FakeApplication::show_message(shell::MessageSpec spec, std::function<void(shell::MessageAnswer)> on_answer) {
  std::lock_guard lock(mutex_);
  messages_.push_back({std::move(spec), std::move(on_answer)});
}

shell::OpenOutcome FakeApplication::open_address(const url::Url& address) {
  std::lock_guard lock(mutex_);
  opened_.push_back(address);
  return open_outcome_;
}

shell::OpenOutcome FakeApplication::reveal(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  revealed_.push_back(file);
  return reveal_outcome_;
}

std::optional<std::filesystem::path> FakeApplication::downloads_folder() {
  std::lock_guard lock(mutex_);
  return downloads_folder_;
}

void FakeApplication::quit() {
  std::lock_guard lock(mutex_);
  ++quit_calls_;
}

// --- FakeApplication: test controls ---

FakeWindow& FakeApplication::add_window(std::string label) {
  std::lock_guard lock(mutex_);
  return *windows_.emplace_back(std::make_unique<FakeWindow>(std::move(label)));
}

// Removes every window with this label, not just the first; an unknown label changes nothing.
void FakeApplication::remove_window(std::string_view label) {
  std::lock_guard lock(mutex_);
  std::erase_if(windows_, [&](const auto& w) { return w->label() == label; });
}

// The block ends before the locals are destroyed. If a hook held the last handle, the application
// itself goes with them, so no member may be touched after the block.
void FakeApplication::close_all() {
  std::vector<std::unique_ptr<FakeWindow>> windows;
  std::vector<shell::WindowSpec> created;
  std::function<void()> network_hook;
  {
    std::lock_guard lock(mutex_);
    windows.swap(windows_);
    created.swap(created_);
    network_hook.swap(network_hook_);
  }
  // Destroyed here, outside the lock: a hook may hold the last handle to us.
}

void FakeApplication::set_create_window_error(std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  create_window_error_ = std::move(message);
}

std::vector<shell::WindowSpec>& FakeApplication::created_windows() {
  std::lock_guard lock(mutex_);
  return created_;
}

void FakeApplication::set_post_mode(PostMode mode) {
  std::lock_guard lock(mutex_);
  post_mode_ = mode;
}

// Takes the queue in batches, so work may post more while the loop walks its own vector. With two
// queued, the first of which posts another, the batches are 2 and 1 and the result is 3. Work that
// keeps posting itself in queue mode would never let this return.
std::size_t FakeApplication::drain_posts() {
  std::size_t ran = 0;
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(queue_);
    }
    if (batch.empty()) return ran;
    for (auto& work : batch) work();
    ran += batch.size();
  }
}

std::size_t FakeApplication::drop_posts() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
  return dropped.size();  // destroyed here, outside the lock
}

// The count runs from the creation of the fake and is not reset: after three posts, waiting for
// one more means a count of 4. A count already reached returns at once.
bool FakeApplication::await_posts(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [&] { return post_calls_ >= count; });
}

std::size_t FakeApplication::post_calls() const {
  std::lock_guard lock(mutex_);
  return post_calls_;
}

void FakeApplication::set_open_outcome(shell::OpenOutcome outcome) {
  std::lock_guard lock(mutex_);
  open_outcome_ = outcome;
}

std::vector<url::Url> FakeApplication::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

void FakeApplication::set_reveal_outcome(shell::OpenOutcome outcome) {
  std::lock_guard lock(mutex_);
  reveal_outcome_ = outcome;
}

std::vector<std::filesystem::path> FakeApplication::revealed() const {
  std::lock_guard lock(mutex_);
  return revealed_;
}

void FakeApplication::set_downloads_folder(std::optional<std::filesystem::path> folder) {
  std::lock_guard lock(mutex_);
  downloads_folder_ = std::move(folder);
}

std::vector<shell::MessageSpec> FakeApplication::messages() const {
  std::lock_guard lock(mutex_);
  std::vector<shell::MessageSpec> specs;
  for (const auto& m : messages_) specs.push_back(m.spec);
  return specs;
}

void FakeApplication::answer_message(std::size_t index, shell::MessageAnswer answer) {
  std::function<void(shell::MessageAnswer)> on_answer;
  {
    std::lock_guard lock(mutex_);
    // The function is copied, so entries keep their index and one message can be answered more
    // than once. An index past the end throws std::out_of_range.
    on_answer = messages_.at(index).on_answer;
  }
  if (on_answer) on_answer(answer);
}

int FakeApplication::quit_calls() const {
  std::lock_guard lock(mutex_);
  return quit_calls_;
}

// --- RecordingMenuFactory ---

std::optional<shell::Error> RecordingMenuFactory::record(std::string call) {
  calls_.push_back(std::move(call));
  // The call is already in calls_, so the size is its number from 1: with fail_at 3 the third call
  // fails and later ones succeed again. A fail_at of 0 matches no call.
  if (fail_at_ && calls_.size() == *fail_at_) {
    return shell::Error{"Menüeintrag " + std::to_string(calls_.size()) + " abgelehnt"};
  }
  return std::nullopt;
}

shell::Result<shell::MenuEntry> RecordingMenuFactory::own_item(std::string id, std::string label,
                                                               std::string accelerator,
                                                               std::vector<std::string> more_accelerators) {
  // The line is put together before the arguments are moved into checking_, and it stays recorded
  // even if checking_ then refuses the item.
  std::string call = "own " + id + "|" + label + "|" + accelerator;
  for (const std::string& more : more_accelerators) call += "|" + more;
  if (auto error = record(std::move(call))) return *error;
  return checking_.own_item(std::move(id), std::move(label), std::move(accelerator), std::move(more_accelerators));
}

shell::Result<shell::MenuEntry> RecordingMenuFactory::standard_item(shell::StandardItem item, std::string label) {
  if (auto error = record("standard " + std::string(name_of(item)) + "|" + label)) return *error;
  return checking_.standard_item(item, std::move(label));
}

shell::Result<shell::MenuEntry> RecordingMenuFactory::separator() {
  if (auto error = record("separator")) return *error;
  return checking_.separator();
}

// The number is that of the direct entries. They have to exist before they can be passed in, so
// their own lines stand before the submenu's in calls().
shell::Result<shell::MenuEntry> RecordingMenuFactory::submenu(std::string title, std::vector<shell::MenuEntry> entries) {
  if (auto error = record("submenu " + title + " " + std::to_string(entries.size()))) return *error;
  return checking_.submenu(std::move(title), std::move(entries));
}

shell::Result<shell::MenuBar> RecordingMenuFactory::bar(std::vector<shell::MenuEntry> menus) {
  if (auto error = record("bar " + std::to_string(menus.size()))) return *error;
  return checking_.bar(std::move(menus));
}

}  // namespace fake_shell
