#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "platform/Result.h"

namespace engine {

// One named region of an atlas image.
struct AtlasRegion {
  std::string name;
  Rect region;                // x, y, width, height in the image
  std::optional<Rect> frame;  // frameX, frameY, frameWidth, frameHeight when trimmed
};

// The XML that names the regions of an atlas image:
//   <TextureAtlas imagePath="...">
//     <SubTexture name="a" x="0" y="0" width="10" height="10"/>
//     <SubTexture name="b" x="10" y="0" width="8" height="6"
//                 frameX="-1" frameY="-2" frameWidth="10" frameHeight="10"/>
//   </TextureAtlas>
// The image path is ignored: the code pairs image and description.
class AtlasDescription {
 public:
  // Rejects malformed XML, a missing or non-numeric attribute, a negative or zero size,
  // a partial frame and a repeated name, saying which region is at fault.
  static platform::Result<AtlasDescription> parse(std::string_view xml);

  const std::vector<AtlasRegion>& regions() const { return regions_; }

 private:
  std::vector<AtlasRegion> regions_;
};

}  // namespace engine
