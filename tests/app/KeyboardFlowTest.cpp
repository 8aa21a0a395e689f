// The keyboard flows (tests/app/scripts/keys-*.drive) use keys alone and end where their
// touch twins (touch-*.drive) end: the same analytics, store and requests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/DriveOptions.h"
#include "host/Driver.h"

namespace {

struct Outcome {
  std::string analytics, store, requests;
};

// A missing script fails the expectation but does not stop the test; it then reads as an empty
// list of lines.
std::vector<std::string> linesOf(const std::string& script) {
  std::ifstream in(std::string(VL_SOURCE_DIR) + "/tests/app/scripts/" + script + ".drive");
  EXPECT_TRUE(in) << script;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plays one script in a driver of its own, so the two flows of a pair share no driver, and returns
// what that driver reports at the end.
Outcome run(const std::string& script) {
  const std::vector<std::string> lines = linesOf(script);
  std::vector<std::string> args;
  const std::string OPTIONS = "# options: ";
  // rfind with position 0 tests for a prefix. A first line "# options: a b" gives the arguments
  // "a" and "b"; without such a line the driver gets none.
  if (!lines.empty() && lines.front().rfind(OPTIONS, 0) == 0) {
    std::istringstream words(lines.front().substr(OPTIONS.size()));
    for (std::string w; words >> w;) args.push_back(w);
  }
  auto options = host::DriveOptions::parse(args);
  EXPECT_TRUE(options.ok()) << script;
  auto made = host::Driver::create(std::move(options).value());
  EXPECT_TRUE(made.ok()) << script;
  auto driver = std::move(made).value();
  EXPECT_TRUE(driver->launch().ok());
  std::ostringstream ignored;
  // Starts at the first line even when it holds the options, so the driver must accept that line
  // as well. A failure is reported as script:line, counted from one.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const platform::Status ran = driver->run(lines[i], ignored);
    EXPECT_TRUE(ran.ok()) << script << ":" << i + 1 << ": " << (ran.ok() ? "" : ran.error());
  }
  // Asks the same driver after the last line of the script, so the reports cover the whole flow.
  const auto report = [&](const char* command) {
    std::ostringstream out;
    EXPECT_TRUE(driver->run(command, out).ok());
    return out.str();
  };
  return {report("analytics"), report("store"), report("requests")};
}

class KeyboardFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyboardFlow, UsesKeysAloneAndEndsAsTheSameFlowByTouch) {
  const std::string flow = GetParam();
  for (const std::string& line : linesOf("keys-" + flow)) {
    // The bare prefix "tap" also catches longer commands such as tap-name and tap-prefix, while
    // "show " with its space matches just the command that jumps to a screen.
    EXPECT_NE(line.rfind("tap", 0), 0u) << "a keyboard flow taps: " << line;
    EXPECT_NE(line.rfind("show ", 0), 0u) << "a keyboard flow jumps to a screen: " << line;
  }
  const Outcome keys = run("keys-" + flow);
  const Outcome touch = run("touch-" + flow);
  EXPECT_EQ(keys.analytics, touch.analytics);
  EXPECT_EQ(keys.store, touch.store);
  EXPECT_EQ(keys.requests, touch.requests);
  // Something happened in both: the flows are not empty.
  EXPECT_NE(keys.store.find("disclaimerSeen=true"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Flows, KeyboardFlow,
                         ::testing::Values("pain-plan-desktop", "pain-plan-ipad-retina", "finder-desktop",
                                           "finder-ipad-retina"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may not contain hyphens: "finder-desktop" becomes
                           // "finder_desktop".
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
