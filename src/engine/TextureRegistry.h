#pragma once

#include <cstddef>
#include <vector>

struct SDL_Renderer;

namespace engine {

class ConcreteTexture;

// Every live ConcreteTexture, so that a renderer whose device was reset can rebuild them
// all, and one that is going away can drop its GPU copies before they dangle.
class TextureRegistry {
 public:
  static void add(const ConcreteTexture& texture);
  static void remove(const ConcreteTexture& texture);
  static std::size_t size();

  static void rebuildAll(SDL_Renderer* renderer);
  static void releaseAll(SDL_Renderer* renderer);

 private:
  static std::vector<const ConcreteTexture*>& live();
};

}  // namespace engine
