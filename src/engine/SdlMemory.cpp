#include "engine/SdlMemory.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "platform/HugePages.h"

namespace engine {

namespace {

void* allocate(std::size_t bytes) {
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
