#pragma once

#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace vlback {

// Unpacks embedded packed bitmaps on worker threads from the moment it is made, so their
// pixels are ready by the time they are claimed. The workers only decode; everything that
// touches the display stays on the loop's thread. Destroying it waits for the workers.
class BitmapUnpacker {
 public:
  explicit BitmapUnpacker(std::vector<std::string> embeddedNames);
  ~BitmapUnpacker();

  BitmapUnpacker(const BitmapUnpacker&) = delete;
  BitmapUnpacker& operator=(const BitmapUnpacker&) = delete;

  // The pixels of one of the names given, waiting for its worker; each is handed over
  // once. An error when the name was not given, was claimed already, is not embedded or
  // does not unpack.
  platform::Result<engine::Bitmap> take(std::string_view embeddedName);

 private:
  struct Job {
    std::string name;
    std::future<platform::Result<engine::Bitmap>> pixels;
  };
  std::vector<Job> jobs_;
};

}  // namespace vlback
