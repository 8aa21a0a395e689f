#include "engine/SdlMemory.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/HugePages.h"

namespace engine {

namespace {

void* allocate(std::size_t bytes) {
  // A block of a huge page or more starts on a huge page boundary and fills whole huge
  // pages, so that all of it can be advised; a 2.9 MB frame target would otherwise hold
  // no aligned huge page at all.
  if (bytes >= platform::HugePages::SIZE && bytes <= SIZE_MAX - platform::HugePages::SIZE) {
    const std::size_t rounded = (bytes + platform::HugePages::SIZE - 1) & ~(platform::HugePages::SIZE - 1);
    if (void* block = std::aligned_alloc(platform::HugePages::SIZE, rounded)) {
      platform::HugePages::advise(block, rounded);
      return block;
    }
  }
  void* block = std::malloc(bytes);
  platform::HugePages::advise(block, bytes);
  return block;
}

void* allocateZeroed(std::size_t count, std::size_t size) {
  void* block = std::calloc(count, size);
  if (block && size != 0 && count <= SIZE_MAX / size) platform::HugePages::advise(block, count * size);
  return block;
}

void* reallocate(void* block, std::size_t bytes) {
  void* moved = std::realloc(block, bytes);
  platform::HugePages::advise(moved, bytes);
  return moved;
}

void release(void* block) {
  std::free(block);
}

}  // namespace

void SdlMemory::useHugePagesForLargeBlocks() {
  SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release);
}

}  // namespace engine
