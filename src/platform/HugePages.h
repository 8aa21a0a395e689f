#pragma once

#include <cstddef>

namespace platform {

// Large pixel buffers (textures, frame targets, decoded pictures) are touched whole as
// soon as they are made. In 4 KiB pages that is one page fault per 4 KiB, which costs
// more here than filling the memory does; in 2 MiB pages it is a handful. The advice is
// only advice: where the system keeps huge pages off it changes nothing.
class HugePages {
 public:
  static constexpr std::size_t SIZE = std::size_t{2} << 20;

  // Advises the whole huge pages inside [block, block + bytes) for a block of at least a
  // huge page; smaller blocks are left alone. Call before the memory is touched.
  static void advise(void* block, std::size_t bytes);
};

}  // namespace platform
