#include "engine/TextureRegistry.h"

#include <algorithm>

#include "engine/ConcreteTexture.h"

namespace engine {

std::vector<const ConcreteTexture*>& TextureRegistry::live() {
  // Never destroyed: a texture held by a static object may go after any other static.
  static auto* textures = new std::vector<const ConcreteTexture*>();
  return *textures;
}

void TextureRegistry::add(const ConcreteTexture& texture) {
  live().push_back(&texture);
}

void TextureRegistry::remove(const ConcreteTexture& texture) {
  std::erase(live(), &texture);
}

std::size_t TextureRegistry::size() {
  return live().size();
}

void TextureRegistry::rebuildAll(SDL_Renderer* renderer) {
  for (const ConcreteTexture* t : live()) t->rebuild(renderer);
}

void TextureRegistry::releaseAll(SDL_Renderer* renderer) {
  for (const ConcreteTexture* t : live()) t->release(renderer);
}

}  // namespace engine
