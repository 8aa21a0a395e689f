#include "platform/desktop/LibnotifyPresenter.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/desktop/NotifyLibrary.h"

namespace platform {

namespace {

constexpr const char* SERVER_NAME = "org.freedesktop.Notifications";
constexpr int BUS_TIMEOUT_MS = 1000;

struct GErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

struct ObjectUnref {
  void operator()(gpointer o) const { g_object_unref(o); }
};

// Where the session bus library would look for the bus: the address it is given, the
// bus socket in the user's runtime folder, or (with a display) one it may start.
bool sessionBusMayExist() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("DBUS_SESSION_BUS_ADDRESS") || set("DISPLAY")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

// Asks the bus itself, with a short time-out, so that a missing or broken server
// never holds the application up.
bool serverOnSessionBus() {
  GError* raw = nullptr;
  std::unique_ptr<GDBusConnection, ObjectUnref> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
  ErrorPtr error(raw);
  if (!bus) {
    logInfo("notifications: no session bus (", error ? error->message : "?", ")");
    return false;
  }
  // The shared session connection would otherwise end the process when the bus goes
  // away; the application carries on without notifications instead.
  g_dbus_connection_set_exit_on_close(bus.get(), FALSE);
  auto call = [&](const char* method, GVariant* args, const char* replyType) {
    GError* callError = nullptr;
    VariantPtr reply(g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, args,
        G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, BUS_TIMEOUT_MS, nullptr, &callError));
    ErrorPtr owned(callError);
    if (!reply) logInfo("notifications: ", method, " failed: ", owned ? owned->message : "?");
    return reply;
  };
  if (auto owner = call("NameHasOwner", g_variant_new("(s)", SERVER_NAME), "(b)")) {
    gboolean has = FALSE;
    g_variant_get(owner.get(), "(b)", &has);
    if (has) return true;
  }
  if (auto names = call("ListActivatableNames", nullptr, "(as)")) {
    GVariantIter* iter = nullptr;
    const char* name = nullptr;
    bool found = false;
    g_variant_get(names.get(), "(as)", &iter);
    while (g_variant_iter_next(iter, "&s", &name)) found = found || g_strcmp0(name, SERVER_NAME) == 0;
    g_variant_iter_free(iter);
    if (found) return true;
  }
  logInfo("notifications: no notification server on the session bus");
  return false;
}

struct ActionTarget {
  LibnotifyPresenter* presenter;
  int id;
};

void disconnectClosed(NotifyNotification* n, GCallback handler, void* presenter) {
  g_signal_handlers_disconnect_matched(
      n, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA), 0, 0, nullptr,
      reinterpret_cast<gpointer>(handler), presenter);
}

}  // namespace

void LibnotifyPresenter::Unref::operator()(NotifyNotification* n) const {
  disconnectClosed(n, reinterpret_cast<GCallback>(&LibnotifyPresenter::closed), presenter);
  g_object_unref(n);
}

LibnotifyPresenter::LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder)
    : appName_(std::move(appName)), soundFolder_(std::move(soundFolder)) {}

LibnotifyPresenter::LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder,
                                       Result<const NotifyLibrary*> library)
    : LibnotifyPresenter(std::move(appName), std::move(soundFolder)) {
  load(library);
}

bool LibnotifyPresenter::load(const Result<const NotifyLibrary*>& library) {
  loaded_ = true;
  if (library) {
    notify_ = library.value();
  } else {
    unavailable_ = library.error();
  }
  return notify_ != nullptr;
}

LibnotifyPresenter::~LibnotifyPresenter() {
  if (bus_) {
    // The filter's copy of the wake goes with its last call.
    g_dbus_connection_remove_filter(bus_, filter_);
    g_object_unref(bus_);
  }
  shown_.clear();
  if (initialised_) notify_->notify_uninit();
}

bool LibnotifyPresenter::available() {
  // Without an address, a bus in the user's runtime folder or a display to start one for,
  // there is no session bus to ask: the libraries are not even loaded for that answer.
  if (!loaded_ && !sessionBusMayExist()) {
    logInfo("notifications: no session bus (no bus address, no bus in the runtime folder, no display)");
    return false;
  }
  // The libraries are loaded by the first question, not with the presenter.
  if (!loaded_) load(NotifyLibrary::get());
  if (!notify_) {
    logInfo("notifications: ", unavailable_);
    return false;
  }
  if (!serverOnSessionBus()) return false;
  if (!initialised_) {
    initialised_ = notify_->notify_init(appName_.c_str());
    if (initialised_) watchBus();
  }
  return initialised_;
}

void LibnotifyPresenter::watchBus() {
  if (!wake_ || bus_) return;
  GError* raw = nullptr;
  bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw);
  ErrorPtr error(raw);
  if (!bus_) return;
  // Runs on the bus library's own thread for every message: it only raises the alarm;
  // the signal itself is handled by pump() on the loop's thread.
  auto filter = [](GDBusConnection*, GDBusMessage* message, gboolean incoming,
                   gpointer data) -> GDBusMessage* {
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_SIGNAL &&
        g_strcmp0(g_dbus_message_get_interface(message), SERVER_NAME) == 0) {
      (*static_cast<std::function<void()>*>(data))();
    }
    return message;
  };
  filter_ = g_dbus_connection_add_filter(bus_, filter, new std::function<void()>(wake_), [](gpointer data) {
    delete static_cast<std::function<void()>*>(data);
  });
}

Status LibnotifyPresenter::show(int id, const LocalNotice& notice) {
  if (!initialised_) return Error{"notifications: not initialised"};
  const NotifyLibrary& lib = *notify_;
  shown_.erase(id);
  std::unique_ptr<NotifyNotification, Unref> n(
      lib.notify_notification_new(notice.title.c_str(), notice.body.c_str(), nullptr), Unref{this});
  lib.notify_notification_add_action(n.get(), "default", "Open", &LibnotifyPresenter::actionInvoked,
                                     new ActionTarget{this, id},
                                     [](gpointer p) { delete static_cast<ActionTarget*>(p); });
  lib.notify_notification_set_urgency(n.get(),
                                      notice.insistent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
  lib.notify_notification_set_hint(n.get(), "suppress-sound", g_variant_new_boolean(!notice.playSound));
  if (notice.playSound && !notice.soundName.empty()) {
    const std::filesystem::path sound = soundFolder_ / notice.soundName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(sound, ec)) {
      lib.notify_notification_set_hint(n.get(), "sound-file", g_variant_new_string(sound.c_str()));
    }
  }
  g_signal_connect_data(n.get(), "closed", reinterpret_cast<GCallback>(&LibnotifyPresenter::closed), this,
                        nullptr, GConnectFlags(0));
  GError* raw = nullptr;
  const bool shown = lib.notify_notification_show(n.get(), &raw);
  ErrorPtr error(raw);
  if (!shown) return Error{std::string("notifications: cannot show: ") + (error ? error->message : "?")};
  g_object_set_data(G_OBJECT(n.get()), "vl-id", GINT_TO_POINTER(id));
  shown_.emplace(id, std::move(n));
  return {};
}

void LibnotifyPresenter::close(int id) {
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  notify_->notify_notification_close(it->second.get(), nullptr);
  shown_.erase(it);
}

void LibnotifyPresenter::pump() {
  if (!notify_) return;
  // Bounded, so that a flood of events cannot hold up the frame.
  for (int i = 0; i < 32 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

void LibnotifyPresenter::actionInvoked(NotifyNotification*, char* action, void* data) {
  const auto* target = static_cast<ActionTarget*>(data);
  if (!action || std::string_view(action) != "default") return;
  auto listener = target->presenter->onSelected;
  if (listener) listener(target->id);
}

void LibnotifyPresenter::closed(NotifyNotification* n, void* data) {
  auto* presenter = static_cast<LibnotifyPresenter*>(data);
  const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(n), "vl-id"));
  auto it = presenter->shown_.find(id);
  if (it == presenter->shown_.end() || it->second.get() != n) return;
  // Still inside the notification's own signal: let it go once the signal is over.
  NotifyNotification* done = it->second.release();
  presenter->shown_.erase(it);
  disconnectClosed(done, reinterpret_cast<GCallback>(&LibnotifyPresenter::closed), presenter);
  g_idle_add(
      [](gpointer p) {
        g_object_unref(p);
        return gboolean(G_SOURCE_REMOVE);
      },
      done);
  auto listener = presenter->onClosed;
  if (listener) listener(id);
}

}  // namespace platform
