// "Share with your clinician" on a year of samples (10,000): the summary's figures and
// rows, its PDF page and the whole log as CSV, as one tap makes them. Goals: both files
// in at most 150 ms, and at most 20 MB more memory at the peak than before the tap.
//
// "Year" summarises the whole year (a row a week, a bar a day: the most the page draws);
// "Month" the last month of it, the longest period the dashboard shows. The counters:
// pdf_kB and csv_kB, the files' sizes; peak_growth_MB, how far the resident set's peak
// rose above the resident set before the first making of a run (the peak is reset first).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "app/utils/ClinicianSummary.h"
#include "app/utils/ClinicianSummaryPdf.h"
#include "app/utils/DateUtils.h"
#include "app/utils/PainLogCsv.h"

namespace {

using vlback::DateUtils;

constexpr int SAMPLES = 10'000;

// A /proc/self/status field in kB.
long statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return 0;
}

void summaryOf(benchmark::State& state, int monthsBack) {
  setenv("TZ", "Europe/London", 1);
  tzset();
  const std::int64_t yearStart = DateUtils::make(2026, 0, 1);
  const std::int64_t yearEnd = DateUtils::getEndOfDay(DateUtils::make(2026, 11, 31));
  const std::int64_t span = yearEnd - yearStart;
  std::vector<vlback::PainPointVO> samples;
  samples.reserve(SAMPLES);
  for (int i = 0; i < SAMPLES; ++i) samples.push_back({(i * 7 / 13) % 6, yearStart + span * i / SAMPLES});
  const auto scale = vlback::PainStrengthVO::scale();
  vlback::ClinicianSummary::Inputs in;
  in.samples = samples;
  in.scale = scale;
  in.periodStart = monthsBack >= 12 ? yearStart : DateUtils::getStartOfMonth(yearEnd);
  in.periodEnd = yearEnd;
  in.madeAt = yearEnd;
  in.painAreas = {"Low Back Pain", "Leg pain"};
  in.exercises = std::vector<std::string>(20, "Half or One Third Squats");
  in.reminders = {"Arm Swings at 08:30 every day"};

  // Freed heap handed back first, so that what an earlier run left cached does not hide
  // this one's growth.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = statusKb("VmRSS");
  std::size_t pdfBytes = 0;
  std::size_t csvBytes = 0;
  bool first = true;
  for (auto _ : state) {
    const auto pdf = vlback::ClinicianSummaryPdf::make(vlback::ClinicianSummary::make(in), in.madeAt);
    const std::string csv = vlback::PainLogCsv::make(samples, scale);
    if (!pdf) {
      state.SkipWithError(pdf.error().c_str());
      return;
    }
    pdfBytes = pdf.value().size();
    csvBytes = csv.size();
    if (first) {
      state.counters["peak_growth_MB"] = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
      first = false;
    }
  }
  state.counters["pdf_kB"] = static_cast<double>(pdfBytes) / 1024.0;
  state.counters["csv_kB"] = static_cast<double>(csvBytes) / 1024.0;
}

void BM_ClinicianSummaryYear(benchmark::State& state) {
  summaryOf(state, 12);
}
void BM_ClinicianSummaryMonth(benchmark::State& state) {
  summaryOf(state, 1);
}

}  // namespace

BENCHMARK(BM_ClinicianSummaryYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClinicianSummaryMonth)->Unit(benchmark::kMillisecond);
