#pragma once

#include <string>

#include "platform/Result.h"

namespace platform {

// A shared library opened at run time by its soname ("librsvg-2.so.2": the name the
// runtime package ships, not the development symlink), closed when the object goes.
// Every symbol is bound at open, so a library that cannot be used fails here rather
// than at its first call.
class SharedLibrary {
 public:
  static Result<SharedLibrary> open(std::string soname);

  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  ~SharedLibrary();

  const std::string& soname() const { return soname_; }
  // The address of a function or variable the library (or one it depends on) defines.
  Result<void*> symbol(const char* name) const;

 private:
  SharedLibrary(std::string soname, void* handle) : soname_(std::move(soname)), handle_(handle) {}

  std::string soname_;
  void* handle_ = nullptr;
};

}  // namespace platform
