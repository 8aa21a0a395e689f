#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/SdlMemory.h"
#include "platform/HugePages.h"

namespace {

// SDL's memory, advised into huge pages, still behaves as the C library's: zeroed
// blocks are zero and a moved block keeps its bytes.
TEST(SdlMemory, LargeBlocksBehaveAsTheCLibrarys) {
  engine::SdlMemory::useHugePagesForLargeBlocks();
  for (const std::size_t bytes :
       {std::size_t{64}, platform::HugePages::SIZE / 2 + 4321, platform::HugePages::SIZE * 3 + 123}) {
    auto* zeroed = static_cast<std::uint8_t*>(SDL_calloc(bytes, 1));
    ASSERT_NE(zeroed, nullptr);
    for (std::size_t i = 0; i < bytes; i += 4093) ASSERT_EQ(zeroed[i], 0) << i;
    ASSERT_EQ(zeroed[bytes - 1], 0);
    std::memset(zeroed, 0x5A, bytes);
    auto* grown = static_cast<std::uint8_t*>(SDL_realloc(zeroed, bytes * 2));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[0], 0x5A);
    EXPECT_EQ(grown[bytes - 1], 0x5A);
    SDL_free(grown);
  }
  // The advice itself takes any block, however placed.
  platform::HugePages::advise(nullptr, platform::HugePages::SIZE * 4);
  char small[16];
  platform::HugePages::advise(small, sizeof small);
}

}  // namespace
