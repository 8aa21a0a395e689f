#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/FileContents.h"

namespace {

TEST(FileContents, ReadsEveryByteOrNothing) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vl-file-contents";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Every byte value, the zero and line ends included, past one buffer's worth.
  std::vector<std::uint8_t> written(70000);
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 7);
  std::ofstream(folder / "bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  std::ofstream(folder / "empty", std::ios::binary).flush();

  EXPECT_EQ(platform::FileContents::bytes(folder / "bytes"), written);
  EXPECT_EQ(platform::FileContents::bytes(folder / "empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(platform::FileContents::bytes(folder / "missing"), std::nullopt);
  EXPECT_EQ(platform::FileContents::bytes(folder), std::nullopt) << "a folder is not a file";
  std::filesystem::remove_all(folder);
}

}  // namespace
