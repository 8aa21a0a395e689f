/*
 * Turns the SVG art listed in a manifest into two packed atlas images and a set of stand-alone
 * pictures. A build first compares the art folders with the manifest, then renders each entry and
 * sorts it by target, and packs only if no error was found. Packing fills in each region's place
 * in its atlas, which describeAtlas then writes out as XML, so the description is meaningful only
 * after a successful build.
 */
#include "AtlasBuilder.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace atlas {
namespace fs = std::filesystem;

// A 100 x 50 entry whose kept part is 80 x 50 at (10, 0) counts as trimmed; one kept whole at (0,
// 0) does not.
bool PlacedRegion::trimmed() const {
  return kept.x != 0 || kept.y != 0 || kept.width != entry->width || kept.height != entry->height;
}

// Only a reference to the manifest is held, and regions and singles point at its entries, so it
// must outlive the builder and its entries must not move.
AtlasBuilder::AtlasBuilder(const Manifest& manifest, fs::path artDir)
    : manifest_(manifest), artDir_(std::move(artDir)) {
  graphics_.imageName = "textAtlas.png";
  icons_.imageName = "icons";
}

fs::path AtlasBuilder::folderOf(Target t) {
  switch (t) {
    case Target::Graphics:
      return "graphics";
    case Target::Icons:
      return "icons";
    case Target::Bitmap:
      return "bitmaps";
    case Target::Launch:
      return "launch";
  }
  return {};
}

void AtlasBuilder::checkFolders(Problems& problems) const {
  for (Target t : {Target::Graphics, Target::Icons, Target::Bitmap, Target::Launch}) {
    fs::path dir = artDir_ / folderOf(t);
    // A missing folder is no error here; build reports the files it should have held.
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".svg") files.push_back(f.path());
    // Directory order is unspecified, so sorting keeps the messages in the same order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::string name = f.stem().string();
      const ManifestEntry* e = manifest_.find(name);
      if (!e) {
        problems.errors.push_back("region " + name + ": " + f.string() + " is not in the manifest");
      } else if (e->target != t) {
        // The same entry can also be reported by build, which looks only in the folder of its
        // listed target.
        problems.errors.push_back("region " + name + ": listed for " + targetName(e->target) +
                                  " but its file is in " + dir.string());
      }
    }
  }
}

// Call it once per builder, as regions and singles are appended and not cleared. Errors are
// gathered across all entries, so one run shows them together.
bool AtlasBuilder::build(Problems& problems) {
  checkFolders(problems);
  for (const ManifestEntry& e : manifest_.entries) {
    fs::path file = artDir_ / folderOf(e.target) / (e.name + ".svg");
    if (!fs::exists(file)) {
      if (e.pending) {
        problems.notes.push_back("pending: " + e.name + " (" + targetName(e.target) +
                                 ") has no art yet and is left out");
      } else {
        problems.errors.push_back("region " + e.name + ": missing " + file.string());
      }
      continue;
    }
    if (e.pending)
      problems.notes.push_back("pending: " + e.name + " has its art now; remove its pending marker");
    SvgResult svg = rasteriseSvg(file.string(), e.width, e.height);
    if (!svg.surface) {
      problems.errors.push_back("region " + e.name + ": " + svg.error);
      continue;
    }
    // These skip trimming and packing and keep their full listed size.
    if (e.target == Target::Bitmap || e.target == Target::Launch) {
      singles_.push_back({&e, std::move(svg.surface)});
      continue;
    }
    PlacedRegion r;
    r.entry = &e;
    // Keeping the borders makes the kept part the whole frame, so the description gets no frame
    // attributes.
    r.kept = e.keepBorders ? Rect{0, 0, e.width, e.height} : opaqueBounds(svg.surface.get());
    // Must follow the bounds check above, which still reads the surface through svg.
    r.picture = std::move(svg.surface);
    (e.target == Target::Graphics ? graphics_ : icons_).regions.push_back(std::move(r));
  }
  if (!problems.errors.empty()) return false;
  bool ok = pack(graphics_, 2048, 2048, problems);
  // The call stands before && so the icons are packed, and their errors reported, even when the
  // graphics failed.
  ok = pack(icons_, 1024, 2048, problems) && ok;
  return ok;
}

bool AtlasBuilder::pack(BuiltAtlas& atlas, int maxWidth, int maxHeight, Problems& problems) {
  std::vector<Rect> cells;
  // Each cell holds the region, its repeated edge on both sides and one gap: a 40 x 20 region
  // needs 43 x 23. Positions are later matched by index, so cells must follow the order of the
  // regions.
  for (const auto& r : atlas.regions)
    cells.push_back({0, 0, r.kept.width + 2 * EXTRUDE + GAP, r.kept.height + 2 * EXTRUDE + GAP});
  // The last gap may hang over the edge of the image.
  auto packed = packAll(cells, maxWidth + GAP, maxHeight + GAP);
  if (!packed) {
    problems.errors.push_back("the " + atlas.imageName + " regions do not fit in " +
                              std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
    return false;
  }
  // Cuts off an overhanging gap, so a packed width of 2049 becomes 2048 without losing region
  // pixels, and keeps each side at least 1.
  int width = std::max(1, std::min(maxWidth, packed->width));
  int height = std::max(1, std::min(maxHeight, packed->height));
  atlas.image = makeSurface(width, height);
  Context cr(cairo_create(atlas.image.get()));
  // Replaces pixels instead of blending, so partly transparent ones are copied unchanged.
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  for (std::size_t i = 0; i < atlas.regions.size(); ++i) {
    PlacedRegion& r = atlas.regions[i];
    const Rect& cell = packed->positions[i];
    // Steps inside the repeated edge: a cell at (43, 0) puts the region itself at (44, 1).
    r.inAtlas = {cell.x + EXTRUDE, cell.y + EXTRUDE, r.kept.width, r.kept.height};
    // Copy the kept part on its own so padding repeats its edge, not its neighbours.
    Surface part = makeSurface(r.kept.width, r.kept.height);
    {
      Context pc(cairo_create(part.get()));
      cairo_set_operator(pc.get(), CAIRO_OPERATOR_SOURCE);
      // The negative offset brings the kept part to the origin: with kept at (10, 5), that pixel
      // lands on (0, 0).
      cairo_set_source_surface(pc.get(), r.picture.get(), -r.kept.x, -r.kept.y);
      cairo_paint(pc.get());
    }
    cairo_set_source_surface(cr.get(), part.get(), r.inAtlas.x, r.inAtlas.y);
    // Outside the part, padding yields its nearest edge pixel, and the rectangle below reaches
    // EXTRUDE pixels past each side to draw that. The gap stays outside the rectangle.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr.get(), r.inAtlas.x - EXTRUDE, r.inAtlas.y - EXTRUDE, r.kept.width + 2 * EXTRUDE,
                    r.kept.height + 2 * EXTRUDE);
    cairo_fill(cr.get());
  }
  // Finishes pending drawing before anything reads the image's pixels directly.
  cairo_surface_flush(atlas.image.get());
  return true;
}

std::string describeAtlas(const BuiltAtlas& atlas) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto root = doc.append_child("TextureAtlas");
  root.append_attribute("imagePath") = atlas.imageName.c_str();
  std::vector<const PlacedRegion*> sorted;
  for (const auto& r : atlas.regions) sorted.push_back(&r);
  // Sorting by name makes the output independent of packing and manifest order; only pointers
  // move, so the atlas keeps its own order.
  std::sort(sorted.begin(), sorted.end(),
            [](const PlacedRegion* a, const PlacedRegion* b) { return a->entry->name < b->entry->name; });
  for (const PlacedRegion* r : sorted) {
    auto el = root.append_child("SubTexture");
    el.append_attribute("name") = r->entry->name.c_str();
    el.append_attribute("x") = r->inAtlas.x;
    el.append_attribute("y") = r->inAtlas.y;
    el.append_attribute("width") = r->inAtlas.width;
    el.append_attribute("height") = r->inAtlas.height;
    if (r->trimmed()) {
      // Negative because it gives the frame's corner relative to the kept part: 10 columns trimmed
      // on the left give frameX -10, with the untrimmed size beside it.
      el.append_attribute("frameX") = -r->kept.x;
      el.append_attribute("frameY") = -r->kept.y;
      el.append_attribute("frameWidth") = r->entry->width;
      el.append_attribute("frameHeight") = r->entry->height;
    }
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

}  // namespace atlas
