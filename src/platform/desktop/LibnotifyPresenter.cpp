#include "platform/desktop/LibnotifyPresenter.h"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <utility>

#include "platform/Log.h"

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

}  // namespace

void LibnotifyPresenter::Unref::operator()(NotifyNotification* n) const {
  g_signal_handlers_disconnect_by_func(n, reinterpret_cast<gpointer>(&LibnotifyPresenter::closed), nullptr);
  g_object_unref(n);
}

LibnotifyPresenter::LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder)
    : appName_(std::move(appName)), soundFolder_(std::move(soundFolder)) {}

LibnotifyPresenter::~LibnotifyPresenter() {
  shown_.clear();
  if (initialised_) notify_uninit();
}

bool LibnotifyPresenter::available() {
  if (!serverOnSessionBus()) return false;
  if (!initialised_) initialised_ = notify_init(appName_.c_str());
  return initialised_;
}

Status LibnotifyPresenter::show(int id, const LocalNotice& notice) {
  if (!initialised_) return Error{"notifications: not initialised"};
  shown_.erase(id);
  std::unique_ptr<NotifyNotification, Unref> n(
      notify_notification_new(notice.title.c_str(), notice.body.c_str(), nullptr));
  notify_notification_add_action(n.get(), "default", "Open", &LibnotifyPresenter::actionInvoked,
                                 new ActionTarget{this, id},
                                 [](gpointer p) { delete static_cast<ActionTarget*>(p); });
  notify_notification_set_urgency(n.get(),
                                  notice.insistent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
  notify_notification_set_hint(n.get(), "suppress-sound", g_variant_new_boolean(!notice.playSound));
  if (notice.playSound && !notice.soundName.empty()) {
    const std::filesystem::path sound = soundFolder_ / notice.soundName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(sound, ec)) {
      notify_notification_set_hint(n.get(), "sound-file", g_variant_new_string(sound.c_str()));
    }
  }
  g_signal_connect(n.get(), "closed", G_CALLBACK(&LibnotifyPresenter::closed), nullptr);
  GError* raw = nullptr;
  const bool shown = notify_notification_show(n.get(), &raw);
  ErrorPtr error(raw);
  if (!shown) return Error{std::string("notifications: cannot show: ") + (error ? error->message : "?")};
  g_object_set_data(G_OBJECT(n.get()), "vl-presenter", this);
  g_object_set_data(G_OBJECT(n.get()), "vl-id", GINT_TO_POINTER(id));
  shown_.emplace(id, std::move(n));
  return {};
}

void LibnotifyPresenter::close(int id) {
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  notify_notification_close(it->second.get(), nullptr);
  shown_.erase(it);
}

void LibnotifyPresenter::pump() {
  // Bounded, so that a flood of events cannot hold up the frame.
  for (int i = 0; i < 32 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

void LibnotifyPresenter::actionInvoked(NotifyNotification*, char* action, void* data) {
  const auto* target = static_cast<ActionTarget*>(data);
  if (g_strcmp0(action, "default") != 0) return;
  auto listener = target->presenter->onSelected;
  if (listener) listener(target->id);
}

void LibnotifyPresenter::closed(NotifyNotification* n, void*) {
  auto* presenter = static_cast<LibnotifyPresenter*>(g_object_get_data(G_OBJECT(n), "vl-presenter"));
  if (!presenter) return;
  const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(n), "vl-id"));
  auto it = presenter->shown_.find(id);
  if (it == presenter->shown_.end() || it->second.get() != n) return;
  // Still inside the notification's own signal: let it go once the signal is over.
  NotifyNotification* done = it->second.release();
  presenter->shown_.erase(it);
  g_signal_handlers_disconnect_by_func(done, reinterpret_cast<gpointer>(&LibnotifyPresenter::closed),
                                       nullptr);
  g_idle_add(
      [](gpointer object) {
        g_object_unref(object);
        return gboolean(G_SOURCE_REMOVE);
      },
      done);
}

}  // namespace platform
