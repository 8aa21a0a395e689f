#include "platform/desktop/NotifyLibrary.h"

#include "platform/LibraryLoader.h"

namespace platform {

Result<const NotifyLibrary*> NotifyLibrary::get() {
  return processWideTable<NotifyLibrary>();
}

Result<NotifyLibrary> NotifyLibrary::load(const Sonames& sonames) {
  LibraryLoader loader;
  NotifyLibrary t{};
  const SharedLibrary* notify = loader.open(sonames.notify);
  VL_RESOLVE(loader, notify, t, notify_init);
  VL_RESOLVE(loader, notify, t, notify_uninit);
  VL_RESOLVE(loader, notify, t, notify_notification_new);
  VL_RESOLVE(loader, notify, t, notify_notification_add_action);
  VL_RESOLVE(loader, notify, t, notify_notification_set_urgency);
  VL_RESOLVE(loader, notify, t, notify_notification_set_hint);
  VL_RESOLVE(loader, notify, t, notify_notification_show);
  VL_RESOLVE(loader, notify, t, notify_notification_close);
  const SharedLibrary* gio = loader.open(sonames.gio);
  VL_RESOLVE(loader, gio, t, g_bus_get_sync);
  VL_RESOLVE(loader, gio, t, g_dbus_connection_set_exit_on_close);
  VL_RESOLVE(loader, gio, t, g_dbus_connection_call_sync);
  const SharedLibrary* gobject = loader.open(sonames.gobject);
  VL_RESOLVE(loader, gobject, t, g_object_unref);
  VL_RESOLVE(loader, gobject, t, g_object_set_data);
  VL_RESOLVE(loader, gobject, t, g_object_get_data);
  VL_RESOLVE(loader, gobject, t, g_signal_connect_data);
  VL_RESOLVE(loader, gobject, t, g_signal_handlers_disconnect_matched);
  const SharedLibrary* glib = loader.open(sonames.glib);
  VL_RESOLVE(loader, glib, t, g_error_free);
  VL_RESOLVE(loader, glib, t, g_strcmp0);
  VL_RESOLVE(loader, glib, t, g_idle_add);
  VL_RESOLVE(loader, glib, t, g_main_context_iteration);
  VL_RESOLVE(loader, glib, t, g_variant_new);
  VL_RESOLVE(loader, glib, t, g_variant_new_boolean);
  VL_RESOLVE(loader, glib, t, g_variant_new_string);
  VL_RESOLVE(loader, glib, t, g_variant_get);
  VL_RESOLVE(loader, glib, t, g_variant_unref);
  VL_RESOLVE(loader, glib, t, g_variant_iter_next);
  VL_RESOLVE(loader, glib, t, g_variant_iter_free);
  return loader.finish(std::move(t), "notifications are unavailable");
}

}  // namespace platform
