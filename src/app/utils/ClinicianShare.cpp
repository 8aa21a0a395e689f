/*
 * Gathers what the model knows about a period, turns it into a PDF summary and a CSV log, saves
 * both and words the result for the user. Control runs in one line from share through make to
 * inputsFrom, and each step hands its result back. Nothing is saved unless both files could be
 * made. Technical details of a failure go to the log, while the user gets a plain sentence from
 * reasonFor.
 */
#include "app/utils/ClinicianShare.h"

#include <algorithm>
#include <array>

#include "app/Model.h"
#include "app/screens/ExercisesPlan.h"
#include "app/utils/ClinicianSummaryPdf.h"
#include "app/utils/LocalTimeText.h"
#include "app/utils/PainLogCsv.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"

namespace vlback {

namespace {

// Keeps the order of first appearance and drops empty items. It searches the list each time, which
// suits the short lists used here.
void addOnce(std::vector<std::string>& list, const std::string& item) {
  if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

ClinicianSummary::Inputs ClinicianShare::inputsFrom(const Model& model, std::int64_t periodStart,
                                                    std::int64_t periodEnd, std::int64_t now) {
  ClinicianSummary::Inputs in;
  // All samples are passed on, not just those of the period; ClinicianSummary::make leaves out the
  // rest.
  in.samples = model.recordedPainData_arr;
  in.scale = model.painLevels;
  in.periodStart = periodStart;
  in.periodEnd = periodEnd;
  in.madeAt = now;
  // The areas and their exercises as the plan shows them: one group a name.
  for (const std::string& spot : model.painLocations_arr.value_or(std::vector<std::string>{})) {
    // Several marked spots can resolve to the same area name. The first one brings the area and
    // its exercises, and later ones are skipped whole.
    const std::string area = ExercisesPlan::resolvePainAreaName(spot);
    if (area.empty() || std::find(in.painAreas.begin(), in.painAreas.end(), area) != in.painAreas.end())
      continue;
    in.painAreas.push_back(area);
    // An exercise can belong to more than one area, so its name goes through addOnce.
    for (const Model::ExercisePtr& exercise :
         model.getExercisesByPainIDX(ExercisesPlan::painAreaNumber(spot)))
      addOnce(in.exercises, exercise->name);
  }
  for (const auto& [id, reminder] : model.notifications_dict) {
    // Reminders that are switched off are left out. One that is on, set for 08 and 30 and repeated
    // daily, reads as its title followed by " at 08:30 every day".
    if (!reminder.isOn) continue;
    in.reminders.push_back(
        reminder.title + " at " + reminder.fireDateHH + ":" + reminder.fireDateMM +
        (reminder.repeatInterval == platform::NotificationService::REPEAT_DAILY ? " every day" : ""));
  }
  return in;
}

platform::Result<ClinicianShare::Files> ClinicianShare::make(const Model& model, std::int64_t periodStart,
                                                             std::int64_t periodEnd, std::int64_t now) {
  const ClinicianSummary summary = ClinicianSummary::make(inputsFrom(model, periodStart, periodEnd, now));
  auto pdf = ClinicianSummaryPdf::make(summary, now);
  // Without the PDF there is no result at all, so a log is not saved on its own.
  if (!pdf) return platform::Error{pdf.error()};
  // Both names use the day of now, the moment of making, and not the period's dates, so the pair
  // can be recognised as belonging together.
  const std::string day = LocalTimeText::isoDate(now);
  return Files{"back-pain-summary-" + day + ".pdf", std::move(pdf).value(), "back-pain-log-" + day + ".csv",
               PainLogCsv::make(model.recordedPainData_arr, model.painLevels)};
}

std::string ClinicianShare::reasonFor(platform::DocumentSaver::Problem problem) {
  using Problem = platform::DocumentSaver::Problem;
  // None is grouped with Other, so that the function has an answer for it too; both get the
  // general sentence.
  switch (problem) {
    case Problem::ReadOnly:
      return "Your documents folder cannot be written to, so the summary was not saved.";
    case Problem::NoSpace:
      return "There is not enough space on this device to save the summary. Free some space and try again.";
    case Problem::NoFolder:
      return "Your documents folder could not be found or made, so the summary was not saved.";
    case Problem::None:
    case Problem::Other:
      break;
  }
  return "Something went wrong, so the summary was not saved. Please try again.";
}

ClinicianShare::Message ClinicianShare::share(const Model& model, std::int64_t periodStart,
                                              std::int64_t periodEnd, std::int64_t now,
                                              platform::DocumentSaver& saver) {
  auto files = make(model, periodStart, periodEnd, now);
  if (!files) {
    platform::logError("clinician summary: not made: ", files.error());
    // The saver has not been asked yet, so there is no problem of its own to report and the
    // general reason is used.
    return {NOT_SAVED_TITLE, reasonFor(platform::DocumentSaver::Problem::Other)};
  }
  // The flag at the end is set for the summary alone, the one to be opened after saving.
  const std::array<platform::DocumentSaver::Document, 2> documents = {
      platform::DocumentSaver::Document{files.value().summaryName, files.value().summary, true},
      platform::DocumentSaver::Document{files.value().logName, files.value().log, false}};
  const platform::DocumentSaver::Outcome outcome = saver.save(documents);
  if (!outcome.ok()) {
    platform::logError("clinician summary: not saved: ", outcome.detail);
    return {NOT_SAVED_TITLE, reasonFor(outcome.problem)};
  }
  std::string body = "Saved to " + outcome.folder.string() + ":";
  // The names come from the paths the saver reports, not from those asked for, so the message
  // shows what was really written, one file name a line.
  for (const platform::DocumentSaver::Saved& saved : outcome.saved)
    body += "\n" + saved.path.filename().string();
  platform::logInfo("clinician summary: saved in ", outcome.folder.string());
  return {SAVED_TITLE, body};
}

}  // namespace vlback
