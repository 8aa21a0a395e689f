#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Manifest.h"
#include "MaxRectsPacker.h"
#include "Raster.h"

namespace atlas {

// One region as it lies in an atlas: where its kept pixels are, and the frame it came from
// when its transparent border was trimmed.
struct PlacedRegion {
  const ManifestEntry* entry = nullptr;
  Surface picture;  // the full-size rendering
  Rect kept;        // the part of the picture that goes into the atlas
  Rect inAtlas;     // where that part lies in the atlas
  bool trimmed() const;
};

struct BuiltAtlas {
  std::string imageName;  // the name the description gives its image
  Surface image;
  std::vector<PlacedRegion> regions;
};

struct Problems {
  std::vector<std::string> errors;
  std::vector<std::string> notes;
};

class AtlasBuilder {
 public:
  static constexpr int EXTRUDE = 1;  // edge pixels repeated around each region
  static constexpr int GAP = 1;      // empty pixels between two extruded regions

  AtlasBuilder(const Manifest& manifest, std::filesystem::path artDir);

  // Checks that every SVG in the art folders is listed and every listed, non-pending
  // region has its file, then renders and packs. Errors name the region.
  bool build(Problems& problems);

  const BuiltAtlas& graphics() const { return graphics_; }
  const BuiltAtlas& icons() const { return icons_; }

  // Stand-alone pictures (video thumbnails, launch images), rendered at their listed size.
  struct Single {
    const ManifestEntry* entry;
    Surface picture;
  };
  const std::vector<Single>& singles() const { return singles_; }

  static std::filesystem::path folderOf(Target t);

 private:
  void checkFolders(Problems& problems) const;
  bool pack(BuiltAtlas& atlas, int maxWidth, int maxHeight, Problems& problems);

  const Manifest& manifest_;
  std::filesystem::path artDir_;
  BuiltAtlas graphics_;
  BuiltAtlas icons_;
  std::vector<Single> singles_;
};

// The description the engine's texture atlas reads: one SubTexture element per region.
std::string describeAtlas(const BuiltAtlas& atlas);

}  // namespace atlas
