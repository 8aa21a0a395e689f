#pragma once

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <string>

#include "platform/LibraryTable.h"
#include "platform/Result.h"

namespace platform {

// The libnotify, GIO, GObject and GLib functions the notification presenter uses. All
// but GLib (which the text engine links anyway) are loaded on first use, so they cost
// the application's start nothing.
struct NotifyFunctions {
  decltype(&::notify_init) notify_init;
  decltype(&::notify_uninit) notify_uninit;
  decltype(&::notify_notification_new) notify_notification_new;
  decltype(&::notify_notification_add_action) notify_notification_add_action;
  decltype(&::notify_notification_set_urgency) notify_notification_set_urgency;
  decltype(&::notify_notification_set_hint) notify_notification_set_hint;
  decltype(&::notify_notification_show) notify_notification_show;
  decltype(&::notify_notification_close) notify_notification_close;

  decltype(&::g_bus_get_sync) g_bus_get_sync;
  decltype(&::g_dbus_connection_set_exit_on_close) g_dbus_connection_set_exit_on_close;
  decltype(&::g_dbus_connection_call_sync) g_dbus_connection_call_sync;

  decltype(&::g_object_unref) g_object_unref;
  decltype(&::g_object_set_data) g_object_set_data;
  decltype(&::g_object_get_data) g_object_get_data;
  decltype(&::g_signal_connect_data) g_signal_connect_data;
  decltype(&::g_signal_handlers_disconnect_matched) g_signal_handlers_disconnect_matched;

  decltype(&::g_error_free) g_error_free;
  decltype(&::g_strcmp0) g_strcmp0;
  decltype(&::g_idle_add) g_idle_add;
  decltype(&::g_main_context_iteration) g_main_context_iteration;
  decltype(&::g_variant_new) g_variant_new;
  decltype(&::g_variant_new_boolean) g_variant_new_boolean;
  decltype(&::g_variant_new_string) g_variant_new_string;
  decltype(&::g_variant_get) g_variant_get;
  decltype(&::g_variant_unref) g_variant_unref;
  decltype(&::g_variant_iter_next) g_variant_iter_next;
  decltype(&::g_variant_iter_free) g_variant_iter_free;
};

class NotifyLibrary : public LibraryTable<NotifyFunctions> {
 public:
  struct Sonames {
    std::string notify = "libnotify.so.4";
    std::string gio = "libgio-2.0.so.0";
    std::string gobject = "libgobject-2.0.so.0";
    std::string glib = "libglib-2.0.so.0";
  };
  // The table of the process, loaded on the first call (from any thread); an error (the
  // same each time) when a library or one of its functions is missing.
  static Result<const NotifyLibrary*> get();
  static Result<NotifyLibrary> load(const Sonames& sonames);
};

}  // namespace platform
