#pragma once

#include <optional>
#include <string>

#include "app/ui/PopUpPanel.h"

namespace kit {
class Check;
class Label;
class ScrollContainer;
}  // namespace kit

namespace vlback {

class VLButton;

// The popup of the tip of the day and of the back-end's announcements: title, body, a
// close button, for announcements an action button that opens a web page, and the
// "Do not show again" box. Its measures are device pixels, whatever the scale. Closing
// it tells the model the item was seen, or turns the kind off when the box is ticked.
// A popup taller than the screen keeps the close button at its top and the box at its
// bottom in sight, and scrolls what lies between (title, body, action), since closing it
// is the only way it is ever marked seen.
class Announcement : public PopUpPanel {
 public:
  static constexpr int MAX_WIDTH = 720;
  static constexpr int MARGIN = 40;
  // Kept free above and below the popup when it must be shortened to fit the screen.
  static constexpr int SCREEN_MARGIN = 20;
  static constexpr const char* DONT_SHOW_AGAIN = "Do not show again";

  Announcement(std::string title, std::string body, bool isTip, std::string actionLabel = "",
               std::optional<std::string> actionURL = std::nullopt);

  // min(720, 0.9 x the root's width): the width of this popup and of the disclaimer.
  static float contentWidth();
  // Whether a web address may be handed to the system browser.
  static bool isWebAddress(const std::string& url);

  const std::string title;
  const std::string body;
  const bool isTip;
  const std::string actionLabel;
  const std::optional<std::string> actionURL;

  kit::Check& checkBox() const { return *check_; }
  // Null for tips, and for announcements without both an address and a label.
  VLButton* actionButton() const { return action_; }
  // Holds the title, the body and the action button; scrolls when they do not fit.
  kit::ScrollContainer& scroller() const { return *scroller_; }

 protected:
  void draw() override;

 private:
  void onAction();
  void onClose();

  kit::ScrollContainer* scroller_ = nullptr;
  kit::Label* titleText_ = nullptr;
  kit::Label* bodyText_ = nullptr;
  VLButton* action_ = nullptr;
  kit::Check* check_ = nullptr;
};

}  // namespace vlback
