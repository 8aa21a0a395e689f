// Rasterising a 600 x 400 drawing: the graph artwork (axes, labels, a date label) with
// a code-drawn plot of 30 samples and their dots over it, into a new straight-alpha
// bitmap at scale 1, as the graph does for each period it shows. Target: under 5 ms.
//
// "Unchanged" draws the same state again; "NewLabel" sets the date label first, which
// makes the document be read again, as each period change does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/vector/Rasteriser.h"
#include "engine/vector/SvgDocument.h"

namespace {

std::string artwork() {
  const auto path =
      std::filesystem::path(__FILE__).parent_path() / "../../tests/fixtures/vector/painGraph.svg";
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The plot by the graph's rules: pale area under a strong line, flat to both edges.
void plot(engine::SvgDocument& doc) {
  const auto l0 = doc.bounds("level0");
  const auto l5 = doc.bounds("level5");
  const auto mx = doc.bounds("max");
  const auto mn = doc.bounds("min");
  if (!l0 || !l5 || !mx || !mn) return;
  engine::Drawing& d = doc.overlay();
  d.clear();
  const std::uint32_t blue = 0x0078AD;
  constexpr int SAMPLES = 30;
  auto x = [&](int i) { return l0->x + (mx->x - l0->x) * i / (SAMPLES - 1); };
  auto y = [&](int i) { return l0->y + (l5->y - l0->y) * ((i * 7) % 6) / 5.0; };
  d.beginFill(blue, 0.15);
  d.lineStyle(1, blue, 0.15);
  d.moveTo(mx->x, mx->y);
  d.lineTo(mn->x, mn->y);
  d.lineTo(mn->x, y(0));
  d.lineTo(x(0), y(0));
  d.lineStyle(2, blue, 1);
  for (int i = 1; i < SAMPLES; ++i) d.lineTo(x(i), y(i));
  d.lineStyle(1, blue, 0.15);
  d.lineTo(mx->x, y(SAMPLES - 1));
  d.lineTo(mx->x, mx->y);
  d.endFill();
  auto dot = std::make_shared<engine::Drawing>();
  dot->beginFill(blue);
  dot->lineStyle(2, 0xFFFFFF);
  dot->drawCircle(0, 0, 6);
  dot->endFill();
  for (int i = 0; i < SAMPLES; ++i) d.place(dot, x(i), y(i));
}

// The artwork with the plot drawn over it, or none (and the benchmark told why).
std::optional<engine::SvgDocument> plotted(benchmark::State& state) {
  auto doc = engine::SvgDocument::load(artwork());
  if (!doc.ok()) {
    state.SkipWithError(doc.error().c_str());
    return std::nullopt;
  }
  plot(doc.value());
  return std::move(doc).value();
}

void BM_Rasterise600x400Unchanged(benchmark::State& state) {
  auto doc = plotted(state);
  if (!doc) return;
  for (auto _ : state) {
    auto bitmap = engine::Rasteriser::rasterise(*doc, 1);
    benchmark::DoNotOptimize(bitmap.value().pixels.data());
  }
}
BENCHMARK(BM_Rasterise600x400Unchanged)->Unit(benchmark::kMillisecond);

void BM_Rasterise600x400NewLabel(benchmark::State& state) {
  auto doc = plotted(state);
  if (!doc) return;
  int period = 0;
  for (auto _ : state) {
    (void)doc->setText("dateRange_txt", "Mon Jan " + std::to_string(1 + period++ % 28) + " 2024");
    auto bitmap = engine::Rasteriser::rasterise(*doc, 1);
    benchmark::DoNotOptimize(bitmap.value().pixels.data());
  }
}
BENCHMARK(BM_Rasterise600x400NewLabel)->Unit(benchmark::kMillisecond);

}  // namespace
