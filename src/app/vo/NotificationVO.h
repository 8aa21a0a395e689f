#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vlback {

// One exercise's reminder. The constructor takes the hour before the minute.
struct NotificationVO {
  NotificationVO() = default;
  NotificationVO(std::int32_t idx, std::string exID, bool isOn, std::string title, std::string fireDateHH,
                 std::string fireDateMM, bool playSound = true, std::int32_t repeatInterval = 0,
                 bool vibrate = true)
      : idx(idx),
        exID(std::move(exID)),
        isOn(isOn),
        title(std::move(title)),
        fireDateMM(std::move(fireDateMM)),
        fireDateHH(std::move(fireDateHH)),
        repeatInterval(repeatInterval),
        playSound(playSound),
        vibrate(vibrate) {}

  std::int32_t idx = 0;
  std::string exID;
  bool isOn = false;
  std::string title;
  std::string fireDateMM;
  std::string fireDateHH;
  std::int32_t repeatInterval = 0;
  bool playSound = true;
  bool vibrate = true;
  std::int64_t fireTime = 0;  // milliseconds since 1970

  bool operator==(const NotificationVO&) const = default;

  // An hour or a minute (0 to 99) in the record's two-digit form.
  static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
};

}  // namespace vlback
