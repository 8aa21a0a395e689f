/*
 * Starts one asynchronous job per name on construction and parks each result in a future, which
 * take() later empties by name.
 */
#include "app/BitmapUnpacker.h"

#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"

namespace vlback {

BitmapUnpacker::BitmapUnpacker(std::vector<std::string> embeddedNames) {
  for (std::string& name : embeddedNames) {
    const auto file = embedded::find(name);
    std::future<platform::Result<engine::Bitmap>> pixels;
    if (file) {
      pixels = std::async(std::launch::async,
                          [bytes = file->bytes] { return engine::PackedBitmap::unpack(bytes); });
    } else {
      // A name that is not embedded gets an already fulfilled future, so take() reports it like
      // any decoding error.
      std::promise<platform::Result<engine::Bitmap>> missing;
      missing.set_value(platform::Error{"\"" + name + "\" is not embedded"});
      pixels = missing.get_future();
    }
    jobs_.push_back({std::move(name), std::move(pixels)});
  }
}

BitmapUnpacker::~BitmapUnpacker() {
  for (Job& job : jobs_) {
    // A claimed future is no longer valid, and waiting on it would be undefined.
    if (job.pixels.valid()) job.pixels.wait();
  }
}

platform::Result<engine::Bitmap> BitmapUnpacker::take(std::string_view embeddedName) {
  for (Job& job : jobs_) {
    if (job.name != embeddedName) continue;
    // get() below invalidates the future. The first matching job decides, so a name listed twice
    // can still be claimed only once.
    if (!job.pixels.valid())
      return platform::Error{"\"" + job.name + "\" was unpacked and handed over already"};
    return job.pixels.get();
  }
  return platform::Error{"\"" + std::string(embeddedName) + "\" is not being unpacked"};
}

}  // namespace vlback
