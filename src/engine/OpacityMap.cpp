/*
 * Stores one bit per pixel in rows of 64-bit words, so that a rectangle is tested up to 64 pixels
 * at a time. Rows are marked first and questions asked after; each answer is kept under a key
 * packed from the rectangle, and marking a row drops all the answers. The const questions write to
 * those caches, so calls from several threads need a lock outside.
 */
#include "engine/OpacityMap.h"

namespace engine {

// If either side is not positive, both become 0 and the map is empty. Rows are rounded up to whole
// words: a width of 100 takes (100 + 63) / 64 = 2.
OpacityMap::OpacityMap(int width, int height)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      wordsPerRow_((width_ + 63) / 64),
      bits_(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_), 0) {}

void OpacityMap::markRow(int y, const std::uint8_t* pixels) {
  if (y < 0 || y >= height_) return;
  std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
  for (int word = 0; word < wordsPerRow_; ++word) {
    const int first = word * 64;
    // The last word may be partly used: at width 100 the second word takes 36 pixels, and its
    // upper bits stay 0.
    const int count = width_ - first < 64 ? width_ - first : 64;
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i) {
      bits |= static_cast<std::uint64_t>(pixels[static_cast<std::size_t>(first + i) * 4 + 3] == 255) << i;
    }
    row[word] = bits;
  }
  answers_.clear();
  runs_.clear();
}

void OpacityMap::markRowOpaque(int y) {
  if (y < 0 || y >= height_) return;
  std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
  for (int word = 0; word < wordsPerRow_; ++word) {
    const int count = width_ - word * 64 < 64 ? width_ - word * 64 : 64;
    // A full word is written separately because shifting a 64-bit value by 64 is undefined.
    row[word] = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }
  answers_.clear();
  runs_.clear();
}

namespace {

// 14 bits each hold any side up to the largest texture.
bool keyable(int x, int y, int width, int height) {
  // Only the upper limits are tested; inside() has already refused negative values. A larger
  // rectangle is worked out anew each time.
  return x < (1 << 14) && y < (1 << 14) && width < (1 << 14) && height < (1 << 14);
}

// The fields start at bits 0, 14, 28 and 42 and end below bit 56, which opaqueRun() uses for its
// direction.
std::uint64_t keyOf(int x, int y, int width, int height) {
  return static_cast<std::uint64_t>(x) | static_cast<std::uint64_t>(y) << 14 |
         static_cast<std::uint64_t>(width) << 28 | static_cast<std::uint64_t>(height) << 42;
}

}  // namespace

bool OpacityMap::inside(int x, int y, int width, int height) const {
  return width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= width_ && y + height <= height_;
}

// Masks the first and last word to the columns asked about. For x = 60 and width 10, word 0 is
// tested on bits 60 to 63 and word 1 on bits 0 to 5. The rectangle must have passed inside().
bool OpacityMap::rowOpaque(int x, int y, int width) const {
  const int firstWord = x / 64;
  const int lastWord = (x + width - 1) / 64;
  const std::uint64_t* bits = bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
  for (int word = firstWord; word <= lastWord; ++word) {
    std::uint64_t wanted = ~std::uint64_t{0};
    if (word == firstWord) wanted &= ~std::uint64_t{0} << (x % 64);
    if (word == lastWord) {
      const int end = (x + width - 1) % 64 + 1;
      if (end < 64) wanted &= (std::uint64_t{1} << end) - 1;
    }
    if ((bits[word] & wanted) != wanted) return false;
  }
  return true;
}

bool OpacityMap::columnOpaque(int x, int y, int height) const {
  const std::uint64_t bit = std::uint64_t{1} << (x % 64);
  for (int row = y; row < y + height; ++row) {
    if ((bits_[static_cast<std::size_t>(row) * wordsPerRow_ + x / 64] & bit) == 0) return false;
  }
  return true;
}

bool OpacityMap::opaque(int x, int y, int width, int height) const {
  if (!inside(x, y, width, height)) return false;
  const bool remembered = keyable(x, y, width, height);
  const std::uint64_t key = keyOf(x, y, width, height);
  if (remembered) {
    if (const auto found = answers_.find(key); found != answers_.end()) return found->second;
  }
  bool all = true;
  for (int row = y; all && row < y + height; ++row) all = rowOpaque(x, row, width);
  if (remembered) answers_.emplace(key, all);
  return all;
}

OpacityMap::Run OpacityMap::opaqueRun(int x, int y, int width, int height, bool alongColumns) const {
  if (!inside(x, y, width, height)) return {};
  const bool remembered = keyable(x, y, width, height);
  const std::uint64_t key = keyOf(x, y, width, height) | static_cast<std::uint64_t>(alongColumns) << 56;
  if (remembered) {
    if (const auto found = runs_.find(key); found != runs_.end()) return found->second;
  }
  const int first = alongColumns ? x : y;
  const int end = first + (alongColumns ? width : height);
  Run best;
  Run current{first, first};
  for (int i = first; i < end; ++i) {
    if (alongColumns ? columnOpaque(i, y, height) : rowOpaque(x, i, width)) {
      current.to = i + 1;
      if (current.to - current.from > best.to - best.from) best = current;
    } else {
      current = {i + 1, i + 1};
    }
  }
  if (remembered) runs_.emplace(key, best);
  return best;
}

}  // namespace engine
