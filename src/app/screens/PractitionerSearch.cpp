/*
 * Builds the search form and turns its state into query parameters for the model. initContent
 * stacks the rows through addRow and keeps raw pointers to the controls, which the container owns
 * from then on; search reads them back. A typed postcode takes precedence over the known position
 * and must pass postcodeProblem before anything is stored or sent. The status label carries the
 * waiting text, validation problems and errors from the model, while a successful reply opens the
 * results screen.
 */
#include "app/screens/PractitionerSearch.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/PractitionerLinks.h"
#include "engine/Image.h"
#include "engine/text/FontRegistry.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PickerList.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollContainer.h"
#include "kit/TextInput.h"

namespace vlback {

namespace {

// The label function must any_cast to the exact type stored in items, or std::bad_any_cast is
// thrown. The items are set before the index, which refers to them.
std::unique_ptr<kit::PickerList> picker(std::vector<std::any> items, int selected, std::string prompt,
                                        std::function<std::string(const std::any&)> label) {
  auto list = std::make_unique<kit::PickerList>();
  list->addStyleName(Assets::PICKER_LIST);
  list->setLabelFunction(std::move(label));
  list->setItems(std::move(items));
  list->setSelectedIndex(selected);
  list->setPrompt(std::move(prompt));
  return list;
}

kit::AnchorData at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

// Works on a copy because the formats in Assets are shared; a null format is passed back as it is.
engine::TextFormatPtr centred(const engine::TextFormatPtr& format) {
  if (!format) return format;
  auto copy = std::make_shared<engine::TextFormat>(*format);
  copy->align = engine::TextAlign::Center;
  return copy;
}

// Compares plain ASCII ranges, so the result doesn't depend on the locale and bytes above 127 are
// simply refused.
bool isPostcodeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Characters, not bytes: a postcode typed with accented letters is no longer for it.
std::size_t characters(std::string_view text) {
  // In UTF-8 a continuation byte has the top bits 10, so skipping those counts one per character.
  // An accented E is the bytes C3 A9 or similar: the first counts, the second doesn't.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

PractitionerSearch::PractitionerSearch() : VLScreen("Find a practitioner", "Back", "Done") {
  theme = "yellow";
  createTerms = true;
  onNextAction = [this] { search(); };
}

// Index 0 must stay the "Any" entry: the picker starts on it, and search sends no membership
// parameter for it. The id, not the name, is what gets sent.
const std::vector<MembershipVO>& PractitionerSearch::memberships() {
  static const std::vector<MembershipVO> list = {
      {"any", "Any"}, {"kestwell", "Kestwell"}, {"quillmere", "Quillmere Health"}};
  return list;
}

// As with the memberships, search treats index 0 as no filter, so a new specialty goes after it.
const std::vector<SpecialtyVO>& PractitionerSearch::specialties() {
  static const std::vector<SpecialtyVO> list = {
      {0, "Any"}, {5, "Osteopathy"}, {10, "Physiotherapy"}, {18, "Acupuncture"}, {20, "Chiropractic"}};
  return list;
}

std::string PractitionerSearch::attribution(bool tablet) {
  static const char* const LINES[] = {
      TERMS_TEXT,
      "Contains Royal Mail data \xC2\xA9 Royal Mail copyright and database right 2013.",
      "Contains National Statistics data \xC2\xA9 Crown copyright and database right 2013.",
      "All data is independently supplied.",
      "Velmora does not endorse any practice or service.",
  };
  std::string out;
  for (const char* line : LINES) {
    // The separator goes before a line, not after it, so the text neither starts nor ends with
    // one.
    if (!out.empty()) out += tablet ? " " : "\n";
    out += line;
  }
  return out;
}

// Spaces count towards the length: "SE1 5DQ" has 7 characters and fits the range of 6 to 8,
// "SE15D" with 5 is too short, and "SW1A  1AA" with two spaces has 9 and is too long.
std::optional<std::string> PractitionerSearch::postcodeProblem(std::string_view postcode) {
  if (postcode.empty()) return NO_POSTCODE;
  const std::size_t length = characters(postcode);
  if (length < 6) return TOO_SHORT;
  if (length > 8) return TOO_LONG;
  if (std::none_of(postcode.begin(), postcode.end(), isPostcodeCharacter)) return INVALID;
  return std::nullopt;
}

void PractitionerSearch::initContent() {
  // Drops handlers an earlier screen may have left on the shared GeoLoc, so that a late fix
  // doesn't call them while the form is open.
  GeoLoc& geo = GeoLoc::getInstance();
  geo.onLatLonReceived = nullptr;
  geo.onLocationDisabled = nullptr;

  float y = static_cast<float>(std::round(40 * scale));
  auto input = std::make_unique<kit::TextInput>();
  input->addStyleName(Assets::TEXT_INPUT);
  input->setName(POSTCODE_INPUT);
  input->setPrompt(PROMPT);
  if (model->selectedPostcode) input->setText(*model->selectedPostcode);
  // The raw pointer is taken before the move; addRow then gives the input to the container, and
  // the pointer is good only as long as the container keeps it.
  postcode_txt = input.get();
  y = addRow("Postcode:", std::move(input), y);

  std::vector<std::any> ranges(model->ranges_arr.begin(), model->ranges_arr.end());
  const int rangeIdx = model->selectedRangeIDX;
  // An index outside the list gives an empty prompt instead of an out-of-bounds read; the sign is
  // checked before the cast to an unsigned type.
  const std::string rangePrompt = rangeIdx >= 0 && rangeIdx < static_cast<int>(model->ranges_arr.size())
                                      ? model->ranges_arr[static_cast<std::size_t>(rangeIdx)].name
                                      : "";
  auto range = picker(std::move(ranges), rangeIdx, rangePrompt,
                      [](const std::any& item) { return std::any_cast<const RangeVO&>(item).name; });
  range_list = range.get();
  y = addRow("Range:", std::move(range), y);

  auto membership =
      picker(std::vector<std::any>(memberships().begin(), memberships().end()), 0, "Both",
             [](const std::any& item) { return std::any_cast<const MembershipVO&>(item).name; });
  membership_list = membership.get();
  y = addRow("Membership:", std::move(membership), y);

  auto specialty = picker(std::vector<std::any>(specialties().begin(), specialties().end()), 0, "Any",
                          [](const std::any& item) { return std::any_cast<const SpecialtyVO&>(item).name; });
  specialty_list = specialty.get();
  y = addRow("Specialty:", std::move(specialty), y);

  auto status = std::make_unique<kit::Label>();
  status->setTextFormat(centred(Assets::getInstance().helvRom26Dark));
  status->setWordWrap(true);
  status->setWidth(static_cast<float>(contentWid));
  status->setVisible(false);
  status->setTouchable(false);
  status_txt = &container->addItem(std::move(status), at(static_cast<float>(leftEdge), y));
  // The label is still empty, so a fixed height is reserved for it. Messages come later and
  // nothing below is moved to make room for them.
  y += static_cast<float>(std::round(90 * scale));

  auto footer = Assets::getImageByID(isOnTablet ? "search_footerInfo_tablet" : "search_footerInfo");
  // Scales the image to three quarters of the content width, and the width check avoids dividing
  // by zero. With contentWid 800 and an image 300 wide at scale 0.5, the new scale is 600 / 300 *
  // 0.5 = 1, which makes it 600 wide.
  if (isOnTablet && footer->width() > 0)
    footer->setScale(static_cast<float>(0.75 * contentWid / footer->width() * footer->scaleX()));
  footer->setTouchable(false);
  // Read after the scaling, because centring and the next y need the final size.
  const float footerWidth = footer->width();
  const float footerHeight = footer->height();
  container->addItem(std::move(footer), at(std::round((wid - footerWidth) / 2), y));
  y += footerHeight + static_cast<float>(std::round(30 * scale));

  // The terms label passes to the container here, so tcs_txt is empty afterwards and must not be
  // used again.
  if (tcs_txt) {
    tcs_txt->setText(attribution(isOnTablet));
    tcs_txt->setTextFormat(
        centred(isOnTablet ? Assets::getInstance().helvLight24Dark : Assets::getInstance().helvLight16Dark));
    tcs_txt->setWordWrap(true);
    tcs_txt->setWidth(static_cast<float>(contentWid));
    tcs_txt->setTouchable(false);
    container->addItem(std::move(tcs_txt), at(static_cast<float>(leftEdge), y));
  }
}

// The labels' column: its share of the content, or wider where the longest label
// ("Membership:") and a gap before its control need more.
float PractitionerSearch::labelColumnWidth() const {
  // With contentWid 600 on a phone the share is 204; if the longest label reaches 200 at scale 1,
  // the column grows to 216. Without fonts or a format nothing can be measured and the share is
  // used alone.
  float column = static_cast<float>(std::round(contentWid * (isOnTablet ? 0.3 : 0.34)));
  engine::FontRegistry* fonts = nullptr;
  if (Main::inst) {
    if (kit::Kit* k = kit::Kit::of(Main::inst->stage())) fonts = k->fonts();
  }
  const auto& format = Assets::getInstance().helvRom30Dark;
  if (!fonts || !format) return column;
  // Measures the whole set for whichever row asks, so the controls line up in one column. A new
  // row's label has to be added to ROW_LABELS to be counted.
  for (const char* text : ROW_LABELS) {
    column = std::max(column, static_cast<float>(fonts->ink(*format, text).right + std::round(16 * scale)));
  }
  return std::ceil(column);
}

// Takes ownership of the control and returns the y of the next row. At scale 1 with y 100, a
// control 80 high and a label 30 high, the label moves to 125 and the result is 204. A picker's
// title is the label without its trailing colon, so "Range:" becomes "Range".
float PractitionerSearch::addRow(const std::string& text, std::unique_ptr<engine::DisplayObject> control,
                                 float y) {
  const float labelWidth = labelColumnWidth();
  const float controlWidth = static_cast<float>(contentWid) - labelWidth;
  auto label = std::make_unique<kit::Label>(text);
  label->setTextFormat(Assets::getInstance().helvRom30Dark);
  label->setTouchable(false);
  auto& row = container->addItem(std::move(label), at(static_cast<float>(leftEdge), y));
  row.validate();
  // A picker's open list is headed by what its row picks.
  if (auto* list = dynamic_cast<kit::PickerList*>(control.get()))
    list->setTitle(text.substr(0, text.find_last_not_of(':') + 1));
  control->setWidth(controlWidth);
  auto& added = container->addItem(std::move(control), at(static_cast<float>(leftEdge) + labelWidth, y));
  // The height is needed for centring the label and for the next row, so a control is laid out
  // now; other display objects have no such step.
  if (auto* c = dynamic_cast<kit::Control*>(&added)) c->validate();
  // The label sits across from the middle of its control.
  container->setAnchor(row,
                       at(static_cast<float>(leftEdge), std::round(y + (added.height() - row.height()) / 2)));
  return y + std::max(added.height(), row.height()) + static_cast<float>(std::round(24 * scale));
}

// Does nothing until initContent has made the label. An empty text clears the message but leaves
// the label visible.
void PractitionerSearch::displayMessage(const std::string& text) {
  if (!status_txt) return;
  status_txt->setText(text);
  status_txt->setVisible(true);
}

// Shows the problem as a side effect, replacing the current message. A missing input is treated as
// an empty postcode.
bool PractitionerSearch::postcodeIsValid() {
  const auto problem = postcodeProblem(postcode_txt ? postcode_txt->text() : "");
  if (problem) displayMessage(*problem);
  return !problem;
}

void PractitionerSearch::search() {
  displayMessage(WAITING);
  platform::QueryParams params{{"format", "json"}};
  const std::string postcode = postcode_txt ? postcode_txt->text() : "";
  const GeoLoc& geo = GeoLoc::getInstance();
  bool byPostcode = false;
  // The position is used only when the input is empty. With neither a position nor a postcode, the
  // other branch ends in NO_POSTCODE.
  if (geo.latLon && postcode.empty()) {
    params.emplace_back("latlong", PractitionerLinks::degrees(geo.latLon->lat) + "," +
                                       PractitionerLinks::degrees(geo.latLon->lng));
  } else {
    // Leaves before the model is touched, so a rejected postcode replaces neither the selected nor
    // the cached one.
    if (!postcodeIsValid()) return;
    params.emplace_back("postcode", postcode);
    byPostcode = true;
  }
  if (byPostcode) {
    model->selectedPostcode = postcode;
    model->cachePostcode(postcode);
  }
  // An empty postcode gets this far only when searching by position, so the earlier postcode is
  // forgotten and no longer counts as the basis.
  if (postcode.empty()) model->selectedPostcode.reset();
  if (range_list) {
    if (const auto* range = range_list->selectedItem())
      params.emplace_back("range", std::to_string(std::any_cast<const RangeVO&>(*range).distance));
  }
  // Skips both "Any" at index 0 and a negative index for no selection; past this test the selected
  // item can be dereferenced.
  if (membership_list && membership_list->selectedIndex() > 0) {
    params.emplace_back("membership",
                        std::any_cast<const MembershipVO&>(*membership_list->selectedItem()).id);
  }
  // The entry's id is sent, not its index: "Osteopathy" at index 1 goes out as 5.
  if (specialty_list && specialty_list->selectedIndex() > 0) {
    params.emplace_back(
        "speciality", std::to_string(std::any_cast<const SpecialtyVO&>(*specialty_list->selectedItem()).id));
  }
  // The reply may come after this screen has gone; then it only lands in the model.
  model->searchForPractitioners(
      params,
      [self = handle()] {
        // The callback holds a handle instead of this. Once the screen is gone the cast gives null
        // and nothing is called.
        if (auto* screen = dynamic_cast<PractitionerSearch*>(self.get())) screen->onPractitionersReceived();
      },
      [self = handle()](const std::string& text) {
        if (auto* screen = dynamic_cast<PractitionerSearch*>(self.get())) screen->displayMessage(text);
      });
}

// Clears the waiting text before moving on to the results.
void PractitionerSearch::onPractitionersReceived() {
  displayMessage("");
  loadScreen(std::string(Main::PRACTITIONER));
}

}  // namespace vlback
