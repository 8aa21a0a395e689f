/*
 * Turns the driver's argument words into a DriveOptions, and a local time text into milliseconds
 * since 1970. parse starts from the desktop profile and walks the words from left to right,
 * letting a later option replace an earlier one, and it stops with an error at the first word it
 * can't use. The location is held back and applied by setLocation at the end. parseLocalTime reads
 * the process's time zone, so a caller that wants another zone has to set it first, as
 * Driver::create does.
 */
#include "harness/DriveOptions.h"

#include <cstdio>
#include <ctime>

#include "harness/ScriptText.h"
#include "host/DeviceProfiles.h"

namespace harness {

namespace {

using script::number;

// Tries the two words before looking for a comma, so what is left has to be a pair: "48.2,16.4"
// gives latitude 48.2 and longitude 16.4. The profile is left as it was when an error is returned.
platform::Status setLocation(platform::DeviceProfile& profile, const std::string& value) {
  using Location = platform::DeviceProfile::Location;
  if (value == "none") {
    profile.location = Location::None;
    return {};
  }
  if (value == "denied") {
    profile.location = Location::Denied;
    return {};
  }
  const auto comma = value.find(',');
  if (comma == std::string::npos) return platform::Error{"--location takes none, denied or LAT,LNG"};
  const auto lat = number(value.substr(0, comma));
  const auto lng = number(value.substr(comma + 1));
  // Both results are tested before their values are read. The limits themselves are accepted:
  // 90,180 passes, while 90.5,0 is refused.
  if (!lat || !lng || lat.value() < -90 || lat.value() > 90 || lng.value() < -180 || lng.value() > 180) {
    return platform::Error{"--location: not a position: \"" + value + "\""};
  }
  profile.location = Location::Position;
  profile.position = {lat.value(), lng.value()};
  return {};
}

}  // namespace

const char* DriveOptions::usage() {
  return "usage: vlback-drive [--device NAME] [--store DIR] [--clock YYYY-MM-DDTHH:MM:SS] [--tz ZONE]\n"
         "                    [--offline] [--location none|denied|LAT,LNG]\n"
         "                    [--full-redraw] [--damage-outline]\n"
         "                    [--launch-notification ID PAYLOAD] [--script FILE]\n"
         "                    [--desktop-notifications] [--help]\n"
         "Commands are read from FILE, or from standard input without --script, one a line;\n"
         "a blank line or one starting with # does nothing. A text writes a line break as \\n.\n";
}

platform::Result<DriveOptions> DriveOptions::parse(const std::vector<std::string>& args) {
  DriveOptions options;
  options.profile = host::DeviceProfiles::desktop();
  // Kept as text until the loop is over, because --device replaces the whole profile and would
  // wipe out a position set earlier. With --location given twice, just the last one is checked and
  // used.
  std::optional<std::string> location;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the count words after the current option and moves i onto the last of them, so that
    // the loop's own ++i lands on the next option.
    auto value = [&](int count = 1) -> platform::Result<std::vector<std::string>> {
      // The last word wanted has index i + count, which must exist: with three words and i at 1,
      // one value fits (2 < 3) but two do not.
      if (i + static_cast<std::size_t>(count) >= args.size()) {
        return platform::Error{arg + " needs " +
                               (count == 1 ? "a value" : std::to_string(count) + " values")};
      }
      std::vector<std::string> values(args.begin() + static_cast<long>(i) + 1,
                                      args.begin() + static_cast<long>(i) + 1 + count);
      i += static_cast<std::size_t>(count);
      return values;
    };
    if (arg == "--offline") {
      options.offline = true;
      continue;
    }
    if (arg == "--full-redraw") {
      options.fullRedraw = true;
      continue;
    }
    if (arg == "--damage-outline") {
      options.damageOutline = true;
      continue;
    }
    if (arg == "--desktop-notifications") {
      options.desktopNotifications = true;
      continue;
    }
    const int count = arg == "--launch-notification" ? 2 : 1;
    // Checked before a value is taken, so a misspelled option at the end of the line is reported
    // as unknown and not as lacking a value.
    if (arg != "--device" && arg != "--store" && arg != "--clock" && arg != "--tz" && arg != "--location" &&
        arg != "--launch-notification" && arg != "--script") {
      return platform::Error{"unknown option \"" + arg + "\""};
    }
    auto values = value(count);
    if (!values) return platform::Error{values.error()};
    // Holds exactly count words, so v[0] exists for all the options below and v[1] for
    // --launch-notification.
    const std::vector<std::string>& v = values.value();
    if (arg == "--device") {
      auto profile = host::DeviceProfiles::find(v[0]);
      if (!profile) return platform::Error{"no device profile \"" + v[0] + "\""};
      options.profile = *profile;
    } else if (arg == "--store") {
      options.storeDir = v[0];
    } else if (arg == "--clock") {
      options.clock = v[0];
    } else if (arg == "--tz") {
      options.tz = v[0];
    } else if (arg == "--location") {
      location = v[0];
    } else if (arg == "--launch-notification") {
      const auto id = script::wholeNumber(v[0]);
      if (!id) return platform::Error{"--launch-notification: " + id.error()};
      options.launchNotification = Notification{id.value(), v[1]};
    } else if (arg == "--script") {
      options.script = v[0];
    }
  }
  // After the device: a location given on the line overrides the profile's.
  if (location) {
    if (const platform::Status set = setLocation(options.profile, *location); !set)
      return platform::Error{set.error()};
  }
  return options;
}

platform::Result<std::int64_t> parseLocalTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // The extra %c catches what follows the seconds: six conversions mean that nothing did.
  // "2024-3-05T07:08:09Z" also has 19 characters, but it converts seven items and is refused.
  if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour,
                                       &minute, &second, &tail) != 6) {
    return platform::Error{"not a time YYYY-MM-DDTHH:MM:SS: \"" + text + "\""};
  }
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value leaves it to mktime to find out whether summer time applies on that date.
  tm.tm_isdst = -1;
  // mktime also rewrites tm with the date it settled on, which the comparison below relies on:
  // 2023-02-31 comes back as 3 March, with tm_mon 2 instead of 1.
  const std::time_t t = std::mktime(&tm);
  // mktime normalises what is out of range (13th months, 31 February, the hour that a
  // change to summer time skips): refuse it.
  if (t == static_cast<std::time_t>(-1) || tm.tm_year != year - 1900 || tm.tm_mon != month - 1 ||
      tm.tm_mday != day || tm.tm_hour != hour || tm.tm_min != minute || tm.tm_sec != second) {
    return platform::Error{"not a valid local time: \"" + text + "\""};
  }
  return static_cast<std::int64_t>(t) * 1000;
}

}  // namespace harness
