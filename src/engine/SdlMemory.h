#pragma once

namespace engine {

// SDL's allocations go through the C library's allocator as before, with large blocks
// (surfaces and textures of the software renderer, frame targets) advised into huge
// pages. Call first thing in main, before SDL_Init. Memory SDL allocated before the call
// is freed by the same free(), so a late call is harmless, only less useful.
class SdlMemory {
 public:
  static void useHugePagesForLargeBlocks();
};

}  // namespace engine
