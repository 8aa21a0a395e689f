/*
 * Keeps pending and on-screen reminders in a JSON file. update() is the path by which the contents
 * change: it takes the lock, reads, lets the caller's function edit the contents in memory, and
 * hands them to write(), which builds a new file and renames it over the old. read() takes no lock
 * itself; it goes through parse() and fromJson(), which refuse the whole file at the first thing
 * wrong.
 */
#include "platform/desktop/ReminderSchedule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

using nlohmann::json;

// A file with another number is refused by parse(), and the next update() then sets it aside, so
// raising this starts existing users from an empty schedule.
constexpr int FORMAT = 1;

// Reads errno, so it must run before a close or unlink that could change it.
std::string errnoText(const std::string& what, const std::filesystem::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

// The lock beside the file: held for the whole of a read-change-write.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    // flock waits for the holder to let go; a signal can end the wait early with EINTR, so it asks
    // again.
    while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FileLock() {
    // Closing the descriptor drops the lock. The lock file itself stays: were it removed, a
    // process waiting on the old one and a process creating a new one would lock different files.
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The keys here and in fromJson() go together: an entry without one of them makes the whole file
// refused, so a field newly required there also refuses files written before it.
json toJson(int id, const ScheduledReminder& r) {
  const LocalNotice& n = r.notice;
  return json{{"id", id},
              {"fireAt", r.fireAtMs},
              {"ticker", n.tickerText},
              {"title", n.title},
              {"body", n.body},
              {"payload", n.payload},
              {"playSound", n.playSound},
              {"sound", n.soundName},
              {"repeat", n.repeatInterval},
              {"vibrate", n.vibrate},
              {"insistent", n.insistent}};
}

// Every field is checked for its type: a file that does not hold exactly what this code
// writes is damaged, and none of it is trusted.
Result<std::pair<int, ScheduledReminder>> fromJson(const json& e) {
  if (!e.is_object()) return Error{"an entry is not an object"};
  // contains() comes first because indexing a const object by a missing key is undefined. 5 passes
  // as an integer, 5.0 does not.
  auto integer = [&](const char* key) { return e.contains(key) && e[key].is_number_integer(); };
  auto text = [&](const char* key) { return e.contains(key) && e[key].is_string(); };
  auto flag = [&](const char* key) { return e.contains(key) && e[key].is_boolean(); };
  for (const char* key : {"id", "fireAt", "repeat"})
    if (!integer(key)) return Error{std::string("an entry's \"") + key + "\" is not a whole number"};
  for (const char* key : {"ticker", "title", "body", "payload", "sound"})
    if (!text(key)) return Error{std::string("an entry's \"") + key + "\" is not a text"};
  for (const char* key : {"playSound", "vibrate", "insistent"})
    if (!flag(key)) return Error{std::string("an entry's \"") + key + "\" is not true or false"};
  const std::int64_t id = e["id"].get<std::int64_t>();
  // Checked while still 64 bits wide: 2147483648 is refused here, where a cast to int would give
  // another identifier.
  if (id < INT32_MIN || id > INT32_MAX) return Error{"an entry's \"id\" is out of range"};
  const std::int64_t repeat = e["repeat"].get<std::int64_t>();
  if (repeat != NotificationService::REPEAT_NONE && repeat != NotificationService::REPEAT_DAILY)
    return Error{"an entry's \"repeat\" is neither none nor daily"};
  ScheduledReminder r;
  r.fireAtMs = e["fireAt"].get<std::int64_t>();
  r.notice.tickerText = e["ticker"].get<std::string>();
  r.notice.title = e["title"].get<std::string>();
  r.notice.body = e["body"].get<std::string>();
  r.notice.payload = e["payload"].get<std::string>();
  r.notice.soundName = e["sound"].get<std::string>();
  r.notice.playSound = e["playSound"].get<bool>();
  r.notice.repeatInterval = static_cast<int>(repeat);
  r.notice.vibrate = e["vibrate"].get<bool>();
  r.notice.insistent = e["insistent"].get<bool>();
  return std::pair<int, ScheduledReminder>{static_cast<int>(id), std::move(r)};
}

Result<ReminderSchedule::Contents> parse(const std::string& text) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Error{"not JSON"};
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != FORMAT)
    return Error{"not a schedule of format " + std::to_string(FORMAT)};
  if (!doc.contains("reminders") || !doc["reminders"].is_array()) return Error{"no list of reminders"};
  ReminderSchedule::Contents contents;
  for (const json& e : doc["reminders"]) {
    auto entry = fromJson(e);
    if (!entry) return Error{entry.error()};
    if (!contents.reminders.emplace(std::move(entry).value()).second)
      return Error{"an identifier appears twice"};
  }
  // The list may be absent, which leaves the set empty. A repeated identifier in it merely
  // collapses, while one among the reminders refuses the file.
  if (doc.contains("onScreen")) {
    if (!doc["onScreen"].is_array()) return Error{"\"onScreen\" is not a list"};
    for (const json& id : doc["onScreen"]) {
      if (!id.is_number_integer() || id.get<std::int64_t>() < INT32_MIN || id.get<std::int64_t>() > INT32_MAX)
        return Error{"\"onScreen\" holds something other than identifiers"};
      contents.onScreen.insert(id.get<int>());
    }
  }
  return contents;
}

}  // namespace

ReminderSchedule::ReminderSchedule(std::filesystem::path file) : file_(std::move(file)) {}

Result<ReminderSchedule::Contents> ReminderSchedule::read() const {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return Contents{};
  const auto size = std::filesystem::file_size(file_, ec);
  Result<Contents> parsed = Error{"cannot be read"};
  // Exactly 1048576 bytes still pass; the size is checked before any of the text is loaded.
  if (!ec && size > MAX_BYTES) {
    parsed = Error{"larger than " + std::to_string(MAX_BYTES) + " bytes"};
  } else if (std::ifstream in(file_, std::ios::binary); in) {
    std::ostringstream text;
    text << in.rdbuf();
    parsed = parse(text.str());
  }
  if (!parsed) {
    const std::string why =
        "reminders: refused the damaged schedule " + file_.string() + ": " + parsed.error();
    logError(why);
    return Error{why};
  }
  return parsed;
}

Result<ReminderSchedule::Contents> ReminderSchedule::update(const Change& change) {
  // The lock needs a file of its own: write() replaces the schedule by a rename, so a lock on the
  // schedule would stay with the replaced file.
  FileLock lock(file_.string() + ".lock");
  if (!lock.held()) return Error{errnoText("reminders: cannot lock", file_.string() + ".lock")};
  Result<Contents> current = read();
  bool changed = false;
  if (!current) {
    const std::filesystem::path aside = file_.string() + ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    logWarning("reminders: the damaged schedule is kept as ", aside.string(), "; starting afresh");
    current = Contents{};
    // Gets the fresh schedule written even when the change reports nothing done.
    changed = true;
  }
  Contents contents = std::move(current).value();
  // change() stands first so that it runs even when changed is already true.
  changed = change(contents) || changed;
  if (changed) {
    if (Status written = write(contents); !written) {
      logError(written.error());
      return Error{written.error()};
    }
  }
  return contents;
}

// Call with the lock held: the temporary name is fixed, so two writers at once would fill the same
// file.
Status ReminderSchedule::write(const Contents& contents) const {
  json list = json::array();
  for (const auto& [id, r] : contents.reminders) list.push_back(toJson(id, r));
  const json doc{{"format", FORMAT}, {"reminders", std::move(list)}, {"onScreen", contents.onScreen}};
  const std::string text = doc.dump(1) + "\n";
  const std::filesystem::path temp = file_.string() + ".new";
  // Made private from the start: the titles say what the user is being treated for.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Error{errnoText("reminders: cannot write", temp)};
  ::fchmod(fd, 0600);
  std::size_t done = 0;
  while (done < text.size()) {
    // May take only part: if 100 of 250 bytes go, the next round starts at 100 with 150 left.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const Error error{errnoText("reminders: cannot write", temp)};
      ::close(fd);
      ::unlink(temp.c_str());
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must be on the disk before the rename, or a crash could leave the schedule's name on
  // an incomplete file.
  const bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    const Error error{errnoText("reminders: cannot finish", temp)};
    ::unlink(temp.c_str());
    return error;
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const Error error{errnoText("reminders: cannot replace", file_)};
    ::unlink(temp.c_str());
    return error;
  }
  return {};
}

}  // namespace platform
