/*
 * Builds embedded art by name, returning a new vector document or bitmap, or an error text that
 * says which lookup or read failed. The two registering calls scan the embedded file list and keep
 * one set of names each. createClip and createBitmap test their set before they turn the name back
 * into a file path, so a name passes only after the matching scan has found it. createDrawing goes
 * straight to the file lookup and uses no set.
 */
#include "app/GraphicsLibrary.h"

#include "app/AppLifetime.h"
#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"
#include "platform/Log.h"

namespace vlback {

namespace {

constexpr std::string_view CLIPS = "art/clips/";
constexpr std::string_view CLIP_SUFFIX = ".svg";
constexpr std::string_view DRAWINGS = "art/drawings/";
constexpr std::string_view DRAWING_SUFFIX = ".svg";
constexpr std::string_view BITMAPS = "bitmaps/";
constexpr std::string_view BITMAP_SUFFIX = "BMP.vlpk";
constexpr std::string_view PACKED_SUFFIX = ".vlpk";

// The names of the embedded files under `prefix` that end in `suffix`, each without the
// prefix and without `dropped` (the file type, not a part of the name).
std::set<std::string, std::less<>> namesUnder(std::string_view prefix, std::string_view suffix,
                                              std::string_view dropped) {
  std::set<std::string, std::less<>> names;
  for (const embedded::File& file : embedded::list(prefix)) {
    std::string_view name = file.name.substr(prefix.size());
    // A further slash means the file lies in a deeper folder; only files directly under the prefix
    // are listed.
    if (!name.ends_with(suffix) || name.find('/') != std::string_view::npos) continue;
    // For bitmaps the match is longer than the part removed: "bitmaps/squatBMP.vlpk" matches
    // "BMP.vlpk" but loses only ".vlpk", which leaves "squatBMP". The removal cannot run past the
    // start of the name, because callers pass a dropped text that is itself the end of the suffix.
    name.remove_suffix(dropped.size());
    if (!name.empty()) names.emplace(name);
  }
  return names;
}

}  // namespace

GraphicsLibrary& GraphicsLibrary::instance() {
  return AppLifetime::current().obtain<GraphicsLibrary>([] { return std::make_unique<GraphicsLibrary>(); });
}

std::size_t GraphicsLibrary::registerAnimations() {
  // The set is replaced, not added to, so calling this again leaves no stale names.
  clips_ = namesUnder(CLIPS, CLIP_SUFFIX, CLIP_SUFFIX);
  if (clips_.empty()) platform::logError("GraphicsLibrary: no animation clips are embedded");
  return clips_.size();
}

std::size_t GraphicsLibrary::createVideoThumbs() {
  bitmaps_ = namesUnder(BITMAPS, BITMAP_SUFFIX, PACKED_SUFFIX);
  if (bitmaps_.empty()) platform::logError("GraphicsLibrary: no video thumbnails are embedded");
  return bitmaps_.size();
}

platform::Result<engine::SvgDocument> GraphicsLibrary::createClip(std::string_view name) const {
  // Testing the set first gives an unregistered name its own error, apart from that of a
  // registered name whose file is not found.
  if (!hasClip(name)) return platform::Error{"no animation clip named " + std::string(name)};
  const std::string path = std::string(CLIPS) + std::string(name) + std::string(CLIP_SUFFIX);
  const auto file = embedded::find(path);
  if (!file) return platform::Error{"the animation clip " + path + " is not embedded"};
  auto clip = engine::SvgDocument::load(file->text());
  if (!clip)
    return platform::Error{"the animation clip " + std::string(name) + " cannot be read: " + clip.error()};
  return clip;
}

platform::Result<engine::Bitmap> GraphicsLibrary::createBitmap(std::string_view name) const {
  if (!hasBitmap(name)) return platform::Error{"no bitmap named " + std::string(name)};
  // The name already ends in "BMP", so only ".vlpk" is put back; BITMAP_SUFFIX here would double
  // the "BMP".
  const std::string path = std::string(BITMAPS) + std::string(name) + std::string(PACKED_SUFFIX);
  const auto file = embedded::find(path);
  if (!file) return platform::Error{"the bitmap " + path + " is not embedded"};
  auto bitmap = engine::PackedBitmap::unpack(file->bytes);
  if (!bitmap)
    return platform::Error{"the bitmap " + std::string(name) + " cannot be read: " + bitmap.error()};
  return bitmap;
}

platform::Result<engine::SvgDocument> GraphicsLibrary::createDrawing(std::string_view name) const {
  const std::string path = std::string(DRAWINGS) + std::string(name) + std::string(DRAWING_SUFFIX);
  const auto file = embedded::find(path);
  if (!file) return platform::Error{"no drawing named " + std::string(name)};
  auto drawing = engine::SvgDocument::load(file->text());
  if (!drawing)
    return platform::Error{"the drawing " + std::string(name) + " cannot be read: " + drawing.error()};
  return drawing;
}

}  // namespace vlback
