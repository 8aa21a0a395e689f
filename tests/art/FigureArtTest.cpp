// The figure artwork: exercise clips, pictures and video thumbnails, the body figure of the
// pain locator, the menu figures, and the pain graph with its dot. Each drawing must parse,
// have its exact size, and keep the structure the application relies on. The tests also
// write contact sheets to <build>/art/ so a person can look at the art.

#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/vector/SvgDocument.h"

namespace {

// Both folders end in a slash, so file names are appended directly.
const std::string ART_DIR = std::string(VL_SOURCE_DIR) + "/assets/art/";
const std::string SHEET_DIR = std::string(VL_BINARY_DIR) + "/art/";

// The contact sheet test splits this list by index into two sheets of ten, so adding or removing
// an exercise means changing that split too.
const std::vector<std::string> ANIM_IDS = {"ArmAndLegExtension",
                                           "ArmAndLegRaise",
                                           "ArmSwings",
                                           "BackAndHipStretch",
                                           "BackArch",
                                           "CatsPose",
                                           "ForwardBend",
                                           "GoodMorning",
                                           "HalforOneThirdSquats",
                                           "HandFingerExercise",
                                           "HeadArmsAndTrunkRotation",
                                           "KneeRaises",
                                           "LateralNeckRotation",
                                           "ResistedArmCurls",
                                           "SeatedCalfRaises",
                                           "SeatedTrunkTwist",
                                           "ShoulderShrugs",
                                           "SideBends",
                                           "UprightRowing",
                                           "WristRolling"};

// The size of a clip in pixels. It is both checked against the files and used for the surfaces
// they are drawn on.
constexpr int CLIP_W = 560;
constexpr int CLIP_H = 340;

// Lets a unique_ptr drop its GObject reference on each way out of a test, early returns included.
// The deleter isn't called for a null pointer.
struct GObjectUnref {
  void operator()(void* p) const { g_object_unref(p); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectUnref>;

struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

struct CairoDestroy {
  // A context holds its own reference to its surface, so the two may be released in either order.
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Cairo = std::unique_ptr<cairo_t, CairoDestroy>;

// Gives an empty string for a file that can't be opened. Callers test for that or pass it on to a
// parser that reports the failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses an SVG with librsvg alone, as the atlas build does; fails the test with
// librsvg's message when it cannot.
Handle load(const std::string& path) {
  const std::string text = readFile(path);
  if (text.empty()) {
    ADD_FAILURE() << path << ": missing or empty";
    return nullptr;
  }
  // librsvg allocates the error and the caller must free it, so the message is copied into the
  // failure first.
  GError* error = nullptr;
  RsvgHandle* h =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (h == nullptr) {
    ADD_FAILURE() << path << ": " << (error ? error->message : "unparsable");
    if (error) g_error_free(error);
  }
  // Null after a parse error, which is already recorded as a failure. Callers just skip the
  // drawing or stop.
  return Handle(h);
}

Surface newSurface(int w, int h) {
  // A new image surface is fully transparent, which is what lets inkPixels() count anything with
  // alpha as drawn.
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

void renderInto(cairo_t* cr, RsvgHandle* h, double x, double y, double w, double ht) {
  // The drawing is scaled to fit this rectangle, so a 640 x 360 thumbnail comes out at half size
  // in a 320 x 180 one.
  const RsvgRectangle viewport{x, y, w, ht};
  GError* error = nullptr;
  EXPECT_TRUE(rsvg_handle_render_document(h, cr, &viewport, &error)) << (error ? error->message : "");
  if (error) g_error_free(error);
}

Surface render(RsvgHandle* h, int w, int ht) {
  Surface s = newSurface(w, ht);
  Cairo cr(cairo_create(s.get()));
  renderInto(cr.get(), h, 0, 0, w, ht);
  // The pixels are read straight from memory later, so cairo must finish any pending drawing
  // first.
  cairo_surface_flush(s.get());
  return s;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
  // The stride counts bytes and may be larger than 4 * width, so the row is found in bytes before
  // it is read as 32-bit pixels.
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

int alpha(cairo_surface_t* s, int x, int y) {
  // ARGB32 is one 32-bit number in the machine's own byte order with alpha in the top 8 bits, so a
  // shift works on either byte order.
  return static_cast<int>(pixel(s, x, y) >> 24);
}

// Un-premultiplied colour of an opaque pixel as 0xRRGGBB.
uint32_t rgb(cairo_surface_t* s, int x, int y) {
  // Cairo stores colours multiplied by alpha. At alpha 255 that changes nothing, so callers must
  // check for an opaque pixel first: half-transparent white would read as about 0x808080.
  return pixel(s, x, y) & 0xFFFFFF;
}

int inkPixels(cairo_surface_t* s) {
  int count = 0;
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(s, x, y) > 0) ++count;
  return count;
}

int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  // Compares exact values, with no tolerance. The size is taken from a, so b must be at least as
  // large.
  int count = 0;
  const int w = cairo_image_surface_get_width(a);
  const int h = cairo_image_surface_get_height(a);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixel(a, x, y) != pixel(b, x, y)) ++count;
  return count;
}

// A grey sheet of cells; `draw` paints cell i inside its white rectangle.
void writeSheet(const std::string& name, int count, int columns, double cellW, double cellH,
                const std::function<void(cairo_t*, int, double, double)>& draw) {
  constexpr double GAP = 8;
  // Rounds up so that a part-filled last row gets its space: 20 cells in 6 columns need (20 + 5) /
  // 6 = 4 rows.
  const int rows = (count + columns - 1) / columns;
  // Each cell brings one gap and the last term closes the far edge: two columns of 397 make 2 *
  // 405 + 8 = 818 pixels.
  Surface s = newSurface(static_cast<int>(columns * (cellW + GAP) + GAP),
                         static_cast<int>(rows * (cellH + GAP) + GAP));
  Cairo cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), 0.82, 0.82, 0.85);
  cairo_paint(cr.get());
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row: with 4 columns, cell 5 is the second cell of the second row.
    const double x = GAP + (i % columns) * (cellW + GAP);
    const double y = GAP + (i / columns) * (cellH + GAP);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_rectangle(cr.get(), x, y, cellW, cellH);
    cairo_fill(cr.get());
    // Undoes any colour, line width or transform that draw leaves behind, even when it returns
    // early, so that the next cell starts afresh.
    cairo_save(cr.get());
    draw(cr.get(), i, x, y);
    cairo_restore(cr.get());
  }
  // The folder may not exist yet in a new build tree, and cairo doesn't create it.
  std::filesystem::create_directories(SHEET_DIR);
  EXPECT_EQ(cairo_surface_write_to_png(s.get(), (SHEET_DIR + name).c_str()), CAIRO_STATUS_SUCCESS);
}

struct Expected {
  // Relative to ART_DIR.
  std::string path;
  int width;
  int height;
};

std::vector<Expected> everyDrawing() {
  std::vector<Expected> all;
  // Each exercise has three drawings of different sizes: a picture, a video thumbnail and a clip.
  for (const auto& id : ANIM_IDS) {
    all.push_back({"icons/" + id + ".svg", 273, 232});
    all.push_back({"bitmaps/" + id + "BMP.svg", 640, 360});
    all.push_back({"clips/" + id + ".svg", CLIP_W, CLIP_H});
  }
  all.push_back({"graphics/man_pain_loc.svg", 397, 772});
  all.push_back({"graphics/man.svg", 204, 208});
  all.push_back({"graphics/StretchingManGFX.svg", 162, 270});
  all.push_back({"graphics/ManWomanGFX.svg", 283, 266});
  all.push_back({"drawings/PainGrafGFX.svg", 600, 540});
  all.push_back({"drawings/PainDotGFX.svg", 16, 16});
  return all;
}

TEST(FigureArt, EveryDrawingParsesAtItsExactSizeWithAMatchingViewBox) {
  for (const auto& e : everyDrawing()) {
    SCOPED_TRACE(e.path);
    Handle h = load(ART_DIR + e.path);
    // load() has already failed the test, so the loop goes on and reports the other drawings as
    // well.
    if (!h) continue;
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, ht{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(h.get(), &hasW, &w, &hasH, &ht, &hasViewBox, &viewBox);
    // The lengths and the view box mean nothing unless their flags are set, so the test stops here
    // without them.
    ASSERT_TRUE(hasW && hasH && hasViewBox);
    // A size in another unit, such as a percentage, could carry the same number and still come out
    // at another size.
    EXPECT_EQ(w.unit, RSVG_UNIT_PX);
    EXPECT_EQ(ht.unit, RSVG_UNIT_PX);
    EXPECT_DOUBLE_EQ(w.length, e.width);
    EXPECT_DOUBLE_EQ(ht.length, e.height);
    EXPECT_DOUBLE_EQ(viewBox.x, 0);
    EXPECT_DOUBLE_EQ(viewBox.y, 0);
    // With the view box equal to the size, one drawing unit is one pixel. The marker and spot
    // positions used further down depend on that.
    EXPECT_DOUBLE_EQ(viewBox.width, e.width);
    EXPECT_DOUBLE_EQ(viewBox.height, e.height);
    Surface s = render(h.get(), e.width, e.height);
    // More than a fiftieth of the pixels must be drawn: over 4195 for a picture of 397 x 772 / 73
    // would say little, so the bound simply scales with the area.
    EXPECT_GT(inkPixels(s.get()), e.width * e.height / 50) << "draws next to nothing";
  }
}

// A drawing loaded as the application loads it; fails the test with the engine's reason.
std::optional<engine::SvgDocument> document(const std::string& path) {
  auto loaded = engine::SvgDocument::load(readFile(path));
  if (!loaded) {
    ADD_FAILURE() << path << ": " << loaded.error();
    return std::nullopt;
  }
  return std::move(loaded).value();
}

Surface paint(const engine::SvgDocument& doc, int w, int h) {
  Surface s = newSurface(w, h);
  Cairo cr(cairo_create(s.get()));
  // Paints in the document's own units without scaling, so w and h must be the drawing's size or
  // part of it is cut off.
  doc.paint(cr.get());
  cairo_surface_flush(s.get());
  return s;
}

void paintInto(cairo_t* cr, const engine::SvgDocument& doc, double x, double y, double scale) {
  cairo_save(cr);
  // Moving before scaling keeps x and y in sheet pixels. The other way round they would be
  // multiplied by the scale.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  doc.paint(cr);
  cairo_restore(cr);
}

TEST(FigureClips, EachClipHasFourOrMoreFramesInPlayingOrder) {
  for (const auto& id : ANIM_IDS) {
    SCOPED_TRACE(id);
    auto doc = document(ART_DIR + "clips/" + id + ".svg");
    if (!doc) continue;
    const auto& frames = doc->frames();
    ASSERT_GE(frames.size(), 4u);
    // Frame names count from 1 while indexes count from 0, so frames()[0] must be "frame1". The
    // order in the file is the playing order.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], "frame" + std::to_string(i + 1));
    EXPECT_EQ(doc->currentFrame(), "frame1");
  }
}

// Every frame shows the figure, each differs from the one before it (the clip moves), and
// the file as it stands, drawn by librsvg alone, shows exactly its first frame.
TEST(FigureClips, EveryFrameShowsAMovementStep) {
  for (const auto& id : ANIM_IDS) {
    SCOPED_TRACE(id);
    const std::string path = ART_DIR + "clips/" + id + ".svg";
    auto doc = document(path);
    // The same file is loaded twice: through the engine, which can switch frames, and through
    // librsvg, which shows just what the file leaves visible.
    Handle plain = load(path);
    if (!doc || !plain) continue;
    const Surface asItStands = render(plain.get(), CLIP_W, CLIP_H);
    std::vector<Surface> frames;
    for (size_t i = 0; i < doc->frames().size(); ++i) {
      // The document keeps the frame it was last set to, so each frame is shown and then painted
      // to a surface of its own.
      ASSERT_TRUE(doc->showFrame(i));
      frames.push_back(paint(*doc, CLIP_W, CLIP_H));
      EXPECT_GT(inkPixels(frames.back().get()), 5000) << doc->frames()[i] << " is empty";
    }
    // No pixel may differ. This fails if a later frame isn't hidden in the file itself, or if the
    // engine paints the first frame differently.
    EXPECT_EQ(differingPixels(asItStands.get(), frames.front().get()), 0);
    // Compares neighbours only; the step from the last frame back to the first isn't checked.
    for (size_t i = 1; i < frames.size(); ++i)
      EXPECT_GT(differingPixels(frames[i - 1].get(), frames[i].get()), 200)
          << doc->frames()[i] << " repeats " << doc->frames()[i - 1];
  }
}

std::string fnv1a64(const std::string& bytes) {
  // FNV-1a: each byte is mixed in by xor before the multiplication, which wraps at 64 bits as the
  // hash requires. Empty input gives the starting value, "cbf29ce484222325".
  uint64_t h = 0xCBF29CE484222325ull;
  // Reads bytes as unsigned. A negative char would be widened with its sign and change the upper
  // bits of the hash as well.
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001B3ull;
  // 16 hex digits, padded with zeros, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Each drawing made from a pose file names the hash of that file; an edited pose file
// whose drawings were not made again shows up here.
TEST(FigurePoses, ClipsPicturesAndThumbnailsAreMadeFromTheCurrentPoseFiles) {
  for (const auto& id : ANIM_IDS) {
    SCOPED_TRACE(id);
    // The hash covers the raw bytes, so a change of spacing or line endings in a pose file also
    // makes its drawings out of date.
    const std::string pose = readFile(ART_DIR + "poses/" + id + ".json");
    ASSERT_FALSE(pose.empty());
    const std::string expected = "pose fnv1a64 " + fnv1a64(pose);
    for (const std::string& drawing :
         {"clips/" + id + ".svg", "icons/" + id + ".svg", "bitmaps/" + id + "BMP.svg"}) {
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_file((ART_DIR + drawing).c_str())) << drawing;
      // Reads a desc directly under the svg element; one inside a group doesn't count.
      EXPECT_EQ(std::string(doc.child("svg").child_value("desc")), expected)
          << drawing << " is out of date: run tools/figures/generate.py";
    }
  }
}

TEST(FigureClips, ContactSheetsOfClipsPicturesAndThumbnails) {
  constexpr double SCALE = 0.5;
  constexpr int MAX_FRAMES = 6;
  // two sheets of ten clips, one clip a row, its frames side by side
  for (size_t part = 0; part < 2; ++part) {
    const std::string name = "exercise_clips_" + std::to_string(part + 1) + ".png";
    // Each sheet has 10 * 6 = 60 cells of 280 x 170. The cell number gives both clip and frame: on
    // the second sheet, cell 13 is clip 10 + 13 / 6 = 12 and frame index 13 % 6 = 1.
    writeSheet(name, 10 * MAX_FRAMES, MAX_FRAMES, CLIP_W * SCALE, CLIP_H * SCALE,
               [part](cairo_t* cr, int i, double x, double y) {
                 const std::string path =
                     ART_DIR + "clips/" + ANIM_IDS[part * 10 + static_cast<size_t>(i / MAX_FRAMES)] + ".svg";
                 auto doc = document(path);
                 const size_t frame = static_cast<size_t>(i % MAX_FRAMES);
                 // A clip with fewer than six frames leaves the rest of its row white. Frames
                 // beyond the sixth are not shown.
                 if (!doc || frame >= doc->frames().size()) return;
                 ASSERT_TRUE(doc->showFrame(frame));
                 paintInto(cr, *doc, x, y, SCALE);
               });
  }
  writeSheet("exercise_pictures.png", static_cast<int>(ANIM_IDS.size()), 5, 273, 232,
             [](cairo_t* cr, int i, double x, double y) {
               Handle h = load(ART_DIR + "icons/" + ANIM_IDS[i] + ".svg");
               if (h) renderInto(cr, h.get(), x, y, 273, 232);
             });
  // Cells are half the thumbnails' 640 x 360, which keeps their shape.
  writeSheet("exercise_video_thumbnails.png", static_cast<int>(ANIM_IDS.size()), 4, 320, 180,
             [](cairo_t* cr, int i, double x, double y) {
               Handle h = load(ART_DIR + "bitmaps/" + ANIM_IDS[i] + "BMP.svg");
               if (h) renderInto(cr, h.get(), x, y, 320, 180);
             });
  // 283 is the widest and 270 the tallest of the three figures, so each fits at its own size,
  // placed at the cell's top left.
  writeSheet("menu_figures.png", 3, 3, 283, 270, [](cairo_t* cr, int i, double x, double y) {
    const char* names[] = {"man", "StretchingManGFX", "ManWomanGFX"};
    const int sizes[][2] = {{204, 208}, {162, 270}, {283, 266}};
    Handle h = load(ART_DIR + "graphics/" + names[i] + ".svg");
    if (h) renderInto(cr, h.get(), x, y, sizes[i][0], sizes[i][1]);
  });
  EXPECT_TRUE(std::filesystem::exists(SHEET_DIR + "exercise_clips_2.png"));
}

// ------------------------------------------------------------------ pain locator body

struct Spot {
  const char* id;
  const char* area;
  // The top-left corner of the spot's box, in pixels of the 397 x 772 figure.
  int x;
  int y;
  std::vector<uint32_t> colours;  // what the body shows under the spot's centre
};

// Width and height of a spot's box, and so the diameter of the circle tested inside it.
constexpr int SPOT = 54;
// Fill colours as 0xRRGGBB. They are matched exactly, so recolouring the figure means changing
// them here too.
constexpr uint32_t SKIN = 0xF3C6A0, SKIN_SHADE = 0xDCAA83, HAIR = 0x4B3327, SHIRT = 0x8D7BC7,
                   SHIRT_SEAM = 0x7A67B6, TROUSERS = 0x58585A;

const std::vector<Spot>& spots() {
  static const std::vector<Spot> all = {
      {"id_1", "neck", 171, 49, {SKIN, SKIN_SHADE, HAIR}},
      {"id_2", "upper back", 171, 190, {SHIRT, SHIRT_SEAM}},
      {"id_3", "lower back", 171, 295, {SHIRT, SHIRT_SEAM}},
      {"id_4", "buttocks", 171, 362, {TROUSERS}},
      {"id_5", "left leg", 136, 478, {TROUSERS}},
      {"id_6", "left arm", 64, 229, {SHIRT, SKIN}},
      {"id_7", "right arm", 278, 229, {SHIRT, SKIN}},
      {"id_8", "right leg", 207, 478, {TROUSERS}},
  };
  return all;
}

TEST(PainLocatorFigure, EverySpotSitsOnItsNamedArea) {
  Handle h = load(ART_DIR + "graphics/man_pain_loc.svg");
  ASSERT_TRUE(h);
  const Surface s = render(h.get(), 397, 772);
  for (const auto& spot : spots()) {
    SCOPED_TRACE(std::string(spot.id) + " " + spot.area);
    // For "neck" the centre is 171 + 27 = 198 across and 49 + 27 = 76 down.
    const int cx = spot.x + SPOT / 2;
    const int cy = spot.y + SPOT / 2;
    int inside = 0, covered = 0;
    for (int y = spot.y; y < spot.y + SPOT; ++y)
      for (int x = spot.x; x < spot.x + SPOT; ++x) {
        // Measures from the middle of each pixel and leaves out the box's corners, because the
        // spot is round with a radius of 27.
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > SPOT / 2.0) continue;
        ++inside;
        // Partly covered edge pixels count as off the body.
        if (alpha(s.get(), x, y) == 255) ++covered;
      }
    // At least seven tenths of the circle must lie on the body, so a spot on a narrow part such as
    // an arm may overhang a little.
    EXPECT_GE(covered, inside * 7 / 10) << "the spot hangs off the body";
    // rgb() gives the true colour for opaque pixels alone, so this has to hold before the next
    // line.
    ASSERT_EQ(alpha(s.get(), cx, cy), 255);
    const uint32_t under = rgb(s.get(), cx, cy);
    bool expected = false;
    // One match is enough: a centre may fall on a seam or on shading instead of the main colour.
    for (uint32_t c : spot.colours) expected = expected || c == under;
    EXPECT_TRUE(expected) << std::hex << "colour under the spot's centre: " << under;
  }
}

// The centre spots span x 171 to 225, so the centre line is x = 198 between pixel columns:
// column x mirrors onto column 395 - x.
TEST(PainLocatorFigure, IsSymmetricAboutItsCentreLineAtX198) {
  Handle h = load(ART_DIR + "graphics/man_pain_loc.svg");
  ASSERT_TRUE(h);
  const Surface s = render(h.get(), 397, 772);
  int mismatched = 0, total = 0;
  // Columns 0 to 197 pair with 395 down to 198. The last column, 396, has no partner and isn't
  // compared.
  for (int y = 0; y < 772; ++y)
    for (int x = 0; x < 198; ++x) {
      ++total;
      // Compares the outline and not the colours. A difference of up to 64 in alpha is taken as
      // smoothing at the edge.
      if (std::abs(alpha(s.get(), x, y) - alpha(s.get(), 395 - x, y)) > 64) ++mismatched;
    }
  // Fewer than one pair in 200 may differ: 772 * 198 = 152856 pairs allow at most 763.
  EXPECT_LT(mismatched, total / 200);
}

// The body with the real spot icons at their positions, marked ones (painLocCheck) and
// unmarked ones (painLocBG) in turn, beside the same with plain outlines of the 54 x 54
// boxes and the centre line.
TEST(PainLocatorFigure, CheckPictureWithTheEightSpots) {
  Handle body = load(ART_DIR + "graphics/man_pain_loc.svg");
  Handle unmarked = load(ART_DIR + "graphics/painLocBG.svg");
  Handle marked = load(ART_DIR + "graphics/painLocCheck.svg");
  ASSERT_TRUE(body && unmarked && marked);
  writeSheet("pain_locator_check.png", 2, 2, 397, 772, [&](cairo_t* cr, int cell, double x, double y) {
    renderInto(cr, body.get(), x, y, 397, 772);
    for (size_t i = 0; i < spots().size(); ++i) {
      const Spot& spot = spots()[i];
      if (cell == 0) {
        // Even indexes are marked, so id_1, id_3, id_5 and id_7 show the check and the others
        // don't.
        renderInto(cr, (i % 2 ? unmarked : marked).get(), x + spot.x, y + spot.y, SPOT, SPOT);
        continue;
      }
      cairo_set_source_rgb(cr, 0.82, 0.15, 0.2);
      cairo_set_line_width(cr, 1);
      // The half pixel puts a line of width 1 onto whole pixels. With the size reduced by 1, its
      // outer edge matches the 54 x 54 box exactly.
      cairo_rectangle(cr, x + spot.x + 0.5, y + spot.y + 0.5, SPOT - 1, SPOT - 1);
      cairo_stroke(cr);
      cairo_arc(cr, x + spot.x + SPOT / 2.0, y + spot.y + SPOT / 2.0, 2, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    if (cell == 1) {
      cairo_move_to(cr, x + 198, y);
      cairo_line_to(cr, x + 198, y + 772);
      cairo_stroke(cr);
    }
  });
}

// ------------------------------------------------------------------ pain graph

const std::vector<std::string> GRAPH_FRAMES = {"day", "week", "month"};
// Looked up by name below, so their order here is free.
const std::vector<std::string> MARKERS = {"level0", "level1", "level2", "level3",      "level4",
                                          "level5", "max",    "min",    "max_dayWeek", "minWeek"};

// Built from ART_DIR when the program starts, so it must stay below ART_DIR in this file.
const std::string GRAPH = ART_DIR + "drawings/PainGrafGFX.svg";

struct Point {
  double x;
  double y;
};

// A marker's point is the top-left corner of its tiny rectangle.
Point markerPoint(const engine::SvgDocument& doc, const std::string& id) {
  const auto box = doc.bounds(id);
  EXPECT_TRUE(box.has_value()) << id;
  // A missing marker has failed the test by now; the zero point lets the remaining markers be
  // checked as well.
  return box ? Point{box->x, box->y} : Point{0, 0};
}

// The engine takes every top-level group with an id for a frame: the graph's must be
// exactly its three time scales, or the shared parts would hide with a frame.
TEST(PainGraphArt, HasExactlyTheThreeFramesWithTheDayShownFirst) {
  auto doc = document(GRAPH);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->frames(), GRAPH_FRAMES);
  EXPECT_EQ(doc->currentFrame(), "day");
}

TEST(PainGraphArt, NamedPartsExistOnceWithTheKindsTheGraphUses) {
  // Searches the XML itself, so that a second element with the same id is counted.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((ART_DIR + "drawings/PainGrafGFX.svg").c_str()));
  std::vector<std::string> names = MARKERS;
  names.insert(names.end(), {"drawLevel", "dateRange_txt", "noDataFoundGFX"});
  for (const auto& name : names) {
    const auto found = doc.select_nodes(("//*[@id='" + name + "']").c_str());
    EXPECT_EQ(found.size(), 1u) << name;
  }
  const auto text = doc.select_node("//*[@id='dateRange_txt']").node();
  EXPECT_STREQ(text.name(), "text");
  const auto layer = doc.select_node("//*[@id='drawLevel']").node();
  EXPECT_STREQ(layer.name(), "g");
  // The parser drops text that is only white space, so a line break inside the group still counts
  // as empty.
  EXPECT_FALSE(layer.first_child()) << "the drawing layer starts empty";
}

TEST(PainGraphArt, EachFrameLabelsItsOwnTimeScale) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((ART_DIR + "drawings/PainGrafGFX.svg").c_str()));
  auto labels = [&](const std::string& frame) {
    std::vector<std::string> out;
    // Takes the text directly inside each label; words in a nested element would come out empty.
    for (const auto& t : doc.select_nodes(("//*[@id='" + frame + "']//text").c_str()))
      out.push_back(t.node().child_value());
    return out;
  };
  const auto week = labels("week");
  const std::vector<std::string> days = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  // The seven days must follow one another in this order in the file, though other labels may come
  // before or after them.
  EXPECT_TRUE(std::search(week.begin(), week.end(), days.begin(), days.end()) != week.end());
  const auto day = labels("day");
  EXPECT_NE(std::find(day.begin(), day.end(), "00"), day.end());
  EXPECT_NE(std::find(day.begin(), day.end(), "12"), day.end());
  const auto month = labels("month");
  EXPECT_NE(std::find(month.begin(), month.end(), "1"), month.end());
  EXPECT_NE(std::find(month.begin(), month.end(), "28"), month.end());
}

// The markers sit at the same place whichever frame is shown, ordered as the drawing rules
// need, and clear of the prev and next buttons (x -4 to 76 and 516 to 596).
TEST(PainGraphArt, MarkersAreTheSameInEveryFrameAndFitThePlot) {
  auto doc = document(GRAPH);
  ASSERT_TRUE(doc);
  std::vector<std::vector<Point>> perFrame;
  for (const auto& frame : GRAPH_FRAMES) {
    // Bounds are read again with each frame shown, so a marker that moves or disappears with a
    // frame is caught.
    ASSERT_TRUE(doc->showFrame(frame));
    std::vector<Point> points;
    for (const auto& m : MARKERS) points.push_back(markerPoint(*doc, m));
    perFrame.push_back(points);
  }
  for (size_t f = 1; f < perFrame.size(); ++f)
    for (size_t i = 0; i < MARKERS.size(); ++i) {
      EXPECT_DOUBLE_EQ(perFrame[f][i].x, perFrame[0][i].x) << GRAPH_FRAMES[f] << " " << MARKERS[i];
      EXPECT_DOUBLE_EQ(perFrame[f][i].y, perFrame[0][i].y) << GRAPH_FRAMES[f] << " " << MARKERS[i];
    }
  const auto& p = perFrame[0];
  auto at = [&](const std::string& name) {
    // The name must be one of MARKERS: an unknown one would index past the end.
    return p[std::find(MARKERS.begin(), MARKERS.end(), name) - MARKERS.begin()];
  };
  // y grows downwards, so a higher pain level has a smaller y.
  for (int level = 1; level <= 5; ++level)
    EXPECT_LT(at("level" + std::to_string(level)).y, at("level" + std::to_string(level - 1)).y);
  // These two mark the ends of one horizontal base line.
  EXPECT_DOUBLE_EQ(at("min").y, at("max").y);
  EXPECT_GT(at("min").y, at("level0").y) << "the base line lies below level 0";
  EXPECT_LE(at("min").x, at("level0").x);
  EXPECT_GT(at("max").x, at("level0").x);
  EXPECT_GT(at("max_dayWeek").x, at("minWeek").x);
  // The buttons end at x 76 and start again at 516, so the base line has to stay between them.
  EXPECT_GE(at("min").x, 76);
  EXPECT_LE(at("max").x, 516);
  EXPECT_LT(at("level5").y, 250) << "the plot spans the buttons' height";
  EXPECT_GT(at("level0").y, 330);
}

// The day frame as a period without samples; the week and month frames with a label written
// into dateRange_txt, the no-data picture hidden and a line through four levels.
TEST(PainGraphArt, ContactSheetOfTheThreeFrames) {
  writeSheet("pain_graph_frames.png", 4, 2, 600, 540, [](cairo_t* cr, int i, double x, double y) {
    if (i == 3) {
      // The 16 pixel dot at 12.5 times its size is 200 wide, and the offsets (600 - 200) / 2 = 200
      // and (540 - 200) / 2 = 170 centre it in its cell.
      auto dot = document(ART_DIR + "drawings/PainDotGFX.svg");
      if (dot) paintInto(cr, *dot, x + 200, y + 170, 12.5);
      return;
    }
    const char* labels[] = {"Wed Dec 23 2026", "Mon Dec 21 2026 - Sun Dec 27 2026",
                            "Tue Dec 01 2026 - Thu Dec 31 2026"};
    auto doc = document(GRAPH);
    if (!doc) return;
    // A failed ASSERT here leaves this cell's function only; the sheet is still finished and
    // written.
    ASSERT_TRUE(doc->showFrame(static_cast<size_t>(i)));
    ASSERT_TRUE(doc->setText("dateRange_txt", labels[i]));
    ASSERT_TRUE(doc->setVisible("noDataFoundGFX", i == 0));
    paintInto(cr, *doc, x, y, 1.0);
    if (i == 0) return;
    // Markers are in drawing units and the graph is painted at scale 1, so adding x and y is
    // enough to place them on the sheet.
    const Point l0 = markerPoint(*doc, "level0");
    const Point mx = markerPoint(*doc, "max");
    const int levels[] = {1, 4, 2, 5};
    cairo_set_source_rgb(cr, 0, 0x78 / 255.0, 0xAD / 255.0);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 4; ++k) {
      const Point lv = markerPoint(*doc, "level" + std::to_string(levels[k]));
      // Splits the width from level0 to max into four equal parts and puts a point in the middle
      // of each: at 1/8, 3/8, 5/8 and 7/8.
      const double px = x + l0.x + (mx.x - l0.x) * (k + 0.5) / 4;
      if (k == 0)
        cairo_move_to(cr, px, y + lv.y);
      else
        cairo_line_to(cr, px, y + lv.y);
    }
    cairo_stroke(cr);
  });
}

}  // namespace
