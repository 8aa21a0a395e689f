// Builds the application's pictures from their SVG sources: the graphics and icons atlases
// with their descriptions, the stand-alone bitmaps, the launch images, and contact sheets
// for a person to look at.
//
//   vl-atlas --manifest FILE --art DIR --out DIR
//
// Writes DIR/atlas/{graphics,icons}.{vlpk,xml}, DIR/bitmaps/<name>.vlpk and DIR/bin/<name>.vlpk
// (launch images), each picture once in the form the application reads (engine::PackedBitmap),
// and the contact sheets DIR/art/*-sheet.png. Nothing is written when any region is wrong.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "AtlasBuilder.h"
#include "ContactSheet.h"
#include "Manifest.h"
#include "engine/PackedBitmap.h"

namespace fs = std::filesystem;
using namespace atlas;

namespace {

bool writePng(cairo_surface_t* s, const fs::path& path) {
  // An existing directory is fine here, but a failure to create one throws instead of returning
  // false.
  fs::create_directories(path.parent_path());
  // cairo un-premultiplies its ARGB into straight-alpha RGBA here.
  if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::cerr << "vl-atlas: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// cairo's premultiplied ARGB as the straight-alpha pixels a bitmap holds.
engine::Bitmap straightBgra(cairo_surface_t* s) {
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(s);
  const int width = cairo_image_surface_get_width(s);
  const int height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  engine::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    // The stride is in bytes and may exceed width * 4, so each row is found from it and not by
    // running on from the last one.
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* dst = bitmap.row(y);
    for (int x = 0; x < width; ++x, dst += 4) {
      const std::uint32_t argb = src[x];
      const std::uint32_t a = argb >> 24;
      // Undoes the premultiplication, with a / 2 added to round to nearest: a = 128 and c = 64
      // give (16320 + 64) / 128 = 128. A premultiplied c is at most a, so the result stays within
      // 255. Alpha 0 has no colour to recover and must not reach the division.
      const auto straight = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
      };
      // The lowest byte of the pixel is blue, so the bytes are stored as blue, green, red, alpha.
      dst[0] = straight(argb & 0xFF);
      dst[1] = straight((argb >> 8) & 0xFF);
      dst[2] = straight((argb >> 16) & 0xFF);
      dst[3] = static_cast<std::uint8_t>(a);
    }
  }
  return bitmap;
}

bool writePacked(cairo_surface_t* s, const fs::path& path) {
  fs::create_directories(path.parent_path());
  const std::vector<std::uint8_t> packed = engine::PackedBitmap::pack(straightBgra(s));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
  if (!out) {
    std::cerr << "vl-atlas: cannot write " << path << "\n";
    return false;
  }
  return true;
}

bool writeText(const std::string& text, const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closing pushes out the buffered text, so a failure in that last write is still seen by the
  // test below.
  out.close();
  if (!out) {
    std::cerr << "vl-atlas: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// Exit code 2 marks a wrong command line, while later failures return 1.
int usage() {
  std::cerr << "usage: vl-atlas --manifest FILE --art DIR --out DIR\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path manifestPath, artDir, outDir;
  // Flags come in pairs with their values, in any order, and a repeated flag overrides the earlier
  // one.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--manifest")
      manifestPath = argv[i + 1];
    else if (flag == "--art")
      artDir = argv[i + 1];
    else if (flag == "--out")
      outDir = argv[i + 1];
    else
      return usage();
  }
  // argc includes the program name, so complete pairs make it odd: three flags with values give 7.
  // An even count means a flag was left without its value, which the loop above does not look at.
  if (argc % 2 != 1 || manifestPath.empty() || artDir.empty() || outDir.empty()) return usage();

  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) {
    std::cerr << "vl-atlas: cannot read " << manifestPath << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  Manifest manifest;
  std::string error;
  if (!parseManifest(text.str(), manifest, error)) {
    std::cerr << "vl-atlas: " << error << "\n";
    return 1;
  }

  AtlasBuilder builder(manifest, artDir);
  Problems problems;
  bool ok = builder.build(problems);
  // Notes and errors are printed before the result is tested, so a failed build still shows
  // everything it gathered.
  for (const auto& n : problems.notes) std::cout << "vl-atlas: " << n << "\n";
  for (const auto& e : problems.errors) std::cerr << "vl-atlas: error: " << e << "\n";
  // The writing below starts only after this return, so main writes no output for a failed build.
  if (!ok) return 1;

  // The chain stops at the first file that cannot be written. Files written before it stay on
  // disk.
  ok = writeText(describeAtlas(builder.graphics()), outDir / "atlas/graphics.xml") &&
       writeText(describeAtlas(builder.icons()), outDir / "atlas/icons.xml") &&
       writePacked(builder.graphics().image.get(), outDir / "atlas/graphics.vlpk") &&
       writePacked(builder.icons().image.get(), outDir / "atlas/icons.vlpk");
  for (const auto& s : builder.singles()) {
    const fs::path dest = s.entry->target == Target::Launch ? outDir / "bin" : outDir / "bitmaps";
    // ok is tested first, so after one failure the loop runs on without writing more.
    ok = ok && writePacked(s.picture.get(), dest / (s.entry->name + ".vlpk"));
  }
  // Each sheet is a temporary that lives until the end of the full expression, so the pointer from
  // get() stays valid throughout writePng. Skins are drawn from the graphics atlas only.
  ok = ok && writePng(atlasSheet(builder.graphics()).get(), outDir / "art/graphics-sheet.png") &&
       writePng(atlasSheet(builder.icons()).get(), outDir / "art/icons-sheet.png") &&
       writePng(skinsSheet(builder.graphics()).get(), outDir / "art/skins-sheet.png");
  if (!ok) return 1;
  std::cout << "vl-atlas: graphics " << cairo_image_surface_get_width(builder.graphics().image.get()) << " x "
            << cairo_image_surface_get_height(builder.graphics().image.get()) << ", "
            << builder.graphics().regions.size() << " regions; icons "
            << cairo_image_surface_get_width(builder.icons().image.get()) << " x "
            << cairo_image_surface_get_height(builder.icons().image.get()) << ", "
            << builder.icons().regions.size() << " regions\n";
  return 0;
}
