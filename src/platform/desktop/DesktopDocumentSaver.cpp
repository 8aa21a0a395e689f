/*
 * Saves a batch of documents into one folder as a unit: either each gets its final name or the
 * ones already placed are removed again. The folder is settled at construction, from the
 * environment, the user's folder list or a default under the home folder. A save then makes the
 * folder if needed, writes temporary files, renames them one by one and finally passes the marked
 * ones to the opener. System calls report through errno values, which are turned into a problem
 * kind and a logged message in one place.
 */
#include "platform/desktop/DesktopDocumentSaver.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/FileContents.h"
#include "platform/Log.h"
#include "platform/UrlEncoding.h"

namespace platform {

namespace {

// Bounds the names tried for one document, so a folder full of namesakes ends in an error instead
// of an endless search.
constexpr int MOST_NUMBERED = 999;

// An empty HOME counts as unset; the password database is asked next, and the temporary folder is
// the last resort.
std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::temp_directory_path();
}

// EEXIST has no case of its own, so running out of numbered names is reported as Other.
DocumentSaver::Problem problemOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return DocumentSaver::Problem::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
      return DocumentSaver::Problem::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DocumentSaver::Problem::NoSpace;
    default:
      return DocumentSaver::Problem::Other;
  }
}

// Clears the saved list because callers have by then unlinked those files. They must do so before
// calling, since the cleanup reads its paths from that same list.
DocumentSaver::Outcome failure(DocumentSaver::Outcome outcome, int error, const std::string& what) {
  outcome.problem = problemOf(error);
  outcome.detail = what + ": " + std::strerror(error);
  outcome.saved.clear();
  logError("documents: ", outcome.detail);
  return outcome;
}

// Writes every byte and makes sure they reached the disk, so that a full disk shows
// here rather than after the rename; 0 or the errno.
int writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part of the bytes, so the loop goes on with the rest: 10 bytes with 4
    // written leaves 6 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Renames without replacing: 0, EEXIST when the name is taken, or another errno.
int renameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The kernel checks and renames in one step, so a file created by another program in between is
  // not overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: a hard link fails as well when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

DesktopDocumentSaver::DesktopDocumentSaver()
    : DesktopDocumentSaver(documentsFolder(), [](const char* url) { return SDL_OpenURL(url); }) {}

DesktopDocumentSaver::DesktopDocumentSaver(std::filesystem::path folder, Opener opener)
    : folder_(std::move(folder)), opener_(std::move(opener)) {}

// The first line that starts with the key decides, even when its value is unusable; later ones are
// not read. With home /home/u, the value $HOME/Docs gives /home/u/Docs.
std::optional<std::filesystem::path> DesktopDocumentSaver::documentsEntry(std::string_view userDirs,
                                                                          const std::filesystem::path& home) {
  std::istringstream in{std::string(userDirs)};
  for (std::string line; std::getline(in, line);) {
    constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR=\"";
    if (!line.starts_with(KEY)) continue;
    const auto close = line.find('"', KEY.size());
    if (close == std::string::npos) return std::nullopt;
    const std::string value = line.substr(KEY.size(), close - KEY.size());
    // Skips six characters, slash included, because joining a path that starts with a slash would
    // discard the home folder.
    if (value.starts_with("$HOME/") && value.size() > 6) return home / value.substr(6);
    // "$HOME" alone means the folder is switched off.
    if (value.starts_with('/')) return std::filesystem::path(value);
    return std::nullopt;
  }
  return std::nullopt;
}

std::filesystem::path DesktopDocumentSaver::documentsFolder() {
  // Relative values of either variable are ignored, as they would depend on the working directory.
  if (const char* set = std::getenv("XDG_DOCUMENTS_DIR"); set && set[0] == '/') return set;
  const std::filesystem::path home = homeFolder();
  std::filesystem::path config = home / ".config";
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') config = xdg;
  if (const auto bytes = FileContents::bytes(config / "user-dirs.dirs")) {
    const std::string text(bytes->begin(), bytes->end());
    if (auto entry = documentsEntry(text, home)) return *entry;
  }
  return home / "Documents";
}

std::string DesktopDocumentSaver::fileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (const auto& part : path.relative_path()) url += "/" + percentEncode(part.string());
  return url;
}

DocumentSaver::Outcome DesktopDocumentSaver::save(std::span<const Document> documents) {
  Outcome outcome;
  outcome.folder = folder_;
  std::error_code ec;
  // The error_code overloads keep a file system error from throwing; the mkdir below reports it
  // instead. Missing parents get default permissions, and only the last folder is made with 0700.
  if (!std::filesystem::is_directory(folder_, ec)) {
    if (folder_.has_parent_path()) std::filesystem::create_directories(folder_.parent_path(), ec);
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
      return failure(std::move(outcome), errno, "cannot make the folder " + folder_.string());
  }

  // First every document whole under a temporary name, where a full disk or a folder
  // that cannot be written shows; only then the names, so that nothing half-made ever
  // carries one.
  std::vector<std::filesystem::path> temporary;
  // Covers both stages: files still under temporary names and those already renamed. It may change
  // errno, so callers copy the error first.
  auto removeAll = [&] {
    for (const auto& path : temporary) ::unlink(path.c_str());
    for (const Saved& saved : outcome.saved) ::unlink(saved.path.c_str());
  };
  for (const Document& document : documents) {
    std::string pattern = (folder_ / ("." + document.fileName + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      const int error = errno;
      removeAll();
      return failure(std::move(outcome), error, "cannot write in " + folder_.string());
    }
    // Recorded before anything is written, so that a failed write is cleaned up too.
    temporary.emplace_back(pattern);
    int error = ::fchmod(fd, 0600) == 0 ? 0 : errno;
    if (!error) error = writeWhole(fd, document.bytes);
    // A close can report a late write error, but it must not hide an earlier one.
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
      removeAll();
      return failure(std::move(outcome), error,
                     "cannot write " + document.fileName + " in " + folder_.string());
    }
  }
  for (std::size_t i = 0; i < documents.size(); ++i) {
    int error = EEXIST;
    std::filesystem::path path;
    // Only a taken name leads to another attempt; any other error ends the loop at once.
    for (int attempt = 1; error == EEXIST && attempt <= MOST_NUMBERED; ++attempt) {
      path = folder_ / numberedName(documents[i].fileName, attempt);
      error = renameNew(temporary[i], path);
    }
    if (error) {
      removeAll();
      return failure(std::move(outcome), error, "cannot name " + path.string());
    }
    // The temporary name no longer exists. The slot is emptied rather than erased to keep the
    // indexes in step with the documents, and unlinking an empty path merely fails.
    temporary[i].clear();
    outcome.saved.push_back({path, documents[i].bytes.size()});
  }
  // Opening waits until the whole batch has its names, so no program is shown a file that a later
  // failure would remove. A failed opener is only logged, as the document is saved.
  for (std::size_t i = 0; i < documents.size(); ++i) {
    if (!documents[i].open) continue;
    const std::string url = fileUrl(outcome.saved[i].path);
    if (opener_(url.c_str()) != 0) logWarning("documents: cannot open ", url, ": ", SDL_GetError());
  }
  return outcome;
}

}  // namespace platform
