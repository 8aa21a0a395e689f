/*
 * Carries one-line messages between processes of the same user over a Unix stream socket, one
 * message per connection. send() writes the kind, the identifier and the payload separated by
 * spaces, then closes, and that end of stream tells the listener the message is complete. On the
 * main loop, accept() registers each peer, read() gathers its bytes across calls and hands the
 * parsed parts to receive_, and drop() ends the connection.
 */
#include "platform/desktop/ReminderHandoff.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "platform/Log.h"

namespace platform {

namespace {

bool addressOf(const std::filesystem::path& socket, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  const std::string path = socket.string();
  // The path needs room for its terminating null as well, so one that exactly fills sun_path is
  // refused too.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

ReminderHandoff::ReminderHandoff(MainLoop& loop, std::filesystem::path socket, Receive receive)
    : loop_(loop), socket_(std::move(socket)), receive_(std::move(receive)) {
  sockaddr_un address;
  if (!addressOf(socket_, address)) {
    logError("reminders: the path of the socket is too long: ", socket_.string());
    return;
  }
  // A socket file left at this path would make bind() fail with EADDRINUSE, so the path is cleared
  // first.
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  ::unlink(socket_.c_str());
  // The mode is set between bind() and listen(), because nobody can connect before listen().
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(socket_.c_str(), 0600) != 0 || ::listen(fd_, 8) != 0) {
    logError("reminders: cannot listen at ", socket_.string(), ": ", std::strerror(errno));
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return;
  }
  watch_ = loop_.watch(fd_, POLLIN, [this](short) { accept(); });
}

ReminderHandoff::~ReminderHandoff() {
  while (!peers_.empty()) drop(peers_.begin()->first);
  watch_.reset();
  if (fd_ < 0) return;
  // Only our own socket is removed: a later application may have taken the path over.
  struct stat bound {};
  struct stat there {};
  const bool ours = ::fstat(fd_, &bound) == 0 && ::stat(socket_.c_str(), &there) == 0 &&
                    bound.st_ino == there.st_ino && bound.st_dev == there.st_dev;
  ::close(fd_);
  if (ours) ::unlink(socket_.c_str());
}

void ReminderHandoff::accept() {
  // One wake-up may stand for several waiting connections, so they are taken until accept4() has
  // no more to give.
  for (;;) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer < 0) return;
    ucred cred{};
    socklen_t size = sizeof cred;
    // The kernel reports which user connected; a peer of another user is closed before it gets an
    // entry or a watch.
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 || cred.uid != ::getuid()) {
      ::close(peer);
      continue;
    }
    Peer& p = peers_[peer];
    p.fd = peer;
    // The callback keeps the descriptor number, not a reference to the entry, and read() looks it
    // up again, so a peer already dropped is ignored.
    p.watch = loop_.watch(peer, POLLIN, [this, peer](short) { read(peer); });
  }
}

void ReminderHandoff::read(int fd) {
  auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // What has arrived so far stays in the peer's line until the next call.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n > 0) {
      it->second.line.append(buffer, static_cast<std::size_t>(n));
      // Checked after each piece, so a peer that never stops sending can make the line at most one
      // buffer longer than MAX_LINE.
      if (it->second.line.size() <= MAX_LINE) continue;
      logWarning("reminders: a message on ", socket_.string(), " was too long");
      drop(fd);
      return;
    }
    break;  // the end of the message, or a failure
  }
  // The text is moved out first because drop() erases the entry that holds it.
  std::string line = std::move(it->second.line);
  drop(fd);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  const auto space = line.find(' ');
  // For "open 12 a b" the spaces are found at 4 and 7, giving the kind "open", the identifier 12
  // and the payload "a b"; later spaces belong to the payload.
  const auto second = space == std::string::npos ? space : line.find(' ', space + 1);
  int id = 0;
  bool understood = space != std::string::npos;
  if (understood) {
    const char* idStart = line.data() + space + 1;
    const char* idEnd = line.data() + (second == std::string::npos ? line.size() : second);
    // The number must fill its whole field: "12x" stops at the x and is refused. An empty field
    // needs its own test, since there the parser also stops at idEnd.
    understood = idStart != idEnd && std::from_chars(idStart, idEnd, id).ptr == idEnd;
  }
  if (!understood) {
    logWarning("reminders: a message on ", socket_.string(), " was not understood");
    return;
  }
  const std::string payload = second == std::string::npos ? std::string() : line.substr(second + 1);
  if (receive_) receive_(line.substr(0, space), id, payload);
}

void ReminderHandoff::drop(int fd) {
  auto it = peers_.find(fd);
  if (it == peers_.end()) return;
  it->second.watch.reset();
  ::close(fd);
  peers_.erase(it);
}

// The kind must contain no space, or the reader would take its second word for the identifier. The
// socket is blocking, and success means only that the bytes were handed to the kernel, not that
// the listener understood them.
Status ReminderHandoff::send(const std::filesystem::path& socket, const std::string& kind, int id,
                             const std::string& payload) {
  sockaddr_un address;
  if (!addressOf(socket, address)) return Error{"the path of the socket is too long"};
  std::string line = kind + " " + std::to_string(id) + " " + payload;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  line += '\n';
  if (line.size() > MAX_LINE) return Error{"the message is too long"};
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Error{std::string("no socket: ") + std::strerror(errno)};
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // The error text is built before close(), which could change errno.
    const Error error{"the application is not listening: " + std::string(std::strerror(errno))};
    ::close(fd);
    return error;
  }
  std::size_t done = 0;
  while (done < line.size()) {
    // MSG_NOSIGNAL turns a listener that has gone away into an error here instead of a SIGPIPE
    // that would end the process. A partial send continues from done.
    const ssize_t n = ::send(fd, line.data() + done, line.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const Error error{"cannot hand over: " + std::string(std::strerror(errno))};
      ::close(fd);
      return error;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return {};
}

}  // namespace platform
