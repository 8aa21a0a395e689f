#pragma once

namespace engine {

// A width and a height in stage pixels: what a layout measures and a control asks for.
struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace engine
