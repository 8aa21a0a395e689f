// The headless driver: the real application on the platform doubles, on virtual time,
// run by a script of commands.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "harness/Command.h"
#include "harness/DriveOptions.h"
#include "harness/Driver.h"
#include "platform/Log.h"

// The font configuration behind the text of vector drawings (the pain graph's labels)
// keeps caches for the life of the process, which a sanitizer build's leak check would
// report when the driver ends.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    std::cout << harness::DriveOptions::usage() << '\n';
    harness::writeCommandList(std::cout);
    return 0;
  }
  auto options = harness::DriveOptions::parse(args);
  if (!options) {
    std::cerr << "vlback-drive: " << options.error() << '\n' << harness::DriveOptions::usage();
    return 1;
  }
  // The debug log is read through the `log` command; on stderr it would bury the report.
  platform::Log::setStderrEnabled(false);
  const auto script = options.value().script;
  auto driver = harness::Driver::create(std::move(options).value());
  if (!driver) {
    std::cerr << "vlback-drive: " << driver.error() << '\n';
    return 1;
  }
  if (const platform::Status launched = driver.value()->launch(); !launched) {
    std::cerr << "vlback-drive: the application did not start: " << launched.error() << '\n';
    return 1;
  }
  if (script) {
    std::ifstream in(*script);
    if (!in) {
      std::cerr << "vlback-drive: cannot read " << script->string() << '\n';
      return 1;
    }
    return driver.value()->runScript(in, script->string(), std::cout, std::cerr);
  }
  return driver.value()->runScript(std::cin, "<stdin>", std::cout, std::cerr);
}
