/*
 * Writes a bitmap to a PNG file through libpng, turning an empty image, a short pixel buffer or a
 * failed write into an error that names the file.
 */
#include "engine/PngCodec.h"

#include <png.h>

#include <string>

namespace engine {

platform::Status PngCodec::encode(const Bitmap& bitmap, const std::filesystem::path& file) {
  if (bitmap.empty()) return platform::Error{"cannot write " + file.string() + ": the image is empty"};
  // The cast comes first so that the product is computed in size_t: 40000 x 20000 pixels need
  // 3,200,000,000 bytes, more than a 32-bit int holds.
  if (bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
    return platform::Error{"cannot write " + file.string() + ": the image has fewer pixels than its size"};
  }
  // libpng's simplified writer takes the bitmap's 8-bit, straight-alpha BGRA as it is.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_BGRA;
  const bool written =
      png_image_write_to_file(&image, file.c_str(), 0, bitmap.pixels.data(), bitmap.width * 4, nullptr) != 0;
  const std::string why = image.message;
  png_image_free(&image);
  if (!written) return platform::Error{"cannot write " + file.string() + ": " + why};
  return {};
}

}  // namespace engine
