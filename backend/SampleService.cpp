/*
 * Turns a request into reply text without touching a socket. answerUrl splits and decodes a whole
 * address into a ServiceRequest and passes it to answer, which picks the reply by path and method.
 * Both search and mapPage start with locate, which checks the raw parameters and yields a query or
 * an error, then ask the directory and write the hits as JSON or as an HTML page with a drawn map.
 * What they share is the read-only directory pointer and the result limit, both set on
 * construction.
 */
#include "SampleService.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "SampleSpecialties.h"
#include "Utf8.h"
#include "platform/HtmlText.h"
#include "platform/UrlEncoding.h"

// The sample directory's database, made by the build and linked in (SampleDirectoryImage.S).
extern "C" const unsigned char vl_sample_directory_begin[];
// One past the last byte of the image. Both symbols are declared as arrays so that their names
// stand for addresses, whose difference is the image's size.
extern "C" const unsigned char vl_sample_directory_end[];

namespace backend {

namespace {

using Params = std::multimap<std::string, std::string>;

// The pointer leads into params and is good only while that map lives. When a name is repeated,
// find may settle on any of its values.
const std::string* param(const Params& params, const std::string& name) {
  const auto found = params.find(name);
  return found == params.end() ? nullptr : &found->second;
}

// The whole text as a finite number; out-of-range values are refused, not clamped.
std::optional<double> number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars skips no leading space and stops at the first character it can't use, so " 5" and
  // "5mi" are both refused. It does accept "inf" and "nan", hence the isfinite test.
  if (text.empty() || ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A minus sign is accepted, so callers check the lower bound themselves. "3.5" stops at the dot
// and is refused, as is a value too large for int.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

// Each id has a comma on both sides: 3 and 12 give ",3,12,", so a look-up of ",3," can't match 13.
// No ids give a single comma.
std::string joinedIds(const std::vector<int>& ids) {
  std::string out = ",";
  for (int id : ids) out += std::to_string(id) + ",";
  return out;
}

// Rounded to one decimal, so 2.34 becomes "2.3 miles".
std::string milesText(double miles) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f miles", miles);
  return text;
}

// %g drops trailing zeros and keeps six significant digits: 20 stays "20", 2.5 stays "2.5" and the
// largest range reads "12500".
std::string rangeText(double miles) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", miles);
  return text;
}

// Text that came from a database is sent even if it is not UTF-8, with the bad bytes
// replaced, rather than failing the whole reply.
std::string dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The reply's types are mixed: the two membership flags, the speciality list and the distance go
// out as text, the coordinates as numbers.
nlohmann::json record(const DirectoryEntry& e, double miles) {
  nlohmann::json r = {{"id", e.id},
                      {"specialities", joinedIds(e.specialties)},
                      {"latitude", e.lat},
                      {"longitude", e.lng},
                      {"kestwell", e.kestwell ? "1" : "0"},
                      {"quillmere", e.quillmere ? "1" : "0"},
                      {"distance", milesText(miles)}};
  // Each entry pairs a JSON key with a pointer to the member holding its text, so a field added to
  // that table is sent without a change here.
  for (const auto& field : DirectoryEntry::TEXT_FIELDS) r[std::string(field.first)] = e.*field.second;
  return r;
}

// The size is in bytes. A first name of two bytes or fewer, an empty one included, gives the first
// address line instead.
std::string displayName(const DirectoryEntry& e) {
  if (e.firstname.size() > 2) return e.firstname + " " + e.surname;
  return e.addr1;
}

// The parameters the service reads, named as a person would.
const std::map<std::string, std::string, std::less<>>& knownParams() {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"postcode", "postcode"}, {"latlong", "position"},      {"range", "range"},
      {"format", "format"},     {"membership", "membership"}, {"speciality", "speciality"}};
  return names;
}

// The first parameter that is not UTF-8 text, as a message; empty when all are.
std::string unreadable(const Params& params) {
  // The map is sorted by name, so "first" means first by name, not by place in the request.
  for (const auto& [name, value] : params) {
    if (isUtf8(name) && isUtf8(value)) continue;
    // A name that is not UTF-8 is never looked up, and neither message quotes the bad bytes.
    const auto known = isUtf8(name) ? knownParams().find(name) : knownParams().end();
    if (known != knownParams().end())
      return "The " + known->second + " could not be read: it is not UTF-8 text.";
    return "The search could not be read: it holds text that is not UTF-8.";
  }
  return {};
}

}  // namespace

std::shared_ptr<const Directory> SampleService::builtInDirectory() {
  // Opened on the first call and shared by later ones; the language makes this initialisation
  // thread-safe. If it throws, the next call tries again.
  static const std::shared_ptr<const Directory> sample = [] {
    auto opened = Directory::openImage(std::span<const unsigned char>(
        vl_sample_directory_begin,
        static_cast<std::size_t>(vl_sample_directory_end - vl_sample_directory_begin)));
    // The image is made and checked by the build: failing to read it is a broken build.
    if (!opened) throw std::runtime_error(opened.error());
    return std::shared_ptr<const Directory>(std::move(opened).value());
  }();
  return sample;
}

SampleService::SampleService() : SampleService(builtInDirectory()) {}

// A limit of 0 is raised to 1.
SampleService::SampleService(std::shared_ptr<const Directory> directory, std::size_t maxResults)
    : directory_(std::move(directory)), maxResults_(std::max<std::size_t>(1, maxResults)) {}

// Checks run in a fixed order (text, range, membership, speciality, place) and the first failure
// is the one reported. Callers tell success by an empty error, so every failure needs a message.
SampleService::Located SampleService::locate(const Params& params) const {
  Located out;
  const auto fail = [&out](int code, std::string message) {
    out.code = code;
    out.error = std::move(message);
    return out;
  };
  // This comes before the other checks because their messages quote parameter values.
  if (std::string message = unreadable(params); !message.empty()) return fail(400, std::move(message));
  if (const std::string* range = param(params, "range")) {
    const auto miles = number(*range);
    // 12500 passes; 0 and 12500.5 do not. A range that is present but empty is refused too; only
    // an absent one gets the default.
    if (!miles || *miles <= 0 || *miles > MAX_RANGE_MILES)
      return fail(400, "The range \"" + *range + "\" is not a number of miles above 0 and up to 12500.");
    out.query.rangeMiles = *miles;
  } else {
    out.query.rangeMiles = DEFAULT_RANGE_MILES;
  }
  if (const std::string* membership = param(params, "membership")) {
    if (*membership != "kestwell" && *membership != "quillmere")
      return fail(400, "Unknown membership \"" + *membership + "\".");
    out.query.membership = *membership;
  }
  if (const std::string* specialty = param(params, "speciality")) {
    // Only the form and sign are checked here; an id that no practitioner has still goes to the
    // directory.
    const auto id = wholeNumber(*specialty);
    if (!id || *id < 0) return fail(400, "Unknown speciality \"" + *specialty + "\".");
    out.query.specialty = *id;
  }
  const std::string* latlong = param(params, "latlong");
  const std::string* postcode = param(params, "postcode");
  // A position wins over a postcode, and a malformed one is an error even when a good postcode
  // came with it. An empty one counts as absent.
  if (latlong && !latlong->empty()) {
    const auto comma = latlong->find(',');
    // Without a comma, substr takes the whole text here and the longitude below stays empty, so
    // the position is refused. "51.5,-0.12" gives 51.5 and -0.12; a space after the comma makes it
    // fail.
    const auto lat = number(std::string_view(*latlong).substr(0, comma));
    const auto lng =
        comma == std::string::npos ? std::nullopt : number(std::string_view(*latlong).substr(comma + 1));
    if (!lat || !lng || *lat < -90 || *lat > 90 || *lng < -180 || *lng > 180)
      return fail(400, "The position \"" + *latlong + "\" is not a latitude and longitude.");
    out.query.lat = *lat;
    out.query.lng = *lng;
    return out;
  }
  if (!postcode || postcode->empty()) return fail(400, "Please give a postcode or a position.");
  const auto district = directory_->districtOf(*postcode);
  // Two outcomes are kept apart: a look-up that failed is a 500, one that worked but found no
  // district is a 404.
  if (!district) return fail(500, "The directory could not be searched. Please try again later.");
  if (!district.value())
    return fail(404, "We could not find the postcode " + *postcode + ". Please check it and try again.");
  out.query.lat = district.value()->lat;
  out.query.lng = district.value()->lng;
  return out;
}

// The code is text here but the number 200 in a successful search, so a reader of the replies must
// accept both.
std::string SampleService::failure(int code, const std::string& message) {
  // Failures carry their code as text, as the live service does for some of them.
  return dump({{"code", std::to_string(code)}, {"data", nlohmann::json::array()}, {"message", message}});
}

// Unlike a failed search, this sets the reply's HTTP status as well as the code in the body.
ServiceReply SampleService::refusal(int status) {
  std::string message;
  switch (status) {
    case 404:
      message = "There is nothing at this address.";
      break;
    case 405:
      message = "This address does not take that method.";
      break;
    case 408:
      message = "The request took too long to arrive.";
      break;
    case 411:
      message = "The request must give the length of its body.";
      break;
    case 413:
      message = "The request is too large.";
      break;
    case 414:
      message = "The address is too long.";
      break;
    case 431:
      message = "The request's headers are too large.";
      break;
    case 503:
      message = "The service is busy. Please try again in a moment.";
      break;
    default:
      // Statuses without a case are split by class: 502 blames the service, 400 the request.
      message = status >= 500 ? "The service could not answer. Please try again later."
                              : "The request could not be read.";
  }
  return {status, "application/json", failure(status, message)};
}

// A failure is returned as ordinary body text, and answer leaves the HTTP status at 200, so the
// body's code is what tells them apart.
std::string SampleService::search(const Params& params) const {
  const Located where = locate(params);
  if (!where.error.empty()) return failure(where.code, where.error);
  const auto found = directory_->search(where.query, maxResults_);
  if (!found) return failure(500, "The directory could not be searched. Please try again later.");
  // Each record is written on its own so the reply can stop before the size the
  // application accepts, whatever the directory's texts hold.
  std::string data = "[";
  bool more = found.value().more;
  std::size_t count = 0;
  for (const DirectoryHit& hit : found.value().hits) {
    std::string one = dump(record(hit.entry, hit.miles));
    // The 1 is for the comma. With 3,145,000 bytes written, a record of 800 would pass the limit
    // of 3,145,728, so the list ends there; later, shorter records are not tried, which keeps it
    // an unbroken run from the start.
    if (data.size() + one.size() + 1 > MAX_REPLY_BYTES) {
      more = true;
      break;
    }
    if (count++ > 0) data += ',';
    data += one;
  }
  data += ']';
  std::string message;
  // count holds the records written, so the message is right whether the result limit or the size
  // limit cut the list.
  if (more)
    message = "The nearest " + std::to_string(count) + " practitioners are listed; more were found within " +
              rangeText(where.query.rangeMiles) + " miles.";
  // Joined by hand because the records are already JSON text. The message goes through dump for
  // its quotes and escapes, and an empty one becomes "".
  return "{\"code\":200,\"data\":" + data + ",\"message\":" + dump(message) + "}";
}

std::string SampleService::mapPage(const Params& params, const std::string& baseUrl) const {
  const Located where = locate(params);
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Practitioners</title>\n"
      "<style>body{margin:0;font:14px sans-serif;background:#eef3e6}svg{display:block;width:100%;height:auto}"
      "p{margin:8px}</style></head><body>\n";
  if (!where.error.empty()) {
    // Error messages can quote the request's parameters, so they are escaped before entering the
    // page.
    html += "<p>" + platform::HtmlText::escape(where.error) + "</p></body></html>\n";
    return html;
  }
  const auto found = directory_->search(where.query, maxResults_);
  if (!found) {
    html += "<p>The directory could not be searched. Please try again later.</p></body></html>\n";
    return html;
  }
  const auto& hits = found.value().hits;
  // A square around the centre that just holds the farthest practitioner, drawn as a
  // plain map: water, a park, roads and a marker per practitioner, each a link the
  // application picks up.
  double farthest = 0.5;
  // The start value of 0.5 keeps the spans above zero when there are no hits or all lie at the
  // centre; the scaling below divides by them.
  for (const DirectoryHit& hit : hits) farthest = std::max(farthest, hit.miles);
  // A degree of latitude is about 69 miles, and 1.15 leaves a margin. With the farthest hit 10
  // miles away the span is 11.5 / 69, about 0.167 degrees, and a hit that far due north lands near
  // y = 35.
  const double spanLat = farthest * 1.15 / 69.0;
  // Degrees of longitude shrink with the cosine of the latitude: at 60 degrees the span doubles.
  // The floor of 0.2 avoids dividing by almost nothing near the poles.
  const double spanLng = spanLat / std::max(0.2, std::cos(where.query.lat * 3.14159265 / 180));
  // The centre maps to 200 and one full span to 190 units either side, so between 10 and 390 of
  // the 400 wide view.
  const auto x = [&](double lng) { return 200 + (lng - where.query.lng) / spanLng * 190; };
  // Subtracted, because SVG's y grows downwards while latitude grows northwards.
  const auto y = [&](double lat) { return 200 - (lat - where.query.lat) / spanLat * 190; };
  std::ostringstream svg;
  svg.precision(6);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 400\">"
      << "<rect width=\"400\" height=\"400\" fill=\"#e8eedf\"/>"
      << "<path d=\"M0 300 C80 280 140 340 220 320 S360 290 400 310 L400 400 L0 400 Z\" fill=\"#a9cfe8\"/>"
      << "<rect x=\"250\" y=\"60\" width=\"90\" height=\"60\" rx=\"12\" fill=\"#c4dfb0\"/>"
      << "<g stroke=\"#ffffff\" stroke-width=\"6\"><line x1=\"0\" y1=\"200\" x2=\"400\" y2=\"200\"/>"
      << "<line x1=\"200\" y1=\"0\" x2=\"200\" y2=\"400\"/><line x1=\"0\" y1=\"40\" x2=\"400\" "
         "y2=\"360\"/></g>"
      << "<circle cx=\"200\" cy=\"200\" r=\"7\" fill=\"#472f91\"/>";
  int number = 1;
  for (const DirectoryHit& hit : hits) {
    // The id travels as JSON, such as {"uid":7}, percent-encoded straight after the practitioners
    // path. answer recognises such an address by its prefix.
    const std::string uid = nlohmann::json{{"uid", hit.entry.id}}.dump();
    const std::string href = baseUrl + PRACTITIONERS + platform::percentEncode(uid);
    // Names come from the database, so they are escaped like the link. The label is drawn 4 units
    // below the marker's centre because SVG places text by its baseline.
    svg << "<a href=\"" << platform::HtmlText::escape(href) << "\"><title>"
        << platform::HtmlText::escape(displayName(hit.entry)) << "</title><circle cx=\"" << x(hit.entry.lng)
        << "\" cy=\"" << y(hit.entry.lat)
        << "\" r=\"11\" fill=\"#f2a900\" stroke=\"#7a5400\" stroke-width=\"2\"/><text x=\""
        << x(hit.entry.lng) << "\" y=\"" << y(hit.entry.lat) + 4
        << "\" font-size=\"11\" text-anchor=\"middle\">" << number++ << "</text></a>";
  }
  svg << "</svg>";
  html += svg.str() + "\n<p>" + std::to_string(hits.size()) + (found.value().more ? " nearest" : "") +
          " practitioners within " + rangeText(where.query.rangeMiles) + " miles</p></body></html>\n";
  return html;
}

std::string SampleService::specialties() {
  return SAMPLE_SPECIALTIES;
}

std::string SampleService::announcement() {
  return nlohmann::json{{"uid", 1},
                        {"title", "Back care week"},
                        {"text", "Join a free posture workshop near you this week."},
                        {"action_label", "Read more"},
                        {"action_url", "https://www.kestwell.org.uk/"}}
      .dump();
}

std::optional<ServiceReply> SampleService::answerUrl(const std::string& method, const std::string& url,
                                                     const std::string& baseUrl) const {
  // rfind from position 0 tests the prefix only. An address inside baseUrl with an unknown path
  // still gets a reply, the 404 from answer.
  if (url.rfind(baseUrl, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(baseUrl.size());
  const auto mark = rest.find('?');
  ServiceRequest request;
  request.method = method;
  request.baseUrl = baseUrl;
  // The split at "?" comes before decoding, so an encoded question mark stays part of the path.
  const auto path = platform::percentDecode(std::string_view(rest).substr(0, mark));
  if (!path) return std::nullopt;
  request.path = path.value();
  if (mark != std::string::npos) {
    std::string_view query = std::string_view(rest).substr(mark + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const std::string_view pair = query.substr(0, amp);
      const auto eq = pair.find('=');
      const auto name = platform::percentDecode(pair.substr(0, eq));
      // "format" without "=" gets an empty value, and "a=b=c" splits at the first sign into "a"
      // and "b=c".
      const auto value =
          platform::percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      // Empty names, as from "&&", are dropped; repeated names are all kept.
      if (!name.value().empty()) request.params.emplace(name.value(), value.value());
      // Needed for the loop to end: npos + 1 wraps to 0, so remove_prefix would take nothing off
      // the last pair.
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
  }
  return answer(request);
}

// Paths are compared exactly and with the method, so a known path with another method falls
// through to the 404.
ServiceReply SampleService::answer(const ServiceRequest& request) const {
  ServiceReply reply;
  if (request.path == SPECIALTIES && request.method == "POST") {
    reply.body = specialties();
  } else if (request.path == ANNOUNCEMENT && request.method == "GET") {
    reply.body = announcement();
  } else if (request.path == PRACTITIONERS && request.method == "GET") {
    const std::string* format = param(request.params, "format");
    // Only "json" selects the search reply; a missing or different format gives the map page.
    if (format && *format == "json") {
      reply.body = search(request.params);
    } else {
      reply.contentType = "text/html; charset=utf-8";
      reply.body = mapPage(request.params, request.baseUrl);
    }
  } else if (request.path.rfind(PRACTITIONERS, 0) == 0 && request.method == "GET") {
    // A pick on the map page: the application cancels it; a browser gets a short page.
    reply.contentType = "text/html; charset=utf-8";
    reply.body =
        "<!DOCTYPE html><html><body><p>Open this practitioner in the application.</p></body></html>\n";
  } else {
    // Replaces the whole reply, status included.
    reply = refusal(404);
  }
  return reply;
}

}  // namespace backend
