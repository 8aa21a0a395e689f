/*
 * Gathers each failure to open a library or find a symbol instead of stopping at the first, then
 * joins them into one error.
 */
#include "platform/LibraryLoader.h"

namespace platform {

const SharedLibrary* LibraryLoader::open(const std::string& soname) {
  auto library = SharedLibrary::open(soname);
  if (!library) {
    problems_.push_back(library.error());
    return nullptr;
  }
  libraries_.push_back(std::move(library).value());
  // Growing a deque at its end keeps earlier elements in place, so pointers handed out before stay
  // valid.
  return &libraries_.back();
}

void* LibraryLoader::find(const SharedLibrary& library, const char* name) {
  auto address = library.symbol(name);
  if (!address) {
    problems_.push_back(address.error());
    return nullptr;
  }
  return address.value();
}

Status LibraryLoader::status() const {
  if (problems_.empty()) return {};
  std::string text;
  for (const std::string& problem : problems_) {
    if (!text.empty()) text += "; ";
    text += problem;
  }
  return Error{text};
}

}  // namespace platform
