/*
 * Rounds a block inward to 2 MiB boundaries and advises only that range.
 */
#include "platform/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void HugePages::advise(void* block, std::size_t bytes) {
  if (!block || bytes < SIZE) return;
  const auto from = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = (from + SIZE - 1) & ~(SIZE - 1);
  const std::uintptr_t end = (from + bytes) & ~(SIZE - 1);
  // A 2 MiB block starting at 1 MiB gives start and end both 2 MiB, so nothing is advised.
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace platform
