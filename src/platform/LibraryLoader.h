#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/SharedLibrary.h"

namespace platform {

// Fills a table of functions from libraries opened at run time, each entry typed from
// the library's own header (decltype(&::cairo_create)), so a call through the table is
// checked as a direct call would be. Every library and every entry is tried, and what
// is missing makes one error naming all of it: a table is whole or it is not used.
class LibraryLoader {
 public:
  // Null when the library cannot be loaded (the failure is kept for status()).
  const SharedLibrary* open(const std::string& soname);

  // Points the entry at the function of that name in the library; a missing library
  // leaves it null and adds nothing more to status().
  template <class Function>
  void resolve(const SharedLibrary* library, Function*& entry, const char* name) {
    entry = nullptr;
    if (!library) return;
    if (void* address = find(*library, name)) entry = reinterpret_cast<Function*>(address);
  }

  Status status() const;
  // The libraries opened, to keep for as long as the table is used.
  std::deque<SharedLibrary> release() { return std::move(libraries_); }

  // The table, holding the libraries it points into, or why it cannot be used.
  template <class Table>
  Result<Table> finish(Table table, const std::string& unavailable) {
    if (Status whole = status(); !whole) return Error{unavailable + ": " + whole.error()};
    table.libraries_ = release();
    return table;
  }

 private:
  void* find(const SharedLibrary& library, const char* name);

  std::deque<SharedLibrary> libraries_;  // stable addresses for open()'s callers
  std::vector<std::string> problems_;
};

// The process-wide table, loaded on first use (thread-safe), or why it cannot be.
// Never unloaded: the libraries register GObject types and keep caches that outlive
// every object made through them; closed at exit, what they still hold shows up as
// leaks in code the leak checker can no longer name.
template <class Table>
Result<const Table*> processWideTable() {
  static const Result<Table>* const loaded = new Result<Table>(Table::load({}));
  if (!loaded->ok()) return Error{loaded->error()};
  return &loaded->value();
}

}  // namespace platform

// Resolves the entry named like the function it points at: the name cannot drift from
// the header's declaration the entry's type comes from.
#define VL_RESOLVE(loader, library, table, function) (loader).resolve((library), (table).function, #function)
