/*
 * Runs the whole application through the test driver and gives tests short helpers to send
 * commands, read their output and reach live objects. Text goes in through `run`, and `lines`,
 * `has`, `indexOf` and `treeBoxes` are built on what it returns. The usual order is construct,
 * `serve` if a reply is needed at startup, `launch`, then `toHome`. Each instance owns a store
 * path of its own, which is kept across `relaunch` and deleted at the end.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/DisplayObjectContainer.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "host/Application.h"
#include "harness/DriveOptions.h"
#include "harness/Driver.h"
#include "kit/Kit.h"
#include "kit/PopUpManager.h"
#include "kit/ScreenNavigator.h"

// The real application under the driver, with a store kept across relaunches, read
// through the driver's own commands as a script would.
struct HomeFlow {
  // The store path is ready here because member initialisers run before the constructor's body.
  // Extra arguments such as `--offline` come after the device and the store.
  explicit HomeFlow(const std::string& device, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--device", device, "--store", store.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto options = harness::DriveOptions::parse(args);
    EXPECT_TRUE(options.ok()) << (options.ok() ? "" : options.error());
    auto made = harness::Driver::create(std::move(options).value());
    EXPECT_TRUE(made.ok());
    driver = std::move(made).value();
  }
  ~HomeFlow() {
    // The driver goes first, so that the app is no longer running when its store and the served
    // files are deleted.
    driver.reset();
    std::filesystem::remove_all(store);
    for (const auto& file : files) std::filesystem::remove(file);
  }

  // The process id keeps parallel test processes apart and the counter keeps instances within one
  // process apart. Anything left at that path is removed, and the directory itself is not created
  // here.
  static std::filesystem::path freshDir() {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("vlback-home-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    return dir;
  }

  std::string run(const std::string& line) {
    std::ostringstream out;
    const platform::Status done = driver->run(line, out);
    EXPECT_TRUE(done.ok()) << line << ": " << (done.ok() ? "" : done.error());
    return out.str();
  }
  // Unlike `run`, a command that fails is an answer here and not a test failure.
  bool runs(const std::string& line) {
    std::ostringstream out;
    return driver->run(line, out).ok();
  }
  std::vector<std::string> lines(const std::string& command) {
    std::istringstream in(run(command));
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }
  // The whole line must be equal; a part of it does not match.
  bool has(const std::string& command, const std::string& line) {
    const auto all = lines(command);
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  // Position of `line` in the command's output, or -1.
  int indexOf(const std::string& command, const std::string& line) {
    const auto all = lines(command);
    const auto it = std::find(all.begin(), all.end(), line);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }

  // The web service answers `path` with `body` from now on.
  void serve(const std::string& path, const std::string& body) {
    const std::filesystem::path file = store.string() + "-" + std::to_string(served++) + ".json";
    // The temporary stream is closed at the end of this statement, so the reply is completely
    // written before the driver is told about the file.
    std::ofstream(file) << body;
    run("serve " + path + " " + file.string());
    files.push_back(file);
  }

  // Where `tree` puts the objects of a kind (and whose line has `part`), in its order.
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
  };
  static Box boxOf(const std::string& line) {
    auto field = [&](const char* key) {
      // Searches from the end, so the same text earlier in the line, for instance inside a name,
      // does not win over the last one. The offset 3 covers the space, a one-letter key and the
      // equals sign.
      const auto at = line.rfind(std::string(" ") + key + "=");
      return at == std::string::npos ? -1.f : std::stof(line.substr(at + 3));
    };
    return {field("x"), field("y"), field("w"), field("h")};
  }
  std::vector<Box> treeBoxes(const std::string& kind, const std::string& part = "") {
    std::vector<Box> boxes;
    for (const std::string& line : lines("tree")) {
      const auto start = line.find_first_not_of(' ');
      // The 6 is the length of " name=". For "VLButton" 14 characters are compared from the first
      // non-blank one, so asking for "Button" does not also return the "VLButton" lines.
      if (start == std::string::npos || line.compare(start, kind.size() + 6, kind + " name=") != 0) continue;
      if (!part.empty() && line.find(part) == std::string::npos) continue;
      boxes.push_back(boxOf(line));
    }
    return boxes;
  }

  // Launched and past the first screen's delay.
  void launch() {
    ASSERT_TRUE(driver->launch().ok());
    run("wait 150");
    run("wait 16");
  }
  void relaunch() {
    run("restart");
    run("wait 150");
    run("wait 16");
  }
  // Through the start screen to the home menu and past its tip decision.
  void toHome() {
    // The button is pressed only if it is on display, so the same steps serve a first launch and a
    // relaunch.
    if (runs("expect-text I Accept")) run("tap I Accept");
    run("tap Skip this step");
    run("wait 900");
  }

  vlback::Main& main() const { return *driver->app().root(); }
  std::string shown() const { return main().nav ? main().nav->activeScreenId() : std::string(); }
  kit::PopUpManager& popUps() const { return kit::Kit::of(&driver->app().engine().stage())->popUps(); }
  template <class T>
  T* topPopUp() const {
    const std::size_t n = popUps().count();
    return n ? dynamic_cast<T*>(popUps().popUpAt(n - 1)) : nullptr;
  }

  std::filesystem::path store = freshDir();
  std::unique_ptr<harness::Driver> driver;
  std::vector<std::filesystem::path> files;
  int served = 0;
};
