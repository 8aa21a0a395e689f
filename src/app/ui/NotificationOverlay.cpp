/*
 * Shows a form for one reminder record and writes the user's choice back into it. The record's
 * state at construction decides what follows: build makes pickers and checks only for a reminder
 * that is off, draw lays out whichever pieces exist, and applySettings flips the state, tells the
 * callback, sends or cancels the notification, saves the model and closes. The record is held by
 * reference, so it must outlive the pop-up. Hours and minutes are stored as text and turned back
 * into numbers for the picker positions and the firing time.
 */
#include "app/ui/NotificationOverlay.h"

#include <algorithm>
#include <any>
#include <string>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/DateUtils.h"
#include "app/utils/LocalNotification.h"
#include "app/vo/NotificationVO.h"
#include "kit/Check.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PickerList.h"
#include "kit/PopUpManager.h"
#include "platform/Clock.h"
#include "platform/DeviceRuntime.h"
#include "platform/NotificationService.h"
#include "platform/Services.h"

namespace vlback {

namespace {

// Item i is the text of i, so a picker's index is also its hour or minute.
std::vector<std::any> numbered(int count) {
  std::vector<std::any> items;
  for (int i = 0; i < count; ++i) items.emplace_back(NotificationVO::twoDigits(i));
  return items;
}

// Turns digits into a picker index below count, or 0 for empty text, a character that is no digit
// or a number too large: with count 24, "07" gives 7 while "24" and "7x" give 0. Checking the
// limit after each digit also keeps n from overflowing on long text.
int indexOf(const std::string& digits, int count) {
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
    if (n >= count) return 0;
  }
  return n;
}

// The cast succeeds only for an item stored as exactly std::string; no selection or another type
// falls back to "00".
std::string selectedText(const kit::PickerList& picker) {
  const std::any* item = picker.selectedItem();
  const auto* text = item ? std::any_cast<std::string>(item) : nullptr;
  return text ? *text : "00";
}

}  // namespace

NotificationOverlay::NotificationOverlay(NotificationVO& record, std::function<void(bool)> callback)
    : PopUpPanel([this] { close(); }), record_(record), callback_(std::move(callback)), isOn(record.isOn) {
  scale = Main::SCALE;
  margin = static_cast<int>(40 * scale);
  halfMargin = margin / 2;
  if (Main::inst) {
    isIOS = Main::inst->platform == Main::PLATFORM_IOS;
    // Nine tenths of the screen, but at most 720: a screen 640 wide gives 576, one 1000 wide gives
    // 720.
    width_ = static_cast<float>(std::min(720, static_cast<int>(0.9 * Main::inst->wid)));
  } else {
    width_ = 576;
  }
  if (platform::Services::installed()) {
    if (auto* device = platform::Services::current().device)
      isIOS7 = device->osName().find("OS 7.") != std::string::npos;
  }
}

std::int64_t NotificationOverlay::fireTimeFor(std::int64_t now, int hours, int minutes) {
  const DateUtils::Fields today = DateUtils::fields(now);
  // At 14:30:20, asking for 14:30 gives 14:30:00, already past, so the answer is tomorrow; asking
  // for 15:00 gives today.
  const std::int64_t at = DateUtils::make(today.year, today.month, today.date, hours, minutes, 0, 0);
  // A time already gone today would never fire and would be turned off at the next start.
  if (at >= now) return at;
  return DateUtils::make(today.year, today.month, today.date + 1, hours, minutes, 0, 0);
}

void NotificationOverlay::initialize() {
  if (!built_) build();
}

void NotificationOverlay::build() {
  built_ = true;
  Assets& assets = Assets::getInstance();

  title_ = &addChild(std::make_unique<kit::Label>(TITLE));
  title_->setTextFormat(assets.helvRom24Dark);
  exerciseTitle_ = &addChild(std::make_unique<kit::Label>(record_.title));
  exerciseTitle_->setWordWrap(true);
  exerciseTitle_->setTextFormat(
      engine::makeTextFormat(assets.HelveticaLight, static_cast<int>(40 * scale), 0xDF771C));
  timeLabel_ = &addChild(std::make_unique<kit::Label>(
      isOn ? "Reminder set to " + record_.fireDateHH + ":" + record_.fireDateMM : "Set Time"));
  timeLabel_->setTextFormat(assets.helvRom24Dark);

  // A reminder that is on gets no pickers or checks, so their pointers stay null and draw and
  // applySettings test them.
  if (!isOn) {
    auto makePicker = [this](const char* name, const char* title) -> kit::PickerList& {
      auto picker = std::make_unique<kit::PickerList>();
      picker->setName(name);
      picker->setTitle(title);
      picker->addStyleName(Assets::PICKER_LIST);
      picker->setSize(static_cast<float>(130 * scale), static_cast<float>(75 * scale));
      return addChild(std::move(picker));
    };
    hours_ = &makePicker("hours", "Hour");
    colon_ = &addChild(std::make_unique<kit::Label>(":"));
    colon_->setTextFormat(
        engine::makeTextFormat(assets.HelveticaRoman, static_cast<int>(48 * scale), 0x9C9C9E));
    minutes_ = &makePicker("minutes", "Minute");
    initDataProviders();
    if (isIOS)
      everyDay_ =
          &addCheck("Remind Every day", record_.repeatInterval != platform::NotificationService::REPEAT_NONE);
    sound_ = &addCheck(isIOS7 ? "Play Sound*" : "Play Sound", record_.playSound);
    if (!isIOS) vibrate_ = &addCheck("Vibrate", record_.vibrate);
  }

  auto button = std::make_unique<VLButton>(
      isOn ? "Cancel Reminder" : "Set reminder", [this] { applySettings(); },
      isOn ? "IconAlarmDeactivate" : "IconAlarm", Assets::NOTIFICATION_BUTTON);
  button->setPaddingLeft(40);
  button->setPaddingRight(40);
  action_ = &addChild(std::move(button));

  if (isIOS7) {
    footnote_ = &addChild(std::make_unique<kit::Label>(FOOTNOTE));
    footnote_->setWordWrap(true);
    footnote_->setTextFormat(assets.helvLight18Dark);
  }

  if (AnalyticsTracker* tracker = &AnalyticsTracker::getInstance())
    tracker->trackEvent("ReminderSettingsOpened", record_.title, "");
}

kit::Check& NotificationOverlay::addCheck(const std::string& label, bool ticked) {
  auto check = std::make_unique<kit::Check>(label);
  check->addStyleName(Assets::VL_CHECK);
  check->setSelected(ticked);
  return addChild(std::move(check));
}

void NotificationOverlay::initDataProviders() {
  hours_->setItems(numbered(24));
  minutes_->setItems(numbered(60));
  hours_->setTypicalItem(std::string("00"));
  minutes_->setTypicalItem(std::string("00"));
  // Selected after the items are set, so that the index refers to an existing row; a stored text
  // that cannot be read starts its picker at 0.
  hours_->setSelectedIndex(indexOf(record_.fireDateHH, 24));
  minutes_->setSelectedIndex(indexOf(record_.fireDateMM, 60));
}

void NotificationOverlay::draw() {
  if (!built_) return;
  const auto m = static_cast<float>(margin);
  const auto half = static_cast<float>(halfMargin);
  const float quarter = m / 4;
  const float inner = width_ - 2 * m;

  // Each piece is validated before its size is read, as the next one's place depends on it; where
  // text wraps, the width is set first.
  title_->validate();
  title_->setPosition(m, 2 * m);
  exerciseTitle_->setWidth(inner);
  exerciseTitle_->validate();
  exerciseTitle_->setPosition(m, title_->y() + title_->height());
  const float titleBottom = exerciseTitle_->y() + exerciseTitle_->height();
  timeLabel_->validate();
  timeLabel_->setPosition(m, titleBottom + m);

  float bottom = timeLabel_->y() + timeLabel_->height();
  if (hours_ && minutes_ && colon_) {
    hours_->validate();
    colon_->validate();
    minutes_->validate();
    const float group = hours_->width() + quarter + colon_->width() + quarter + minutes_->width();
    float x = std::floor((width_ - group) / 2);
    float y = titleBottom + half;
    // Centred, the pickers would cover "Set Time" on a narrow pop-up: they move right of
    // it where the margin leaves room, and below it where it does not.
    const float labelEnd = timeLabel_->x() + timeLabel_->width() + half;
    // With width_ 576, margin 40 and a group 300 wide, x starts at 138. A labelEnd of 160 moves
    // the group to 160, as its end at 460 is within 536; a labelEnd of 260 would end it at 560, so
    // the group goes below.
    if (x < labelEnd) {
      if (labelEnd + group <= width_ - m) {
        x = std::floor(labelEnd);
      } else {
        y = timeLabel_->y() + timeLabel_->height() + half;
      }
    }
    hours_->setPosition(x, y);
    colon_->setPosition(x + hours_->width() + quarter,
                        y + std::round((hours_->height() - colon_->height()) / 2));
    minutes_->setPosition(colon_->x() + colon_->width() + quarter, y);
    // The time label may reach lower than the pickers, so the checks start under the deeper of the
    // two.
    bottom = std::max(bottom, y + hours_->height());
    for (kit::Check* check : {everyDay_, sound_, vibrate_}) {
      if (!check) continue;
      check->validate();
      check->setPosition(m, bottom + half);
      bottom = check->y() + check->height();
    }
  }
  action_->setWidth(inner);
  action_->validate();
  action_->setPosition(m, bottom + m);
  bottom = action_->y() + action_->height();
  if (footnote_) {
    footnote_->setWidth(inner);
    footnote_->validate();
    footnote_->setPosition(m, bottom + half);
    bottom = footnote_->y() + footnote_->height();
  }
  const float height = std::max(MIN_HEIGHT, bottom + m);
  fitPanel(width_, height, half, half);
}

void NotificationOverlay::applySettings() {
  const bool now = !isOn;
  record_.isOn = now;
  // The callback hears the new state before the time and options are written, so it must not rely
  // on those fields of the record.
  if (auto changed = callback_) changed(now);
  AnalyticsTracker& tracker = AnalyticsTracker::getInstance();
  LocalNotification& notifications = LocalNotification::getInstance();
  if (now) {
    if (hours_ && minutes_) {
      record_.fireDateHH = selectedText(*hours_);
      record_.fireDateMM = selectedText(*minutes_);
    }
    // Works from the texts in the record, so the picked time must be stored there by now.
    record_.fireTime = fireTimeFor(platform::Services::current().clock->wallMs(),
                                   indexOf(record_.fireDateHH, 24), indexOf(record_.fireDateMM, 60));
    // Cleared first, so that a daily repeat left from an earlier setting does not survive an
    // unticked box.
    record_.repeatInterval = platform::NotificationService::REPEAT_NONE;
    if (isIOS && everyDay_ && everyDay_->isSelected())
      record_.repeatInterval = platform::NotificationService::REPEAT_DAILY;
    record_.playSound = sound_ ? sound_->isSelected() : record_.playSound;
    record_.vibrate = !isIOS && vibrate_ && vibrate_->isSelected();
    notifications.sendNotification(record_, isIOS);
    tracker.trackEvent("notificationSet", "for_ " + record_.title);
  } else {
    notifications.cancelNotification(record_);
    tracker.trackEvent("notificationCanceled", "for_ " + record_.title);
  }
  Model::getInstance().saveNotifications();
  // Kept last, so that no member is used once the pop-up has been removed.
  close();
}

void NotificationOverlay::close() {
  // Without a kit there is no pop-up manager to ask, and the call does nothing.
  if (kit::Kit* k = kit()) k->popUps().removePopUp(*this);
}

}  // namespace vlback
