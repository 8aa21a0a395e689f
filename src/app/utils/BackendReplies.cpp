/*
 * Turns reply bodies into typed records in two stages: the body is parsed and its outer shape
 * checked, then each item is read field by field through small converters that accept both JSON
 * numbers and numbers sent as text. Errors travel back as results, gaining the field's key and the
 * item's position on the way up, and the first one ends the conversion. Practitioners name their
 * specialties by id, so the specialty list has to be converted first and its dictionary passed in.
 * Nothing is kept between calls.
 */
#include "app/utils/BackendReplies.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/BoundedJson.h"

namespace vlback {

namespace {

using nlohmann::json;
using platform::Error;

// Gives a missing key and an explicit null the same answer, nullptr, so callers need only one test
// for "not there". The pointer leads into the object and is good only while that lives.
const json* member(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The number must fill the whole text: "+12" gives 12, while "12a", " 12", an empty text and a
// number beyond 64 bits give false. The plus is dropped first because from_chars does not take
// one. After a false, out may still hold the leading digits, so it must not be used.
bool parseWhole(std::string_view text, long long& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Takes a point as the decimal sign whatever the device's locale, and no leading plus.
bool parseReal(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A missing or unreadable value becomes NaN instead of an error, so a practitioner without a
// usable position is still converted.
double toNumber(const json* value) {
  if (!value) return std::numeric_limits<double>::quiet_NaN();
  if (value->is_number()) return value->get<double>();
  double d = 0;
  if (value->is_string() && parseReal(value->get_ref<const std::string&>(), d)) return d;
  return std::numeric_limits<double>::quiet_NaN();
}

// Accepts 1, 1.0 and the text "1". Anything else is false, the JSON value true included.
bool isOne(const json* value) {
  if (!value) return false;
  if (value->is_string()) return value->get_ref<const std::string&>() == "1";
  if (value->is_number()) return value->get<double>() == 1.0;
  return false;
}

}  // namespace

platform::Result<int> BackendReplies::toInt(const json& value) {
  long long n = 0;
  if (value.is_number_integer()) {
    // The JSON library keeps a parsed integer that is not negative as unsigned 64-bit. It is
    // compared before any conversion to signed, where 18446744073709551615 would turn into -1 and
    // pass the range check below.
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Error{"the number is out of range"};
      return static_cast<int>(u);
    }
    n = value.get<long long>();
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // Tested before the cast, because casting an infinite or far too large double to an integer is
    // undefined. 3.0 gives 3, and 3.5 is an error.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 2147483647.0)
      return Error{"the number is not a whole number"};
    n = static_cast<long long>(d);
  } else if (value.is_string()) {
    // The message tells the length of the text and not the text itself, which could be long or
    // hold anything.
    if (!parseWhole(value.get_ref<const std::string&>(), n))
      return Error{"the text of " + std::to_string(value.get_ref<const std::string&>().size()) +
                   " bytes is not a whole number"};
  } else {
    return Error{std::string("a whole number was expected, not ") + value.type_name()};
  }
  // Negative integers and numbers from text arrive here with 64 bits, so the text "3000000000"
  // parses well and is refused only now.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return Error{"the number is out of range"};
  return static_cast<int>(n);
}

platform::Result<std::optional<std::string>> BackendReplies::toText(const json* value) {
  if (!value || value->is_null()) return std::optional<std::string>();
  if (value->is_string()) return std::optional<std::string>(value->get<std::string>());
  // A number is written as JSON writes it, without quotes: 5 becomes "5" and 1.5 becomes "1.5".
  if (value->is_number()) return std::optional<std::string>(value->dump());
  return Error{std::string("text was expected, not ") + value->type_name()};
}

platform::Result<json> BackendReplies::parseJson(std::string_view body) {
  return platform::BoundedJson::parse(body);
}

std::string BackendReplies::limited(std::string text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  constexpr std::string_view ELLIPSIS = "\u2026";
  // Room is left for the ellipsis, so the result stays within maxBytes, which must be at least the
  // ellipsis' own size. The ellipsis takes three bytes in UTF-8, so a limit of 256 starts the
  // search for a cut at byte 253.
  std::size_t end = maxBytes - ELLIPSIS.size();
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // whole characters
  // The search includes the byte at the cut itself, since a blank there means that the word before
  // it fits whole. With the cut at 253, a blank at 200 is taken, but one at 50 lies before half
  // (126) and is passed over, so a long word is split instead.
  const std::size_t blank = text.find_last_of(" \n\t", end);
  if (blank != std::string::npos && blank >= end / 2) end = blank;  // a whole word, unless that loses half
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\t')) --end;
  text.resize(end);
  text += ELLIPSIS;
  return text;
}

std::string BackendReplies::limitedText(std::string text, std::size_t maxBytes, std::size_t maxLines) {
  // Bytes are cut before lines. If the line cut below applies too, it removes the end of the text
  // together with the first ellipsis and adds its own.
  text = limited(std::move(text), maxBytes);
  if (maxLines == 0) return "\u2026";
  std::size_t end = 0;
  // Finds the line break that ends line maxLines. With maxLines 2, "a\nb\nc" has breaks at 1 and
  // 3; the second stops the loop and the text becomes "a\nb" with an ellipsis. A text that runs
  // out of breaks earlier is returned as it is.
  for (std::size_t line = 1, from = 0;; ++line, from = end + 1) {
    end = text.find('\n', from);
    if (end == std::string::npos) return text;
    if (line == maxLines) break;
  }
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == ' ' || text[end - 1] == '\r')) --end;
  text.resize(end);
  return text + "\u2026";
}

platform::Result<AnnouncementVO> BackendReplies::parseAnnouncement(std::string_view body) {
  if (body.empty()) return Error{"the reply is empty"};
  auto parsed = parseJson(body);
  if (!parsed) return Error{parsed.error()};
  const json& object = parsed.value();
  if (!object.is_object())
    return Error{std::string("the reply is ") + object.type_name() + ", not an object"};
  AnnouncementVO vo;
  // A missing uid leaves the record's default, but one that is present and unreadable fails the
  // whole announcement.
  if (const json* uid = member(object, "uid")) {
    auto n = toInt(*uid);
    if (!n) return Error{"\"uid\": " + n.error()};
    vo.uid = n.value();
  }
  // Each row points at the field it fills. The loop also uses that address to choose how a text
  // over its limit is treated.
  const std::tuple<const char*, std::optional<std::string>*, std::size_t> texts[] = {
      {"title", &vo.title, MAX_SHORT_TEXT},
      {"text", &vo.text, MAX_LONG_TEXT},
      {"action_url", &vo.action_url, MAX_ADDRESS},
      {"action_label", &vo.action_label, MAX_SHORT_TEXT}};
  for (const auto& [key, field, limit] : texts) {
    auto text = toText(member(object, key));
    if (!text) return Error{std::string("\"") + key + "\": " + text.error()};
    *field = std::move(text).value();
    // An unset text stays unset, which keeps it distinct from an empty one.
    if (!*field) continue;
    if (field == &vo.action_url) {
      if ((*field)->size() > limit) field->reset();
    } else if (field == &vo.text) {
      **field = limitedText(std::move(**field), limit, MAX_LONG_TEXT_LINES);
    } else {
      **field = limited(std::move(**field), limit);
    }
  }
  return vo;
}

platform::Result<json> BackendReplies::parseSpecialtiesReply(std::string_view body) {
  if (body.empty()) return Error{"the reply is empty"};
  auto parsed = parseJson(body);
  if (!parsed) return Error{parsed.error()};
  // Only the outer list is checked here; the items are checked by convertSpecialties.
  if (!parsed.value().is_array())
    return Error{std::string("the reply is ") + parsed.value().type_name() + ", not a list"};
  return std::move(parsed).value();
}

platform::Result<BackendReplies::Specialties> BackendReplies::convertSpecialties(const json& list) {
  if (!list.is_array())
    return Error{std::string("specialties: a list was expected, not ") + list.type_name()};
  Specialties out;
  out.list.reserve(list.size());
  // One bad item fails the whole list, and the error tells which, counting from 0: "specialty 3:
  // no "id"".
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& raw = list[i];
    const std::string where = "specialty " + std::to_string(i) + ": ";
    if (!raw.is_object()) return Error{where + "an object was expected, not " + raw.type_name()};
    const json* id = member(raw, "id");
    if (!id) return Error{where + "no \"id\""};
    auto n = toInt(*id);
    if (!n) return Error{where + "\"id\": " + n.error()};
    auto name = toText(member(raw, "name"));
    if (!name) return Error{where + "\"name\": " + name.error()};
    if (!name.value()) return Error{where + "no \"name\""};
    SpecialtyVO vo{n.value(), limited(std::move(*name.value()), MAX_SHORT_TEXT)};
    // The dictionary takes a copy before the list takes the value by move, so the order of these
    // two lines matters. If an id comes twice, the list keeps both and the dictionary the later
    // one.
    out.dict[vo.id] = vo;
    out.list.push_back(std::move(vo));
  }
  return out;
}

std::vector<std::string> BackendReplies::parseSpecialities(std::string_view text,
                                                           const SpecialtyDict& specialties) {
  std::vector<std::string> names;
  if (text.find(',') == std::string_view::npos) return names;
  // Takes off the outer commas, which the format is expected to have: ",5,18," leaves "5,18". A
  // single comma leaves an empty text, and the loop ends after one empty piece.
  std::string_view rest = text.substr(1, text.size() - 2);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    long long id = 0;
    // Empty and unreadable pieces are skipped without an error, unlike a bad "id" of the
    // practitioner itself.
    if (!piece.empty() && parseWhole(piece, id)) {
      // Checked before narrowing, as 4294967301 cut to 32 bits would be 5 and name the wrong
      // specialty.
      if (id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max()) {
        const auto it = specialties.find(static_cast<int>(id));
        if (it != specialties.end()) names.push_back(it->second.name);
      }
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return names;
}

platform::Result<BackendReplies::Practitioners> BackendReplies::convertToPractitionerVOs(
    const json& list, const SpecialtyDict& specialties) {
  if (!list.is_array())
    return Error{std::string("practitioners: a list was expected, not ") + list.type_name()};
  Practitioners out;
  out.list.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& raw = list[i];
    const std::string where = "practitioner " + std::to_string(i) + ": ";
    if (!raw.is_object()) return Error{where + "an object was expected, not " + raw.type_name()};
    // The list and the dictionary share this one object and hand it out as const, so it is filled
    // completely before it goes into either.
    auto vo = std::make_shared<PractitionerVO>();
    const json* id = member(raw, "id");
    if (!id) return Error{where + "no \"id\""};
    auto n = toInt(*id);
    if (!n) return Error{where + "\"id\": " + n.error()};
    vo->id = n.value();
    auto specialityText = toText(member(raw, "specialities"));
    if (!specialityText) return Error{where + "\"specialities\": " + specialityText.error()};
    // Held to a long text's length: each id names a specialty, and repeats are kept.
    const std::string ids = specialityText.value().value_or("");
    vo->specialities =
        parseSpecialities(std::string_view(ids).substr(0, std::min(ids.size(), MAX_LONG_TEXT)), specialties);
    vo->latLng = LatLng(toNumber(member(raw, "latitude")), toNumber(member(raw, "longitude")));
    vo->isKestwell = isOne(member(raw, "kestwell"));
    vo->isQuillmere = isOne(member(raw, "quillmere"));
    const std::pair<const char*, std::string*> texts[] = {{"distance", &vo->distance},
                                                          {"title", &vo->title},
                                                          {"honours", &vo->honours},
                                                          {"firstname", &vo->firstname},
                                                          {"surname", &vo->surname},
                                                          {"description", &vo->description},
                                                          {"telephone", &vo->telephone},
                                                          {"mobile", &vo->mobile},
                                                          {"email", &vo->email},
                                                          {"website", &vo->website},
                                                          {"location", &vo->location},
                                                          {"postcode", &vo->postcode},
                                                          {"addr1", &vo->addr1},
                                                          {"addr2", &vo->addr2},
                                                          {"addr3", &vo->addr3},
                                                          {"city", &vo->city},
                                                          {"country", &vo->country},
                                                          {"county", &vo->county},
                                                          {"fax", &vo->fax}};
    // All texts are read before any is shortened. A missing one becomes empty here, where an
    // announcement would leave it unset.
    for (const auto& [key, field] : texts) {
      auto text = toText(member(raw, key));
      if (!text) return Error{where + "\"" + key + "\": " + text.error()};
      *field = text.value().value_or("");
    }
    vo->description = limitedText(std::move(vo->description), MAX_LONG_TEXT, MAX_LONG_TEXT_LINES);
    if (vo->website.size() > MAX_ADDRESS) vo->website.clear();
    for (const auto& [key, field] : texts) {
      // The description and the website have had their own limits above. Without this test the
      // description would be cut again to a short text, and a website of 300 bytes would be
      // shortened into a different address.
      if (field != &vo->description && field != &vo->website)
        *field = limited(std::move(*field), MAX_SHORT_TEXT);
    }
    // As with specialties, a repeated id stays twice in the list while the dictionary holds the
    // later record.
    out.dict[vo->id] = vo;
    out.list.push_back(std::move(vo));
  }
  return out;
}

BackendReplies::SearchOutcome BackendReplies::parseSearch(std::string_view body,
                                                          const SpecialtyDict& specialties) {
  SearchOutcome outcome;
  // The kind stays EmptyBody, so the caller can tell a reply with no content from a failure.
  if (body.empty()) return outcome;
  // For replies that cannot be understood. It fills the outcome and returns it, with the prefix
  // that sets these messages apart from the service's own.
  auto fail = [&](const std::string& why) {
    outcome.kind = SearchOutcome::Kind::Failed;
    outcome.message = std::string(PARSE_PROBLEM) + why;
    return outcome;
  };
  auto parsed = parseJson(body);
  if (!parsed) return fail(parsed.error());
  const json& reply = parsed.value();
  if (!reply.is_object()) return fail(std::string("the reply is ") + reply.type_name() + ", not an object");
  int code = 0;
  if (const json* rawCode = member(reply, "code")) {
    auto n = toInt(*rawCode);
    if (!n) return fail("\"code\": " + n.error());
    code = n.value();
  }
  // A reply without a "code" still has 0 here and takes this path as well. The service's own
  // message is passed on without the parsing prefix; only when there is none does the code appear
  // in the text.
  if (code != 200) {
    auto message = toText(member(reply, "message"));
    if (!message) return fail("\"message\": " + message.error());
    if (!message.value()) return fail("code " + std::to_string(code) + " without a \"message\"");
    outcome.kind = SearchOutcome::Kind::Failed;
    outcome.message = limited(std::move(*message.value()), MAX_SHORT_TEXT);
    return outcome;
  }
  const json* data = member(reply, "data");
  if (!data || !data->is_array()) return fail("\"data\" is not a list");
  // An empty list is a readable reply, so it gets its own message without the prefix, but callers
  // still receive it as Failed.
  if (data->empty()) {
    outcome.kind = SearchOutcome::Kind::Failed;
    outcome.message = std::string(NO_PRACTITIONERS);
    return outcome;
  }
  auto converted = convertToPractitionerVOs(*data, specialties);
  if (!converted) return fail(converted.error());
  outcome.kind = SearchOutcome::Kind::Found;
  // Copied only once the conversion has succeeded, so a Failed outcome carries no data. The
  // pointer leads into the parsed reply, which ends with this call.
  outcome.data = *data;
  outcome.practitioners = std::move(converted).value();
  return outcome;
}

}  // namespace vlback
