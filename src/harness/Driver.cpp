/*
 * Builds the application on the platform doubles and drives it from script lines. create prepares
 * the zone, clock, store and services, and launch must follow before commands that need a running
 * application. runScript hands its lines to run, which looks the command up through execute; the
 * command then acts through the Driver's other methods. Virtual time moves in pass and drag, which
 * step the fake clock and draw a frame after each step. The busy_ flag that a frame leaves behind
 * decides how soon pass draws the next one.
 */
#include "harness/Driver.h"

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

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "harness/Command.h"
#include "harness/ScriptText.h"
#include "host/Application.h"
#include "kit/Kit.h"
#include "platform/FileContents.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopNotificationService.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/ReminderAgentLauncher.h"
#include "platform/desktop/SqliteStoreProvider.h"
#include "platform/testing/FakePlatform.h"

namespace harness {

namespace {

using platform::Error;
using platform::Status;

// Changes the zone of the whole process. The zone file is looked for first because the C library
// does not report a TZ name it can't find.
Status setTimeZone(const std::string& zone) {
  const std::filesystem::path file = std::filesystem::path("/usr/share/zoneinfo") / zone;
  if (zone.empty() || zone.find("..") != std::string::npos || !std::filesystem::is_regular_file(file)) {
    return Error{"unknown time zone \"" + zone + "\""};
  }
  ::setenv("TZ", zone.c_str(), 1);
  ::tzset();
  return {};
}

}  // namespace

platform::Result<std::unique_ptr<Driver>> Driver::create(DriveOptions options) {
  // The zone has to be in place before --clock is parsed, since parseLocalTime reads the text in
  // the process's zone.
  if (options.tz) {
    if (Status set = setTimeZone(*options.tz); !set) return Error{set.error()};
  }
  // A fixed start, so that runs without --clock begin at the same virtual wall time.
  std::int64_t wallStart = 1'700'000'000'000;
  if (options.clock) {
    auto parsed = parseLocalTime(*options.clock);
    if (!parsed) return Error{"--clock: " + parsed.error()};
    wallStart = parsed.value();
  }
  // The options are moved away here, so the lines below read driver->options_. The constructor is
  // private, which is why make_unique can't be used.
  std::unique_ptr<Driver> driver(new Driver(std::move(options)));
  if (driver->options_.storeDir) {
    driver->storeDir_ = *driver->options_.storeDir;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlback-drive-XXXXXX").string();
    // mkdtemp fills in the X's in place, so afterwards pattern holds the folder's real path.
    if (!::mkdtemp(pattern.data())) return Error{"cannot make a temporary store folder"};
    driver->storeDir_ = pattern;
    // Set once the folder exists. The destructor deletes the store folder on this flag alone, so a
    // folder given with --store is kept.
    driver->ownsStoreDir_ = true;
  }
  driver->fake_ = std::make_unique<platform::FakePlatform>(driver->options_.profile, wallStart);
  driver->stores_ = std::make_unique<platform::SqliteStoreProvider>(driver->storeDir_);
  platform::FakePlatform& fake = *driver->fake_;
  // A plain pointer: the Driver stays the owner, and the store provider has to outlive the
  // application that uses it.
  fake.services().stores = driver->stores_.get();
  fake.http.setBaseUrl(std::string(vlback::settings::API_URL));
  // The launch images are made beside the programs.
  if (char* base = SDL_GetBasePath()) {
    // SDL allocates this string and leaves it to the caller to free; it may also be null.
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
    // Takes the double's place in the services, so it has to happen before the application is
    // built from them below.
    fake.services().notifications = driver->desktopNotifications_.get();
  }
  driver->app_ = std::make_unique<host::Application>(fake.services());
  if (const auto& launch = driver->options_.launchNotification) {
    // The callback holds its own copy of the notification but refers to the fake platform, which
    // the destructor keeps until the application is gone.
    driver->app_->onLauncherReady = [&fake, launch = *launch] {
      fake.notifications.select(launch.id, launch.payload);
    };
  }
  // For a bare file name the parent path is empty, and resolve then leaves relative names to the
  // working directory.
  if (driver->options_.script) driver->scriptDir_ = driver->options_.script->parent_path();
  return driver;
}

// The log callback keeps this, so the Driver must stay at one address; create hands it out by
// pointer and copying is deleted.
Driver::Driver(DriveOptions options) : options_(std::move(options)) {
  sink_ = platform::Log::addSink([this](platform::LogLevel level, std::string_view message) {
    log_.push_back(std::string("[") + platform::toString(level) + "] " + std::string(message));
  });
}

// Users go before what they use: the application first, then the notification service, which was
// given the fake platform's loop, then the stores and the platform. The temporary folder is
// removed when the store provider no longer exists.
Driver::~Driver() {
  app_.reset();
  desktopNotifications_.reset();
  stores_.reset();
  fake_.reset();
  if (ownsStoreDir_) {
    // With an error code remove_all reports a failure there and does not throw it out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(storeDir_, ignored);
  }
}

Status Driver::launch() {
  if (Status launched = app_->launch(); !launched) return launched;
  applyDrawOptions();
  frame();
  return {};
}

// launch and relaunch both call this between starting the application and their first frame, so
// that frame is already drawn with the chosen settings.
void Driver::applyDrawOptions() {
  engine::Renderer& renderer = app_->engine().renderer();
  renderer.setFullRedraw(options_.fullRedraw);
  renderer.setDamageOutline(options_.damageOutline);
}

void Driver::frame() {
  busy_ = fake_->runFrame();
}

// The condition never holds, so the full time passes. It is not paced by the wall clock, even with
// desktop notifications.
void Driver::advance(std::int64_t ms) {
  pass(
      ms, [] { return false; }, false);
}

bool Driver::advanceUntil(std::int64_t ms, const std::function<bool()>& condition) {
  return pass(ms, condition, answersFromOutside());
}

// Jumps from one due time to the next. For 1000 ms with nothing in progress and a single timer due
// at 300, it draws two frames, at 300 and 1000; while busy_ is set, the steps are at most 16 ms.
// The condition is tested before the first frame and again after the last, so one that already
// holds returns true without a frame.
bool Driver::pass(std::int64_t ms, const std::function<bool()>& condition, bool paced) {
  platform::ManualClock& clock = fake_->clock;
  const std::int64_t end = clock.monotonicMs() + ms;
  const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    const std::int64_t now = clock.monotonicMs();
    // A paced pass ends by the wall clock, because drawing takes real time on top of the sleeps
    // and virtual time may fall behind.
    if (paced ? std::chrono::steady_clock::now() >= wallEnd : now >= end) return false;
    std::int64_t next = paced ? now + FRAME_MS : end;
    // A timer that is already due would give a step of zero or less; moving on by at least 1 ms
    // keeps the loop from standing still.
    if (const auto due = fake_->timers.nextDue()) next = std::min(next, std::max(*due, now + 1));
    if (busy_) next = std::min(next, now + FRAME_MS);
    if (paced) std::this_thread::sleep_for(std::chrono::milliseconds(next - now));
    clock.advance(next - now);
    frame();
  }
  return true;
}

Status Driver::relaunch() {
  if (Status relaunched = app_->relaunch(); !relaunched) return relaunched;
  applyDrawOptions();
  frame();
  return {};
}

// With the script tests/a.txt, "out/x.png" becomes tests/out/x.png. Commands from standard input
// have no script folder.
std::filesystem::path Driver::resolve(const std::string& file) const {
  const std::filesystem::path path(file);
  if (path.is_absolute() || scriptDir_.empty()) return path;
  return scriptDir_ / path;
}

// Both touch phases are queued at one point with no frame between them; the frame that run draws
// after the command comes later.
Status Driver::tapAt(float x, float y) {
  if (!app_->running()) return Error{"the application is not running"};
  engine::TouchProcessor& touches = app_->engine().touches();
  touches.begin(1, {x, y});
  touches.end(1, {x, y});
  return {};
}

Status Driver::tapMatching(const std::function<bool(const engine::DisplayObject&)>& match,
                           const std::string& what) {
  if (!app_->running()) return Error{"the application is not running"};
  engine::DisplayObject* target = inspector_.topmostTouchable(app_->engine().stage(), match);
  if (!target) return Error{"nothing touchable shows " + what};
  // The touch goes to the middle of the object's bounds: x 10 and width 40 give 30.
  const engine::Rect box = target->boundsIn(nullptr);
  return tapAt(box.x + box.width / 2, box.y + box.height / 2);
}

Status Driver::run(std::string_view raw, std::ostream& out) {
  const std::string line = script::trim(raw);
  if (line.empty() || line.front() == '#') return {};
  const auto [command, args] = script::splitFirst(line);
  // The result is kept and returned last, so a failed command is also followed by the exit check
  // and, if the application still runs, a frame.
  Status result = execute(command, args, out);
  endIfAsked();
  if (app_->running()) frame();
  return result;
}

// exitRequests is a running count, compared with the number already dealt with. An old request
// therefore can't end an application that was relaunched since, and several new ones end it once.
void Driver::endIfAsked() {
  // As the window host does: the application that asked to end is torn down at once,
  // the way the process's end would.
  const platform::FakeDeviceRuntime& device = fake_->device;
  if (device.exitRequests() == exitsHandled_) return;
  // Noted before the running check, so a request found when the application has already stopped
  // counts as handled too.
  exitsHandled_ = device.exitRequests();
  if (!app_->running()) return;
  app_->end();
  platform::logInfo("driver: the application ended itself with status ", device.exitCode().value_or(0));
}

// Clears the index first so that regions of earlier atlases don't linger, and skips an atlas that
// isn't loaded at the moment.
void Driver::indexRegions() {
  inspector_.clearAtlases();
  for (const auto* atlas :
       {&vlback::Assets::getInstance().gfx_textureAtlas, &vlback::Assets::getInstance().icons_textureAtlas}) {
    if (atlas->has_value()) inspector_.indexAtlas(**atlas);
  }
}

// Finds the picture, then the control that takes its touches, and taps the picture's centre, not
// the control's. Before tapping it checks that the point is on the stage and that a touch there
// would reach that control.
Status Driver::tapRegion(const std::string& region) {
  engine::Stage& stage = app_->engine().stage();
  const auto shown = inspector_.findAll(stage, [&](const engine::DisplayObject& o) {
    return DisplayInspector::isShown(o) && inspector_.regionOf(o) == region;
  });
  if (shown.empty()) return Error{"nothing visible shows the region " + region};
  // Matches come in drawing order, so the last one lies on top.
  engine::DisplayObject* picture = shown.back();
  // Skins and icons take no touches themselves: their control does.
  engine::DisplayObject* taker = picture;
  while (taker && !DisplayInspector::isTouchable(*taker)) taker = taker->parent();
  if (!taker || taker == &stage) return Error{"nothing that takes touches shows the region " + region};
  const engine::Rect box = picture->boundsIn(nullptr);
  const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
  if (centre.x < 0 || centre.y < 0 || centre.x >= stage.stageWidth() || centre.y >= stage.stageHeight())
    return Error{"the region " + region + " is off the screen"};
  engine::DisplayObject* hit = stage.hitTest(centre);
  // Climbs from the object hit at the centre. Meeting the control on the way means the touch
  // belongs to it, even if a label inside it was hit; running out of parents means something else
  // lies there.
  for (engine::DisplayObject* o = hit; o != taker; o = o->parent()) {
    if (!o) {
      return Error{"the region " + region + " is covered by " +
                   (hit ? DisplayInspector::kindOf(*hit) : "nothing") + " at " +
                   std::to_string(std::lround(centre.x)) + "," + std::to_string(std::lround(centre.y))};
    }
  }
  return tapAt(centre.x, centre.y);
}

// The word is looked up before the running check, so an unknown command is reported as such even
// after the application has ended.
Status Driver::execute(const std::string& command, const std::string& args, std::ostream& out) {
  const Command* found = findCommand(command);
  if (!found) return Error{"unknown command \"" + command + "\""};
  if (found->needsRunning && !app_->running()) return Error{"the application is not running"};
  return found->run(*this, args, out);
}

const engine::DisplayObject* Driver::firstShowing(const std::string& text) {
  const auto found = inspector_.findAll(app_->engine().stage(), [&](const engine::DisplayObject& o) {
    return DisplayInspector::textOf(o) == text && DisplayInspector::isShown(o);
  });
  return found.empty() ? nullptr : found.front();
}

// Needs four values, x0, y0, x1 and y1, and does not check that they are there. Going from x 100
// to 200, the moves land on 110, 120 and so on up to 200, over 160 ms of virtual time.
void Driver::drag(const std::vector<double>& line) {
  engine::TouchProcessor& touches = app_->engine().touches();
  const auto& v = line;
  constexpr int STEPS = 10;
  touches.begin(1, {static_cast<float>(v[0]), static_cast<float>(v[1])});
  for (int i = 1; i <= STEPS; ++i) {
    // The clock moves before the touch does, so successive moves carry different times.
    fake_->clock.advance(FRAME_MS);
    const double t = static_cast<double>(i) / STEPS;
    touches.move(
        1, {static_cast<float>(v[0] + (v[2] - v[0]) * t), static_cast<float>(v[1] + (v[3] - v[1]) * t)});
    frame();
  }
  touches.end(1, {static_cast<float>(v[2]), static_cast<float>(v[3])});
}

int Driver::runScript(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so the number reported matches the line in the
    // file.
    ++number;
    if (const Status done = run(line, out); !done) {
      err << name << ':' << number << ": " << script::trim(line) << ": " << done.error() << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace harness
