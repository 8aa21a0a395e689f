/*
 * Opens libnotify at run time and fills a table of function pointers from the one macro list, so a
 * missing library becomes an Error instead of a failed program start.
 */
#include "platform/desktop/NotifyLibrary.h"

#include <dlfcn.h>

namespace platform {

void NotifyLibrary::Close::operator()(void* handle) const {
  dlclose(handle);
}

Result<const NotifyLibrary*> NotifyLibrary::get() {
  // Initialised once even when threads race, and kept on the heap so that no destructor closes the
  // library at exit.
  static const Result<NotifyLibrary>* const loaded = new Result<NotifyLibrary>(load(SONAME));
  if (!loaded->ok()) return Error{loaded->error()};
  return &loaded->value();
}

Result<NotifyLibrary> NotifyLibrary::load(const std::string& soname) {
  NotifyLibrary library;
  // Clears an older error, so the message below belongs to this dlopen.
  dlerror();
  library.handle_.reset(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (!library.handle_) {
    const char* why = dlerror();
    return Error{"notifications are unavailable: cannot load " + soname + ": " + (why ? why : "not found")};
  }
  // Gathers every absent name, as in "notify_init, notify_uninit", before failing.
  std::string missing;
  // The entry's type comes from the library's header, so a call through it is checked as
  // a direct call would be.
#define VL_NOTIFY_RESOLVE(name)                                                                 \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(library.handle_.get(), #name)); \
  if (!library.name) missing += std::string(missing.empty() ? "" : ", ") + #name;
  VL_NOTIFY_FUNCTIONS(VL_NOTIFY_RESOLVE)
#undef VL_NOTIFY_RESOLVE
  if (!missing.empty()) return Error{"notifications are unavailable: " + soname + " lacks " + missing};
  // The handle moves out with the pointers, which stay valid only while it is open.
  return library;
}

}  // namespace platform
