/*
 * Builds an atlas from an image and its XML description, then answers lookups by region name.
 * Regions are checked and cut one by one, and the first that overruns the image abandons the whole
 * atlas. The image moves in last, once every region refers to it.
 */
#include "engine/TextureAtlas.h"

#include "engine/ConcreteTexture.h"
#include "platform/Log.h"

namespace engine {

platform::Result<TextureAtlas> TextureAtlas::create(std::unique_ptr<Texture> image, std::string_view xml) {
  if (!image) return platform::Error{"atlas: no image"};
  auto description = AtlasDescription::parse(xml);
  if (!description) return platform::Error{description.error()};

  TextureAtlas atlas;
  std::vector<PixelBox> parts;
  for (const AtlasRegion& r : description.value().regions()) {
    // Touching the edge is allowed: x 192 plus width 64 fits an image 256 pixels wide.
    if (r.region.right() > image->width() || r.region.bottom() > image->height()) {
      return platform::Error{"atlas: region \"" + r.name + "\" reaches outside the " +
                             std::to_string(static_cast<int>(image->width())) + "x" +
                             std::to_string(static_cast<int>(image->height())) + " image"};
    }
    atlas.regions_.emplace(r.name, std::make_unique<SubTexture>(*image, r.region, r.frame));
    parts.push_back({static_cast<int>(r.region.x), static_cast<int>(r.region.y),
                     static_cast<int>(r.region.width), static_cast<int>(r.region.height)});
  }
  if (auto* concrete = dynamic_cast<ConcreteTexture*>(image.get())) concrete->setParts(std::move(parts));
  // Moving the pointer leaves the texture at its address, so the references the regions hold stay
  // valid.
  atlas.image_ = std::move(image);
  return atlas;
}

const Texture* TextureAtlas::texture(std::string_view name) const {
  const auto it = regions_.find(name);
  if (it == regions_.end()) {
    platform::logWarning("atlas: no region named \"", name, "\"");
    return nullptr;
  }
  return it->second.get();
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& [name, texture] : regions_) {
    // An empty prefix matches every name.
    if (name.starts_with(prefix)) out.push_back(name);
  }
  return out;
}

}  // namespace engine
