/*
 * Turns embedded text into JSON and copies typed fields out of it, reporting failure through
 * return values. The text of a file goes through parseJson, which parseArray calls, and the record
 * callbacks then pull single fields with the readers. A missing file arrives at parseJson as an
 * empty view, which is not valid JSON either, so it leaves two log lines.
 */
#include "app/embeds/ContentFile.h"

#include <limits>

#include "app/utils/WholeNumber.h"
#include "embedded/Embedded.h"

namespace vlback {

namespace {
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool toInt(const nlohmann::json& value, int& out) {
  // The limits handed over are those of int, which the narrowing cast relies on; out is written
  // only on success.
  const auto n = wholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (n) out = static_cast<int>(*n);
  return n.has_value();
}
}  // namespace

std::string_view ContentFile::text(std::string_view name) {
  const std::optional<embedded::File> file = embedded::find(name);
  if (!file) {
    platform::logError("Embedded content missing: ", name);
    return {};
  }
  return file->text();
}

std::optional<nlohmann::json> ContentFile::parseJson(std::string_view text, std::string_view source) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    platform::logError(source, ": not valid JSON");
    return std::nullopt;
  }
  return doc;
}

bool ContentFile::readString(const nlohmann::json& object, const char* key, std::string& out) {
  const nlohmann::json* value = member(object, key);
  if (!value || !value->is_string()) return false;
  out = value->get<std::string>();
  return true;
}

bool ContentFile::readInt(const nlohmann::json& object, const char* key, int& out) {
  const nlohmann::json* value = member(object, key);
  return value && toInt(*value, out);
}

bool ContentFile::readIntArray(const nlohmann::json& object, const char* key, std::vector<int>& out) {
  const nlohmann::json* value = member(object, key);
  if (!value || !value->is_array()) return false;
  // Numbers are appended as they are checked, so [1, 2, "x"] returns false with 1 and 2 already in
  // out: use out only after true.
  out.clear();
  for (const nlohmann::json& element : *value) {
    int number = 0;
    if (!toInt(element, number)) return false;
    out.push_back(number);
  }
  return true;
}

}  // namespace vlback
