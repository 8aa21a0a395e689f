// Laying out and rendering a rich-text page of about 3,000 characters (headings,
// paragraphs, emphasis, a bulleted list) at 560 pixels wide with the application's style
// sheet: parse, layout and rendering into a bitmap, as a page view does when it is first
// shown. Target: under 10 ms.
//
// "Warm" keeps one font registry across iterations (fonts open, glyphs and word widths
// cached), as the running application has; "Cold" starts from freshly registered fonts.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "../../tests/engine/text/PageStyles.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace {

constexpr const char* REGULAR = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
constexpr int PAGE_WIDTH = 560;

std::string page() {
  const std::string paragraph =
      "<p>Sitting for long periods puts a steady load on the discs of your lower back. Stand up, stretch and "
      "walk about for a minute or two <span class=\"emphasized\">every half hour</span>, and set your chair "
      "so that your feet rest flat on the floor.</p>";
  const std::string list =
      "<ul><li>Keep the screen at arm&rsquo;s length, its top at eye level.</li>"
      "<li>Rest your wrists lightly; do not lean on them.</li>"
      "<li>Hold the phone in your hand, not between ear and shoulder.</li></ul>";
  std::string html = "<h1>Looking after your back at work</h1>";
  while (html.size() < 3000) {
    html += "<h3>At the desk</h3>" + paragraph + list + "<br>" + paragraph;
  }
  return html;
}

void renderPage(engine::FontRegistry& fonts, const std::string& html, const engine::StyleSheet& sheet,
                const engine::TextFormat& base, benchmark::State& state) {
  const engine::StyledText text = engine::RichText::parse(html, sheet, base);
  const engine::TextLayout layout = engine::TextLayout::compute(text, fonts, {PAGE_WIDTH, true});
  const engine::Bitmap bitmap = engine::TextRenderer(fonts).render(layout);
  benchmark::DoNotOptimize(bitmap.pixels.data());
  state.counters["lines"] = static_cast<double>(layout.lines().size());
  state.counters["height"] = bitmap.height;
}

// The fonts and the base format of the page, or none (and the benchmark told why).
std::optional<engine::TextFormat> openFonts(engine::FontRegistry& fonts, benchmark::State& state) {
  auto family = fonts.registerFile(REGULAR);
  if (!family.ok()) {
    state.SkipWithError(family.error().c_str());
    return std::nullopt;
  }
  return engine::TextFormat{.family = family.value(), .size = 26, .color = 0x58585A};
}

void BM_RichTextPageWarm(benchmark::State& state) {
  engine::FontRegistry fonts;
  const auto base = openFonts(fonts, state);
  if (!base) return;
  const std::string html = page();
  const engine::StyleSheet sheet = engine::testing::pageStyles();
  state.counters["chars"] = static_cast<double>(html.size());
  for (auto _ : state) renderPage(fonts, html, sheet, *base, state);
}
BENCHMARK(BM_RichTextPageWarm)->Unit(benchmark::kMillisecond);

void BM_RichTextPageCold(benchmark::State& state) {
  const std::string html = page();
  const engine::StyleSheet sheet = engine::testing::pageStyles();
  for (auto _ : state) {
    engine::FontRegistry fonts;
    const auto base = openFonts(fonts, state);
    if (!base) return;
    renderPage(fonts, html, sheet, *base, state);
  }
}
BENCHMARK(BM_RichTextPageCold)->Unit(benchmark::kMillisecond);

}  // namespace
