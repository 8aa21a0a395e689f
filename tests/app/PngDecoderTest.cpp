/*
 * Compares the worker-side decoding of a real embedded picture with the engine's own result in
 * width and height, then checks that junk and empty input are refused.
 */
#include <gtest/gtest.h>

#include "app/PngDecoder.h"
#include "embedded/Embedded.h"
#include "engine/Texture.h"

using vlback::PngDecoder;

TEST(PngDecoder, DecodesOnAWorkerWhatTheEngineDecodesAndRefusesTheRest) {
  const auto png = embedded::find("atlas/icons.png");
  ASSERT_TRUE(png.has_value());
  auto decoded = PngDecoder::decodeAsync(png->bytes).get();
  ASSERT_TRUE(decoded.ok());
  auto reference = engine::Texture::fromPng(png->bytes);
  ASSERT_TRUE(reference.ok());
  EXPECT_FLOAT_EQ(static_cast<float>(decoded.value().width), reference.value()->width());
  EXPECT_FLOAT_EQ(static_cast<float>(decoded.value().height), reference.value()->height());
  // Four values for each pixel; the cast makes the product be worked out in size_t.
  EXPECT_EQ(decoded.value().pixels.size(),
            static_cast<std::size_t>(decoded.value().width) * decoded.value().height * 4);

  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  EXPECT_FALSE(PngDecoder::decode(garbage).ok());
  EXPECT_FALSE(PngDecoder::decode({}).ok());
}
