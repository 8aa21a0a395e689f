/*
 * Lays out a clinician summary on one PDF page with cairo and returns the file's bytes as a
 * string. The entry point loads two embedded fonts, opens a PDF surface that streams into that
 * string, and runs the drawing functions from top to bottom of the page. A shared page object
 * carries the cairo context, whose current font and colour stay set from one call to the next, so
 * a function chooses its font before it measures or draws. The upper sections return the baseline
 * where the next may begin; the legend and footer are placed from the bottom edge, and the table
 * shrinks into what lies between.
 */
#include "app/utils/ClinicianSummaryPdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "app/utils/DateUtils.h"
#include "app/utils/LocalTimeText.h"
#include "embedded/Embedded.h"

namespace vlback {

namespace {

constexpr double MARGIN = 40;
// 595.276 less two margins of 40 leaves 515.276 points.
constexpr double CONTENT_WIDTH = ClinicianSummaryPdf::PAGE_WIDTH - 2 * MARGIN;
constexpr double BAND_HEIGHT = 58;
constexpr double COLUMN_GAP = 16;

// The application's colours: the headline violet, the dark text grey and the graph's blue.
struct Rgb {
  // Cairo's scale for colour parts, 0 to 1.
  double r, g, b;
};
// Takes 0xRRGGBB: in 0x472F91 the red byte is 0x47, 71, which becomes 71 / 255 = 0.278.
constexpr Rgb rgb(std::uint32_t hex) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}
constexpr Rgb VIOLET = rgb(0x472F91);
constexpr Rgb DARK = rgb(0x58585A);
constexpr Rgb INK = rgb(0x303032);
constexpr Rgb BLUE = rgb(0x0078AD);
constexpr Rgb RULE = rgb(0xC9C4DC);
constexpr Rgb SHADE = rgb(0xF1EFF7);
constexpr Rgb WHITE = rgb(0xFFFFFF);

// Only the address matters: cairo identifies user data by the key's address, so this must be one
// object with static lifetime.
const cairo_user_data_key_t FACE_KEY{};

// A FreeType face over an embedded font file, owned by the cairo font face made from it:
// cairo may keep font faces in its caches after the document is done.
cairo_font_face_t* embeddedFace(std::string_view file) {
  // Made once, on the first call, and kept for the life of the process, because faces that cairo
  // still holds depend on it. If FreeType fails to start, the null is kept too and later calls
  // also return null.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  const auto font = embedded::find(file);
  if (!library || !font) return nullptr;
  FT_Face face = nullptr;
  // FreeType reads from this memory without copying it, so the font's bytes must stay in place as
  // long as the face exists.
  if (FT_New_Memory_Face(library, font->bytes.data(), static_cast<FT_Long>(font->bytes.size()), 0, &face) !=
      0)
    return nullptr;
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // Ties the FreeType face to the cairo face: cairo runs this callback when the last reference to
  // its font face goes, which may be later than the end of the document.
  if (cairo_font_face_set_user_data(cairoFace, &FACE_KEY, face, [](void* f) {
        FT_Done_Face(static_cast<FT_Face>(f));
      }) != CAIRO_STATUS_SUCCESS) {
    // The callback was not attached, so the FreeType face is still ours to free. The cairo face
    // goes first because it refers to the other.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

// Gives up one reference; the font face itself lives on while cairo holds others.
struct FaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceRelease>;

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Cairo calls this repeatedly as output becomes ready, so the pieces are appended in order. The
// closure is the string given when the surface was created, and it must outlive the surface.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// One page being drawn: text in the two faces, and the structure tags around it.
class Page {
 public:
  // The context and faces are borrowed: the caller keeps them alive while the page is in use.
  Page(cairo_t* cr, cairo_font_face_t* roman, cairo_font_face_t* light)
      : cr_(cr), roman_(roman), light_(light) {}

  // A structure tag that is open for as long as the object lives. Locals are destroyed in reverse
  // order, so tags in nested scopes close innermost first, which is the nesting cairo demands. The
  // name is kept as a pointer, so it should be a literal.
  class Tag {
   public:
    Tag(cairo_t* cr, const char* name) : cr_(cr), name_(name) { cairo_tag_begin(cr_, name_, nullptr); }
    ~Tag() { cairo_tag_end(cr_, name_); }
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;

   private:
    cairo_t* cr_;
    const char* name_;
  };
  // Returned without a copy or a move, so one begin is matched by one end. The result has to be
  // held in a named variable, or the tag would close at once.
  Tag tag(const char* name) { return Tag(cr_, name); }

  void font(bool light, double size) {
    cairo_set_font_face(cr_, light ? light_ : roman_);
    cairo_set_font_size(cr_, size);
  }
  void colour(Rgb c, double alpha = 1) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha); }
  double width(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // The advance, not the inked width, so that trailing blanks count and text placed after this
    // one starts in the right place. It depends on the font and size now set.
    return extents.x_advance;
  }
  void text(double x, double baseline, const std::string& text) {
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, text.c_str());
  }
  void textRight(double right, double baseline, const std::string& s) { text(right - width(s), baseline, s); }
  // The text cut to the width, ending in an ellipsis when cut.
  std::string fitted(const std::string& s, double maxWidth) {
    // Empty text has no width and comes back unchanged.
    if (width(s) <= maxWidth) return s;
    std::string cut = s;
    // The ellipsis is measured along with what remains, so the result fits as a whole. If not even
    // one character fits beside it, the ellipsis is returned alone.
    while (!cut.empty() && width(cut + "\u2026") > maxWidth) {
      // A whole character at a time: its continuation bytes, then its first.
      while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
      // For a two-byte letter such as é, the loop above has removed the second byte and this
      // removes the first, so no broken UTF-8 reaches cairo.
      if (!cut.empty()) cut.pop_back();
    }
    return cut + "\u2026";
  }
  // Words broken into lines no wider than maxWidth (a single long word is cut).
  std::vector<std::string> wrap(const std::string& s, double maxWidth) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < s.size()) {
      const std::size_t blank = s.find(' ', at);
      const std::string word = s.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
      at = blank == std::string::npos ? s.size() : blank + 1;
      const std::string joined = line.empty() ? word : line + " " + word;
      // An empty line takes the next word whatever its width; otherwise an overlong word could not
      // be placed. It is shortened when the line is stored.
      if (line.empty() || width(joined) <= maxWidth) {
        line = joined;
      } else {
        lines.push_back(fitted(line, maxWidth));
        line = word;
      }
    }
    // The last line is still pending when the text runs out. Empty text gives no lines at all.
    if (!line.empty()) lines.push_back(fitted(line, maxWidth));
    return lines;
  }
  // A wrapped paragraph from baseline y; returns the baseline after its last line.
  double paragraph(double x, double y, const std::string& s, double maxWidth, double leading,
                   std::size_t mostLines = 1000) {
    std::vector<std::string> lines = wrap(s, maxWidth);
    // mostLines must be at least 1, as the last line kept is the one that shows the cut.
    if (lines.size() > mostLines) {
      lines.resize(mostLines);
      // The added ellipsis may itself make the line too wide; then fitted drops characters until
      // one ellipsis fits.
      lines.back() = fitted(lines.back() + " \u2026", maxWidth);
    }
    auto p = tag("P");
    for (const std::string& line : lines) {
      text(x, y, line);
      y += leading;
    }
    // Three lines at a leading of 10.5 move y down by 31.5.
    return y;
  }
  void rect(double x, double y, double w, double h) {
    cairo_rectangle(cr_, x, y, w, h);
    // Filling also clears the path, so the next shape starts afresh.
    cairo_fill(cr_);
  }
  void line(double x0, double y0, double x1, double y1, double lineWidth) {
    cairo_set_line_width(cr_, lineWidth);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }
  cairo_t* cr() { return cr_; }

 private:
  cairo_t* cr_;
  cairo_font_face_t* roman_;
  cairo_font_face_t* light_;
};

// Returns the baseline for what follows, 14 points down. The heading's font and violet remain set,
// so callers choose their own afterwards.
double heading(Page& page, double x, double y, const std::string& s) {
  auto h = page.tag("H2");
  page.font(false, 11.5);
  page.colour(VIOLET);
  page.text(x, y, s);
  return y + 14;
}

void drawHeader(Page& page, const ClinicianSummary& s) {
  // The band is painted before the title, since later drawing covers earlier.
  page.colour(VIOLET);
  page.rect(0, 0, ClinicianSummaryPdf::PAGE_WIDTH, BAND_HEIGHT);
  {
    auto h = page.tag("H1");
    page.font(false, 22);
    page.colour(WHITE);
    page.text(MARGIN, 37, ClinicianSummary::TITLE);
  }
  {
    auto p = page.tag("P");
    page.font(true, 9);
    page.colour(WHITE);
    page.textRight(ClinicianSummaryPdf::PAGE_WIDTH - MARGIN, 36, s.made);
  }
  {
    auto p = page.tag("P");
    page.font(false, 12);
    page.colour(INK);
    page.text(MARGIN, BAND_HEIGHT + 24, page.fitted("Period: " + s.period, CONTENT_WIDTH));
  }
  // The application keeps no identity: the patient writes it in.
  auto p = page.tag("P");
  const double y = BAND_HEIGHT + 50;
  page.font(true, 10);
  page.colour(INK);
  const double half = MARGIN + CONTENT_WIDTH * 0.55;
  page.text(MARGIN, y, "Name");
  page.text(half, y, "Date of birth");
  page.colour(DARK);
  // The writing lines begin 6 points after their labels, measured while the labels' font is still
  // set; changing the colour does not affect that.
  page.line(MARGIN + page.width("Name") + 6, y + 2, half - 18, y + 2, 0.6);
  page.line(half + page.width("Date of birth") + 6, y + 2, ClinicianSummaryPdf::PAGE_WIDTH - MARGIN, y + 2,
            0.6);
}

double drawFigures(Page& page, const ClinicianSummary& s, double x, double y, double w) {
  y = heading(page, x, y, "Figures");
  auto table = page.tag("Table");
  const double labelWidth = 112;
  for (const ClinicianSummary::Figure& figure : s.figures) {
    auto row = page.tag("TR");
    {
      // This scope closes the header cell before the data cell opens, making them neighbours in
      // the row rather than one inside the other.
      auto th = page.tag("TH");
      page.font(true, 8.5);
      page.colour(INK);
      page.text(x, y, figure.label);
    }
    auto td = page.tag("TD");
    page.font(false, 8.5);
    page.colour(INK);
    // A value has 249.6 - 112 = 137.6 points of width. Its extra lines push the next figure down:
    // one with two lines takes 21 points.
    const auto lines = page.wrap(figure.value, w - labelWidth);
    for (const std::string& line : lines) {
      page.text(x + labelWidth, y, line);
      y += 10.5;
    }
  }
  return y;
}

double drawPlan(Page& page, const ClinicianSummary& s, double x, double y, double w) {
  // The lambda captures y by reference, so each call continues below the previous list. With the
  // line limits given here, the three lists take at most 39 + 60 + 39 = 138 points.
  auto list = [&](const char* title, const std::vector<std::string>& items, const char* none,
                  std::size_t lines) {
    y = heading(page, x, y, title);
    page.font(false, 8.5);
    page.colour(INK);
    std::string joined;
    for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
    y = page.paragraph(x, y, joined.empty() ? none : joined, w, 10.5, lines) + 4;
  };
  list("Where it hurts", s.painAreas, "No areas marked", 2);
  list("Exercise plan", s.exercises, "No exercises yet: no areas marked", 4);
  list("Reminders", s.reminders, "None set", 2);
  return y;
}

// Each day's range as a bar and its average as a dot, on the six-step scale.
double drawGraph(Page& page, const ClinicianSummary& s, double y) {
  y = heading(page, MARGIN, y, s.weekly ? "Pain levels over the period" : "Pain levels day by day");
  auto figure = page.tag("Figure");
  const double labelWidth = 96;
  const double left = MARGIN + labelWidth;
  const double right = ClinicianSummaryPdf::PAGE_WIDTH - MARGIN;
  const double top = y;
  const double step = 18;  // between levels
  const double bottom = top + 5 * step;
  // Page y grows downwards, so level 1 lies on the bottom line and level 6 at the top, 90 points
  // higher. An average of 3.5 is 45 points above the bottom.
  auto levelY = [&](double level) { return bottom - (level - 1) * step; };
  page.font(true, 7.5);
  for (int level = 1; level <= 6; ++level) {
    page.colour(RULE);
    page.line(left, levelY(level), right, levelY(level), 0.5);
    page.colour(INK);
    page.text(MARGIN, levelY(level) + 2.5, page.fitted(s.levelText(level), labelWidth - 6));
  }
  // At least 1, so that an empty list of days does not divide by zero.
  const std::size_t n = std::max<std::size_t>(s.days.size(), 1);
  const double dayWidth = (right - left) / static_cast<double>(n);
  // The middle of the day's slot, so the first and last bars stay inside the graph.
  auto dayX = [&](std::size_t i) { return left + (static_cast<double>(i) + 0.5) * dayWidth; };
  // The averages joined, as the dashboard's graph joins its samples.
  page.colour(BLUE, 0.6);
  cairo_set_line_width(page.cr(), 0.8);
  bool drawing = false;
  for (std::size_t i = 0; i < s.days.size(); ++i) {
    // Days without recordings add no point, so the line runs straight across the gap between
    // recorded days.
    if (s.days[i].recordings == 0) continue;
    if (drawing) {
      cairo_line_to(page.cr(), dayX(i), levelY(s.days[i].average));
    } else {
      // The first point must be a move: the current point is still at the end of the last level
      // label, and a line would start from there.
      cairo_move_to(page.cr(), dayX(i), levelY(s.days[i].average));
      drawing = true;
    }
  }
  cairo_stroke(page.cr());
  // The limits keep bars visible and apart: 31 days give slots of 13.5 points and bars of 8.1,
  // while 365 days give slots of 1.15 and bars held at 0.8.
  const double barWidth = std::clamp(dayWidth * 0.6, 0.8, 9.0);
  const double dot = std::clamp(dayWidth * 0.35, 0.9, 2.6);
  for (std::size_t i = 0; i < s.days.size(); ++i) {
    const ClinicianSummary::Day& day = s.days[i];
    if (day.recordings == 0) continue;
    page.colour(BLUE, 0.25);
    // Reaching 1.5 points beyond both levels leaves a bar 3 points tall even when the highest and
    // lowest are equal.
    const double high = levelY(day.highest) - 1.5;
    const double low = levelY(day.lowest) + 1.5;
    page.rect(dayX(i) - barWidth / 2, high, barWidth, low - high);
    page.colour(BLUE);
    // The bar's fill has emptied the path; with a current point left over, cairo would join it to
    // the arc by a line.
    cairo_arc(page.cr(), dayX(i), levelY(day.average), dot, 0, 2 * M_PI);
    cairo_fill(page.cr());
  }
  // Dates under the axis: every day that fits, the first of each month on long periods.
  page.font(true, 6.5);
  page.colour(INK);
  const double labelY = bottom + 10;
  // Starts well left of the graph so that the first label is not held back.
  double freeFrom = left - 100;
  for (std::size_t i = 0; i < s.days.size(); ++i) {
    // The month is named on the first day shown and on the first of a month; other days of a daily
    // graph show only their number. A weekly graph leaves those blank.
    const std::string label =
        s.weekly ? (DateUtils::fields(s.days[i].start).date == 1 ? LocalTimeText::dayAndMonth(s.days[i].start)
                                                                 : std::string())
                 : (i == 0 || DateUtils::fields(s.days[i].start).date == 1
                        ? LocalTimeText::dayAndMonth(s.days[i].start)
                        : std::to_string(DateUtils::fields(s.days[i].start).date));
    if (label.empty()) continue;
    const double w = page.width(label);
    // Centred under its day, but moved inwards at the edges. A label that would begin less than 4
    // points after the previous one is left out.
    const double x = std::clamp(dayX(i) - w / 2, left, right - w);
    if (x < freeFrom) continue;
    page.text(x, labelY, label);
    freeFrom = x + w + 4;
  }
  y = labelY + 13;
  // The figure's tag is still open, so the caption belongs to the figure.
  auto caption = page.tag("Caption");
  page.font(true, 8);
  page.colour(INK);
  return page.paragraph(MARGIN, y, s.graphText, CONTENT_WIDTH, 9.8);
}

struct Column {
  const char* title;
  double width;
  bool right;
};

// The table of rows, in one block or, for many weekly rows, in two side by side.
void drawTable(Page& page, const ClinicianSummary& s, double y, double bottom) {
  y = heading(page, MARGIN, y, s.weekly ? "Week by week" : "Day by day");
  // A width of 0 marks the last column, which takes the rest of the block: 515.3 - 320 = 195.3
  // points for the times.
  const std::vector<Column> daily = {{"Date", 62, false},
                                     {"Recordings", 50, true},
                                     {"Highest", 104, false},
                                     {"Lowest", 104, false},
                                     {"Times", 0, false}};
  const std::vector<Column> weekly = {{"Week", 70, false},   {"Days", 30, true},   {"Recordings", 44, true},
                                      {"Highest", 40, true}, {"Lowest", 38, true}, {"Average", 0, true}};
  const std::vector<Column>& columns = s.weekly ? weekly : daily;
  const std::size_t blocks = s.weekly && s.rows.size() > 27 ? 2 : 1;
  // Rounded up, so the first block takes the odd row: 53 weeks split into 27 and 26.
  const std::size_t perBlock = (s.rows.size() + blocks - 1) / std::max<std::size_t>(blocks, 1);
  const double blockWidth = (CONTENT_WIDTH - (blocks - 1) * COLUMN_GAP) / static_cast<double>(blocks);
  // Rows shrink to fit the space: 31 rows in 260 points get (260 - 12) / 31 = 8 points each, and
  // type of 6.56. The 12 points held back leave the last baseline 10.5 above the bottom.
  const double rowHeight =
      std::min(9.6, (bottom - y - 12) / static_cast<double>(std::max<std::size_t>(perBlock, 1)));
  const double fontSize = std::min(7.8, rowHeight * 0.82);

  auto table = page.tag("Table");
  for (std::size_t block = 0; block < blocks; ++block) {
    const double x0 = MARGIN + static_cast<double>(block) * (blockWidth + COLUMN_GAP);
    std::vector<double> starts;
    double at = x0;
    for (const Column& c : columns) {
      starts.push_back(at);
      at += c.width;
    }
    auto cellWidth = [&](std::size_t c) {
      // Fixed columns keep 6 points free as a gap before the next; the last runs to the block's
      // right edge.
      return columns[c].width > 0 ? columns[c].width - 6 : x0 + blockWidth - starts[c];
    };
    auto cell = [&](std::size_t c, double baseline, const std::string& text, const char* kind) {
      auto t = page.tag(kind);
      // Measured in the current font, so the row's font has to be set before its cells are drawn.
      const std::string shown = page.fitted(text, cellWidth(c));
      if (columns[c].right) {
        page.textRight(starts[c] + cellWidth(c), baseline, shown);
      } else {
        page.text(starts[c], baseline, shown);
      }
    };
    double rowY = y;
    {
      auto tr = page.tag("TR");
      page.font(false, fontSize);
      page.colour(VIOLET);
      for (std::size_t c = 0; c < columns.size(); ++c) cell(c, rowY, columns[c].title, "TH");
      page.colour(RULE);
      page.line(x0, rowY + 2.5, x0 + blockWidth, rowY + 2.5, 0.6);
    }
    rowY += rowHeight + 1.5;
    const std::size_t first = block * perBlock;
    // The second block may be a row shorter than the first.
    const std::size_t last = std::min(s.rows.size(), first + perBlock);
    for (std::size_t r = first; r < last; ++r) {
      const ClinicianSummary::Row& row = s.rows[r];
      // Counted from the block's own first row, so both blocks begin unshaded. The shade goes down
      // before the text that lies on it.
      if ((r - first) % 2 == 1) {
        page.colour(SHADE);
        page.rect(x0, rowY - rowHeight * 0.75, blockWidth, rowHeight);
      }
      auto tr = page.tag("TR");
      // Rows without recordings are set in the light face, so recorded ones stand out.
      page.font(row.recordings == 0, fontSize);
      page.colour(INK);
      std::vector<std::string> cells;
      if (s.weekly) {
        // The cells must match the columns in number and order, because the loop below indexes
        // both alike. A dash stands where there is no level, as 0 is not on the scale.
        cells = {row.label,
                 std::to_string(row.daysRecorded) + " of " + std::to_string(row.daysCovered),
                 std::to_string(row.recordings),
                 row.recordings ? std::to_string(row.highest) : "-",
                 row.recordings ? std::to_string(row.lowest) : "-",
                 row.recordings ? ClinicianSummary::oneDecimal(row.average) : "-"};
      } else {
        std::string times;
        for (const std::string& t : row.times) times += (times.empty() ? "" : ", ") + t;
        cells = {row.label, std::to_string(row.recordings), row.recordings ? s.levelText(row.highest) : "-",
                 row.recordings ? s.levelText(row.lowest) : "-", times};
      }
      for (std::size_t c = 0; c < columns.size(); ++c) cell(c, rowY, cells[c], "TD");
      rowY += rowHeight;
    }
  }
}

// The heading and three rows of 19 points, 71 in all. It must agree with the spacing in
// drawLegend, because the legend's top is worked out from it.
double legendHeight() {
  return 14 + 3 * 19;
}

void drawLegend(Page& page, const ClinicianSummary& s, double y) {
  y = heading(page, MARGIN, y, "The scale, as the patient rated their pain");
  auto list = page.tag("L");
  const double half = (CONTENT_WIDTH - COLUMN_GAP) / 2;
  for (std::size_t i = 0; i < s.scale.size(); ++i) {
    // Fills downwards, three to a column: index 4 lands in the second column, second row. Six
    // entries fill both columns; a seventh would start a third beyond the margin.
    const double x = MARGIN + static_cast<double>(i / 3) * (half + COLUMN_GAP);
    const double rowY = y + static_cast<double>(i % 3) * 19;
    auto item = page.tag("LI");
    {
      auto label = page.tag("Lbl");
      page.font(false, 8.5);
      page.colour(VIOLET);
      page.text(x, rowY, std::to_string(s.scale[i].level));
    }
    auto body = page.tag("LBody");
    page.font(false, 8.5);
    page.colour(INK);
    page.text(x + 12, rowY, s.wordsOf(s.scale[i].level));
    std::string description = s.scale[i].description;
    // Cairo's text call draws a single line and does not break at a newline.
    std::replace(description.begin(), description.end(), '\n', ' ');
    page.font(true, 7.5);
    page.text(x + 12, rowY + 8.5, page.fitted(description, half - 12));
  }
}

void drawFooter(Page& page) {
  const double y = ClinicianSummaryPdf::PAGE_HEIGHT - 24;
  page.colour(RULE);
  page.line(MARGIN, y - 11, ClinicianSummaryPdf::PAGE_WIDTH - MARGIN, y - 11, 0.6);
  auto p = page.tag("P");
  page.font(false, 9);
  page.colour(VIOLET);
  const std::string text = ClinicianSummary::DISCLAIMER;
  // Centred by its measured width, with the footer's font already set.
  page.text((ClinicianSummaryPdf::PAGE_WIDTH - page.width(text)) / 2, y, text);
}

}  // namespace

platform::Result<std::string> ClinicianSummaryPdf::make(const ClinicianSummary& summary,
                                                        std::int64_t madeAt) {
  // The fonts and the output string are declared before the surface, so they are destroyed after
  // it. On an early return the surface may still write to the string while closing.
  const Face roman(embeddedFace("fonts/Roboto-Regular.ttf"));
  const Face light(embeddedFace("fonts/Roboto-Light.ttf"));
  if (!roman || !light) return platform::Error{"the application's fonts cannot be read"};

  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(appendTo, &bytes, PAGE_WIDTH, PAGE_HEIGHT));
  // Fixed dates make the same summary the same file, byte for byte.
  const std::string date = LocalTimeText::iso8601(madeAt);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, ClinicianSummary::TITLE);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Back pain");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
  {
    // This scope releases the context before the surface is finished.
    std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    Page page(context.get(), roman.get(), light.get());
    {
      // Held in a block of its own so that the tag is closed before the status is checked.
      auto document = page.tag("Document");
      drawHeader(page, summary);
      const double columnsTop = BAND_HEIGHT + 78;
      const double half = (CONTENT_WIDTH - COLUMN_GAP) / 2;
      const double figuresBottom = drawFigures(page, summary, MARGIN, columnsTop, half);
      const double planBottom = drawPlan(page, summary, MARGIN + half + COLUMN_GAP, columnsTop, half);
      // Begins below the taller of the two columns.
      const double graphBottom = drawGraph(page, summary, std::max(figuresBottom, planBottom) + 10);
      // 841.89 - 44 - 71 puts the legend at 726.89 however long the sections above are; the table
      // must end 8 points higher.
      const double legendTop = PAGE_HEIGHT - 44 - legendHeight();
      drawTable(page, summary, graphBottom + 8, legendTop - 8);
      drawLegend(page, summary, legendTop);
      drawFooter(page);
    }
    // A cairo context keeps its first error and ignores later drawing, so this one check covers
    // all the drawing above, including wrongly nested tags.
    if (cairo_status(context.get()) != CAIRO_STATUS_SUCCESS)
      return platform::Error{std::string("drawing the summary: ") +
                             cairo_status_to_string(cairo_status(context.get()))};
  }
  // Writes out the rest of the file. It has to come before the return, because the surface's
  // destructor runs only after the result has been made from the string.
  cairo_surface_finish(surface.get());
  // Checked again because writing the file can fail after the drawing succeeded.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    return platform::Error{std::string("writing the summary: ") +
                           cairo_status_to_string(cairo_surface_status(surface.get()))};
  return bytes;
}

}  // namespace vlback
