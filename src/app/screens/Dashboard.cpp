/*
 * Lays out the pain dashboard from top to bottom: time-scale buttons, graph, menu, share button
 * and footer. initContent adds the footer hidden; defferedStart builds the rest, handing each part
 * the bottom edge of the one above, and starts the timer that draws the graph's data and reveals
 * the footer. The chosen time scale lives in model->selectedPainDateRange, shared by the buttons,
 * the graph and the fallback period for sharing. graph_ stays null when the graph cannot be made,
 * so its users check it.
 */
#include "app/screens/Dashboard.h"

#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/PainGraf.h"
#include "app/ui/VLButton.h"
#include "app/ui/VLToggleButton.h"
#include "app/utils/ClinicianShare.h"
#include "kit/Label.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

namespace vlback {

namespace {

// Design pixels, multiplied by scale wherever they are used.
constexpr double CONTENT_TOP = 20;
constexpr double TIME_BUTTON_WIDTH = 180;
constexpr double TIME_BUTTON_HEIGHT = 75;
constexpr double GAP = 10;
constexpr double TABLET_MENU_GAP = 20;
constexpr double FOOTER_FROM_BOTTOM = 40;

struct MenuEntry {
  const char* label;
  const char* icon;
  const char* style;
  std::string_view target;
};

// The order here is the order on screen, two to a row on tablets. The row counts in menuHeight and
// addMenuButtons assume four entries and must change with this table.
constexpr MenuEntry MENU[] = {
    {"Record current pain level", "Ico_PainTracker", Assets::DARK_GREY_BUTTON, Main::PAIN_LEVELS},
    {"Your exercise plan", "Ico_ExercisePlan", Assets::VIOLET_BUTTON, Main::EXERCISE_PLAN},
    {"Find a practitioner", "Ico_PractitionerSearch", Assets::VIOLET_BUTTON, Main::PRACTITIONER},
    {"Back care community", "Ico_Community", Assets::BLUE_BUTTON, Main::COMMUNITY},
};

}  // namespace

Dashboard::Dashboard()
    : VLScreen("Me and my back", "Home", "Edit", [this] { loadScreen(std::string(Main::PAIN_LOCATOR)); }) {
  useContainers = false;
  createTerms = true;
}

void Dashboard::initContent() {
  if (!tcs_txt) return;
  tcs_txt->setTextFormat(Assets::getInstance().helvLight18Dark);
  tcs_txt->setTouchable(false);
  tcs_txt->setY(static_cast<float>(hei - FOOTER_FROM_BOTTOM * scale));
  tcs_txt->setVisible(false);
  // The label moves into the display list here, so later code reaches it through footer_ and not
  // tcs_txt.
  footer_ = &addChild(std::move(tcs_txt));
}

void Dashboard::defferedStart() {
  VLScreen::defferedStart();
  const float buttonsBottom = addTimeButtons(static_cast<float>(headHeight + CONTENT_TOP * scale));
  const float menuGap = isOnTablet ? static_cast<float>(TABLET_MENU_GAP * scale) : 0;
  // The menu's height is worked out before its buttons exist, because the graph must know how much
  // room to leave below it.
  addGraph(buttonsBottom, menuGap + menuHeight());
  // Without a graph the menu moves up to just below the time buttons.
  const float graphBottom = buttonsBottom + (graph_ ? static_cast<float>(graph_->getGraphHeight()) : 0);
  addMenuButtons(graphBottom + menuGap);
  // Written whenever this screen starts, so that Back from the community leads here and not to the
  // home menu.
  model->painLevelBackScreen = std::string(Main::DASHBOARD);
  model->communityBack2Link = std::string(Main::DASHBOARD);
  model->practitionerBack2Link = std::string(Main::DASHBOARD);
  // The screen's own timer: a dashboard left before it fires draws nothing.
  graphTimer_ = platform::Services::current().timers->once(GRAPH_DELAY_MS, [this] { renderGraph(); });
}

float Dashboard::menuHeight() const {
  // The share button takes a row of its own below the menu, across both columns on tablets.
  const int rows = isOnTablet ? 3 : 5;
  // There is one gap fewer than rows. With a BUTTON_HEIGHT of 80 and scale 1, phones need 5 * 80 +
  // 4 * 10 = 440 and tablets 3 * 80 + 2 * 10 = 260. BUTTON_HEIGHT is not multiplied by scale, but
  // GAP is.
  return static_cast<float>(rows * Assets::getInstance().BUTTON_HEIGHT + (rows - 1) * GAP * scale);
}

float Dashboard::addTimeButtons(float top) {
  const float width = static_cast<float>(TIME_BUTTON_WIDTH * scale);
  const float height = static_cast<float>(TIME_BUTTON_HEIGHT * scale);
  const float gap = static_cast<float>(GAP * scale);
  // Week is centred on midPoint and the other two are set off from it. At scale 1, with menuWidth
  // 0 and midPoint 320, Day starts at 40, Week at 230 and Month at 420.
  const float weekX = std::round(menuWidth + midPoint - width / 2);
  const struct {
    std::string_view id;
    const char* label;
    float x;
  } scales[] = {
      {DAY, "Day", weekX - gap - width}, {WEEK, "Week", weekX}, {MONTH, "Month", weekX + width + gap}};
  for (const auto& entry : scales) {
    auto button = std::make_unique<VLToggleButton>(
        std::string(entry.id), entry.label, [this](VLToggleButton& pressed) { changeTimeScale(pressed); },
        model->selectedPainDateRange == entry.id);
    button->setSize(width, height);
    button->setPosition(entry.x, top);
    timeButtons_.push_back(&addChild(std::move(button)));
  }
  return top + height;
}

int Dashboard::fittedGraphWidth(int width, double artworkWidth, double artworkHeight, double room) {
  // With no usable proportions or no room the full width is kept. The negated comparisons also
  // catch NaN, which <= 0 would let through.
  if (!(artworkWidth > 0) || !(artworkHeight > 0) || room <= 0) return width;
  // The width at which the artwork is exactly as high as the room: for 600 by 400 artwork and a
  // room of 300 it is 450, taken if width is 500. A room of 400 gives 600, so the width stays 500.
  const int fitting = static_cast<int>(std::floor(room * artworkWidth / artworkHeight));
  return fitting > 0 && fitting < width ? fitting : width;
}

void Dashboard::addGraph(float top, float below) {
  const std::string& range = model->selectedPainDateRange;
  auto made = PainGraf::create(range, contentWid);
  if (!made) {
    platform::logError("Dashboard: no pain graph: ", made.error());
    return;
  }
  std::unique_ptr<PainGraf> graph = std::move(made).value();
  float x = static_cast<float>(menuWidth + leftEdge);
  // On a screen too short for the graph at the full content width the menu would end
  // below the screen's edge, out of reach: the graph is made narrower, keeping its
  // proportions, so that the menu ends at the footer line.
  if (top + graph->getGraphHeight() + below > hei) {
    // The room ends at the footer line: with hei 1000, scale 1, top 200 and below 460 it is 1000 -
    // 40 - 200 - 460 = 300.
    const int width = fittedGraphWidth(contentWid, graph->artwork().width(), graph->artwork().height(),
                                       hei - FOOTER_FROM_BOTTOM * scale - top - below);
    if (width < contentWid) {
      // The width is fixed at creation, so a second graph replaces the first. If it cannot be
      // made, the full-width graph stays, still at the left edge.
      if (auto narrower = PainGraf::create(range, width)) {
        graph = std::move(narrower).value();
        x = std::round(menuWidth + (wid - width) / 2.0f);
      }
    }
  }
  graph->setPosition(x, top);
  graph_ = &addChild(std::move(graph));
}

void Dashboard::addMenuButtons(float top) {
  const float height = static_cast<float>(Assets::getInstance().BUTTON_HEIGHT);
  const float gap = static_cast<float>(GAP * scale);
  const float left = static_cast<float>(menuWidth + leftEdge);
  // On tablets with wid 1000, leftEdge 40 and a gap of 10, each column is 450 wide, and the
  // columns start 40 and 500 right of menuWidth.
  const float width =
      isOnTablet ? static_cast<float>(wid / 2.0 - (leftEdge + GAP * scale)) : static_cast<float>(contentWid);
  int index = 0;
  for (const MenuEntry& entry : MENU) {
    auto button = std::make_unique<VLButton>(
        entry.label, [this](const std::string& id) { loadScreen(id); }, entry.icon, std::string(entry.target),
        entry.style);
    button->setWidth(width);
    // On tablets even indexes go left and odd ones right, so entry 3 lands in row 1 on the right.
    const int row = isOnTablet ? index / 2 : index;
    const float x = isOnTablet && index % 2 == 1 ? left + width + gap : left;
    button->setPosition(x, top + row * (height + gap));
    menuButtons_.push_back(&addChild(std::move(button)));
    ++index;
  }
  // After the loop index equals the number of menu entries, which on phones is the first free row;
  // on tablets the entries fill two rows.
  const int rows = isOnTablet ? 2 : index;
  auto share = std::make_unique<VLButton>(
      ClinicianShare::BUTTON_LABEL, [this] { shareWithClinician(); }, "Ico_Share", Assets::GREEN_BUTTON);
  share->setWidth(isOnTablet ? 2 * width + gap : width);
  share->setPosition(left, top + rows * (height + gap));
  menuButtons_.push_back(&addChild(std::move(share)));
}

// The clock is read once, so that the fallback period and the share agree on the moment. Both ways
// out show an alert, so a press is always answered.
void Dashboard::shareWithClinician() {
  const std::int64_t now = platform::Services::current().clock->wallMs();
  // The period the graph shows; before its first drawing, the one around now.
  const PainPeriod period =
      graph_ && graph_->currentDate()
          ? graph_->period()
          : PainPeriod::around(
                PainPeriod::scaleNamed(model->selectedPainDateRange).value_or(PainPeriod::Scale::Day), now);
  platform::DocumentSaver* saver = platform::Services::current().documents;
  if (!saver) {
    platform::logError("Dashboard: no document saver on this platform");
    alert(ClinicianShare::NOT_SAVED_TITLE,
          ClinicianShare::reasonFor(platform::DocumentSaver::Problem::Other));
    return;
  }
  const ClinicianShare::Message message =
      ClinicianShare::share(*model, period.start, period.end, now, *saver);
  alert(message.title, message.body);
}

void Dashboard::renderGraph() {
  if (graph_) graph_->renderDefaultData();
  if (footer_) {
    // The order matters: the label is validated before its width is used for centring, and shown
    // only once it is in place.
    footer_->validate();
    footer_->setX(std::round(menuWidth + (wid - footer_->width()) / 2));
    footer_->setVisible(true);
  }
}

void Dashboard::changeTimeScale(VLToggleButton& pressed) {
  // Works as a radio group: the pressed button is set as well, so tapping the active scale leaves
  // it selected.
  for (VLToggleButton* button : timeButtons_) button->setSelected(button == &pressed);
  // Stored even when there is no graph, because sharing then takes its period from this name.
  model->selectedPainDateRange = pressed.id;
  if (graph_) graph_->changeDataRange(pressed.id);
}

}  // namespace vlback
