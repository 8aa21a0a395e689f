/*
 * Turns requests for the sample service into reply bodies, without any networking. answer()
 * chooses by path and method; answerUrl() first takes a whole address apart into the same kind of
 * request and then calls it. The JSON search and the HTML map both begin with locate(), which
 * yields either a directory query or an error text, so they accept the same parameters and refuse
 * the same ones. The answering methods are const or static and change no state, so requests may
 * come in any order.
 */
#include "SampleService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "SampleSpecialties.h"
#include "platform/HtmlText.h"
#include "platform/UrlEncoding.h"

namespace backend {

namespace {

using Params = std::multimap<std::string, std::string>;

// Null means the parameter is absent, while a pointer to an empty string means it was given
// without a value; locate() treats the two differently for some names. The pointer is into params
// and lives no longer than it.
const std::string* param(const Params& params, const std::string& name) {
  const auto found = params.find(name);
  return found == params.end() ? nullptr : &found->second;
}

// Accepts the text only if the number runs to its very end: "20" passes, "20mi", "20 " and an
// empty text fail. Leading blanks are skipped, so the second half of "51.5, -0.1" is read.
bool parseNumber(const std::string& text, double& out) {
  std::istringstream in(text);
  in >> out;
  return !in.fail() && in.eof();
}

// The commas at both ends let a reader look for ",4," and match id 4 but not 14. Ids 10 and 4 give
// ",10,4,".
std::string joinedIds(const std::vector<int>& ids) {
  std::string out = ",";
  for (int id : ids) out += std::to_string(id) + ",";
  return out;
}

// Rounded for display only; the order of the hits comes from the unrounded distance.
std::string milesText(double miles) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f miles", miles);
  return text;
}

// Value types are mixed on purpose of the format: id and coordinates are numbers, while the id
// list, both network flags and the distance are text. The city appears twice, as location and as
// city.
nlohmann::json record(const SampleEntry& e, double miles) {
  return {{"id", e.id},
          {"specialities", joinedIds(e.specialties)},
          {"latitude", e.lat},
          {"longitude", e.lng},
          {"kestwell", e.kestwell ? "1" : "0"},
          {"quillmere", e.quillmere ? "1" : "0"},
          {"title", e.title},
          {"honours", e.honours},
          {"firstname", e.firstname},
          {"surname", e.surname},
          {"distance", milesText(miles)},
          {"description", e.description},
          {"telephone", e.telephone},
          {"mobile", e.mobile},
          {"email", e.email},
          {"website", e.website},
          {"location", e.city},
          {"postcode", e.postcode},
          {"addr1", e.addr1},
          {"addr2", e.addr2},
          {"addr3", e.addr3},
          {"city", e.city},
          {"country", "United Kingdom"},
          {"county", e.county},
          {"fax", e.fax}};
}

// A clinic has no first name and so goes by addr1, which holds its name. A two-letter first name
// also falls to addr1: entry 3, "Jo", is shown as "13 Station Parade".
std::string displayName(const SampleEntry& e) {
  if (e.firstname.size() > 2) return e.firstname + " " + e.surname;
  return e.addr1;
}

}  // namespace

// Checks range, membership and speciality before the place, and the first bad one decides the
// error. Every failure sets a non-empty error, which is what the callers test. Code 400 marks
// unusable parameters, 404 a postcode whose district is not in the table.
SampleService::Located SampleService::locate(const Params& params) {
  Located out;
  if (const std::string* range = param(params, "range")) {
    double miles = 0;
    if (!parseNumber(*range, miles) || miles <= 0) {
      out.code = 400;
      out.error = "The range \"" + *range + "\" is not a number of miles.";
      return out;
    }
    out.query.rangeMiles = miles;
  } else {
    out.query.rangeMiles = DEFAULT_RANGE_MILES;
  }
  if (const std::string* membership = param(params, "membership")) {
    // An empty value is refused like an unknown one; to search both networks the parameter must be
    // left out.
    if (*membership != "kestwell" && *membership != "quillmere") {
      out.code = 400;
      out.error = "Unknown membership \"" + *membership + "\".";
      return out;
    }
    out.query.membership = *membership;
  }
  if (const std::string* specialty = param(params, "speciality")) {
    double id = 0;
    if (!parseNumber(*specialty, id)) {
      out.code = 400;
      out.error = "Unknown speciality \"" + *specialty + "\".";
      return out;
    }
    out.query.specialty = static_cast<int>(id);
  }
  const std::string* latlong = param(params, "latlong");
  const std::string* postcode = param(params, "postcode");
  // A position wins over a postcode, which is then not even looked up. An empty latlong counts as
  // not given.
  if (latlong && !latlong->empty()) {
    const auto comma = latlong->find(',');
    double lat = 0, lng = 0;
    // The comma test must come first, because the substr calls rely on a real position.
    // "51.5,-0.1" gives 51.5 and -0.1, and a third part such as "51.5,-0.1,3" fails since the
    // second number does not reach the end.
    if (comma == std::string::npos || !parseNumber(latlong->substr(0, comma), lat) ||
        !parseNumber(latlong->substr(comma + 1), lng) || lat < -90 || lat > 90 || lng < -180 || lng > 180) {
      out.code = 400;
      out.error = "The position \"" + *latlong + "\" is not a latitude and longitude.";
      return out;
    }
    out.query.lat = lat;
    out.query.lng = lng;
    return out;
  }
  if (!postcode || postcode->empty()) {
    out.code = 400;
    out.error = "Please give a postcode or a position.";
    return out;
  }
  const auto district = SampleDirectory::districtOf(*postcode);
  if (!district) {
    out.code = 404;
    out.error = "We could not find the postcode " + *postcode + ". Please check it and try again.";
    return out;
  }
  out.query.lat = district->lat;
  out.query.lng = district->lng;
  return out;
}

std::string SampleService::search(const Params& params) const {
  const Located where = locate(params);
  nlohmann::json reply;
  if (!where.error.empty()) {
    // Failures carry their code as text, as the live service does for some of them.
    reply = {
        {"code", std::to_string(where.code)}, {"data", nlohmann::json::array()}, {"message", where.error}};
    return reply.dump();
  }
  // Created as an array so that a search without hits sends [] and not null.
  nlohmann::json data = nlohmann::json::array();
  for (const DirectoryHit& hit : directory_.search(where.query))
    data.push_back(record(*hit.entry, hit.miles));
  reply = {{"code", 200}, {"data", std::move(data)}, {"message", ""}};
  return reply.dump();
}

std::string SampleService::mapPage(const Params& params, const std::string& baseUrl) const {
  const Located where = locate(params);
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Practitioners</title>\n"
      "<style>body{margin:0;font:14px sans-serif;background:#eef3e6}svg{display:block;width:100%;height:auto}"
      "p{margin:8px}</style></head><body>\n";
  if (!where.error.empty()) {
    html += "<p>" + platform::HtmlText::escape(where.error) + "</p></body></html>\n";
    return html;
  }
  // Nearest first, so marker 1 is the closest practitioner.
  const auto hits = directory_.search(where.query);
  // A square around the centre that just holds the farthest practitioner, drawn as a
  // plain map: water, a park, roads and a marker per practitioner, each a link the
  // application picks up.
  double farthest = 0.5;
  // Starting from half a mile keeps the spans above zero when there are no hits or all lie at the
  // centre; x and y divide by them.
  for (const DirectoryHit& hit : hits) farthest = std::max(farthest, hit.miles);
  // A degree of latitude is about 69 miles, and the factor 1.15 leaves a margin. With the farthest
  // hit at 10 miles the span is about 0.167 degrees.
  const double spanLat = farthest * 1.15 / 69.0;
  // Degrees of longitude shrink with the cosine of the latitude, so the span is widened to keep
  // the scale equal both ways: 0.167 becomes about 0.27 at 51.5 degrees north. The floor of 0.2
  // stops it from growing without bound near the poles.
  const double spanLng = spanLat / std::max(0.2, std::cos(where.query.lat * 3.14159265 / 180));
  const auto x = [&](double lng) { return 200 + (lng - where.query.lng) / spanLng * 190; };
  // Subtracted because SVG's y grows downwards while latitude grows to the north. A hit at the
  // farthest distance lies about 165 units from the centre, leaving room for its marker within the
  // 400-unit box.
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
    const std::string uid = nlohmann::json{{"uid", hit.entry->id}}.dump();
    // The encoded JSON follows the page name directly, with no question mark, so after decoding
    // the path is practitioners.php{"uid":7} and reaches the prefix branch of answer(). baseUrl
    // has to end in a slash.
    const std::string href = baseUrl + PRACTITIONERS + platform::percentEncode(uid);
    svg << "<a href=\"" << platform::HtmlText::escape(href) << "\"><title>"
        << platform::HtmlText::escape(displayName(*hit.entry)) << "</title><circle cx=\"" << x(hit.entry->lng)
        << "\" cy=\"" << y(hit.entry->lat)
        << "\" r=\"11\" fill=\"#f2a900\" stroke=\"#7a5400\" stroke-width=\"2\"/><text x=\""
        << x(hit.entry->lng) << "\" y=\"" << y(hit.entry->lat) + 4
        << "\" font-size=\"11\" text-anchor=\"middle\">" << number++ << "</text></a>";
  }
  svg << "</svg>";
  html += svg.str() + "\n<p>" + std::to_string(hits.size()) + " practitioners within " +
          std::to_string(static_cast<int>(where.query.rangeMiles)) + " miles</p></body></html>\n";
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
  // rfind from position 0 tests only the start of the address, which makes this a prefix check.
  if (url.rfind(baseUrl, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(baseUrl.size());
  const auto mark = rest.find('?');
  ServiceRequest request;
  request.method = method;
  request.baseUrl = baseUrl;
  // The address is split at its separators before decoding, so an encoded & or = inside a value
  // stays part of that value. Without a question mark, mark is npos and the whole rest is the
  // path.
  const auto path = platform::percentDecode(std::string_view(rest).substr(0, mark));
  if (!path) return std::nullopt;
  request.path = path.value();
  if (mark != std::string::npos) {
    std::string_view query = std::string_view(rest).substr(mark + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const std::string_view pair = query.substr(0, amp);
      // Only the first equals sign separates: "a=b=c" gives the value "b=c", and a bare "a" gives
      // an empty value.
      const auto eq = pair.find('=');
      const auto name = platform::percentDecode(pair.substr(0, eq));
      const auto value =
          platform::percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      // Skips the empty pieces that a doubled or trailing & leaves behind.
      if (!name.value().empty()) request.params.emplace(name.value(), value.value());
      // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
      // last pair would be read forever.
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
  }
  return answer(request);
}

// The exact practitioners path is tested before the prefix, otherwise searches would get the short
// page meant for marker links. A known path with the wrong method, such as a POST to
// practitioners.php, ends in the 404.
ServiceReply SampleService::answer(const ServiceRequest& request) const {
  ServiceReply reply;
  if (request.path == SPECIALTIES && request.method == "POST") {
    reply.body = specialties();
  } else if (request.path == ANNOUNCEMENT && request.method == "GET") {
    reply.body = announcement();
  } else if (request.path == PRACTITIONERS && request.method == "GET") {
    const std::string* format = param(request.params, "format");
    // Any other format, or none, gets the map page. For both forms the status stays 200 even when
    // locate() refuses the parameters, so the failure shows only in the body.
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
    reply.status = 404;
    reply.contentType = "text/plain";
    reply.body = "not found\n";
  }
  return reply;
}

}  // namespace backend
