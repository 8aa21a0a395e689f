#pragma once

#include <deque>

#include "platform/SharedLibrary.h"

namespace platform {

class LibraryLoader;

// A table of functions (a struct of pointers typed from the library's header) together
// with the libraries they point into, which stay open for as long as the table lives.
template <class Functions>
class LibraryTable : public Functions {
 private:
  friend class LibraryLoader;
  std::deque<SharedLibrary> libraries_;
};

}  // namespace platform
