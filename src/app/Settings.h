#pragma once

#include <string_view>

// What a deployment sets: the web service, the probe, analytics and the outside links.
// Building with VL_DEV_SERVICE points the web service at the sample service on the
// loopback address instead.
namespace vlback::settings {

#ifdef VL_DEV_SERVICE
inline constexpr std::string_view API_URL = "http://127.0.0.1:8088/";
#else
inline constexpr std::string_view API_URL = "https://services.velmora.co.uk/backcare/";
#endif

// Answers whenever the device has a working connection. In development the sample
// service stands in, so that the finder works on a machine without the internet.
#ifdef VL_DEV_SERVICE
inline constexpr std::string_view PROBE_URL = "http://127.0.0.1:8088/cached/notification.json";
#else
inline constexpr std::string_view PROBE_URL = "https://www.google.com/";
#endif

inline constexpr std::string_view ANALYTICS_ID = "UA-31465102-4";

inline constexpr std::string_view VIDEO_WATCH_URL = "https://www.youtube.com/watch?v=";
inline constexpr std::string_view DIRECTIONS_URL = "https://maps.apple.com/";

inline constexpr std::string_view SHARE_HANDLE = "@VelmoraHealth";
inline constexpr std::string_view SHARE_SHORT_LINK = "https://vlm.ra/backcare";
inline constexpr std::string_view TWITTER_INTENT_URL = "https://twitter.com/intent/tweet";

inline constexpr std::string_view VELMORA_WEBSITE = "https://www.velmora.co.uk";
inline constexpr std::string_view SHARE_PAGE_URL = "https://www.velmora.co.uk/facebook-share";
inline constexpr std::string_view QUILLMERE_WEBSITE = "https://www.quillmere.co.uk";
inline constexpr std::string_view QUILLMERE_PHYSIO_LINK = "https://www.quillmere.co.uk/physiotherapy";
inline constexpr std::string_view KESTWELL_WEBSITE = "https://www.kestwell.org.uk";

// The maker's own community pages: its website's redirect to its Facebook page, and its
// Twitter profile.
inline constexpr std::string_view COMMUNITY_FACEBOOK_URL = "https://www.velmora.co.uk/facebook-redirect";
inline constexpr std::string_view COMMUNITY_TWITTER_URL = "https://twitter.com/VelmoraHealth";

}  // namespace vlback::settings
