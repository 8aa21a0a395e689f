#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace vlback {

// Access to the written content compiled into the binary ("content/..."). A file that
// is missing or does not parse is a build fault: it is logged here and the caller falls
// back to empty content instead of stopping the application.
class ContentFile {
 public:
  // The file's text, or an empty view when it is not embedded.
  static std::string_view text(std::string_view name);

  // The parsed JSON document; nullopt when the text is missing or malformed. `source`
  // names the text in the log line.
  static std::optional<nlohmann::json> parseJson(std::string_view text, std::string_view source);

  // Reads a JSON array of records with `read(element)`, which gives nullopt for an
  // element of the wrong shape. One bad element empties the whole list: a table with a
  // hole would shift indexes that the store and the screens rely on.
  template <class Record, class Read>
  static std::vector<Record> parseArray(std::string_view text, std::string_view source, Read read) {
    const std::optional<nlohmann::json> doc = parseJson(text, source);
    if (!doc) return {};
    if (!doc->is_array()) {
      platform::logError(source, ": expected a JSON array");
      return {};
    }
    std::vector<Record> records;
    records.reserve(doc->size());
    for (const nlohmann::json& element : *doc) {
      std::optional<Record> record = read(element);
      if (!record) {
        platform::logError(source, ": element ", records.size(), " has the wrong form: ", element.dump());
        return {};
      }
      records.push_back(std::move(*record));
    }
    return records;
  }

  // Field readers for parseArray's callbacks: false when the element is not an object,
  // the key is missing or its value has another type.
  static bool readString(const nlohmann::json& object, const char* key, std::string& out);
  static bool readInt(const nlohmann::json& object, const char* key, int& out);
  static bool readIntArray(const nlohmann::json& object, const char* key, std::vector<int>& out);
};

}  // namespace vlback
