/*
 * Exercises the process-wide log and its file: lines from several threads, a sink that logs, the
 * length limit, escaping, file and folder permissions, moving a full file aside, and the desktop
 * start-up level. The sink tests register a lambda, silence stderr where output would be noise,
 * and inspect what the lambda received. The file tests share a fixture that supplies a temporary
 * folder and a zero umask, then read the results back from disk. Since the log's switches and
 * level outlive a test, changes to them are put back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/desktop/DesktopPaths.h"
#include "support/TempFolder.h"

using platform::Log;
using platform::LogFile;
using platform::LogLevel;

namespace {

class LogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.ok());
    // The umask belongs to the whole process. At zero it removes no permission bits, so a 0600 or
    // 0700 result must come from the tested code; TearDown restores the old mask.
    oldMask_ = ::umask(0);  // the widest a user could have set
  }
  void TearDown() override {
    ::umask(oldMask_);
    Log::closeFile();
  }

  static unsigned rights(const std::filesystem::path& p) {
    struct stat info {};
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failed stat the zeroed struct gives 0, which matches no expected mode.
    EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 0777;
  }
  static std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A folder of this run's own: the builds' test runs may share the machine at once.
  testing_support::TempFolder temp_{"vlback-log"};
  // Initialised from temp_, so it must stay declared after it.
  const std::filesystem::path folder_ = temp_.path();
  mode_t oldMask_ = 0;
};

}  // namespace

// Run under the thread sanitizer too: every line reaches the sink whole, one at a time.
TEST(LogThreads, TwoThreadsLoggingAtOnceHandEveryLineToTheSinksInTurn) {
  Log::setStderrEnabled(false);
  std::vector<std::string> lines;  // touched only by the sink, which runs under the log's lock
  // Declared after lines, so the handle is destroyed before the vector that the lambda refers to.
  auto sink = Log::addSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  constexpr int EACH = 2000;
  auto writer = [](const char* who) {
    for (int i = 0; i < EACH; ++i) platform::logInfo(who, " line ", i);
  };
  std::thread other(writer, "other");
  writer("main");
  // The join must come before lines is read below, since the other thread's calls append to it.
  other.join();
  Log::setStderrEnabled(true);
  ASSERT_EQ(lines.size(), 2u * EACH);
  int fromOther = 0;
  for (const std::string& line : lines) {
    ASSERT_TRUE(line.starts_with("other line ") || line.starts_with("main line ")) << line;
    fromOther += line.starts_with("other") ? 1 : 0;
  }
  // With 4000 lines in total and each one starting with a known name, 2000 from one thread leaves
  // exactly 2000 for the other.
  EXPECT_EQ(fromOther, EACH);
}

TEST(LogSinks, ASinkThatLogsGoesOnWithoutWaitingForItself) {
  std::vector<std::string> lines;
  auto sink = Log::addSink([&](LogLevel, std::string_view line) {
    lines.emplace_back(line);
    platform::logWarning("from inside the sink");
  });
  platform::logInfo("outside");
  // The warning logged inside the sink must not come back to it: that would add entries, and each
  // would log again without end.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "outside");
}

TEST(LogSinks, AHugeMessageIsCutToABoundedLine) {
  std::string got;
  auto sink = Log::addSink([&](LogLevel, std::string_view line) { got = line; });
  Log::setStderrEnabled(false);
  platform::logWarning("reply ignored: ", std::string(1'000'000, 'x'));
  Log::setStderrEnabled(true);
  EXPECT_LT(got.size(), Log::MAX_LINE_BYTES + 40);
  EXPECT_TRUE(got.starts_with("reply ignored: xxx"));
  // The line reports the full length before the cut: 15 bytes of "reply ignored: " plus 1,000,000
  // give 1000015.
  EXPECT_NE(got.find("1000015 bytes"), std::string::npos) << got.substr(got.size() - 40);
}

TEST(LogSinks, WhatIsNotPrintableWellFormedUtf8IsWrittenAsHexEscapes) {
  struct Case {
    std::string text;
    std::string logged;
  };
  // Escapes are per byte, so a line break inside a message can't begin a new log line, while
  // well-formed accented text passes unchanged. The "bell" literal is split because a hex escape
  // would otherwise swallow the "de" of "del". The nul case passes its length, 8, since a plain C
  // string would end at the zero.
  const Case cases[] = {
      {"plain text", "plain text"},
      {"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x98\x80"},
      {"two\nlines\r[error] forged", "two\\x0alines\\x0d[error] forged"},
      {"tab\tbell\x07"
       "del\x7f",
       "tab\\x09bell\\x07del\\x7f"},
      {"stray \xff\xfe byte", "stray \\xff\\xfe byte"},
      {"cut \xe2\x80", "cut \\xe2\\x80"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"c1 \xc2\x85", "c1 \\xc2\\x85"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
  };
  for (const Case& c : cases) {
    std::string got;
    auto sink = Log::addSink([&](LogLevel, std::string_view line) { got = line; });
    Log::setStderrEnabled(false);
    platform::logWarning(c.text);
    Log::setStderrEnabled(true);
    EXPECT_EQ(got, c.logged);
  }
}

TEST_F(LogFolder, TheFileIsPrivateWhateverTheUmaskAndAnOlderWiderOneIsNarrowed) {
  const auto fresh = folder_ / "debug.log";
  ASSERT_TRUE(Log::openFile(fresh));
  Log::setStderrEnabled(false);
  platform::logError("written");
  Log::setStderrEnabled(true);
  EXPECT_EQ(rights(fresh), 0600u);
  // The file adds the level and a newline, whereas sinks receive the bare message.
  EXPECT_NE(contents(fresh).find("[error] written\n"), std::string::npos);

  const auto old = folder_ / "old.log";
  // The temporary stream closes at the end of this statement, so its text is on disk before the
  // log opens the file.
  std::ofstream(old) << "before\n";
  ::chmod(old.c_str(), 0644);
  ASSERT_TRUE(Log::openFile(old));
  EXPECT_EQ(rights(old), 0600u);
  EXPECT_EQ(contents(old), "before\n");  // appended to, not emptied

  std::filesystem::create_symlink(fresh, folder_ / "link.log");
  EXPECT_FALSE(LogFile::open(folder_ / "link.log").ok());
}

TEST_F(LogFolder, AtTheCapTheFileIsMovedAsideAndOnlyOneOldFileIsKept) {
  const auto file = folder_ / "debug.log";
  auto opened = LogFile::open(file, 100);
  ASSERT_TRUE(opened.ok());
  LogFile log = std::move(opened).value();
  // These lines take at least 560 bytes, and at most five fit under the cap of 100, so the file is
  // moved aside several times.
  for (int i = 0; i < 30; ++i) log.append("line " + std::to_string(i) + " of the log");
  EXPECT_LE(std::filesystem::file_size(file), 100u);
  EXPECT_LE(std::filesystem::file_size(LogFile::previousOf(file)), 100u);
  EXPECT_EQ(rights(file), 0600u);
  EXPECT_EQ(rights(LogFile::previousOf(file)), 0600u);
  std::vector<std::string> names;
  // Counted before big.log is created below, which would add to the two names.
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names.size(), 2u);
  // The newest lines are in the file, the ones just before in the old one.
  EXPECT_NE(contents(file).find("line 29 of the log\n"), std::string::npos);
  const std::string previous = contents(LogFile::previousOf(file));
  EXPECT_EQ(previous.find("line 0 of"), std::string::npos);
  EXPECT_FALSE(previous.empty());

  // A file already past the cap when opened is moved aside at once.
  std::ofstream(folder_ / "big.log") << std::string(500, 'x') << '\n';
  auto big = LogFile::open(folder_ / "big.log", 100);
  ASSERT_TRUE(big.ok());
  EXPECT_EQ(std::filesystem::file_size(folder_ / "big.log"), 0u);
  // The old file is moved whole, not trimmed: 500 characters and a newline stay 501 bytes despite
  // the cap.
  EXPECT_EQ(std::filesystem::file_size(LogFile::previousOf(folder_ / "big.log")), 501u);
}

TEST_F(LogFolder, TheDataFolderIsMadePrivateEvenWhenItAlreadyExistsWider) {
  // Two missing levels, so the parent has to be created as well.
  const auto made = folder_ / "a" / "vlback";
  ASSERT_TRUE(platform::DesktopPaths::ensureFolder(made).ok());
  EXPECT_EQ(rights(made), 0700u);
  const auto wide = folder_ / "wide";
  std::filesystem::create_directory(wide);
  ::chmod(wide.c_str(), 0777);
  ASSERT_TRUE(platform::DesktopPaths::ensureFolder(wide).ok());
  EXPECT_EQ(rights(wide), 0700u);
  std::ofstream(folder_ / "plain") << "x";
  EXPECT_FALSE(platform::DesktopPaths::ensureFolder(folder_ / "plain").ok());
}

TEST_F(LogFolder, TheDesktopLogStartsAtTheBuildsLevel) {
  ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  // Saved because the level is shared by the whole process and is put back once the lines are
  // written.
  const LogLevel before = Log::minimumLevel();
  ASSERT_TRUE(platform::DesktopPaths::startLogFile().ok());
  Log::setStderrEnabled(false);
  platform::logDebug("a debug line");
  platform::logInfo("an info line");
  Log::setStderrEnabled(true);
  Log::closeFile();
  Log::setMinimumLevel(before);
  ::unsetenv("XDG_DATA_HOME");
  const auto file = folder_ / "vlback" / "debug.log";
  EXPECT_EQ(rights(folder_ / "vlback"), 0700u);
  EXPECT_EQ(rights(file), 0600u);
  const std::string text = contents(file);
  EXPECT_NE(text.find("[info] an info line"), std::string::npos);
#ifdef NDEBUG
  EXPECT_EQ(Log::buildLevel(), LogLevel::Info);
  EXPECT_EQ(text.find("a debug line"), std::string::npos);
#else
  EXPECT_NE(text.find("[debug] a debug line"), std::string::npos);
#endif
}
