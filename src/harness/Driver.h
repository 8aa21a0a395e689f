#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness/DisplayInspector.h"
#include "harness/DriveOptions.h"
#include "platform/Log.h"
#include "platform/Result.h"

namespace platform {
class DesktopNotificationService;
class FakePlatform;
class SqliteStoreProvider;
}  // namespace platform

namespace host {
class Application;
}

namespace harness {

// The real application, headless, on the platform doubles with virtual time, driven one
// command at a time as a person would drive it: waiting, tapping, typing, changing the
// network or the position, and reading what the screen, the store, the analytics and
// the web service saw.
class Driver {
 public:
  static constexpr std::int64_t FRAME_MS = 16;
  static constexpr std::int64_t FIRST_REPORT_MS = 100;
  static constexpr const char* STORE_NAME = "vlback";

  // Sets the time zone and the clock, makes the services; a clear error for bad options.
  static platform::Result<std::unique_ptr<Driver>> create(DriveOptions options);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  platform::Status launch();
  // One command by its word, with the rest of its line.
  platform::Status execute(const std::string& command, const std::string& args, std::ostream& out);
  // One command line (blank lines and comments do nothing); what it prints goes to out.
  // Every command is followed by one frame.
  platform::Status run(std::string_view line, std::ostream& out);
  // Every line in turn; the first that fails is reported on err with its line number.
  // 0 when all held, 1 otherwise.
  int runScript(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);

  host::Application& app() const { return *app_; }
  platform::FakePlatform& fake() const { return *fake_; }
  DisplayInspector& inspector() { return inspector_; }
  const DriveOptions& options() const { return options_; }
  const std::filesystem::path& storeDir() const { return storeDir_; }
  platform::SqliteStoreProvider& stores() const { return *stores_; }
  // What the application logged, one entry a line.
  const std::vector<std::string>& logLines() const { return log_; }
  // The navigations "navigate" started, and how the page's listener answered them.
  std::vector<std::string>& navigations() { return navigations_; }

  // What the command words of a script do (see Command.h): they act through these.
  void frame();
  // Lets virtual time pass: a frame at each timer's due time, and a frame period apart
  // while a step has work in progress or a service outside the process may answer.
  // Nothing can change between timers otherwise, so a wait of days costs only the
  // frames at which something falls due.
  void advance(std::int64_t ms);
  // Frames until the condition holds, for at most ms of virtual time; when an answer may
  // come from outside the process, virtual time keeps pace with the wall clock. Whether
  // it held.
  bool advanceUntil(std::int64_t ms, const std::function<bool()>& condition);
  platform::Status relaunch();
  platform::Status tapAt(float x, float y);
  platform::Status tapMatching(const std::function<bool(const engine::DisplayObject&)>& match,
                               const std::string& what);
  // Taps the topmost visible picture of an atlas region; the touch lands on the nearest
  // ancestor that takes touches (the button whose skin or icon it is).
  platform::Status tapRegion(const std::string& region);
  // A drag from (x0, y0) to (x1, y1) in ten frames.
  void drag(const std::vector<double>& line);
  // The atlases' region names, as the application has them now, for tree and tap-tex.
  void indexRegions();
  // The first shown object, in drawing order, that shows the text; null when none does.
  const engine::DisplayObject* firstShowing(const std::string& text);
  bool showsText(const std::string& text) { return firstShowing(text) != nullptr; }
  // A script's file names are read beside the script.
  std::filesystem::path resolve(const std::string& file) const;

 private:
  explicit Driver(DriveOptions options);
  // Whether an answer may come from outside the process (the session bus's notification
  // server), so virtual time must keep pace with the wall clock.
  bool answersFromOutside() const { return desktopNotifications_ != nullptr; }
  void applyDrawOptions();
  // Ends the application once it has asked to (the back key on Android), as the window
  // host does.
  void endIfAsked();
  bool pass(std::int64_t ms, const std::function<bool()>& condition, bool paced);

  DriveOptions options_;
  std::filesystem::path storeDir_;
  bool ownsStoreDir_ = false;
  std::filesystem::path scriptDir_;
  std::vector<std::string> log_;
  std::vector<std::string> navigations_;
  // What the last frame's steps reported: work in progress wants the next frame soon.
  bool busy_ = true;
  platform::Log::SinkHandle sink_;
  std::unique_ptr<platform::FakePlatform> fake_;
  std::unique_ptr<platform::SqliteStoreProvider> stores_;
  std::unique_ptr<platform::DesktopNotificationService> desktopNotifications_;
  std::unique_ptr<host::Application> app_;
  // The application's requests to end that have been carried out.
  int exitsHandled_ = 0;
  DisplayInspector inspector_;
};

}  // namespace harness
