/*
 * Writes files into a temporary folder and reads them back whole, checking that an empty file
 * gives an empty vector while a missing file or a folder gives no value at all.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/FileContents.h"
#include "support/TempFolder.h"

namespace {

TEST(FileContents, ReadsEveryByteOrNothing) {
  const testing_support::TempFolder temp("vl-file-contents");
  ASSERT_TRUE(temp.ok());
  const std::filesystem::path& folder = temp.path();
  // Every byte value, the zero and line ends included, past one buffer's worth.
  std::vector<std::uint8_t> written(70000);
  // Since 7 is odd, each run of 256 bytes holds every value once; at i = 37, for example, 259
  // wraps to 3.
  for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::uint8_t>(i * 7);
  // The temporary stream closes at the end of the statement, so the bytes are on file before they
  // are read.
  std::ofstream(folder / "bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
  std::ofstream(folder / "empty", std::ios::binary).flush();

  EXPECT_EQ(platform::FileContents::bytes(folder / "bytes"), written);
  EXPECT_EQ(platform::FileContents::bytes(folder / "empty"), std::vector<std::uint8_t>{});
  EXPECT_EQ(platform::FileContents::bytes(folder / "missing"), std::nullopt);
  EXPECT_EQ(platform::FileContents::bytes(folder), std::nullopt) << "a folder is not a file";
}

}  // namespace
