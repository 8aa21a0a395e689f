/*
 * Shows the exercise selected in the model in two switchable modes: an animated figure with
 * scrolling instructions, or a thumbnail that opens the video. initContent lays the page out from
 * top to bottom and ends in the info mode. The switch then leads through onDisplayModeChange to
 * createInfoView or createVideoView, which hide each other's pieces and start or stop the timer.
 * Each tick moves the clip on and turns it into a new texture. The screen owns the textures while
 * the pictures hold plain pointers, so the order of release matters.
 */
#include "app/screens/Exercise.h"

#include <algorithm>
#include <cmath>

#include "app/Assets.h"
#include "app/GraphicsLibrary.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "app/ui/NotificationOverlay.h"
#include "app/ui/VLSwitchButton.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/Network.h"
#include "engine/Image.h"
#include "engine/SimpleButton.h"
#include "engine/Texture.h"
#include "kit/ActionArea.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/UrlOpener.h"

namespace vlback {

Exercise::Exercise() : VLScreen(exerciseName(), "Back") {
  theme = "orange";
  useContainers = false;
  createTerms = true;
  // Kept for the life of the screen, so a later selection in the model does not change what this
  // page shows.
  exercise_ = model->selectedExerciseVO;
}

// Defined here, where engine::Texture is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete it.
Exercise::~Exercise() = default;

// Static because it supplies the base constructor's title before the object itself exists; without
// a selection the title is empty.
std::string Exercise::exerciseName() {
  const auto& selected = Model::getInstance().selectedExerciseVO;
  return selected ? selected->name : std::string();
}

// The clouds belong to the video mode, so they start hidden until createVideoView shows them.
void Exercise::createBG() {
  createInverseTopClouds();
  if (cloudsBG) cloudsBG->setVisible(false);
}

void Exercise::initContent() {
  // Leaves before the switch and the reminder button are made, since what they lead to reads
  // exercise_.
  if (!exercise_) {
    platform::logError("Exercise: no exercise is selected");
    return;
  }
  const auto s = static_cast<float>(scale);
  // The longest name needs two lines on a narrow screen.
  if (exercise_->animID == "HeadArmsAndTrunkRotation" && wid < 550 && header) {
    header->setTitleWordWrap(true);
    header->setTitleHeight(72 * s);
  }
  buildSwitchButtonHeader("exSwitch_info", "exSwitch_video");
  const auto contentTop = static_cast<float>(nextAvailablyY);

  // The scene keeps its proportions: where it is narrower than the screen (tablets) it
  // grows to the screen's width in both directions, so the figure stands inside it.
  float sceneBottom = contentTop;
  if (auto top = Assets::getImageByID("exTop", isOnTablet ? 1.0 : scale); top->texture()) {
    top->setY(contentTop);
    // Artwork wider than the screen is centred and overhangs equally: 800 pixels on a 640 screen
    // start 80 to the left of the content edge.
    if (top->texture()->width() * scale > wid) {
      top->setX(std::round(menuWidth + (wid - top->width()) / 2));
    } else {
      top->setX(static_cast<float>(menuWidth));
      top->setScale(static_cast<float>(wid) / top->texture()->width());
    }
    top->setTouchable(false);
    exTop_ = &addChild(std::move(top));
    sceneBottom = exTop_->y() + exTop_->height();
  }

  buildAnimation(contentTop);
  // The text must clear whichever reaches lower: with the scene ending at 500 and the figure at
  // 520, it starts at 536 for a scale of 1.
  if (animation_) sceneBottom = std::max(sceneBottom, animation_->y() + animation_->height());

  float footerTop = static_cast<float>(hei);
  if (tcs_txt) {
    tcs_txt->setTextFormat(Assets::getInstance().helvLight16Dark);
    kit::Label& footer = addChild(std::move(tcs_txt));
    // Measured now, because the centring on the next line reads the label's width.
    footer.validate();
    footer.setPosition(std::floor(menuWidth + (wid - footer.width()) / 2), std::round(hei - 30 * s));
    footerTop = footer.y();
  }

  // The instructions start below the scene, not across its lower edge, and scroll where
  // they would otherwise run into the footer.
  const float textTop = std::round(sceneBottom + 16 * s);
  auto view = std::make_unique<kit::ScrollContainer>();
  view->setName("instructions");
  view->setLayout(nullptr);
  view->horizontalScrollPolicy = kit::ScrollPolicy::Off;
  view->setPosition(std::floor(menuWidth + (wid - contentWid) / 2.f), textTop);
  // Ends 8 scaled pixels above the footer. With hei 960 and scale 1 the footer stands at 930, so
  // text starting at 536 gets 922 - 536 = 386; the lower bound of 0 covers a scene that leaves no
  // room.
  view->setSize(static_cast<float>(contentWid), std::max(0.f, std::floor(footerTop - 8 * s) - textTop));
  auto copy = std::make_unique<kit::Label>(exercise_->copy + INSTRUCTIONS_SUFFIX);
  copy->setHtml(true);
  copy->setWordWrap(true);
  copy->setTextFormat(isOnTablet ? engine::makeTextFormat(Assets::getInstance().HelveticaRoman,
                                                          static_cast<int>(32 * scale), 0x58585A)
                                 : Assets::getInstance().helvRom24Dark);
  copy->setWidth(static_cast<float>(contentWid));
  instructions_ = &view->addItem(std::move(copy));
  instructionsView_ = &addChild(std::move(view));

  // Comes after the scene, the animation and the instructions, because it shows those and starts
  // the timer only if buildAnimation found several frames.
  createInfoView();
  const bool supported = model->notification && model->notification->isSupported;
  if (supported || (main && main->platform == Main::PLATFORM_WIN)) buildReminderButton();
}

// When the clip cannot be made, animation_ stays null and frames_ stays 0, so the page still shows
// its instructions and no timer is started.
void Exercise::buildAnimation(float top) {
  auto clip = GraphicsLibrary::instance().createClip(exercise_->animID);
  if (!clip) {
    platform::logError("Exercise: ", clip.error());
    return;
  }
  clip_.emplace(std::move(clip).value());
  frames_ = static_cast<int>(clip_->frames().size());
  if (frames_ > 0) (void)clip_->showFrame(std::size_t{0});
  counter_ = 0;
  auto picture = std::make_unique<engine::Image>(nullptr);
  picture->setTouchable(false);
  picture->setY(top);
  animation_ = &addChild(std::move(picture));
  rasteriseFrame(1);
}

// Draws whatever frame the clip stands at, so the caller must move the clip first; shownFrame only
// goes into the name. If drawing fails, the previous texture stays on the picture.
void Exercise::rasteriseFrame(int shownFrame) {
  if (!clip_ || !animation_) return;
  auto texture = Assets::getTextureFromMCInstance(*clip_, isOnTablet ? scale : scale - 0.1);
  if (!texture) {
    platform::logError("Exercise: the animation cannot be drawn: ", texture.error());
    return;
  }
  // The old frame goes only once the picture shows the new one.
  std::unique_ptr<engine::Texture> old = std::move(frame_);
  frame_ = std::move(texture).value();
  animation_->setTexture(frame_.get());
  animation_->setX(std::floor(menuWidth + (wid - frame_->width()) / 2.0));
  animation_->setName(FRAME_NAME + std::to_string(shownFrame));
}

// counter_ is the number of the frame last shown, from 1, and returns to 0 after the last one.
// With three frames, starting at 1, the ticks show 2, 3, 1, 2.
void Exercise::renderAnimation() {
  if (!clip_ || frames_ <= 1) return;
  ++counter_;
  (void)clip_->showFrame(static_cast<std::size_t>(counter_ - 1));
  rasteriseFrame(counter_);
  if (counter_ == frames_) counter_ = 0;
}

void Exercise::createInfoView() {
  for (engine::DisplayObject* shown : {exTop_, static_cast<engine::DisplayObject*>(animation_),
                                       static_cast<engine::DisplayObject*>(instructionsView_)}) {
    if (shown) shown->setVisible(true);
  }
  for (engine::DisplayObject* hidden : {cloudsBG, playArrow_, static_cast<engine::DisplayObject*>(thumb_)}) {
    if (hidden) hidden->setVisible(false);
  }
  if (frames_ > 1) {
    // Frame 1 counts as already shown, so the first tick goes on to frame 2. On a return from the
    // video mode the picture keeps its old frame until that tick.
    counter_ = 1;
    timer_ =
        platform::Services::current().timers->repeat(ANIMATION_INTERVAL_MS, [this] { renderAnimation(); });
  }
}

// The thumbnail is built on the first visit and only shown again later. If its bitmap cannot be
// made, thumb_ stays null and the next visit tries again.
void Exercise::createVideoView() {
  for (engine::DisplayObject* hidden : {exTop_, static_cast<engine::DisplayObject*>(animation_),
                                        static_cast<engine::DisplayObject*>(instructionsView_)}) {
    if (hidden) hidden->setVisible(false);
  }
  if (cloudsBG) cloudsBG->setVisible(true);
  // Stops the rasterising of frames while the animation is hidden.
  if (timer_.active()) {
    timer_.cancel();
    counter_ = 0;
  }
  const int m = isOnTablet ? static_cast<int>(120 + scale) : static_cast<int>(20 * scale);
  if (thumb_) {
    thumb_->setVisible(true);
    if (playArrow_) playArrow_->setVisible(true);
    return;
  }
  auto bitmap = GraphicsLibrary::instance().createBitmap(exercise_->animID + "BMP");
  if (!bitmap) {
    platform::logError("Exercise: ", bitmap.error());
    return;
  }
  // Held by the screen because the button below is given only a plain pointer to it.
  thumbTexture_ = engine::Texture::fromBitmap(std::move(bitmap).value());
  // The picture takes the tap; around it the area that Tab stops on and Enter plays.
  auto area = std::make_unique<kit::ActionArea>();
  area->setAccessibleName("Play video");
  area->onTriggered = [this] { launchVideoPage(); };
  area->setPosition(static_cast<float>(menuWidth + m), static_cast<float>(nextAvailablyY + m));
  auto button = std::make_unique<engine::SimpleButton>(thumbTexture_.get(), thumbTexture_.get());
  button->setName("videoThumb");
  // Fits the picture to the width between the margins: with wid 640 and m 20, a texture 300 wide
  // is scaled by 600 / 300 = 2.
  button->setScale(static_cast<float>(wid - 2 * m) / thumbTexture_->width());
  button->onTriggered = [this] { launchVideoPage(); };
  // Read before the button moves into the area, as the local pointer is empty afterwards; the
  // arrow's centring needs it.
  const float thumbScale = button->scaleX();
  area->addChild(std::move(button));
  thumb_ = &addChild(std::move(area));
  auto arrow = Assets::getImageByID("playArrow");
  // Lets a tap on the arrow reach the thumbnail beneath it.
  arrow->setTouchable(false);
  const float thumbWidth = static_cast<float>(wid - 2 * m);
  const float thumbHeight = thumbTexture_->height() * thumbScale;
  arrow->setPosition(std::round(thumb_->x() + (thumbWidth - arrow->width()) / 2),
                     std::round(thumb_->y() + (thumbHeight - arrow->height()) / 2));
  playArrow_ = &addChild(std::move(arrow));
}

void Exercise::onDisplayModeChange(bool infoMode) {
  if (infoMode) {
    createInfoView();
  } else if (Network::IS_ONLINE) {
    createVideoView();
  } else {
    // Neither view method runs here, so the info mode and its timer carry on; only the switch has
    // to be set back.
    alert(OFFLINE_TITLE, OFFLINE_BODY);
    if (switchBtn) switchBtn->setTexture(true);
  }
  trackEvent("toggleExMode", infoMode ? "info" : "video");
}

void Exercise::launchVideoPage() {
  const std::string url = std::string(settings::VIDEO_WATCH_URL) + exercise_->videoID;
  // Without a URL opener, or when opening fails, the press is still tracked.
  if (auto* urls = platform::Services::current().urls) {
    if (const platform::Status opened = urls->open(url); !opened)
      platform::logError("Exercise: cannot open the video: ", opened.error());
  }
  trackEvent("vid_btn_pressed_" + exercise_->animID);
}

void Exercise::buildReminderButton() {
  if (!header) return;
  // Looked up with find so that merely showing the screen adds no record; an exercise without one
  // counts as off.
  const auto record = model->notifications_dict.find(exercise_->id);
  const bool isOn = record != model->notifications_dict.end() && record->second.isOn;
  auto button = std::make_unique<kit::Button>();
  button->setName("reminder");
  button->setAccessibleName("Reminder settings");
  button->addStyleName(Assets::BUTTON_HEADER);
  button->setPaddingLeft(static_cast<float>(8 * scale));
  button->setPaddingRight(static_cast<float>(8 * scale));
  button->onTriggered = [this] { openReminderSettings(); };
  // Taken before the header becomes the button's owner, so that the icon can be changed later.
  alarmBtn_ = button.get();
  std::vector<std::unique_ptr<engine::DisplayObject>> right;
  right.push_back(std::move(button));
  header->setRightItems(std::move(right));
  updateExAlarmIconState(isOn);
}

void Exercise::updateExAlarmIconState(bool isOn) {
  if (alarmBtn_)
    alarmBtn_->setDefaultIcon(Assets::getIconImageByID(isOn ? "IconAlarm" : "IconAlarmDeactivate"));
}

void Exercise::openReminderSettings() {
  kit::Kit* k = kit();
  if (!k || !exercise_) return;
  NotificationVO& record = model->reminderFor(*exercise_);
  k->popUps().addPopUp(
      std::make_unique<NotificationOverlay>(record,
                                            [self = handle()](bool isOn) {
                                              // The screen is looked up through its handle at the
                                              // time of the call, and nothing is updated when that
                                              // yields no Exercise.
                                              if (auto* screen = dynamic_cast<Exercise*>(self.get()))
                                                screen->updateExAlarmIconState(isOn);
                                            }),
      true, true);
}

void Exercise::clear() {
  // The timer stops first so that no tick draws a new frame, and the picture lets go of the
  // texture before it is freed.
  timer_.cancel();
  if (animation_) animation_->setTexture(nullptr);
  frame_.reset();
}

}  // namespace vlback
