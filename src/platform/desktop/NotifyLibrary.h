#pragma once

#include <libnotify/notify.h>

#include <memory>
#include <string>

#include "platform/Result.h"

namespace platform {

// The libnotify functions the notification presenter uses, the one list of them. The
// application must run on a desktop without libnotify, so it is opened at run time rather
// than linked; GLib and GIO under it are linked as usual.
#define VL_NOTIFY_FUNCTIONS(X)       \
  X(notify_init)                     \
  X(notify_uninit)                   \
  X(notify_notification_new)         \
  X(notify_notification_add_action)  \
  X(notify_notification_set_urgency) \
  X(notify_notification_set_hint)    \
  X(notify_notification_show)        \
  X(notify_notification_close)

class NotifyLibrary {
 public:
  static constexpr const char* SONAME = "libnotify.so.4";

  // The table of the process, opened on the first call (from any thread) and never closed:
  // libnotify registers GObject types that outlive every object made through it. An error
  // (the same each time) when the library or one of its functions is missing.
  static Result<const NotifyLibrary*> get();
  // Opens the library of that name, with every function of the list or not at all.
  static Result<NotifyLibrary> load(const std::string& soname);

#define VL_NOTIFY_ENTRY(name) decltype(&::name) name = nullptr;
  VL_NOTIFY_FUNCTIONS(VL_NOTIFY_ENTRY)
#undef VL_NOTIFY_ENTRY

 private:
  struct Close {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, Close> handle_;
};

}  // namespace platform
