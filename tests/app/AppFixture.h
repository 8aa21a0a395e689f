#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "app/Settings.h"
#include "host/Application.h"
#include "host/DeviceProfiles.h"
#include "kit/ScreenNavigator.h"
#include "platform/testing/FakePlatform.h"

// The real application on the fakes of one device profile, on virtual time.
struct LaunchedApp {
  explicit LaunchedApp(const std::string& profile = "iphone5")
      : fake(*host::DeviceProfiles::find(profile)), app(fake.services()) {
    fake.http.setBaseUrl(std::string(vlback::settings::API_URL));
  }

  // Launches and runs until the interface is built (through a turn, where one is asked).
  void launchAndBuild() {
    EXPECT_TRUE(app.launch().ok());
    for (int i = 0; i < 4 && !(app.root() && app.root()->built()); ++i) fake.advance(0);
    ASSERT_NE(app.root(), nullptr);
    ASSERT_TRUE(app.root()->built());
  }
  void launchToFirstScreen() {
    launchAndBuild();
    fake.advance(vlback::Main::FIRST_SCREEN_DELAY_MS);
  }

  vlback::Main& main() const { return *app.root(); }
  std::string shown() const { return main().nav ? main().nav->activeScreenId() : std::string(); }

  platform::FakePlatform fake;
  host::Application app;
};
