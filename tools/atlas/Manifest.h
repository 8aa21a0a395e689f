#pragma once

#include <optional>
#include <string>
#include <vector>

namespace atlas {

// Where a region's picture ends up: one of the two atlases, a stand-alone bitmap, or a
// launch image written into the application directory.
enum class Target { Graphics, Icons, Bitmap, Launch };

// A stretchable skin keeps its full size so that its cut stays where the theme expects it.
struct Slice {
  int kind = 0;                             // 9 or 3
  int x = 0, y = 0, width = 0, height = 0;  // 3-slice uses x (first) and width (second)
};

struct ManifestEntry {
  std::string name;
  Target target = Target::Graphics;
  int width = 0;
  int height = 0;
  bool keepBorders = false;  // never trim: skins, tiled strips, stretched backgrounds
  bool pending = false;      // art owed by another artist; absent files are skipped
  std::optional<Slice> slice;
  int line = 0;
};

struct Manifest {
  std::vector<ManifestEntry> entries;

  const ManifestEntry* find(const std::string& name) const;
};

const char* targetName(Target t);

// Parses "name target width height [keep] [pending] [nine=x,y,w,h] [three=first,second]"
// lines; '#' starts a comment. Errors name the line and what is wrong.
bool parseManifest(const std::string& text, Manifest& out, std::string& error);

}  // namespace atlas
