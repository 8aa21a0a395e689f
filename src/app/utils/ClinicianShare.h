#pragma once

#include <cstdint>
#include <string>

#include "app/utils/ClinicianSummary.h"
#include "platform/DocumentSaver.h"
#include "platform/Result.h"

namespace vlback {

class Model;

// "Share with your clinician": the one-page summary of a period of the pain log and the
// whole log as a table, made on the device from the model's state, saved where the user
// can open or share them, and what the alert then tells the user.
class ClinicianShare {
 public:
  static constexpr const char* BUTTON_LABEL = "Share with your clinician";
  static constexpr const char* SAVED_TITLE = "Saved";
  static constexpr const char* NOT_SAVED_TITLE = "Not saved";

  struct Files {
    std::string summaryName;  // back-pain-summary-YYYY-MM-DD.pdf
    std::string summary;
    std::string logName;  // back-pain-log-YYYY-MM-DD.csv
    std::string log;
  };

  struct Message {
    std::string title;
    std::string body;
  };

  // What the summary of the period says, from the model's samples, marked areas, plan
  // and reminders.
  static ClinicianSummary::Inputs inputsFrom(const Model& model, std::int64_t periodStart,
                                             std::int64_t periodEnd, std::int64_t now);
  // The summary of the period (first to last millisecond) and every sample recorded.
  static platform::Result<Files> make(const Model& model, std::int64_t periodStart, std::int64_t periodEnd,
                                      std::int64_t now);
  // Makes both files, saves them (opening the summary) and says how it went.
  static Message share(const Model& model, std::int64_t periodStart, std::int64_t periodEnd, std::int64_t now,
                       platform::DocumentSaver& saver);
  // Why nothing was saved, in plain words.
  static std::string reasonFor(platform::DocumentSaver::Problem problem);
};

}  // namespace vlback
