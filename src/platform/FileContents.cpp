#include "platform/FileContents.h"

#include <fstream>
#include <system_error>

namespace platform {

std::optional<std::vector<std::uint8_t>> FileContents::bytes(const std::filesystem::path& file) {
  // A folder opens as a stream too, with a size that is no size.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return std::nullopt;
  // A file still growing is read as far as its size was when opened.
  return out;
}

}  // namespace platform
