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
  // One command line (blank lines and comments do nothing); what it prints goes to out.
  // Every command is followed by one frame.
  platform::Status run(std::string_view line, std::ostream& out);
  // Every line in turn; the first that fails is reported on err with its line number.
  // 0 when all held, 1 otherwise.
  int runScript(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);

  host::Application& app() const { return *app_; }
  platform::FakePlatform& fake() const { return *fake_; }
  DisplayInspector& inspector() { return inspector_; }
  const std::filesystem::path& storeDir() const { return storeDir_; }

 private:
  // One command: whether it needs the application running, and what it does with the
  // rest of its line.
  struct Command {
    bool needsRunning;
    platform::Status (*run)(Driver& driver, const std::string& args, std::ostream& out);
  };
  static const std::map<std::string, Command, std::less<>>& commands();

  explicit Driver(DriveOptions options);
  platform::Status execute(const std::string& command, const std::string& args, std::ostream& out);
  void frame();
  // The renderer's options of the command line, on each engine the application makes.
  void applyDrawOptions();
  void indexRegions();
  void advance(std::int64_t ms);
  platform::Status tapAt(float x, float y);
  platform::Status tapMatching(const std::function<bool(const engine::DisplayObject&)>& match,
                               const std::string& what);
  // Taps the topmost visible picture of an atlas region; the touch lands on the nearest
  // ancestor that takes touches (the button whose skin or icon it is).
  platform::Status tapRegion(const std::string& region);
  // A drag from (x0, y0) to (x1, y1) in ten frames.
  void drag(const std::vector<double>& line);
  bool showsText(const std::string& text);
  platform::Status expectOutput(const std::string& args, bool present);
  platform::Status expectOrder(const std::string& args);
  // The first shown object, in drawing order, that shows the text; null when none does.
  const engine::DisplayObject* firstShowing(const std::string& text);
  // How many tree lines of shown objects hold every word of `pattern` among their own
  // words (a quoted text with blanks is words too: text="About and Velmora").
  std::size_t countShownTreeLines(const std::string& pattern);
  std::filesystem::path resolve(const std::string& file) const;

  DriveOptions options_;
  std::filesystem::path storeDir_;
  bool ownsStoreDir_ = false;
  std::filesystem::path scriptDir_;
  std::vector<std::string> log_;
  // The navigations "navigate" started, and how the page's listener answered them.
  std::vector<std::string> navigations_;
  platform::Log::SinkHandle sink_;
  std::unique_ptr<platform::FakePlatform> fake_;
  std::unique_ptr<platform::SqliteStoreProvider> stores_;
  std::unique_ptr<platform::DesktopNotificationService> desktopNotifications_;
  std::unique_ptr<host::Application> app_;
  DisplayInspector inspector_;
};

}  // namespace harness
