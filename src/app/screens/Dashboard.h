#pragma once

#include <string>
#include <vector>

#include "app/screens/VLScreen.h"
#include "app/ui/PainPeriod.h"
#include "platform/Timer.h"

namespace vlback {

class PainGraf;
class VLButton;
class VLToggleButton;

// The home of pain tracking: the graph of the recorded pain levels over a day, a week
// or a month, and the ways on to recording a level, the plan, the practitioner finder
// and the community page.
class Dashboard : public VLScreen {
 public:
  // The time scales of the pain graph.
  static constexpr std::string_view DAY = PainPeriod::DAY;
  static constexpr std::string_view WEEK = PainPeriod::WEEK;
  static constexpr std::string_view MONTH = PainPeriod::MONTH;
  // From the deferred start to the graph's first drawing.
  static constexpr std::int64_t GRAPH_DELAY_MS = 350;

  Dashboard();

  // None of these exist before the deferred start; the graph also not when it could
  // not be made.
  const std::vector<VLToggleButton*>& timeButtons() const { return timeButtons_; }
  PainGraf* graph() const { return graph_; }
  // The four menu buttons, then "Share with your clinician".
  const std::vector<VLButton*>& menuButtons() const { return menuButtons_; }
  kit::Label* footer() const { return footer_; }

  void changeTimeScale(VLToggleButton& pressed);
  // Makes the summary of the period the graph shows and the whole log, saves both and
  // says where in the alert popup.
  void shareWithClinician();

  // The graph's width: `width`, or narrower when its artwork at that width would be
  // taller than `room` pixels, then the widest that fits (never more than `width`).
  static int fittedGraphWidth(int width, double artworkWidth, double artworkHeight, double room);

 protected:
  void createBG() override { createWhiteBG(); }
  void initContent() override;
  void defferedStart() override;

 private:
  float addTimeButtons(float top);
  // `below`: the height the menu needs under the graph.
  void addGraph(float top, float below);
  float menuHeight() const;
  void addMenuButtons(float top);
  void renderGraph();

  std::vector<VLToggleButton*> timeButtons_;
  PainGraf* graph_ = nullptr;
  std::vector<VLButton*> menuButtons_;
  kit::Label* footer_ = nullptr;
  platform::Timer graphTimer_;
};

}  // namespace vlback
