/*
 * Runs a web view in a process of its own and exchanges lines with it over a socket pair, which
 * serves as the helper's standard input and output. The constructor starts the helper, and
 * commands go out through send. readSocket gathers what comes back, cuts it into lines and gives
 * each to handle, which records state or calls a listener. Listeners may destroy the view, so the
 * shared alive flag is checked before the object is touched again.
 */
#include "platform/desktop/HelperWebView.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Address.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/desktop/WebViewProtocol.h"

extern char** environ;

namespace platform {

namespace {

constexpr int END_WAIT_MS = 1000;

}  // namespace

HelperWebView::HelperWebView(const std::string& helperPath, unsigned long parentWindow,
                             const std::string& cacheFolder, MainLoop& loop, Placement placement)
    : placement_(std::move(placement)) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    startError_ = std::string("no socket for the web view helper: ") + std::strerror(errno);
  } else {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 stay open across the exec, while both original ends close there.
    // Were the application's end left open in the helper, it would not see the socket close.
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pair[1], STDOUT_FILENO);
    const std::string parent = std::to_string(parentWindow);
    std::vector<char*> argv = {const_cast<char*>(helperPath.c_str()),  const_cast<char*>("--parent"),
                               const_cast<char*>(parent.c_str()),      const_cast<char*>("--cache"),
                               const_cast<char*>(cacheFolder.c_str()), nullptr};
    const int spawned = ::posix_spawn(&pid_, helperPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (spawned != 0) {
      // After a failed spawn the id is unspecified; -1 keeps end() from waiting for or killing
      // some other process.
      pid_ = -1;
      ::close(pair[0]);
      startError_ = "the web view helper " + helperPath + " could not be started: " + std::strerror(spawned);
    } else {
      socket_ = pair[0];
      ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
      watch_ = loop.watch(socket_, POLLIN, [this](short) { readSocket(); });
    }
  }
  // No listener can be set while the constructor runs, so a start error waits for this step. After
  // a good start the message is empty and the step does nothing.
  step_ = loop.addStep(MainLoop::Phase::Services, [this] {
    reportStartError();
    return false;
  });
}

// The flag is cleared first, for a readSocket or handle call that may still be on the stack.
HelperWebView::~HelperWebView() {
  *alive_ = false;
  end();
}

// May run twice, when the helper ends and again from the destructor; the -1 values make the second
// run do nothing.
void HelperWebView::end() {
  watch_.reset();
  if (socket_ >= 0) {
    // The helper ends when its socket closes.
    ::close(socket_);
    socket_ = -1;
  }
  if (pid_ <= 0) return;
  int status = 0;
  // Looks every 5 ms, so at most 1000 / 5 = 200 times, before the helper is killed. The caller
  // waits meanwhile, and the process is reaped either way.
  for (int waited = 0; waited < END_WAIT_MS; waited += 5) {
    if (::waitpid(pid_, &status, WNOHANG) != 0) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  logWarning("HelperWebView: the web view helper did not end by itself; it is stopped");
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

void HelperWebView::setRect(const ViewRect& rect) {
  const ViewRect r = placement_ ? placement_(rect) : rect;
  send(WebViewProtocol::line(
      "rect", {std::to_string(r.x), std::to_string(r.y), std::to_string(r.width), std::to_string(r.height)}));
}

void HelperWebView::load(const std::string& url) {
  send(WebViewProtocol::line("load", {url}));
}

void HelperWebView::runScript(const std::string& script) {
  send(WebViewProtocol::line("script", {script}));
}

void HelperWebView::requestSnapshot(const std::string& pngPath) {
  // Cleared so that the path of an earlier picture is not taken for the new one.
  snapshot_.clear();
  send(WebViewProtocol::line("snapshot", {pngPath}));
}

void HelperWebView::send(const std::string& line) {
  if (socket_ < 0) return;
  std::size_t sent = 0;
  while (sent < line.size()) {
    // The socket may take only part of a line, hence the loop. MSG_NOSIGNAL turns a write to an
    // ended helper into an error instead of a SIGPIPE, which by default would end the application.
    const ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
      return;  // the helper has gone; the next poll tells
    }
  }
}

void HelperWebView::fail(const std::string& message) {
  logWarning("HelperWebView: ", message);
  auto listener = onError;
  if (listener) listener(message);
}

void HelperWebView::reportStartError() {
  if (startError_.empty()) return;
  const std::string message = std::move(startError_);
  // A moved-from string has no certain value; clearing it makes sure the error is told once.
  startError_.clear();
  fail(message);
}

void HelperWebView::readSocket() {
  const auto alive = alive_;
  char buffer[4096];
  bool ended = false;
  while (true) {
    const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
    if (n > 0) {
      input_.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // Zero means the helper closed its end; EAGAIN and EINTR only mean nothing more for now. Lines
    // already received are still handled before the end is reported.
    ended = n == 0 || (errno != EAGAIN && errno != EINTR);
    break;
  }
  // Only whole lines are handled: "rea" stays in input_ until "dy" and a newline arrive.
  for (auto end = input_.find('\n'); end != std::string::npos; end = input_.find('\n')) {
    const std::string line = input_.substr(0, end);
    input_.erase(0, end + 1);
    handle(line);
    // A listener may have disposed of this view.
    if (!*alive) return;
  }
  if (ended) {
    // Ended before the listener is told, so running() is already false when onError is called.
    end();
    fail("the web view helper has ended");
  }
}

void HelperWebView::handle(const std::string& line) {
  const auto message = WebViewProtocol::parse(line);
  if (!message) {
    logWarning("HelperWebView: an unreadable line from the web view helper");
    return;
  }
  const std::vector<std::string>& m = *message;
  if (m[0] == "ready") {
    ready_ = true;
  } else if (m[0] == "loaded" && m.size() == 2) {
    loaded_ = m[1];
  } else if (m[0] == "snapshot" && m.size() == 2) {
    snapshot_ = m[1];
  } else if (m[0] == "error" && m.size() == 2) {
    fail(m[1]);
  } else if (m[0] == "committed" && m.size() == 2) {
    committed_.push_back(m[1]);
  } else if (m[0] == "failed" && m.size() == 3) {
    fail(Address::forLog(m[1]) + " did not load: " + m[2]);
  } else if (m[0] == "refused" && m.size() == 3) {
    refused_.push_back(m[1]);
    logInfo("HelperWebView: refused ", Address::forLog(m[1]), ": ", m[2]);
  } else if (m[0] == "crashed" && m.size() == 2) {
    logWarning("HelperWebView: the page's process ended: ", m[1]);
    auto listener = onCrash;
    if (listener) listener(m[1]);
  } else if (m[0] == "navigation" && m.size() == 3) {
    const auto alive = alive_;
    auto listener = onNavigation;
    // Without a listener the navigation is allowed. The listener judges m[2], while m[1] goes back
    // unchanged: the fields navigation, 7 and an address are answered with decide, 7 and allow or
    // cancel.
    const bool allow = !listener || listener(m[2]);
    if (*alive) send(WebViewProtocol::line("decide", {m[1], allow ? "allow" : "cancel"}));
  } else {
    logWarning("HelperWebView: an unknown line from the web view helper");
  }
}

}  // namespace platform
