#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class ConcreteTexture;
class RenderBackend;

// Every live ConcreteTexture and every live backend: a texture that goes has each
// backend drop its copy before it dangles.
class TextureRegistry {
 public:
  static void add(const ConcreteTexture& texture);
  static void remove(const ConcreteTexture& texture);
  static std::size_t size();

  static void addBackend(RenderBackend& backend);
  static void removeBackend(RenderBackend& backend);

 private:
  static std::vector<const ConcreteTexture*>& live();
  static std::vector<RenderBackend*>& backends();
};

}  // namespace engine
