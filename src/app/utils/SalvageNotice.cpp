/*
 * Turns the keys a damaged store lost into one sentence, walking a fixed table rather than the
 * caller's list, so the wording keeps the table's order however the keys arrive. Table keys
 * without words are passed over silently, and keys the table lacks share one closing phrase.
 */
#include "app/utils/SalvageNotice.h"

#include <algorithm>
#include <string_view>

namespace vlback {

namespace {

struct Words {
  std::string_view key;
  const char* words;  // nullptr: not the user's own
};

// In the order the user is told them, most precious first.
constexpr Words WORDS[] = {
    {"recordedPainData_arr", "your pain history"},
    {"painLocations_arr", "the pain areas you marked"},
    {"notifications_dict", "your exercise reminders"},
    {"postcode", "the postcode you last searched"},
    {"practitioners_arr", "your last practitioner search"},
    {"disclaimerSeen", "that you accepted the disclaimer"},
    {"tipOn", "your tip of the day settings"},
    {"lastSeenTipIDX", "your tip of the day settings"},
    {"announcementOn", "your announcement settings"},
    {"lastSeenAnnouncementID", "your announcement settings"},
    {"specialties_arr", nullptr},
    {"lastUpdated", nullptr},
};

}  // namespace

std::optional<SalvageNotice::Text> SalvageNotice::forLostKeys(const std::vector<std::string>& lost) {
  std::vector<std::string> named;
  bool other = false;
  for (const Words& w : WORDS) {
    if (std::find(lost.begin(), lost.end(), w.key) == lost.end() || !w.words) continue;
    // Keys can share their words, so losing both tipOn and lastSeenTipIDX names the tip settings
    // once.
    if (std::find(named.begin(), named.end(), w.words) == named.end()) named.emplace_back(w.words);
  }
  for (const std::string& key : lost) {
    // Looks at entries without words too, so a lost specialties_arr does not count as another
    // setting.
    const bool known =
        std::any_of(std::begin(WORDS), std::end(WORDS), [&](const Words& w) { return w.key == key; });
    if (!known) other = true;
  }
  if (other) named.emplace_back("some other settings");
  if (named.empty()) return std::nullopt;
  std::string list;
  for (std::size_t i = 0; i < named.size(); ++i) {
    // Only the last item is joined with " and ": three items read "a, b and c", two read "a and
    // b".
    if (i > 0) list += i + 1 == named.size() ? " and " : ", ";
    list += named[i];
  }
  return Text{TITLE, "The data this application keeps on this device was damaged, and " + list +
                         " could not be read back. Everything else it had saved is kept."};
}

}  // namespace vlback
