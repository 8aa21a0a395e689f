/*
 * Ties one dlopen handle to one object and turns loader failures into a Result carrying dlerror's
 * text. A null handle_ marks a moved-from object, which symbol() refuses and the destructor skips.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

namespace {

std::string lastError(const std::string& fallback) {
  const char* text = dlerror();
  // dlerror returns null when no error is pending, and a std::string must not be built from null.
  return text ? std::string(text) : fallback;
}

}  // namespace

Result<SharedLibrary> SharedLibrary::open(std::string soname) {
  if (soname.empty()) return Error{"no library name given"};
  // Discards any older error, so that lastError reports on this dlopen.
  dlerror();
  void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Error{"cannot load " + soname + ": " + lastError("not found")};
  return SharedLibrary(std::move(soname), handle);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : soname_(std::move(other.soname_)), handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    if (handle_) dlclose(handle_);
    soname_ = std::move(other.soname_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

SharedLibrary::~SharedLibrary() {
  if (handle_) dlclose(handle_);
}

Result<void*> SharedLibrary::symbol(const char* name) const {
  if (!handle_) return Error{"the library is closed"};
  // A symbol may legitimately be null, so success is told by dlerror, not by the address.
  dlerror();
  void* address = dlsym(handle_, name);
  if (const char* text = dlerror()) return Error{std::string(text)};
  // A symbol that resolves to null still becomes an error, so a successful result never holds a
  // null address.
  if (!address) return Error{soname_ + ": " + name + " is null"};
  return address;
}

}  // namespace platform
