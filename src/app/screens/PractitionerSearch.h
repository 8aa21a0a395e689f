#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/VLScreen.h"
#include "app/vo/MembershipVO.h"
#include "app/vo/SpecialtyVO.h"

namespace kit {
class Label;
class PickerList;
class TextInput;
}  // namespace kit

namespace vlback {

// The options of a practitioner search: a postcode or the current position, a range, a
// network and a specialty. "Done" searches; success leads to the results.
class PractitionerSearch : public VLScreen {
 public:
  static constexpr const char* WAITING = "Please wait..now searching";
  static constexpr const char* NO_POSTCODE = "Please type in your postcode";
  static constexpr const char* TOO_SHORT = "Postcode is too short";
  static constexpr const char* TOO_LONG = "Postcode is too long";
  static constexpr const char* INVALID = "Postcode is invalid";
  static constexpr const char* PROMPT = "e.g. SE1 5DQ";
  // The name the postcode input bears.
  static constexpr const char* POSTCODE_INPUT = "postcode";

  PractitionerSearch();

  // What is wrong with a postcode as typed, in the order the checks are made; nothing
  // when it passes.
  static std::optional<std::string> postcodeProblem(std::string_view postcode);
  static const std::vector<MembershipVO>& memberships();
  static const std::vector<SpecialtyVO>& specialties();
  // The attribution under the form: five lines on phones, one paragraph on tablets.
  static std::string attribution(bool tablet);

  void search();
  bool postcodeIsValid();
  void displayMessage(const std::string& text);
  void onPractitionersReceived();

 protected:
  void initContent() override;

 private:
  float addRow(const std::string& label, std::unique_ptr<engine::DisplayObject> control, float y);
  float labelColumnWidth() const;
  static constexpr const char* ROW_LABELS[] = {"Postcode:", "Range:", "Membership:", "Specialty:"};

  kit::TextInput* postcode_txt = nullptr;
  kit::PickerList* range_list = nullptr;
  kit::PickerList* membership_list = nullptr;
  kit::PickerList* specialty_list = nullptr;
  kit::Label* status_txt = nullptr;
};

}  // namespace vlback
