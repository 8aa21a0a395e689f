// The notification path end to end: a private session bus (dbus-daemon) and a
// notification server of the test's own on it, in a thread with its own GLib context.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/LibnotifyPresenter.h"

using namespace platform;

namespace {

// GDBus checks incoming calls against these signatures before handing them on, so the argument
// types must agree with the format strings in NotificationServer::call.
constexpr const char* INTERFACE_XML = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

// A session bus of the test's own, ended with the test. Its configuration names no service
// folders, so no notification server installed on the machine is started on demand: the only
// server is the one the test runs.
class PrivateBus {
 public:
  // Any step that fails leaves the address empty or the pid at 0, which ok() reports; the
  // constructor itself signals nothing.
  PrivateBus() {
    const std::string config = configFile();
    if (config.empty()) return;
    // With --fork the command returns while the daemon lives on, so the pipe comes to its end.
    // Both values are printed on standard output, the address first and then the pid, and are read
    // in that order.
    const std::string command =
        "dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return;
    char line[512];
    // fgets keeps the line end, which would otherwise become part of the bus address.
    if (fgets(line, sizeof line, out)) address_ = trimmed(line);
    if (fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    pclose(out);
  }
  ~PrivateBus() {
    // The forked daemon is no child of this process and cannot be waited for, so its end is seen
    // by probing the pid with signal 0, for at most 200 times 5 ms, about a second.
    if (pid_ > 0) kill(pid_, SIGTERM);
    // The daemon removes its socket as it ends: its folder goes once it has gone.
    for (int i = 0; pid_ > 0 && i < 200 && kill(pid_, 0) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The overload with an error code is used so that the destructor does not throw when removal
    // fails.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return !address_.empty() && pid_ > 0; }
  const std::string& address() const { return address_; }

 private:
  std::string configFile() {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char folder[] = "/tmp/vlback-bus-XXXXXX";
    if (!mkdtemp(folder)) return {};
    folder_ = folder;
    const std::string path = std::string(folder) + "/session.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the daemon is started with it. The policy allows owning any name, which the test's server
    // needs.
    std::ofstream(path) << "<busconfig><type>session</type><listen>unix:tmpdir=" << folder
                        << "</listen><policy context=\"default\"><allow send_destination=\"*\" "
                           "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                           "</policy></busconfig>\n";
    return path;
  }
  static std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  std::string folder_;
  std::string address_;
  int pid_ = 0;
};

// What one Notify call carried. serverId is the number the server gave, not the id the application
// passed to the presenter.
struct Shown {
  std::uint32_t serverId;
  std::string summary;
  std::string body;
  std::vector<std::string> actions;
  bool suppressSound;
};

// Stands in for the desktop's notification server. Its own thread runs the GLib loop and answers
// the calls, while the test reads results from outside; the mutex guards the state, both lists and
// the last id. The connection and loop pointers are written by that thread before it reports
// Ready, so the test should use the server only once ready() is true.
class NotificationServer {
 public:
  explicit NotificationServer(std::string address) : address_(std::move(address)) {
    // Started in the body, when all members exist: thread_ is declared before the mutex and the
    // state that run() uses.
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // Returns as soon as the name is owned or the start has failed. After five seconds without
    // either, the state is still Starting and ready() is false.
    changed_.wait_for(lock, std::chrono::seconds(5), [this] { return state_ != State::Starting; });
  }
  ~NotificationServer() {
    // There is no loop when the connection failed. Quitting from this thread is allowed and wakes
    // the loop, and the join then keeps the members alive until run() has finished with them.
    if (loop_) g_main_loop_quit(loop_);
    thread_.join();
  }

  bool ready() {
    std::lock_guard lock(mutex_);
    return state_ == State::Ready;
  }
  // Hands out a copy made under the lock, so the caller can read it while more calls arrive.
  std::vector<Shown> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<std::uint32_t> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }
  // Acts as a person clicking the notification: broadcasts ActionInvoked with the server's id and
  // the key "default". The flush makes sure the signal has been sent before this returns.
  void clickDefaultAction(std::uint32_t serverId) {
    g_dbus_connection_emit_signal(connection_, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", serverId, "default"), nullptr);
    g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  }

 private:
  enum class State { Starting, Ready, Failed };

  void run() {
    GMainContext* context = g_main_context_new();
    // GDBus delivers method calls and name events to the context that is the thread's default when
    // they are registered, so this must come before the connection and everything built on it.
    g_main_context_push_thread_default(context);
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(INTERFACE_XML, nullptr);
    static const GDBusInterfaceVTable vtable = {&NotificationServer::call, nullptr, nullptr, {}};
    guint owner = 0;
    if (connection_ && node) {
      // Registered before the name is requested, so a client that sees the name finds the object
      // already there.
      g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", node->interfaces[0],
                                        &vtable, this, nullptr, nullptr);
      // Owning the name completes later, through acquired or lost, once the loop below runs; that
      // is what moves the state on from Starting.
      owner = g_bus_own_name_on_connection(connection_, "org.freedesktop.Notifications",
                                           G_BUS_NAME_OWNER_FLAGS_NONE, &NotificationServer::acquired,
                                           &NotificationServer::lost, this, nullptr);
      loop_ = g_main_loop_new(context, FALSE);
      g_main_loop_run(loop_);
    } else {
      // Ends the constructor's wait at once instead of letting it run to its five seconds.
      setState(State::Failed);
    }
    // Reached after the loop has been quit or the start has failed, so each piece is released only
    // if it was made; the name goes while the connection still exists.
    if (owner) g_bus_unown_name(owner);
    if (loop_) g_main_loop_unref(loop_);
    if (node) g_dbus_node_info_unref(node);
    if (connection_) g_object_unref(connection_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  void setState(State state) {
    {
      // The lock is released before the notify, so the woken constructor does not have to wait for
      // it.
      std::lock_guard lock(mutex_);
      state_ = state;
    }
    changed_.notify_all();
  }
  static void acquired(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<NotificationServer*>(self)->setState(State::Ready);
  }
  // Called when the name could not be had as well as when it is taken away later.
  static void lost(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<NotificationServer*>(self)->setState(State::Failed);
  }

  static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                   GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<NotificationServer*>(data);
    const std::string name = method;
    if (name == "Notify") {
      const gchar *app, *icon, *summary, *body;
      guint32 replaces;
      GVariantIter *actions, *hints;
      gint32 timeout;
      // The "&s" texts point into the parameters and are copied into Shown, while the two
      // iterators belong to this function and are freed below.
      g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                    &hints, &timeout);
      Shown shown{0, summary, body, {}, false};
      const gchar* action;
      while (g_variant_iter_next(actions, "&s", &action)) shown.actions.emplace_back(action);
      const gchar* key;
      GVariant* value;
      // Each step gives a new reference to the value, which has to be released on every pass.
      while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
        if (g_strcmp0(key, "suppress-sound") == 0) shown.suppressSound = g_variant_get_boolean(value);
        g_variant_unref(value);
      }
      g_variant_iter_free(actions);
      g_variant_iter_free(hints);
      {
        std::lock_guard lock(self->mutex_);
        // A nonzero replaces keeps that notification's number. Otherwise numbers count up from 1,
        // as 0 means "replaces nothing" in the request.
        shown.serverId = replaces ? replaces : ++self->lastId_;
        self->shown_.push_back(shown);
      }
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", shown.serverId));
    } else if (name == "CloseNotification") {
      guint32 id;
      g_variant_get(parameters, "(u)", &id);
      {
        std::lock_guard lock(self->mutex_);
        self->closed_.push_back(id);
      }
      // CloseNotification has no out arguments, so the reply is empty; it is still sent, as the
      // caller may be waiting for it.
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "GetCapabilities") {
      // The "^as" format reads an array ended by a null pointer. Listing "actions" tells clients
      // that a notification may be clicked.
      const gchar* caps[] = {"actions", "body", "sound", nullptr};
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
      // GetServerInformation is the one method of the interface left, and it answers with four
      // strings.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "test", "vl", "1", "1.2"));
    }
  }

  std::string address_;
  std::thread thread_;
  GDBusConnection* connection_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::Starting;
  std::vector<Shown> shown_;
  std::vector<std::uint32_t> closed_;
  std::uint32_t lastId_ = 0;
};

// Runs frames in real time until the condition holds, testing it before the first frame. Returns
// false after five seconds, so a lost message fails the test instead of hanging it.
bool runUntil(MainLoop& loop, const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    loop.runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

TEST(LibnotifyPresenterOnABus, ShowsThroughTheServerAndReportsItsSelection) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
  // Set before any presenter exists, so that they connect to the private bus and not to the
  // desktop's.
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);

  // Has to come before the server starts: here the bus answers but nobody owns the notification
  // name.
  EXPECT_FALSE(LibnotifyPresenter("vlback-test", "/nonexistent").available()) << "a bus without a server";

  NotificationServer server(bus.address());
  ASSERT_TRUE(server.ready());
  SystemClock clock;
  TimerQueue timers(clock);
  MainLoop loop(timers);
  // As the reminder agent runs it: the bus wakes the loop, a step pumps the presenter.
  LibnotifyPresenter presenter("vlback-test", "/nonexistent");
  presenter.wakeOnArrival(loop.wakeHandle());
  auto pump = loop.addStep(MainLoop::Phase::Services, [&] {
    presenter.pump();
    return false;
  });
  ASSERT_TRUE(presenter.available());

  std::vector<std::string> events;
  presenter.onSelected = [&](int id) { events.push_back("selected " + std::to_string(id)); };
  LocalNotice notice;
  notice.title = notice.body = notice.tickerText = "Knee rolls";
  notice.payload = "knee_rolls";
  // Expected to reach the server as the suppress-sound hint.
  notice.playSound = false;
  ASSERT_TRUE(presenter.show(4, notice).ok());
  // Fills the first place, so the selection becomes the second event, the count the loop's step
  // waits for.
  events.push_back("shown");
  ASSERT_TRUE(runUntil(loop, [&] { return !server.shown().empty(); }));
  const auto shown = server.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].summary, "Knee rolls");
  EXPECT_EQ(shown[0].body, "Knee rolls");
  // Actions come as pairs of key and label, so a single action makes two entries.
  ASSERT_GE(shown[0].actions.size(), 2u);
  EXPECT_EQ(shown[0].actions[0], "default");
  EXPECT_TRUE(shown[0].suppressSound);

  // The selection comes while the loop rests with nothing to do: it must end the rest
  // itself, since nothing else would before the guard's five seconds.
  bool restedOut = false;
  // Without this guard a selection that failed to wake the loop would leave run() waiting for
  // good.
  auto guard = timers.once(5000, [&] { restedOut = true; });
  auto done = loop.addStep(MainLoop::Phase::Frame, [&] {
    if (events.size() == 2 || restedOut) loop.quit();
    return false;
  });
  std::thread person([&] {
    // Gives the loop time to come to rest first, so the click tests the waking and not a pass
    // already under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.clickDefaultAction(shown[0].serverId);
  });
  loop.run();
  // Joined before the server and the list it captured by reference go out of scope.
  person.join();
  EXPECT_FALSE(restedOut) << "the loop was not woken for the selection";
  ASSERT_EQ(events.size(), 2u);
  // The click carried the server's number, and the presenter turned it back into the application's
  // id 4.
  EXPECT_EQ(events[1], "selected 4");

  presenter.close(4);
  // The closing works the other way, from id 4 to the server's number. It is read without running
  // the loop, so the server must have handled the call by the time close returns.
  EXPECT_EQ(server.closed(), std::vector<std::uint32_t>{shown[0].serverId});
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// With no bus address, no bus socket in the runtime folder and no display to start a bus
// for, there is nothing to ask: unavailable at once, saying why.
TEST(LibnotifyPresenter, WithNoWayToReachABusItIsUnavailableAtOnce) {
  // set tells a variable that was empty from one that was absent, since both are stored with an
  // empty value.
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
  const std::string emptyRuntime = testing::TempDir() + "vl-no-bus-runtime";
  std::filesystem::create_directories(emptyRuntime);
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR"}) {
    const char* v = getenv(name);
    // The value is copied before the variable is removed, as the pointer may not stay valid
    // afterwards.
    saved.push_back({name, v ? v : "", v != nullptr});
    unsetenv(name);
  }
  setenv("XDG_RUNTIME_DIR", emptyRuntime.c_str(), 1);
  std::vector<std::string> lines;
  // In place before the presenter is made, so the reason is caught whether it is logged on
  // construction or by available().
  auto sink =
      platform::Log::addSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(LibnotifyPresenter("vlback-test", "/nonexistent").available());
  bool said = false;
  for (const std::string& line : lines) said = said || line.find("no session bus") != std::string::npos;
  EXPECT_TRUE(said);
  // Puts back all three variables, since later tests in the same process would see the changes.
  for (const Saved& s : saved) {
    if (s.set) {
      setenv(s.name, s.value.c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}
