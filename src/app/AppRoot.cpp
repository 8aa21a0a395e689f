/*
 * Holds one process-wide record, built on first use; reset() assigns over it, so earlier
 * references stay valid.
 */
#include "app/AppRoot.h"

namespace vlback {

AppRoot& AppRoot::inst() {
  static AppRoot root;
  return root;
}

void AppRoot::reset() {
  inst() = AppRoot{};
}

}  // namespace vlback
