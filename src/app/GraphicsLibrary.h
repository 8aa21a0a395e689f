#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/Bitmap.h"
#include "engine/vector/SvgDocument.h"
#include "platform/Result.h"

namespace vlback {

// The embedded graphics library: the exercise animation clips, made by their animID from
// the embedded vector documents, and the exercises' video thumbnails, made by their
// "<animID>BMP" names from the embedded bitmaps. Nothing can be made by name until the
// model's exercise step has registered it; each call makes a new, independent copy.
// The drawings (the pain graph's artwork and its dot) need no registration.
class GraphicsLibrary {
 public:
  // The application's one library, which lives as long as its AppLifetime.
  static GraphicsLibrary& instance();

  // Every clip of the library becomes creatable under its own name. Returns how many.
  std::size_t registerAnimations();
  // Every thumbnail bitmap of the library becomes creatable under its own name.
  std::size_t createVideoThumbs();

  bool hasClip(std::string_view name) const { return clips_.contains(std::string(name)); }
  bool hasBitmap(std::string_view name) const { return bitmaps_.contains(std::string(name)); }
  platform::Result<engine::SvgDocument> createClip(std::string_view name) const;
  platform::Result<engine::Bitmap> createBitmap(std::string_view name) const;
  platform::Result<engine::SvgDocument> createDrawing(std::string_view name) const;

 private:
  std::set<std::string, std::less<>> clips_;
  std::set<std::string, std::less<>> bitmaps_;
};

}  // namespace vlback
