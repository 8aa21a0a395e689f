#pragma once

#include "AtlasBuilder.h"
#include "Raster.h"

namespace atlas {

// Pictures for a person to look at: each atlas over a checkerboard with every region
// outlined, and every sliced skin drawn at several sizes the way the theme stretches it.
Surface atlasSheet(const BuiltAtlas& atlas);
Surface skinsSheet(const BuiltAtlas& atlas);

// Draws a skin into (x, y, w, h): 9-slice keeps corners, 3-slice scales its ends by the
// height and stretches its middle.
void drawSliced(cairo_t* cr, const PlacedRegion& region, double x, double y, double w, double h);

}  // namespace atlas
