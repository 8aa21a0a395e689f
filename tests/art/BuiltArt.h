#pragma once

// The art the application is built with, as the application reads it: the manifest from the
// tree and the embedded atlases through the engine's TextureAtlas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "atlas/Manifest.h"
#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"
#include "engine/TextureAtlas.h"

namespace builtart {
namespace fs = std::filesystem;
using atlas::Manifest;
using atlas::ManifestEntry;
using atlas::Target;

inline const Manifest& manifest() {
  static const Manifest m = [] {
    std::ifstream in(VL_SOURCE_DIR "/assets/art/manifest.txt");
    std::stringstream text;
    text << in.rdbuf();
    Manifest parsed;
    std::string error;
    if (!atlas::parseManifest(text.str(), parsed, error)) ADD_FAILURE() << error;
    return parsed;
  }();
  return m;
}

inline std::span<const std::uint8_t> bytes(const std::string& name) {
  auto f = embedded::find(name);
  if (!f) return {};
  return f->bytes;
}

inline const engine::TextureAtlas& builtAtlas(Target t) {
  // Unpacked into a kept bitmap, so that the tests can read every region's pixels.
  auto load = [](const char* packed, const char* xml, bool mipmaps) {
    auto desc = embedded::find(xml);
    if (!desc) std::abort();
    auto pixels = engine::PackedBitmap::unpack(bytes(packed));
    if (!pixels) {
      ADD_FAILURE() << packed << ": " << pixels.error();
      std::abort();
    }
    auto a = engine::TextureAtlas::create(
        engine::Texture::fromBitmap(std::move(pixels).value(), {true, mipmaps}), desc->text());
    if (!a) {
      ADD_FAILURE() << packed << ": " << a.error();
      std::abort();
    }
    return std::move(a).value();
  };
  static const engine::TextureAtlas graphics = load("atlas/graphics.vlpk", "atlas/graphics.xml", false);
  static const engine::TextureAtlas icons = load("atlas/icons.vlpk", "atlas/icons.xml", true);
  return t == Target::Graphics ? graphics : icons;
}

// Whether the SVG of a region is in the tree yet (pending art may not be).
inline bool fileExists(const ManifestEntry& e) {
  const char* folder = e.target == Target::Graphics ? "graphics"
                       : e.target == Target::Icons  ? "icons"
                       : e.target == Target::Bitmap ? "bitmaps"
                                                    : "launch";
  return fs::exists(fs::path(VL_SOURCE_DIR) / "assets/art" / folder / (e.name + ".svg"));
}

}  // namespace builtart
