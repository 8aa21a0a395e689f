/*
 * Saves documents to a real file system, each fixture test in a temporary folder of its own. The
 * fixture's saver gets an opener that records addresses in place of starting a viewer, so a test
 * compares the returned outcome, the names left in the folder and the recorded addresses. Failures
 * are provoked with a file in the way, a file size limit and folder permissions. The last two
 * tests call the static parsing and naming functions on literal text.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/Log.h"
#include "platform/desktop/DesktopDocumentSaver.h"

namespace platform {
namespace {

using Problem = DocumentSaver::Problem;

// Sorted because a directory is listed in no set order, and the tests compare the whole list.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string read(const std::filesystem::path& file) {
  // Binary mode keeps "\r\n" as written; a file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DesktopDocumentSaverTest : ::testing::Test {
  DesktopDocumentSaverTest() { Log::setStderrEnabled(false); }
  ~DesktopDocumentSaverTest() override { Log::setStderrEnabled(true); }

  // The opener captures the fixture, so a saver must not outlive the test that made it.
  DesktopDocumentSaver saverIn(const std::filesystem::path& folder) {
    return DesktopDocumentSaver(folder, [this](const char* url) {
      opened.emplace_back(url);
      return 0;
    });
  }

  testing_support::TempFolder temp{"vl-documents"};
  std::vector<std::string> opened;
  const std::vector<DocumentSaver::Document> pair = {{"summary 1.pdf", "%PDF-1.5 page", true},
                                                     {"log.csv", "a,b\r\n", false}};
};

TEST_F(DesktopDocumentSaverTest, SavesPrivateFilesNumberedNeverReplacedAndOpensTheOneAskedFor) {
  const auto folder = temp.path() / "Documents";  // made when missing
  DesktopDocumentSaver saver = saverIn(folder);
  const auto first = saver.save(pair);
  ASSERT_TRUE(first.ok()) << first.detail;
  EXPECT_EQ(first.folder, folder);
  ASSERT_EQ(first.saved.size(), 2u);
  EXPECT_EQ(first.saved[0].path, folder / "summary 1.pdf");
  EXPECT_EQ(first.saved[0].size, 13u);
  EXPECT_EQ(read(folder / "log.csv"), "a,b\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((folder / "summary 1.pdf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // The space is written as %20 in the address, and log.csv, whose flag is false, is not opened.
  EXPECT_EQ(opened, std::vector<std::string>{"file://" + (folder / "summary%201.pdf").string()});

  const auto second = saver.save(pair);
  ASSERT_TRUE(second.ok()) << second.detail;
  EXPECT_EQ(second.saved[1].path, folder / "log-2.csv");
  // '-' sorts before '.', so each numbered copy comes ahead of its original.
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{"log-2.csv", "log.csv", "summary 1-2.pdf", "summary 1.pdf"}));
}

TEST_F(DesktopDocumentSaverTest, AFolderThatCannotBeMadeSaysSoAndLeavesNothing) {
  // A regular file cannot hold a folder, so creation fails even for the superuser.
  std::ofstream(temp.path() / "file") << "in the way";
  const auto outcome = saverIn(temp.path() / "file" / "Documents").save(pair);
  EXPECT_EQ(outcome.problem, Problem::NoFolder);
  EXPECT_TRUE(outcome.saved.empty());
  EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"file"});
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopDocumentSaverTest, ADiskThatFillsMidwayLeavesNeitherDocumentNorTemporaryFile) {
  // A file size limit fails the second document's write as a full disk would, after the
  // first was written whole.
  const auto folder = temp.path() / "Documents";
  std::filesystem::create_directory(folder);
  // 65,536 bytes overrun the 4,096 byte limit set below, while the 4 bytes of small.pdf fit.
  const std::string big(64 * 1024, 'x');
  const std::vector<DocumentSaver::Document> documents = {{"small.pdf", "%PDF", true},
                                                          {"big.csv", big, false}};
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error for the saver
  // to report.
  const auto ignoreSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = previous;
  // The soft limit alone is lowered, since a process may raise it again up to the hard limit
  // without privileges.
  limit.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const auto outcome = saverIn(folder).save(documents);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, ignoreSignal);
  EXPECT_EQ(outcome.problem, Problem::NoSpace);
  EXPECT_NE(outcome.detail.find("big.csv"), std::string::npos) << outcome.detail;
  // small.pdf was already complete, so an empty folder shows that a failed save takes back the
  // earlier documents too.
  EXPECT_TRUE(namesIn(folder).empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopDocumentSaverTest, AReadOnlyFolderSaysSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  const auto folder = temp.path() / "Documents";
  // The mode 0500 set next allows listing and entering the folder but not creating anything in it.
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0500);
  const auto outcome = saverIn(folder).save(pair);
  ::chmod(folder.c_str(), 0700);
  EXPECT_EQ(outcome.problem, Problem::ReadOnly);
  EXPECT_TRUE(namesIn(folder).empty());
}

TEST(DesktopDocumentsFolder, FollowsTheUsersFolderList) {
  const std::filesystem::path home = "/home/ann";
  // Covers $HOME replaced by the given home, an absolute path kept as it is, and three texts that
  // yield no folder: the home itself, a value without its closing quote and a list without the
  // documents key.
  const struct {
    const char* text;
    std::optional<std::filesystem::path> folder;
  } cases[] = {
      {"# written by "
       "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       home / "Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", std::filesystem::path("/srv/papers")},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", std::nullopt},  // switched off
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", std::nullopt},
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopDocumentSaver::documentsEntry(c.text, home), c.folder) << c.text;
}

// Number 1 leaves the name alone, so the first copy carries no suffix. A name without a dot gets
// the number at its end, and so does ".profile", whose leading dot starts no extension.
TEST(DocumentNames, ANumberGoesBeforeTheExtension) {
  EXPECT_EQ(DocumentSaver::numberedName("back-pain-log-2026-12-31.csv", 1), "back-pain-log-2026-12-31.csv");
  EXPECT_EQ(DocumentSaver::numberedName("back-pain-log-2026-12-31.csv", 3), "back-pain-log-2026-12-31-3.csv");
  EXPECT_EQ(DocumentSaver::numberedName("notes", 2), "notes-2");
  EXPECT_EQ(DocumentSaver::numberedName(".profile", 2), ".profile-2");
}

}  // namespace
}  // namespace platform
