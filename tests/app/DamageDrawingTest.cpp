// Drawing only what changed gives, frame after frame, the very pixels that drawing every
// frame whole gives.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "harness/DriveOptions.h"
#include "harness/Driver.h"
#include "host/Application.h"

using harness::DriveOptions;
using harness::Driver;

namespace {

// EXPECT records a failure without leaving the function, so the steps that leave nothing to go on
// with return null themselves. A launch that fails is recorded as well, but its driver is still
// returned.
std::unique_ptr<Driver> launched(std::vector<std::string> args) {
  auto options = DriveOptions::parse(args);
  EXPECT_TRUE(options.ok()) << (options.ok() ? "" : options.error());
  if (!options) return nullptr;
  auto driver = Driver::create(std::move(options).value());
  EXPECT_TRUE(driver.ok()) << (driver.ok() ? "" : driver.error());
  if (!driver) return nullptr;
  auto made = std::move(driver).value();
  const platform::Status started = made->launch();
  EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
  return made;
}

engine::Bitmap frameOf(Driver& driver) {
  auto frame = driver.app().engine().renderer().readFrame();
  EXPECT_TRUE(frame.ok()) << (frame.ok() ? "" : frame.error());
  // A frame that could not be read is already recorded as a failure; the empty bitmap only lets
  // the caller carry on.
  return frame ? std::move(frame).value() : engine::Bitmap();
}

// Where the frames first differ, or empty when they are the same.
std::string firstDifference(const engine::Bitmap& a, const engine::Bitmap& b) {
  // Must come first: the loops below run over the size of a and would otherwise read outside a
  // smaller b.
  if (a.width != b.width || a.height != b.height) return "the frames differ in size";
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.colorAt(x, y) != b.colorAt(x, y)) {
        const engine::Color p = a.colorAt(x, y);
        const engine::Color q = b.colorAt(x, y);
        std::ostringstream out;
        out << "pixel (" << x << ", " << y << "): damage drawing (" << int{p.r} << "," << int{p.g} << ","
            << int{p.b} << "), whole (" << int{q.r} << "," << int{q.g} << "," << int{q.b} << ")";
        return out.str();
      }
    }
  }
  return {};
}

struct Flow {
  const char* name;
  std::vector<std::string> options;
  std::vector<std::string> lines;
};

// Eight bytes stand for a whole frame, so a flow of a hundred lines keeps a hundred numbers and
// not a hundred bitmaps. Multiplying after each xor makes the order of the bytes count as well as
// their values; the product wraps, as unsigned arithmetic may.
std::uint64_t digest(const engine::Bitmap& frame) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::uint8_t byte : frame.pixels) h = (h ^ byte) * 1099511628211ull;
  return h;
}

// Runs the flow drawing damage, and again drawing whole frames (one application at a
// time: each installs its services), and compares the frames after every line (every
// line ends with a frame).
void expectSameFrames(const Flow& flow) {
  // The driver is local to the lambda, so its application is gone before the next run launches
  // one. ASSERT returns from the lambda alone, so a line that fails ends this run and not the
  // whole comparison.
  auto run = [&](bool whole, std::size_t lines, auto&& eachFrame) {
    std::vector<std::string> options = flow.options;
    if (whole) options.push_back("--full-redraw");
    auto driver = launched(options);
    ASSERT_TRUE(driver);
    for (std::size_t i = 0; i < lines; ++i) {
      std::ostringstream ignored;
      const platform::Status done = driver->run(flow.lines[i], ignored);
      ASSERT_TRUE(done.ok()) << flow.name << ", " << flow.lines[i] << ": " << (done.ok() ? "" : done.error());
      eachFrame(*driver, i);
    }
  };
  std::vector<std::uint64_t> wholeFrames;
  // The whole frames are drawn first, so that the damage run below can compare each frame as it
  // comes and need keep just the one that differs.
  run(true, flow.lines.size(), [&](Driver& d, std::size_t) { wholeFrames.push_back(digest(frameOf(d))); });

  std::uint64_t partialFrames = 0;
  std::optional<std::size_t> differs;
  engine::Bitmap damagedFrame;
  run(false, flow.lines.size(), [&](Driver& d, std::size_t i) {
    const engine::Renderer& renderer = d.app().engine().renderer();
    // Counted before the early return below, so frames after a difference still count. On a
    // viewport of 100 by 200, a drawn area of 19999 is partial and one of 20000 is not. The cast
    // makes the product a double.
    if (renderer.lastDrawnArea() < static_cast<double>(renderer.viewportWidth()) * renderer.viewportHeight())
      ++partialFrames;
    if (differs) return;
    engine::Bitmap frame = frameOf(d);
    if (digest(frame) == wholeFrames[i]) return;
    differs = i;
    damagedFrame = std::move(frame);
  });
  if (differs) {
    std::string difference;
    run(true, *differs + 1, [&](Driver& d, std::size_t i) {
      if (i == *differs) difference = firstDifference(damagedFrame, frameOf(d));
    });
    ADD_FAILURE() << flow.name << ", after line " << *differs + 1 << " \"" << flow.lines[*differs]
                  << "\": " << difference;
  }
  // Else the flow checked nothing that damage drawing does.
  EXPECT_GT(partialFrames, 0u) << flow.name;
}

// Adds the waits after the given lines. Many short waits in place of a long one mean that every
// step of an animation is compared, not just where it ends.
std::vector<std::string> frames(int count, std::vector<std::string> lines = {}) {
  for (int i = 0; i < count; ++i) lines.emplace_back("wait 16");
  return lines;
}

// Lets a flow be written as a sum of pieces. One operand has to be a vector already, as a braced
// list cannot stand beside +, which is why the flows spell the type out.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Past the terms and the sign-up to the home screen, its tip of the day opening.
std::vector<std::string> toHome() {
  return frames(10) + std::vector<std::string>{"tap I Accept"} + frames(4) +
         std::vector<std::string>{"tap Skip this step"} + frames(50);
}

}  // namespace

TEST(DamageDrawing, StartAndTheTermsGiveTheFramesOfWholeDrawing) {
  expectSameFrames({"start",
                    {"--device", "iphone5", "--offline"},
                    frames(12) + std::vector<std::string>{"tap I Accept"} + frames(6) +
                        std::vector<std::string>{"tap Skip this step"} + frames(10)});
}

// The two text expectations make sure that the tip really opened and closed; without them the
// frames could agree on a screen where nothing happened.
TEST(DamageDrawing, HomeWithItsTipOpeningAndClosingGivesTheFramesOfWholeDrawing) {
  expectSameFrames({"home with tip",
                    {"--device", "iphone5", "--offline"},
                    toHome() + std::vector<std::string>{"expect-text Tip of the day", "tap-name close"} +
                        frames(30) + std::vector<std::string>{"expect-no-text Tip of the day"}});
}

TEST(DamageDrawing, AScreenChangeAndAScrollGiveTheFramesOfWholeDrawing) {
  expectSameFrames({"screen change and scroll",
                    {"--device", "iphone5", "--offline"},
                    toHome() + std::vector<std::string>{"tap-name close", "show legal"} + frames(30) +
                        std::vector<std::string>{"drag 320 900 320 400"} + frames(40) +
                        std::vector<std::string>{"drag 320 400 320 800"} + frames(40) +
                        std::vector<std::string>{"tap Back"} + frames(30)});
}

// The second drag goes further than the first (550 against 300), so the list is pulled back beyond
// the point it started from before an entry is tapped.
TEST(DamageDrawing, TheGlossaryListScrollingGivesTheFramesOfWholeDrawing) {
  expectSameFrames({"glossary scroll",
                    {"--device", "iphone5", "--offline"},
                    frames(10) + std::vector<std::string>{"show information"} + frames(25) +
                        std::vector<std::string>{"tap Glossary of Terms"} + frames(25) +
                        std::vector<std::string>{"drag 320 1000 320 700"} + frames(60) +
                        std::vector<std::string>{"drag 320 400 320 950"} + frames(60) +
                        std::vector<std::string>{"tap Coccyx"} + frames(25) +
                        std::vector<std::string>{"tap Back"} + frames(25)});
}

// The switch is tapped twice, so the flow leaves the first mode and comes back to it, with frames
// compared in both.
TEST(DamageDrawing, TheExerciseAnimationAndItsModeSwitchGiveTheFramesOfWholeDrawing) {
  expectSameFrames({"exercise animation",
                    {"--device", "iphone5"},
                    frames(10) + std::vector<std::string>{"show exercises"} + frames(25) +
                        std::vector<std::string>{"tap Arm Swings"} + frames(70) +
                        std::vector<std::string>{"tap-name switch"} + frames(20) +
                        std::vector<std::string>{"tap-name switch"} + frames(70)});
}
