// The clinician's files read back as a person's tools read them: poppler for the page,
// Python's csv module for the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "DomainFixture.h"
#include "app/utils/ClinicianSummary.h"
#include "app/utils/ClinicianSummaryPdf.h"
#include "app/utils/PainLogCsv.h"

namespace vlback::testing {
namespace {

// Stderr is merged into the result, so when a tool is missing or fails, its complaint appears in
// the test's failure message. If no pipe can be opened, the result is empty.
std::string output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    // The buffer has no terminating zero, so exactly the n bytes read are appended; a read of 0
    // ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // tool opens it. Binary mode keeps the bytes as they are.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Some line holds every part, in this order.
bool hasLine(const std::string& text, const std::vector<std::string>& parts) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::size_t at = 0;
    bool all = true;
    for (const std::string& part : parts) {
      // Each search starts where the previous part ended, so gaps between columns do not matter
      // and {"yes", "yes"} needs two separate matches. The parts must all be on the same line.
      at = line.find(part, at);
      if (at == std::string::npos) {
        all = false;
        break;
      }
      at += part.size();
    }
    if (all) return true;
  }
  return false;
}

// One period with its recordings and what the page must show for it. Levels in samples count from
// 0, while the page counts from 1, so a sample of 2 is shown as "3 Moderate pain".
struct Log {
  const char* name;
  std::int64_t start;
  std::int64_t end;
  std::vector<PainPointVO> samples;
  // Lines of the page's text, each given by the parts it holds in order.
  std::vector<std::vector<std::string>> lines;
};

// Recordings of one day are three hours apart, and the level rises by one with each day and each
// recording, going back to 0 after 5. With two a day from 07:00, the first day has level 0 at
// 07:00 and level 1 at 10:00.
std::vector<PainPointVO> daily(std::int64_t first, int days, int perDay) {
  std::vector<PainPointVO> samples;
  for (int d = 0; d < days; ++d) {
    for (int i = 0; i < perDay; ++i) {
      samples.push_back({(d + i) % 6, DateUtils::addDays(first, d) + i * 3 * 3600 * 1000});
    }
  }
  return samples;
}

std::vector<Log> logs() {
  // This function runs while the parameterised tests are being registered, before any SetUp, so it
  // has to set the time zone itself.
  pinLondon();
  std::vector<PainPointVO> six;
  // One recording for each level, at 08:15 to 13:15. Shown as 1 to 6, they average 21 / 6 = 3.5.
  for (int level = 0; level < 6; ++level) six.push_back({level, london(2026, 3, 4, 8 + level, 15)});
  // Periods end on the last millisecond of a day, hence the + 999. In the year, the first week is
  // Thursday to Sunday: 4 days of 3 recordings make 12, their levels add up to 30, and 30 / 12 =
  // 2.5 is shown as 3.5. In the last case London's clocks go forward on 29 March between the
  // recordings at 00:30 and 03:30, and both must still count for that day.
  return {
      {"none",
       london(2026, 3, 2),
       london(2026, 3, 8, 23, 59, 59) + 999,
       {},
       {{"Period: Monday 2 March 2026 to Sunday 8 March 2026"},
        {"Recordings", "0"},
        {"Days with a recording", "0 of 7 days"},
        {"Average level", "nothing recorded"},
        {"Mon 2 Mar", "0", "-", "-"},
        {"Sun 8 Mar", "0", "-", "-"},
        {"Nothing was recorded in this period."}}},
      {"one",
       london(2026, 3, 2),
       london(2026, 3, 8, 23, 59, 59) + 999,
       {{2, london(2026, 3, 4, 9, 30)}},
       {{"Recordings", "1"},
        {"Days with a recording", "1 of 7 days"},
        {"Average level", "3.0 (nearest: Moderate pain)"},
        {"Highest level", "3 Moderate pain"},
        {"Wed 4 Mar", "1", "3 Moderate pain", "3 Moderate pain", "09:30"}}},
      {"a day with six",
       london(2026, 3, 4),
       london(2026, 3, 4, 23, 59, 59) + 999,
       six,
       {{"Period: Wednesday 4 March 2026"},
        {"Recordings", "6"},
        {"Days with a recording", "1 of 1 day"},
        {"Average level", "3.5"},
        {"Highest level", "6 Very high pain"},
        {"Lowest level", "1 No pain"},
        {"Wed 4 Mar", "6", "6 Very high pain", "1 No pain", "08:15, 09:15, 10:15, 11:15, 12:15, 13:15"}}},
      {"a month",
       london(2026, 1, 1),
       london(2026, 1, 31, 23, 59, 59) + 999,
       daily(london(2026, 1, 1, 7), 31, 2),
       {{"Period: Thursday 1 January 2026 to Saturday 31 January 2026"},
        {"Recordings", "62"},
        {"Days with a recording", "31 of 31 days"},
        {"Day by day"},
        {"Thu 1 Jan", "2", "2 Moderate to low pain", "1 No pain", "07:00, 10:00"},
        {"Sat 31 Jan", "2", "2 Moderate to low pain", "1 No pain", "07:00, 10:00"}}},
      {"a year",
       london(2026, 1, 1),
       london(2026, 12, 31, 23, 59, 59) + 999,
       daily(london(2026, 1, 1, 7), 365, 3),
       {{"Period: Thursday 1 January 2026 to Thursday 31 December 2026"},
        {"Recordings", "1095"},
        {"Days with a recording", "365 of 365 days"},
        {"Week by week"},
        {"1 Jan to 4 Jan", "4 of 4", "12", "6", "1", "3.5"},
        {"28 Dec to 31 Dec", "4 of 4", "12"}}},
      {"a period across the clock change",
       london(2026, 3, 23),
       london(2026, 3, 29, 23, 59, 59) + 999,
       {{1, london(2026, 3, 28, 23, 30)}, {4, london(2026, 3, 29, 0, 30)}, {3, london(2026, 3, 29, 3, 30)}},
       {{"Days with a recording", "2 of 7 days"},
        {"Sat 28 Mar", "1", "2 Moderate to low pain", "2 Moderate to low pain", "23:30"},
        {"Sun 29 Mar", "2", "5 High pain", "4 Moderate to high pain", "00:30, 03:30"}}},
  };
}

// GoogleTest finds this function through the namespace of Log, so the two must stay together; it
// makes failure messages show the name instead of raw bytes.
void PrintTo(const Log& log, std::ostream* out) {
  *out << log.name;
}

// The leading :: is needed, because inside vlback::testing a plain "testing" would mean this
// namespace and not GoogleTest's.
class ClinicianDocuments : public ::testing::TestWithParam<Log> {
 protected:
  void SetUp() override { pinLondon(); }
  // GoogleTest builds a new fixture for each test, so each log gets its own TempFolder object.
  testing_support::TempFolder folder{"vl-clinician"};
};

TEST_P(ClinicianDocuments, OneTaggedA4PageInEmbeddedFontsHoldsTheFiguresAndRows) {
  const Log& log = GetParam();
  const auto scale = PainStrengthVO::scale();
  ClinicianSummary::Inputs in;
  in.samples = log.samples;
  in.scale = scale;
  in.periodStart = log.start;
  in.periodEnd = log.end;
  // The moment of making is an input and not read from the clock, which lets the "Made on" line be
  // checked and the two runs below be compared.
  in.madeAt = london(2026, 12, 31, 14, 5);
  in.painAreas = {"Low Back Pain", "Leg pain"};
  // More than the page has room for: the list is cut with an ellipsis, whole characters
  // at a time.
  in.exercises.assign(20, "Half or One Third Squats");
  in.reminders = {"Knee Raises at 08:30"};
  const ClinicianSummary summary = ClinicianSummary::make(in);
  const auto pdf = ClinicianSummaryPdf::make(summary, in.madeAt);
  ASSERT_TRUE(pdf) << pdf.error();
  // Everything is built again from the same inputs, so a current time or random identifier in the
  // output would show up as a difference.
  const auto again = ClinicianSummaryPdf::make(ClinicianSummary::make(in), in.madeAt);
  ASSERT_TRUE(again);
  // Compared inside EXPECT_TRUE, so a failure prints the message and not two whole PDF files.
  EXPECT_TRUE(pdf.value() == again.value()) << "two runs gave different bytes";

  const auto file = folder.path() / "summary.pdf";
  write(file, pdf.value());
  const std::string info = output("pdfinfo " + file.string());
  EXPECT_TRUE(hasLine(info, {"Pages:", "1"})) << info;
  // A4 is 210 by 297 mm; at 72 points to 25.4 mm that gives 595.276 by 841.89.
  EXPECT_TRUE(hasLine(info, {"Page size:", "595.276 x 841.89 pts (A4)"})) << info;
  EXPECT_TRUE(hasLine(info, {"Tagged:", "yes"})) << info;
  EXPECT_TRUE(hasLine(info, {"Title:", "Back pain summary"})) << info;

  // Every font embedded (and subset), and only the application's own.
  const std::string fonts = output("pdffonts " + file.string());
  std::istringstream rows(fonts);
  int listed = 0;
  for (std::string line; std::getline(rows, line);) {
    // Skips the heading and ruler lines of the pdffonts table, which name no font.
    if (line.find("Roboto") == std::string::npos) continue;
    ++listed;
    EXPECT_TRUE(hasLine(line, {"yes", "yes"})) << line;
  }
  EXPECT_EQ(listed, 2) << fonts;

  // Its structure: headings, tables and the graph as a figure.
  for (const char* element :
       {"/S /H1", "/S /H2", "/S /Table", "/S /TR", "/S /TH", "/S /TD", "/S /Figure", "/S /Caption"})
    EXPECT_NE(pdf.value().find(element), std::string::npos) << element;

  // With -layout the cells of a table row stay on one line, which hasLine relies on; the final "-"
  // sends the text to standard output.
  const std::string text = output("pdftotext -layout " + file.string() + " -");
  EXPECT_TRUE(hasLine(text, {"Back pain summary", "Made on Thursday 31 December 2026 at 14:05"})) << text;
  EXPECT_TRUE(hasLine(text, {"Name", "Date of birth"})) << text;
  EXPECT_TRUE(hasLine(text, {"Low Back Pain, Leg pain"})) << text;
  EXPECT_TRUE(hasLine(text, {"Knee Raises at 08:30"})) << text;
  EXPECT_TRUE(hasLine(text, {"Half or One Third Squats, Half or One Third Squats,"})) << text;
  // Checks the end of the shortened list: one more exercise begins after a comma, and the ellipsis
  // follows on the same line.
  EXPECT_TRUE(hasLine(text, {", Half or", "\u2026"})) << text;
  EXPECT_TRUE(hasLine(text, {"6", "Very high pain"})) << text;
  EXPECT_TRUE(hasLine(text, {"Intense pain you need help with everyday tasks."})) << text;
  EXPECT_TRUE(hasLine(text, {ClinicianSummary::DISCLAIMER})) << text;
  // The expectations above are the same for each log; these are the figures and rows of this one.
  for (const auto& parts : log.lines) EXPECT_TRUE(hasLine(text, parts)) << parts.front() << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Logs, ClinicianDocuments, ::testing::ValuesIn(logs()),
                         [](const ::testing::TestParamInfo<Log>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, so "a
                           // day with six" becomes "a_day_with_six". The names must also remain
                           // distinct.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST(ClinicianLog, RoundTripsThroughPythonsCsvReader) {
  pinLondon();
  testing_support::TempFolder folder("vl-clinician-csv");
  // A scale whose words need quoting, so that the quoting is read back too.
  const std::vector<PainStrengthVO> scale = {{1, "No\npain", ""},       {2, "Low, \"mild\"\npain", ""},
                                             {3, "Moderate\npain", ""}, {4, "Moderate\nto high pain", ""},
                                             {5, "High\npain", ""},     {6, "Very high\npain", ""}};
  // The levels 1, 5 and 0 are written to the file as 2, 6 and 1. The times lie on both sides of
  // the spring change and just before the clocks go back on 25 October, where 01:59 occurs twice
  // and the first one, at +01:00, is expected.
  const std::vector<PainPointVO> samples = {
      {1, london(2026, 3, 29, 0, 30)}, {5, london(2026, 3, 29, 3, 30, 15)}, {0, london(2026, 10, 25, 1, 59)}};
  write(folder.path() / "log.csv", PainLogCsv::make(samples, scale));
  // newline='' gives the line ends to the csv module untouched, and strict=True makes bad quoting
  // an error, whose text would then land in read. The Python code uses single quotes because the
  // shell argument is in double quotes.
  const std::string read = output(
      "python3 -c \"import csv,sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "  for row in csv.reader(f, strict=True): print(repr(row))\" " +
      (folder.path() / "log.csv").string());
  // Line breaks in the scale's words are written as spaces, while the comma and the quotes of
  // "mild" survive the round trip. Each time carries the offset in force at that moment: +00:00
  // before the spring change and +01:00 after it.
  EXPECT_EQ(read,
            "['Recorded at', 'Level (1 to 6)', 'Level in words']\n"
            "['2026-03-29T00:30:00+00:00', '2', 'Low, \"mild\" pain']\n"
            "['2026-03-29T03:30:15+01:00', '6', 'Very high pain']\n"
            "['2026-10-25T01:59:00+01:00', '1', 'No pain']\n");
}

}  // namespace
}  // namespace vlback::testing
