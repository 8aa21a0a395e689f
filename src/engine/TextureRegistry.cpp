/*
 * Keeps two process-wide lists of raw pointers, textures and backends, and owns neither. remove()
 * calls each listed backend, so a backend has to leave through removeBackend() before it is
 * destroyed.
 */
#include "engine/TextureRegistry.h"

#include <algorithm>

#include "engine/ConcreteTexture.h"
#include "engine/RenderBackend.h"

namespace engine {

// Never destroyed: a texture held by a static object may go after any other static.
std::vector<const ConcreteTexture*>& TextureRegistry::live() {
  static auto* textures = new std::vector<const ConcreteTexture*>();
  return *textures;
}

std::vector<RenderBackend*>& TextureRegistry::backends() {
  // Never destroyed either, because remove() walks this list even when a texture goes during
  // static destruction.
  static auto* all = new std::vector<RenderBackend*>();
  return *all;
}

void TextureRegistry::add(const ConcreteTexture& texture) {
  live().push_back(&texture);
}

void TextureRegistry::remove(const ConcreteTexture& texture) {
  for (RenderBackend* b : backends()) b->releaseTexture(texture);
  std::erase(live(), &texture);
}

std::size_t TextureRegistry::size() {
  return live().size();
}

void TextureRegistry::addBackend(RenderBackend& backend) {
  backends().push_back(&backend);
}

void TextureRegistry::removeBackend(RenderBackend& backend) {
  std::erase(backends(), &backend);
}

}  // namespace engine
