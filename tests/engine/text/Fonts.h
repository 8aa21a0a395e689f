#pragma once

#include <gtest/gtest.h>

#include "engine/text/FontRegistry.h"

namespace engine::testing {

// The two typefaces the project installs, by file.
inline constexpr const char* INTER_REGULAR = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";
inline constexpr const char* INTER_BOLD = "/usr/share/fonts/opentype/inter/Inter-Bold.otf";
inline constexpr const char* ROBOTO_REGULAR =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
// The application's own faces are these files, unchanged.
inline constexpr const char* ROBOTO_LIGHT =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf";
inline constexpr const char* ROBOTO_BOLD =
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf";

// A failure returns from this helper alone; the calling test runs on without the font.
inline void registerOrFail(FontRegistry& fonts, const char* path) {
  auto family = fonts.registerFile(path);
  ASSERT_TRUE(family.ok()) << family.error();
}

}  // namespace engine::testing
