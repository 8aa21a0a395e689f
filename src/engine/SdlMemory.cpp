#include "engine/SdlMemory.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/HugePages.h"

namespace engine {

namespace {

// From half a huge page up, a block is worth a huge page of its own: one fault and one
// clear of 2 MiB cost far less here than the faults of 256 or more small pages.
constexpr std::size_t OWN_HUGE_PAGES_FROM = platform::HugePages::SIZE / 2;

void* allocate(std::size_t bytes) {
  // Such a block starts on a huge page boundary and fills whole huge pages, so that all of
  // it can be advised; a 2.9 MB frame target would otherwise hold no aligned huge page at
  // all, and a 1.4 MB window surface none ever.
  if (bytes >= OWN_HUGE_PAGES_FROM && bytes <= SIZE_MAX - platform::HugePages::SIZE) {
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
