// The notification library, the one library opened at run time: whole on this machine, and
// when it is missing the presenter offers nothing and the log says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/NotifyLibrary.h"

using namespace platform;

TEST(NotifyLibrary, OpensWithEveryFunctionOfItsListOnceForTheProcess) {
  const auto library = NotifyLibrary::get();
  ASSERT_TRUE(library.ok()) << library.error();
// Applied to each entry of VL_NOTIFY_FUNCTIONS, with the name used both as the table's member and
// as the text of a failure. A function added to that list is thus checked here without a change to
// the test.
#define VL_EXPECT_RESOLVED(name) EXPECT_NE(library.value()->name, nullptr) << #name;
  VL_NOTIFY_FUNCTIONS(VL_EXPECT_RESOLVED)
#undef VL_EXPECT_RESOLVED
  EXPECT_EQ(NotifyLibrary::get().value(), library.value()) << "one table for the process";
}

// load() takes the library's name, so a failure can be produced on a machine where the real
// library is present. Its error is handed to the presenter, whose show() must then fail while
// close() and pump() do nothing harmful. The sink is registered before the presenter is built, so
// a line logged during construction is caught too.
TEST(NotifyLibrary, AMissingLibraryIsNamedAndThePresenterLogsItAndOffersNothing) {
  const auto missing = NotifyLibrary::load("libnotify-vl-missing.so.4");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libnotify-vl-missing.so.4"), std::string::npos) << missing.error();

  std::vector<std::string> lines;
  const auto sink = Log::addSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  LibnotifyPresenter presenter("vlback-test", "/nonexistent", Error{missing.error()});
  EXPECT_FALSE(presenter.available());
  EXPECT_FALSE(presenter.show(1, LocalNotice{}).ok());
  presenter.close(1);
  presenter.pump();
  bool said = false;
  for (const std::string& line : lines)
    said = said || line.find("libnotify-vl-missing.so.4") != std::string::npos;
  EXPECT_TRUE(said) << "the log names the missing library";
}
