#pragma once

#include <string_view>

#include "app/Assets.h"
#include "app/Main.h"

namespace vlback {

// One of the six sections that the home menu and the tablet side menu open, each with
// its label, its icon, the screen it shows and its button's colour.
struct MenuSection {
  const char* label;
  const char* icon;
  std::string_view target;
  const char* style;
};

inline constexpr MenuSection MENU_SECTIONS[] = {
    {"Me and my back", "Ico_myBack", Main::PAIN_LOCATOR, Assets::VIOLET_BUTTON},
    {"Preventative care", "Ico_prevention", Main::PREVENTION, Assets::RED_BUTTON},
    {"Exercise library", "Ico_ExerciseLibrary", Main::EXERCISES, Assets::ORANGE_BUTTON},
    {"Find a practitioner", "Ico_PractitionerSearch", Main::PRACTITIONER, Assets::YELLOW_BUTTON},
    {"Back care community", "Ico_Community", Main::COMMUNITY, Assets::BLUE_BUTTON},
    {"Information and glossary", "Ico_infoGlossary", Main::INFORMATION, Assets::GREEN_BUTTON},
};

}  // namespace vlback
