#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/PopUpPanel.h"

namespace kit {
class Check;
class Label;
class PickerList;
}  // namespace kit

namespace vlback {

struct NotificationVO;
class VLButton;

// The modal pop-up that sets or cancels one exercise's reminder. Off, it offers a time
// of day and the platform's options and sets the reminder; on, it shows the time set
// and cancels it. Either way the records are saved and the pop-up closes. The callback
// is told the new state.
class NotificationOverlay : public PopUpPanel {
 public:
  static constexpr const char* TITLE = "Reminder settings for exercise:";
  static constexpr const char* FOOTNOTE =
      "*You will need to turn on Sound notification in Settings > Notification Centre > Tavrel > Sounds";
  static constexpr float MIN_HEIGHT = 292;

  NotificationOverlay(NotificationVO& record, std::function<void(bool)> callback);

  // The moment a reminder set at hh:mm fires: today at that time (0 seconds, 0 ms, local
  // time), or tomorrow at that time when today's has already passed.
  static std::int64_t fireTimeFor(std::int64_t now, int hours, int minutes);

  void applySettings();
  void close();

 protected:
  void initialize() override;
  void draw() override;

 private:
  void build();
  void initDataProviders();
  kit::Check& addCheck(const std::string& label, bool ticked);

  NotificationVO& record_;
  std::function<void(bool)> callback_;
  bool isOn = false;
  bool isIOS = false;
  bool isIOS7 = false;
  double scale = 1;
  int margin = 40;
  int halfMargin = 20;
  float width_ = 0;

  kit::Label* title_ = nullptr;
  kit::Label* exerciseTitle_ = nullptr;
  kit::Label* timeLabel_ = nullptr;
  kit::PickerList* hours_ = nullptr;
  kit::Label* colon_ = nullptr;
  kit::PickerList* minutes_ = nullptr;
  kit::Check* everyDay_ = nullptr;
  kit::Check* sound_ = nullptr;
  kit::Check* vibrate_ = nullptr;
  VLButton* action_ = nullptr;
  kit::Label* footnote_ = nullptr;
  bool built_ = false;
};

}  // namespace vlback
