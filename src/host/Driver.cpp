/*
 * Runs the application without a window from a script of one command a line, on fake platform
 * services, a virtual clock and an SQLite store. create() builds the services and the application,
 * launch() starts it, and runScript() hands each line to run(). That looks the first word up in
 * the commands() table, ends the application if it asked to end, and otherwise draws a frame.
 * Acting commands go through the touches, the kit or the fakes; reporting commands print to a
 * stream, and most expectations run a report or search the display tree and check what they find.
 */
#include "host/Driver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "SampleService.h"
#include "app/Assets.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "host/Application.h"
#include "kit/Control.h"
#include "kit/FocusManager.h"
#include "kit/FocusTarget.h"
#include "kit/Kit.h"
#include "kit/ScreenNavigator.h"
#include "platform/FileContents.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/ReminderAgentLauncher.h"
#include "platform/desktop/SqliteStoreProvider.h"
#include "platform/testing/FakePlatform.h"

namespace host {

namespace {

using platform::Error;
using platform::Status;

// Drops blanks, tabs and carriage returns at both ends, so a script with Windows line ends reads
// the same: "  tap OK\r" becomes "tap OK". Text of nothing but these becomes empty.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// A script writes a line break in a text as \n.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The size test keeps a backslash at the very end as it is. A backslash before any other
    // letter stays too.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at any run of white space, so there are no empty words, and blank text gives an empty
// list.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

platform::Result<double> number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // stod stops at the first character it cannot use, so the count of characters read must equal
    // the length: "12px" gives 12 with 2 of 4 read and is refused. Empty text and values out of
    // range throw, and end in the same error.
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return Error{"not a number: \"" + text + "\""};
}

platform::Result<std::vector<double>> numbers(const std::string& args, std::size_t count) {
  const auto parts = words(args);
  // The error begins with "takes" because the caller puts its command word in front, as in "tap-at
  // takes 2 numbers".
  if (parts.size() != count) return Error{"takes " + std::to_string(count) + " numbers"};
  std::vector<double> values;
  for (const std::string& p : parts) {
    auto n = number(p);
    if (!n) return Error{n.error()};
    values.push_back(n.value());
  }
  return values;
}

// The first word and the rest of the line.
std::pair<std::string, std::string> splitFirst(const std::string& text) {
  const auto blank = text.find(' ');
  // A lone word comes back with an empty rest, which commands use to notice a missing argument.
  // Only the first blank splits: "serve /a b c.json" gives "serve" and "/a b c.json".
  if (blank == std::string::npos) return {text, ""};
  return {text.substr(0, blank), trim(text.substr(blank + 1))};
}

// The string is only a holder of bytes, so zeros and line ends in the file are kept.
platform::Result<std::string> readBytes(const std::filesystem::path& file) {
  const auto bytes = platform::FileContents::bytes(file);
  if (!bytes) return Error{"cannot read " + file.string()};
  return std::string(bytes->begin(), bytes->end());
}

Status setTimeZone(const std::string& zone) {
  const std::filesystem::path file = std::filesystem::path("/usr/share/zoneinfo") / zone;
  // The zone's file is looked for first because the C library takes an unknown name without an
  // error and falls back to UTC. A name with ".." could lead out of the zone folder, and an empty
  // one names the folder itself; both are refused.
  if (zone.empty() || zone.find("..") != std::string::npos || !std::filesystem::is_regular_file(file)) {
    return Error{"unknown time zone \"" + zone + "\""};
  }
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  return {};
}

}  // namespace

// Checks the options, then puts the parts together in the order they depend on each other: store
// folder, fakes, store provider, notification service, application. An early return destroys the
// half-built driver, whose destructor copes with the parts not yet made. The application is built
// here but not started; that is left to launch().
platform::Result<std::unique_ptr<Driver>> Driver::create(DriveOptions options) {
  if (options.tz) {
    // The zone is set for the whole process, and before the clock option is parsed below, so that
    // a local time is read in the zone asked for.
    if (Status set = setTimeZone(*options.tz); !set) return Error{set.error()};
  }
  // Without a clock option every run starts from this same value and not from the machine's time,
  // so results that depend on the date repeat.
  std::int64_t wallStart = 1'700'000'000'000;
  if (options.clock) {
    auto parsed = parseLocalTime(*options.clock);
    if (!parsed) return Error{"--clock: " + parsed.error()};
    wallStart = parsed.value();
  }
  // The options are moved away here, so from this line on they are read through the driver.
  std::unique_ptr<Driver> driver(new Driver(std::move(options)));
  if (driver->options_.storeDir) {
    driver->storeDir_ = *driver->options_.storeDir;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlback-drive-XXXXXX").string();
    // mkdtemp makes the folder and writes its final name over the X's in place, so pattern holds
    // the real path afterwards.
    if (!::mkdtemp(pattern.data())) return Error{"cannot make a temporary store folder"};
    driver->storeDir_ = pattern;
    // Set only once the folder exists and only for a folder made here: a store folder given by the
    // caller is left in place at the end.
    driver->ownsStoreDir_ = true;
  }
  driver->fake_ = std::make_unique<platform::FakePlatform>(driver->options_.profile, wallStart);
  driver->stores_ = std::make_unique<platform::SqliteStoreProvider>(driver->storeDir_);
  platform::FakePlatform& fake = *driver->fake_;
  // The SQLite provider takes the place of the fake's store in the services, and this must happen
  // before the application is built on them.
  fake.services().stores = driver->stores_.get();
  fake.http.setBaseUrl(std::string(vlback::settings::API_URL));
  // The launch images are made beside the programs.
  if (char* base = SDL_GetBasePath()) {
    fake.device.setApplicationDirectory(base);
    SDL_free(base);
  }
  fake.reachability.setLatencyMs(FIRST_REPORT_MS);
  if (driver->options_.offline) fake.reachability.setOnline(false);
  if (driver->options_.desktopNotifications) {
    // The desktop's own service keeps real time, as the reminder agent it shares the
    // schedule with does: a delay set on the virtual clock fires that long from now.
    static const platform::SystemClock systemClock;
    const std::filesystem::path data = platform::DesktopPaths::dataFolder();
    driver->desktopNotifications_ = std::make_unique<platform::DesktopNotificationService>(
        systemClock, fake.loop,
        std::make_unique<platform::LibnotifyPresenter>("Back pain", driver->storeDir_), data,
        std::make_unique<platform::ReminderAgentLauncher>(
            platform::DetachedProcess::ownFolder() / platform::ReminderAgentLauncher::PROGRAM, data,
            platform::AutostartEntry::fileFor(platform::ReminderAgentLauncher::PROGRAM)));
    fake.services().notifications = driver->desktopNotifications_.get();
  }
  driver->app_ = std::make_unique<Application>(fake.services());
  if (const auto& launch = driver->options_.launchNotification) {
    // The launch data is copied into the callback, and the fake is held by reference, which holds
    // because the destructor ends the application before the fake. The callback stays set, so a
    // restart delivers the selection again.
    driver->app_->onLauncherReady = [&fake, launch = *launch] {
      fake.notifications.select(launch.id, launch.payload);
    };
  }
  // Stays empty without a script, and resolve() then leaves relative paths as they are.
  if (driver->options_.script) driver->scriptDir_ = driver->options_.script->parent_path();
  return driver;
}

Driver::Driver(DriveOptions options) : options_(std::move(options)) {
  // The sink keeps a pointer to this driver, which create() holds on the heap so that its address
  // stays the same. It is added before the services are built, so the log also has what they write
  // while they start.
  sink_ = platform::Log::addSink([this](platform::LogLevel level, std::string_view message) {
    log_.push_back(std::string("[") + platform::toString(level) + "] " + std::string(message));
  });
}

Driver::~Driver() {
  // The application goes first because it uses all the services. The notification service comes
  // next, as it was given the fake's loop, and the stores are released before their folder is
  // removed.
  app_.reset();
  desktopNotifications_.reset();
  stores_.reset();
  fake_.reset();
  if (ownsStoreDir_) {
    // The overload with an error code does not throw when a file cannot be removed, so a failed
    // clean-up does not escape the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(storeDir_, ignored);
  }
}

Status Driver::launch() {
  if (Status launched = app_->launch(); !launched) return launched;
  // The renderer exists only after a successful launch, so the options are set here, before the
  // first frame is drawn.
  applyDrawOptions();
  frame();
  return {};
}

void Driver::applyDrawOptions() {
  // Needs a running application, and must be repeated after each relaunch, since the settings
  // belong to a renderer that goes with the old display.
  engine::Renderer& renderer = app_->engine().renderer();
  renderer.setFullRedraw(options_.fullRedraw);
  renderer.setDamageOutline(options_.damageOutline);
}

void Driver::frame() {
  fake_->runFrame();
}

void Driver::advance(std::int64_t ms) {
  while (ms > 0) {
    // Long waits are cut into frames so that timers and animations see steps no longer than
    // FRAME_MS. Two and a half frame lengths make three frames, the last with half a step; a wait
    // of 0 draws nothing here.
    const std::int64_t step = std::min(ms, FRAME_MS);
    fake_->clock.advance(step);
    fake_->runFrame();
    ms -= step;
  }
}

std::filesystem::path Driver::resolve(const std::string& file) const {
  const std::filesystem::path path(file);
  // Relative names count from the script's folder, so a script finds its files wherever the driver
  // is started.
  if (path.is_absolute() || scriptDir_.empty()) return path;
  return scriptDir_ / path;
}

Status Driver::tapAt(float x, float y) {
  if (!app_->running()) return Error{"the application is not running"};
  engine::TouchProcessor& touches = app_->engine().touches();
  // Both halves of the tap use touch 1 and come at the same virtual moment, with no frame between
  // them. The frame that shows the result is drawn by run() after the command.
  touches.begin(1, {x, y});
  touches.end(1, {x, y});
  return {};
}

Status Driver::tapMatching(const std::function<bool(const engine::DisplayObject&)>& match,
                           const std::string& what) {
  if (!app_->running()) return Error{"the application is not running"};
  // Only objects that are visible and touchable with all their ancestors are candidates, and the
  // frontmost match is taken.
  engine::DisplayObject* target = inspector_.topmostTouchable(app_->engine().stage(), match);
  if (!target) return Error{"nothing touchable shows " + what};
  const engine::Rect box = target->boundsIn(nullptr);
  // Taps the middle of the object's box on the stage: a box at 10,20 of 100 by 40 is tapped at
  // 60,40. What lies on top at that point gets the touch; only tapRegion() checks for that.
  return tapAt(box.x + box.width / 2, box.y + box.height / 2);
}

Status Driver::run(std::string_view raw, std::ostream& out) {
  const std::string line = trim(raw);
  // Blank lines and lines that start with # do nothing: no command is run and no frame is drawn.
  if (line.empty() || line.front() == '#') return {};
  const auto [command, args] = splitFirst(line);
  Status result = execute(command, args, out);
  // Comes before the frame, so an application that asked to end is gone and not drawn once more.
  // The frame follows a failed command too, and the command's own result is returned after it.
  endIfAsked();
  if (app_->running()) frame();
  return result;
}

void Driver::endIfAsked() {
  // As the window host does: the application that asked to end is torn down at once,
  // the way the process's end would.
  const platform::FakeDeviceRuntime& device = fake_->device;
  // Compares counts, so each request is acted on once. With 1 request and 0 handled the
  // application ends; the next call sees 1 and 1 and returns, and a restarted application is not
  // ended by the old request.
  if (device.exitRequests() == exitsHandled_) return;
  // Noted before the running test, so a request made while nothing runs is used up and cannot end
  // a later launch.
  exitsHandled_ = device.exitRequests();
  if (!app_->running()) return;
  app_->end();
  platform::logInfo("driver: the application ended itself with status ", device.exitCode().value_or(0));
}

void Driver::indexRegions() {
  // The index is rebuilt for each use because a restart makes new textures and the old addresses
  // mean nothing then. An atlas that is not loaded yet is passed over.
  inspector_.clearAtlases();
  for (const auto* atlas :
       {&vlback::Assets::getInstance().gfx_textureAtlas, &vlback::Assets::getInstance().icons_textureAtlas}) {
    if (atlas->has_value()) inspector_.indexAtlas(**atlas);
  }
}

Status Driver::tapRegion(const std::string& region) {
  engine::Stage& stage = app_->engine().stage();
  // Looks for the picture among visible objects without asking whether it takes touches, since a
  // picture inside a control often does not. The caller must have run indexRegions() first.
  const auto shown = inspector_.findAll(stage, [&](const engine::DisplayObject& o) {
    return DisplayInspector::isShown(o) && inspector_.regionOf(o) == region;
  });
  if (shown.empty()) return Error{"nothing visible shows the region " + region};
  // When several objects show the region, the frontmost one is meant.
  engine::DisplayObject* picture = shown.back();
  // Skins and icons take no touches themselves: their control does.
  engine::DisplayObject* taker = picture;
  while (taker && !DisplayInspector::isTouchable(*taker)) taker = taker->parent();
  // The stage as taker would mean that no control around the picture takes touches, so a tap there
  // would reach nothing of use.
  if (!taker || taker == &stage) return Error{"nothing that takes touches shows the region " + region};
  const engine::Rect box = picture->boundsIn(nullptr);
  const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
  // The far edges are outside: on a stage 640 wide, x may be 0 up to just under 640.
  if (centre.x < 0 || centre.y < 0 || centre.x >= stage.stageWidth() || centre.y >= stage.stageHeight())
    return Error{"the region " + region + " is off the screen"};
  engine::DisplayObject* hit = stage.hitTest(centre);
  // Climbs from the object that the touch would hit. If the climb meets the taker, the tap lands
  // in that control; if it runs out of parents, something else lies over the picture. A hit test
  // that finds nothing fails at once and is reported as covered by nothing.
  for (engine::DisplayObject* o = hit; o != taker; o = o->parent()) {
    if (!o) {
      return Error{"the region " + region + " is covered by " +
                   (hit ? DisplayInspector::kindOf(*hit) : "nothing") + " at " +
                   std::to_string(std::lround(centre.x)) + "," + std::to_string(std::lround(centre.y))};
    }
  }
  return tapAt(centre.x, centre.y);
}

// Runs one command and nothing else, with no frame and no check for an ended application. The
// expectations call it for their reports, so these describe the state as the last command left it.
Status Driver::execute(const std::string& command, const std::string& args, std::ostream& out) {
  const auto found = commands().find(command);
  if (found == commands().end()) return Error{"unknown command \"" + command + "\""};
  if (found->second.needsRunning && !app_->running()) return Error{"the application is not running"};
  return found->second.run(*this, args, out);
}

// Every command the driver knows, by the word that starts its line. A command that
// needs the application running is refused, with the same error, while it is not.
const std::map<std::string, Driver::Command, std::less<>>& Driver::commands() {
  using Args = const std::string&;
  // Built once, on the first call. The entries capture nothing and get the driver as an argument,
  // so one table serves any number of drivers.
  static const std::map<std::string, Command, std::less<>> table = {
      {"wait",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto ms = number(args);
          // A failed parse is tested first, because value() may only be read from a good result.
          // The fraction of a millisecond is dropped below.
          if (!ms || ms.value() < 0) return Error{"wait takes a number of milliseconds"};
          d.advance(static_cast<std::int64_t>(ms.value()));
          return {};
        }}},
      {"tap",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const std::string text = unescape(args);
          // The whole text must match. The error quotes the argument as it was written, with \n
          // still in its two-character form, so the message stays on one line.
          return d.tapMatching(
              [&](const engine::DisplayObject& o) { return DisplayInspector::textOf(o) == text; },
              "\"" + args + "\"");
        }}},
      {"tap-prefix",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const std::string text = unescape(args);
          // rfind with position 0 can match only at the start, so it tests for a prefix without
          // searching the rest of the text.
          return d.tapMatching(
              [&](const engine::DisplayObject& o) { return DisplayInspector::textOf(o).rfind(text, 0) == 0; },
              "text beginning \"" + args + "\"");
        }}},
      {"tap-name",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          return d.tapMatching([&](const engine::DisplayObject& o) { return o.name() == args; },
                               "the name " + args);
        }}},
      {"tap-tex",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (args.empty()) return Error{"tap-tex takes a region name"};
          d.indexRegions();
          return d.tapRegion(args);
        }}},
      {"tap-at",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto p = numbers(args, 2);
          if (!p) return Error{"tap-at " + p.error()};
          return d.tapAt(static_cast<float>(p.value()[0]), static_cast<float>(p.value()[1]));
        }}},
      {"drag",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto p = numbers(args, 4);
          if (!p) return Error{"drag " + p.error()};
          d.drag(p.value());
          return {};
        }}},
      {"type",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // The text goes to the control that has the focus, so a script has to tap or tab to an
          // input before it types.
          kit::FocusTarget* focus = d.app_->kit().focus();
          if (!focus) return Error{"nothing has the keyboard focus"};
          focus->typeText(unescape(args));
          return {};
        }}},
      {"key",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // Handled before the other keys because it goes to the device and not to the kit, and so
          // works without a running application. That is why the table does not ask for one here.
          if (args == "back") {
            d.fake_->device.pressBack();
            return {};
          }
          // The keys of a desktop keyboard, through the kit as the window's keys go.
          static const std::map<std::string, std::pair<std::int32_t, bool>, std::less<>> keys = {
              {"tab", {SDLK_TAB, false}},       {"shift-tab", {SDLK_TAB, true}},
              {"enter", {SDLK_RETURN, false}},  {"space", {SDLK_SPACE, false}},
              {"escape", {SDLK_ESCAPE, false}}, {"up", {SDLK_UP, false}},
              {"down", {SDLK_DOWN, false}},     {"left", {SDLK_LEFT, false}},
              {"right", {SDLK_RIGHT, false}},   {"home", {SDLK_HOME, false}},
              {"end", {SDLK_END, false}}};
          if (const auto found = keys.find(args); found != keys.end()) {
            // Checked by hand, as the table lets this command through and kit() may be called only
            // while the application runs.
            if (!d.app_->running()) return Error{"the application is not running"};
            const auto [code, shift] = found->second;
            // An Escape that no pop-up takes is the back key, as in the window.
            if (!d.app_->kit().pressKey(code, shift) && code == SDLK_ESCAPE) d.fake_->device.pressBack();
            return {};
          }
          if (args != "backspace")
            return Error{
                "key takes: back, backspace, tab, shift-tab, enter, space, escape, up, down, left, right, "
                "home, end"};
          kit::FocusTarget* focus = d.app_->kit().focus();
          if (!focus) return Error{"nothing has the keyboard focus"};
          focus->pressKey(SDLK_BACKSPACE);
          return {};
        }}},
      {"focus",
       {true,
        [](Driver& d, Args, std::ostream& out) -> Status {
          // The focused control (or the row of it that the keys are on): kind, name and
          // stage rectangle.
          const kit::Control* control = d.app_->kit().focusManager().focused();
          if (!control) {
            out << "none\n";
            return {};
          }
          const engine::DisplayObject& part = control->focusedPart();
          const engine::Rect box = part.boundsIn(nullptr);
          out << DisplayInspector::kindOf(part) << " label=\""
              << DisplayInspector::quoted(control->focusedPartName()) << "\" x=" << std::lround(box.x)
              << " y=" << std::lround(box.y) << " w=" << std::lround(box.width)
              << " h=" << std::lround(box.height) << '\n';
          return {};
        }}},
      {"show",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // root() is null when nothing runs and until the launcher has built it, so this one test
          // covers both, and the table need not ask for a running application.
          vlback::Main* root = d.app_->root();
          if (!root || !root->nav) return Error{"the screens are not registered yet"};
          if (!root->nav->hasScreen(args)) return Error{"no screen \"" + args + "\""};
          if (!root->nav->showScreen(args)) return Error{"screen \"" + args + "\" could not be shown"};
          return {};
        }}},
      {"restart",
       {false,
        [](Driver& d, Args, std::ostream&) -> Status {
          // Allowed when nothing runs, so a script can start the application again after it ended
          // itself. The fakes and the store stay, and with them what was saved.
          if (Status relaunched = d.app_->relaunch(); !relaunched) return relaunched;
          d.applyDrawOptions();
          d.frame();
          return {};
        }}},
      {"online",
       {false,
        [](Driver& d, Args, std::ostream&) -> Status {
          d.fake_->reachability.setOnline(true);
          return {};
        }}},
      {"offline",
       {false,
        [](Driver& d, Args, std::ostream&) -> Status {
          d.fake_->reachability.setOnline(false);
          return {};
        }}},
      {"fix",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto p = numbers(args, 2);
          if (!p) return Error{"fix " + p.error()};
          d.fake_->location.fix(p.value()[0], p.value()[1]);
          return {};
        }}},
      {"permission",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (args != "allow" && args != "deny") return Error{"permission takes allow or deny"};
          d.fake_->location.setPermission(args == "allow");
          return {};
        }}},
      {"select-notification",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // The payload is all that follows the first blank, so it may hold blanks itself.
          const auto [id, payload] = splitFirst(args);
          const auto n = number(id);
          if (!n || payload.empty()) return Error{"select-notification takes ID PAYLOAD"};
          d.fake_->notifications.select(static_cast<int>(n.value()), payload);
          return {};
        }}},
      {"serve",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto [path, file] = splitFirst(args);
          if (path.empty() || file.empty()) return Error{"serve takes PATH FILE"};
          auto bytes = readBytes(d.resolve(file));
          if (!bytes) return Error{bytes.error()};
          d.fake_->http.serve(path, std::move(bytes).value());
          return {};
        }}},
      {"serve-error",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto [path, text] = splitFirst(args);
          if (path.empty() || text.empty()) return Error{"serve-error takes PATH TEXT"};
          d.fake_->http.serveError(path, text);
          return {};
        }}},
      {"sample-service",
       {false,
        [](Driver& d, Args, std::ostream&) -> Status {
          // Every request no served file answers goes to the sample service, in-process.
          d.fake_->http.setResponder([](const std::string& method, const std::string& url) {
            static const backend::SampleService service;
            // An empty reply tells the fake client that the sample service has no answer for this
            // address. The service is made at the first request and shared by those after it.
            std::optional<platform::HttpReply> reply;
            if (auto answered = service.answerUrl(method, url, std::string(vlback::settings::API_URL)))
              reply = platform::HttpReply{answered->status, std::move(answered->body), {}};
            return reply;
          });
          return {};
        }}},
      {"navigate",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          platform::FakeWebView* view = d.fake_->webViews.newest();
          if (!view) return Error{"no web view is showing"};
          if (args.empty()) return Error{"navigate takes an address"};
          // Reported by web-view, since the view may be gone once it is answered.
          d.navigations_.push_back((view->navigate(args) ? "allowed " : "cancelled ") + args);
          return {};
        }}},
      {"web-view-crash",
       {true,
        [](Driver& d, Args, std::ostream&) -> Status {
          platform::FakeWebView* view = d.fake_->webViews.newest();
          if (!view) return Error{"no web view is showing"};
          view->crash("it crashed");
          return {};
        }}},
      {"web-view",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          // Prints what every view loaded first and the answers to navigate last, so the order of
          // the lines is not the order in time.
          for (const platform::FakeWebView* view : d.fake_->webViews.views()) {
            for (const std::string& url : view->loads()) out << "loaded " << url << '\n';
          }
          for (const std::string& navigation : d.navigations_) out << navigation << '\n';
          return {};
        }}},
      {"expect",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // A line that a reporting command (store, analytics, tree, ...) must print.
          const auto [report, line] = splitFirst(args);
          if (report.empty() || line.empty() || report == "expect") return Error{"expect takes COMMAND LINE"};
          std::ostringstream printed;
          // The report runs without arguments; for a command that needs some, expect-in takes
          // them. A report that fails hands on its own error.
          if (Status ran = d.execute(report, "", printed); !ran) return ran;
          std::istringstream in(printed.str());
          for (std::string got; std::getline(in, got);) {
            // The whole line must be equal: count=3 does not match a printed count=30.
            if (got == line) return {};
          }
          return Error{report + " printed no line \"" + line + "\""};
        }}},
      {"expect-none",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // No line of a report may hold the text.
          const auto [report, text] = splitFirst(args);
          // Every command whose name begins with expect is refused as a report, since an
          // expectation prints nothing and the check would then pass without having looked at
          // anything.
          if (report.empty() || text.empty() || report.rfind("expect", 0) == 0)
            return Error{"expect-none takes COMMAND TEXT"};
          std::ostringstream printed;
          if (Status ran = d.execute(report, "", printed); !ran) return ran;
          std::istringstream in(printed.str());
          for (std::string got; std::getline(in, got);) {
            if (got.find(text) != std::string::npos) return Error{report + " printed \"" + got + "\""};
          }
          return {};
        }}},
      {"expect-text",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (!d.showsText(unescape(args))) return Error{"no visible object shows \"" + args + "\""};
          return {};
        }}},
      {"await-text",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // "MS TEXT": frames on the wall clock (the virtual one keeping pace) until the text
          // shows, for what comes from outside the process, such as a notification server.
          const auto [limit, text] = splitFirst(args);
          const auto ms = number(limit);
          if (!ms || ms.value() < 0 || text.empty()) return Error{"await-text takes MS TEXT"};
          const auto start = std::chrono::steady_clock::now();
          const auto deadline = start + std::chrono::milliseconds(static_cast<std::int64_t>(ms.value()));
          // The text is looked for before the deadline is, so a limit of 0 still passes when the
          // text already shows.
          while (!d.showsText(unescape(text))) {
            if (std::chrono::steady_clock::now() >= deadline)
              return Error{"\"" + text + "\" did not show within " + limit + " ms"};
            // The sleep gives the outside process real time to answer, and the advance after it
            // moves the virtual clock by the same amount, so timers keep running at about their
            // true pace.
            std::this_thread::sleep_for(std::chrono::milliseconds(FRAME_MS));
            d.advance(FRAME_MS);
          }
          return {};
        }}},
      {"expect-no-text",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (d.showsText(unescape(args))) return Error{"a visible object shows \"" + args + "\""};
          return {};
        }}},
      {"expect-in",
       {false, [](Driver& d, Args args, std::ostream&) -> Status { return d.expectOutput(args, true); }}},
      {"expect-not-in",
       {false, [](Driver& d, Args args, std::ostream&) -> Status { return d.expectOutput(args, false); }}},
      {"expect-order",
       {true, [](Driver& d, Args args, std::ostream&) -> Status { return d.expectOrder(args); }}},
      {"expect-screen",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const vlback::Main* root = d.app_->root();
          // Before the navigator exists the screen counts as an empty name, which the error then
          // shows as "".
          const std::string shown = root && root->nav ? root->nav->activeScreenId() : std::string();
          if (shown != args) return Error{"the screen shown is \"" + shown + "\""};
          return {};
        }}},
      {"expect-tree",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (d.countShownTreeLines(unescape(args)) == 0)
            return Error{"no shown object's tree line has " + args};
          return {};
        }}},
      {"expect-top-down",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // Each text shown, and each one lower on the screen than the one before.
          std::optional<float> above;
          std::string previous;
          std::istringstream in(args);
          // Splits at every bar, with or without blanks around it, so a text checked here cannot
          // hold a bar itself.
          for (std::string part; std::getline(in, part, '|');) {
            const std::string text = unescape(trim(part));
            const engine::DisplayObject* shown = d.firstShowing(text);
            if (!shown) return Error{"no visible object shows \"" + text + "\""};
            const float top = shown->boundsIn(nullptr).y;
            // Compares the top edges, and equal ones fail: tops of 100, 140 and 140 stop at the
            // third text. The first text has nothing above it to be compared with.
            if (above && top <= *above) return Error{"\"" + text + "\" is not below \"" + previous + "\""};
            above = top;
            previous = text;
          }
          return {};
        }}},
      {"expect-count",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          const auto [count, part] = splitFirst(args);
          const auto n = number(count);
          if (!n || part.empty()) return Error{"expect-count takes N TEXT"};
          const std::size_t found = d.countShownTreeLines(unescape(part));
          // The number must be exact, so a count of 2 fails on 3 matches as well as on 1.
          if (found != static_cast<std::size_t>(n.value()))
            return Error{std::to_string(found) + " shown objects' tree lines have " + part};
          return {};
        }}},
      {"shot",
       {true,
        [](Driver& d, Args args, std::ostream&) -> Status {
          if (args.empty()) return Error{"shot takes a file name"};
          engine::Engine& engine = d.app_->engine();
          // Asks for a frame first, because renderIfNeeded() may otherwise find nothing to draw
          // when the screen has not changed. The file name is used as given and not resolved
          // against the script's folder.
          engine.requestFrame();
          engine.renderIfNeeded();
          return engine.renderer().saveFramePng(args);
        }}},
      {"tree",
       {true,
        [](Driver& d, Args, std::ostream& out) -> Status {
          // The regions are indexed first, or every tex= field would print as a dash.
          d.indexRegions();
          d.inspector_.writeTree(d.app_->engine().stage(), out);
          return {};
        }}},
      {"analytics",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          for (const platform::AnalyticsCall& call : d.fake_->analytics.calls()) {
            if (call.kind == platform::AnalyticsCall::Kind::ScreenView) out << "page " << call.name << '\n';
            if (call.kind == platform::AnalyticsCall::Kind::Event) {
              out << "event " << call.category << '|' << call.action << '|' << call.label << '|' << call.value
                  << '\n';
            }
          }
          return {};
        }}},
      {"store",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          // Reads the store itself and not the application's memory, so it shows what has really
          // been saved. Values print as JSON, so a string stands in quotes.
          for (const auto& [key, value] : d.stores_->open(STORE_NAME)->readAll())
            out << key << '=' << value.dump() << '\n';
          return {};
        }}},
      {"store-put",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // Read by the application at its next start (see restart).
          const auto [key, text] = splitFirst(args);
          // With exceptions off, bad JSON gives a discarded value that is tested below. A string
          // therefore needs its quotes: store-put mode "dark" is good, and store-put mode dark is
          // refused.
          const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
          if (key.empty() || value.is_discarded()) return Error{"store-put takes KEY JSON"};
          return d.stores_->open(STORE_NAME)->put(key, value);
        }}},
      {"opened",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          for (const std::string& url : d.fake_->urls.opened()) out << url << '\n';
          return {};
        }}},
      {"requests",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          for (const std::string& request : d.fake_->http.requests()) out << request << '\n';
          return {};
        }}},
      {"notifications",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          for (const auto& [id, notice] : d.fake_->notifications.scheduled())
            out << id << ' ' << notice.delaySeconds << ' ' << notice.payload << ' ' << notice.title << '\n';
          return {};
        }}},
      {"exports",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          // The documents the application saved for the user: path and size in bytes.
          for (const platform::FakeDocumentSaver::File& file : d.fake_->documents.files())
            out << file.path.string() << ' ' << file.bytes.size() << '\n';
          return {};
        }}},
      {"documents",
       {false,
        [](Driver& d, Args args, std::ostream&) -> Status {
          // How the documents folder behaves from now on.
          using Problem = platform::DocumentSaver::Problem;
          static const std::map<std::string, Problem, std::less<>> states = {{"writable", Problem::None},
                                                                             {"read-only", Problem::ReadOnly},
                                                                             {"full", Problem::NoSpace},
                                                                             {"missing", Problem::NoFolder}};
          const auto state = states.find(args);
          if (state == states.end()) return Error{"documents takes: writable, read-only, full, missing"};
          d.fake_->documents.failWith(state->second);
          return {};
        }}},
      {"log",
       {false,
        [](Driver& d, Args, std::ostream& out) -> Status {
          for (const std::string& entry : d.log_) out << entry << '\n';
          return {};
        }}},
  };
  return table;
}

// Runs the tree report and counts the lines of visible objects that hold every word of the
// pattern.
std::size_t Driver::countShownTreeLines(const std::string& pattern) {
  std::ostringstream out;
  if (!execute("tree", "", out)) return 0;
  std::istringstream in(out.str());
  const std::vector<std::string> wanted = words(pattern);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) {
    // The marker is the last thing on a line, and the fields before it close with a digit or a
    // quote, so shown text cannot be taken for it.
    if (line.ends_with(" hidden")) continue;
    const std::vector<std::string> has = words(line);
    // Words are compared whole and in any order, so x=1 does not match x=10, and "w=40 x=1" finds
    // a line that has x=1 before w=40. Words of a longer text need not stand next to each other.
    if (std::all_of(wanted.begin(), wanted.end(),
                    [&](const std::string& w) { return std::find(has.begin(), has.end(), w) != has.end(); }))
      ++count;
  }
  return count;
}

const engine::DisplayObject* Driver::firstShowing(const std::string& text) {
  const auto found = inspector_.findAll(app_->engine().stage(), [&](const engine::DisplayObject& o) {
    return DisplayInspector::textOf(o) == text && DisplayInspector::isShown(o);
  });
  // The first match in drawing order, so the one furthest back when several objects show the same
  // text.
  return found.empty() ? nullptr : found.front();
}

bool Driver::showsText(const std::string& text) {
  return firstShowing(text) != nullptr;
}

// "COMMAND | TEXT": what the command prints holds the text (or, with present false, does
// not).
Status Driver::expectOutput(const std::string& args, bool present) {
  const auto bar = args.find(" | ");
  if (bar == std::string::npos) return Error{"takes COMMAND | TEXT"};
  const std::string command = trim(args.substr(0, bar));
  // Skips the three characters of the separator: in "store | count=3" the bar string is found at 5
  // and the text starts at 8.
  const std::string text = unescape(trim(args.substr(bar + 3)));
  const auto [name, rest] = splitFirst(command);
  // Keeps expectations from being nested, as they print nothing that could be searched.
  if (name.rfind("expect", 0) == 0) return Error{"cannot look into another expectation"};
  std::ostringstream printed;
  if (Status ran = execute(name, rest, printed); !ran) return ran;
  // Searches the output as one piece, so the text may be part of a line or, with \n in it, run
  // over several.
  const bool found = printed.str().find(text) != std::string::npos;
  if (found == present) return {};
  return Error{std::string(present ? "missing" : "present") + " in the output of " + command + ": \"" + text +
               "\""};
}

// "A | B | C": shown objects with these texts or names come in this drawing order.
Status Driver::expectOrder(const std::string& args) {
  std::vector<std::string> wanted;
  std::size_t start = 0;
  // Each turn takes the text up to the next separator, and the turn that finds none takes the rest
  // and stops: "A | B" gives A from 0, then B from 4.
  while (start <= args.size()) {
    const auto bar = args.find(" | ", start);
    wanted.push_back(
        unescape(trim(args.substr(start, bar == std::string::npos ? std::string::npos : bar - start))));
    if (bar == std::string::npos) break;
    start = bar + 3;
  }
  // Only visible objects with a name or a text can match, so the others are left out.
  const auto shown = inspector_.findAll(app_->engine().stage(), [](const engine::DisplayObject& o) {
    return DisplayInspector::isShown(o) && (!o.name().empty() || !DisplayInspector::textOf(o).empty());
  });
  std::size_t next = 0;
  for (const engine::DisplayObject* o : shown) {
    // Moves on by one at each match, so other objects may lie between the wanted ones: A, B, C
    // satisfies "A | C". One object counts for one entry at most, even when its name and its text
    // both fit.
    if (next < wanted.size() && (o->name() == wanted[next] || DisplayInspector::textOf(*o) == wanted[next]))
      ++next;
  }
  if (next == wanted.size()) return {};
  return Error{"not in that order from \"" + wanted[next] + "\" on"};
}

void Driver::drag(const std::vector<double>& line) {
  engine::TouchProcessor& touches = app_->engine().touches();
  const auto& v = line;
  // The number of steps is fixed, so each drag takes ten frame lengths of virtual time, and a
  // longer one moves faster.
  constexpr int STEPS = 10;
  touches.begin(1, {static_cast<float>(v[0]), static_cast<float>(v[1])});
  for (int i = 1; i <= STEPS; ++i) {
    // The clock moves before the touch does, so every move has a later time than the one before,
    // and a speed can be worked out from them.
    fake_->clock.advance(FRAME_MS);
    // Runs from 0.1 to 1: a drag from x 100 to 200 is at 130 after the third step and reaches its
    // end on the tenth.
    const double t = static_cast<double>(i) / STEPS;
    touches.move(
        1, {static_cast<float>(v[0] + (v[2] - v[0]) * t), static_cast<float>(v[1] + (v[3] - v[1]) * t)});
    frame();
  }
  // Lifts the finger at the end point without a pause, so the drag is still in motion when it is
  // released.
  touches.end(1, {static_cast<float>(v[2]), static_cast<float>(v[3])});
}

int Driver::runScript(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank lines and comments as well, so the number in an error is the line's number in
    // the script.
    ++number;
    // The first failure ends the script, since later lines build on the state the earlier ones
    // left. The result, 1 for a failure and 0 for a full run, can serve as a program's exit
    // status.
    if (const Status done = run(line, out); !done) {
      err << name << ':' << number << ": " << trim(line) << ": " << done.error() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace host
