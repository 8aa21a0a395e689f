/*
 * Checks the pain summary made for a clinician, first as plain data and then as saved documents.
 * The summary tests build inputs by hand through one helper, so they need only the London time
 * zone pinned first, because day limits and labels follow local time. The sharing tests run a
 * whole model on the fixture's virtual clock and store, and hand its data to a fake saver that can
 * be told to fail. Sample levels count from 0 while the summary's figures count from 1, so a
 * sample of 4 is expected as 5.
 */
#include <gtest/gtest.h>

#include "DomainFixture.h"
#include "app/utils/ClinicianShare.h"
#include "app/utils/ClinicianSummary.h"
#include "platform/NotificationService.h"
#include "platform/testing/FakeDocumentSaver.h"

namespace vlback::testing {
namespace {

const std::vector<PainStrengthVO> SCALE = PainStrengthVO::scale();

// Takes the start of the first and last days. The end is moved to the last day's end, so samples
// later on that day still count.
ClinicianSummary summarise(std::int64_t start, std::int64_t lastDay,
                           const std::vector<PainPointVO>& samples) {
  ClinicianSummary::Inputs in;
  in.samples = samples;
  in.scale = SCALE;
  in.periodStart = start;
  in.periodEnd = DateUtils::getEndOfDay(lastDay);
  in.madeAt = lastDay;
  return ClinicianSummary::make(in);
}

// The switch to weeks falls between 31 and 32 days here. Weeks run Monday to Sunday and are cut at
// both ends: 1 March 2026 is a Sunday, so its first row holds that one day.
TEST(ClinicianSummary, AMonthHasARowADayALongerPeriodARowACalendarWeekCutToThePeriod) {
  pinLondon();
  const struct {
    std::int64_t start, lastDay;
    bool weekly;
    std::size_t rows;
    const char* firstLabel;
    const char* lastLabel;
  } cases[] = {
      {london(2026, 1, 1), london(2026, 1, 31), false, 31, "Thu 1 Jan", "Sat 31 Jan"},
      {london(2026, 1, 1), london(2026, 2, 1), true, 5, "1 Jan to 4 Jan", "26 Jan to 1 Feb"},
      {london(2026, 3, 1), london(2026, 4, 30), true, 10, "1 Mar to 1 Mar", "27 Apr to 30 Apr"},
  };
  for (const auto& c : cases) {
    const ClinicianSummary s = summarise(c.start, c.lastDay, {});
    EXPECT_EQ(s.weekly, c.weekly) << c.firstLabel;
    // Stops the test on a wrong count, since front() and back() on an empty list are undefined.
    ASSERT_EQ(s.rows.size(), c.rows) << c.firstLabel;
    EXPECT_EQ(s.rows.front().label, c.firstLabel);
    EXPECT_EQ(s.rows.back().label, c.lastLabel);
  }
}

// The two samples outside the period carry level 5, so letting either in would raise the highest
// figure from 5 to 6.
TEST(ClinicianSummary, CountsEachSampleOnceOnItsLocalDayAcrossTheClockChangeAndAtThePeriodsEdges) {
  pinLondon();
  // 29 March 2026 is 23 hours long; the week ends on 5 April.
  const std::vector<PainPointVO> samples = {
      {5, london(2026, 3, 22, 23, 59, 59) + 999},  // the day before: left out
      {0, london(2026, 3, 23)},                    // the first millisecond
      {2, london(2026, 3, 29, 0, 30)},
      {4, london(2026, 3, 29, 23, 30)},
      {1, london(2026, 3, 30, 8)},
      {3, london(2026, 4, 5, 23, 59, 59) + 999},  // the last millisecond
      {5, london(2026, 4, 6)},                    // the day after: left out
  };
  // Days must be counted by calendar: 14 times 24 hours from the start reaches 01:00 on 6 April,
  // which would let the last sample in.
  const ClinicianSummary s = summarise(london(2026, 3, 23), london(2026, 4, 5), samples);
  EXPECT_EQ(s.daysInPeriod, 14);
  EXPECT_EQ(s.recordings, 5);
  EXPECT_EQ(s.daysRecorded, 4);
  EXPECT_EQ(s.highest, 5);
  EXPECT_EQ(s.lowest, 1);
  ASSERT_TRUE(s.average);
  EXPECT_DOUBLE_EQ(*s.average, (1 + 3 + 5 + 2 + 4) / 5.0);
  // Row 6 is the seventh day from 23 March, the short one; both its samples stay on it.
  EXPECT_EQ(s.rows[6].label, "Sun 29 Mar");
  EXPECT_EQ(s.rows[6].times, (std::vector<std::string>{"00:30", "23:30"}));
  EXPECT_EQ(s.rows[6].highest, 5);
  EXPECT_EQ(s.rows[6].lowest, 3);
  // The first seven days against the last seven.
  ASSERT_TRUE(s.firstWeekAverage && s.lastWeekAverage);
  EXPECT_DOUBLE_EQ(*s.firstWeekAverage, (1 + 3 + 5) / 3.0);
  EXPECT_DOUBLE_EQ(*s.lastWeekAverage, (2 + 4) / 2.0);
  EXPECT_NE(s.graphText.find("about the same as the first week's (3.0 against 3.0)"), std::string::npos)
      << s.graphText;
}

TEST(ClinicianSummary, SaysWhenAWeekHadNothingOrThePeriodIsTooShortToCompare) {
  pinLondon();
  // Levels 5 and 4 read as 6 and 5, average 5.5, and both fall in the second week. Halfway between
  // two names, the higher one is given.
  const ClinicianSummary fortnight = summarise(london(2026, 3, 2), london(2026, 3, 15),
                                               {{5, london(2026, 3, 12, 9)}, {4, london(2026, 3, 13, 9)}});
  EXPECT_EQ(fortnight.figures.back().value, "average nothing recorded in the first week, 5.5 in the last");
  EXPECT_EQ(fortnight.figures[2].value, "5.5 (nearest: Very high pain)");
  const ClinicianSummary day = summarise(london(2026, 3, 2), london(2026, 3, 2), {});
  EXPECT_EQ(day.period, "Monday 2 March 2026");
  EXPECT_EQ(day.figures.back().value, "the period is a week or less");
}

struct ClinicianShareTest : DomainFixture {};

TEST_F(ClinicianShareTest, TakesTheAreasAndExercisesAsThePlanShowsThemAndOnlyTheRemindersSet) {
  // Stored before the model starts, because that is when it is read. Spots 5 and 8 are both legs,
  // so three spots give two areas, in the order first met.
  store("painLocations_arr", nlohmann::json::array({"id_5", "id_3", "id_8"}));
  Model& model = startModel();
  auto& reminder = model.notifications_dict.begin()->second;
  reminder.isOn = true;
  reminder.fireDateHH = "08";
  reminder.fireDateMM = "05";
  reminder.repeatInterval = platform::NotificationService::REPEAT_DAILY;
  const auto in =
      ClinicianShare::inputsFrom(model, london(2014, 1, 13), london(2014, 1, 19), london(2014, 1, 15));
  EXPECT_EQ(in.painAreas, (std::vector<std::string>{"Leg pain", "Low Back Pain"}));
  // An exercise shared by both areas is listed once, at its first place.
  std::vector<std::string> expected;
  for (int area : {5, 3})
    for (const auto& exercise : model.getExercisesByPainIDX(area))
      if (std::find(expected.begin(), expected.end(), exercise->name) == expected.end())
        expected.push_back(exercise->name);
  EXPECT_EQ(in.exercises, expected);
  EXPECT_EQ(in.reminders, std::vector<std::string>{reminder.title + " at 08:05 every day"});
}

TEST_F(ClinicianShareTest, SavesTheSummaryOpenedAndTheWholeLogOrSaysWhyNot) {
  Model& model = startModel();
  model.recordPainLevel(2);
  // Forty days on from 15 January 2014 is 24 February, the date in both file names.
  clock.advance(DateUtils::MILLISECONDS_IN_DAY * 40);
  model.recordPainLevel(4);
  platform::FakeDocumentSaver saver;
  saver.failWith(platform::DocumentSaver::Problem::NoSpace);
  const auto now = clock.wallMs();
  // The period is the last second, so it holds the second recording but not the first.
  const auto refused = ClinicianShare::share(model, now - 1000, now, now, saver);
  EXPECT_EQ(refused.title, "Not saved");
  EXPECT_EQ(refused.body,
            "There is not enough space on this device to save the summary. Free some space and try again.");
  EXPECT_TRUE(saver.files().empty());
  EXPECT_TRUE(log.contains("clinician summary: not saved"));

  // The same saver is used again, so the failure has to be cleared first.
  saver.failWith(platform::DocumentSaver::Problem::None);
  const auto saved = ClinicianShare::share(model, now - 1000, now, now, saver);
  EXPECT_EQ(saved.body,
            "Saved to /home/user/Documents:\nback-pain-summary-2014-02-24.pdf\nback-pain-log-2014-02-24.csv");
  ASSERT_EQ(saver.files().size(), 2u);
  EXPECT_TRUE(saver.files()[0].opened);
  EXPECT_TRUE(saver.files()[0].bytes.starts_with("%PDF-"));
  EXPECT_FALSE(saver.files()[1].opened);
  // The log holds both samples, though the period holds one.
  EXPECT_EQ(std::count(saver.files()[1].bytes.begin(), saver.files()[1].bytes.end(), '\n'), 3);
}

}  // namespace
}  // namespace vlback::testing
