/*
 * Turns the words of a test script into calls on the application and the fake platform under it,
 * and tells whether what came of them is what the script expected. Actions push input, network
 * answers and device state in through the Driver, reports print lines, and checks look at the
 * display or read a report back and return an Error when they do not hold. COMMANDS ties a script
 * word to its function, and the lookup and the help text both read that one table, so a new
 * command needs a row there to exist at all. What lasts between commands is kept by the Driver and
 * the objects it reaches; the static data here is constant.
 */
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/Stage.h"
#include "harness/Command.h"
#include "harness/Driver.h"
#include "harness/SampleServiceAnswers.h"
#include "harness/ScriptText.h"
#include "host/Application.h"
#include "kit/Control.h"
#include "kit/FocusManager.h"
#include "kit/FocusTarget.h"
#include "kit/Kit.h"
#include "kit/ScreenNavigator.h"
#include "platform/FileContents.h"
#include "platform/desktop/SqliteStoreProvider.h"
#include "platform/testing/FakePlatform.h"

namespace harness {

namespace {

using platform::Error;
using platform::Status;
using Args = const std::string&;
using Out = std::ostream&;
using namespace script;

// ---- actions

Status wait(Driver& d, Args args, Out) {
  // Zero is accepted; a negative or unreadable number is refused before any time passes. The cast
  // below drops a fraction, so 16.9 would count as 16.
  const auto ms = number(args);
  if (!ms || ms.value() < 0) return Error{"wait takes a number of milliseconds"};
  d.advance(static_cast<std::int64_t>(ms.value()));
  return {};
}

// The script's text is unescaped once for the comparison, while the description handed on for
// messages keeps it as written, so an error shows what the script's author typed. The whole text
// must be equal, not just a part of it.
Status tap(Driver& d, Args args, Out) {
  const std::string text = unescape(args);
  return d.tapMatching([&](const engine::DisplayObject& o) { return DisplayInspector::textOf(o) == text; },
                       "\"" + args + "\"");
}

Status tapPrefix(Driver& d, Args args, Out) {
  // An empty prefix is not refused here, and every text starts with it, so the word alone matches
  // objects whatever they show.
  const std::string text = unescape(args);
  return d.tapMatching(
      [&](const engine::DisplayObject& o) { return DisplayInspector::textOf(o).starts_with(text); },
      "text beginning \"" + args + "\"");
}

// Names are compared exactly as written: unlike the texts of tap and tap-prefix, they are not
// unescaped.
Status tapName(Driver& d, Args args, Out) {
  return d.tapMatching([&](const engine::DisplayObject& o) { return o.name() == args; }, "the name " + args);
}

Status tapTex(Driver& d, Args args, Out) {
  if (args.empty()) return Error{"tap-tex takes a region name"};
  // The region index is brought up to date right before the lookup, as the tree report does before
  // it prints.
  d.indexRegions();
  return d.tapRegion(args);
}

Status tapAt(Driver& d, Args args, Out) {
  const auto p = numbers(args, 2);
  // The parser's message goes after the command's word, so it has to read on from it; drag and fix
  // build their errors the same way.
  if (!p) return Error{"tap-at " + p.error()};
  return d.tapAt(static_cast<float>(p.value()[0]), static_cast<float>(p.value()[1]));
}

Status drag(Driver& d, Args args, Out) {
  const auto p = numbers(args, 4);
  if (!p) return Error{"drag " + p.error()};
  // The four numbers go on in the order they were written: start X, start Y, end X, end Y.
  d.drag(p.value());
  return {};
}

// Text goes straight to the focus target, so a control must have been given the focus first, by a
// tap or by the tab key for example. Without one the command fails instead of dropping the text.
Status type(Driver& d, Args args, Out) {
  kit::FocusTarget* focus = d.app().kit().focus();
  if (!focus) return Error{"nothing has the keyboard focus"};
  focus->typeText(unescape(args));
  return {};
}

// Three routes share this command: back goes to the fake device, the keys in the map go through
// the kit, and backspace goes directly to the focus target. The table marks the command as usable
// without a running application because of back, so the other two routes must test for that
// themselves.
Status key(Driver& d, Args args, Out) {
  if (args == "back") {
    d.fake().device.pressBack();
    return {};
  }
  // The keys of a desktop keyboard, through the kit as the window's keys go.
  static const std::map<std::string, std::pair<std::int32_t, bool>, std::less<>> keys = {
      {"tab", {SDLK_TAB, false}},     {"shift-tab", {SDLK_TAB, true}},  {"enter", {SDLK_RETURN, false}},
      {"space", {SDLK_SPACE, false}}, {"escape", {SDLK_ESCAPE, false}}, {"up", {SDLK_UP, false}},
      {"down", {SDLK_DOWN, false}},   {"left", {SDLK_LEFT, false}},     {"right", {SDLK_RIGHT, false}},
      {"home", {SDLK_HOME, false}},   {"end", {SDLK_END, false}}};
  // Looked up before the backspace test, so whatever gets past this block is either backspace or a
  // word to refuse.
  if (const auto found = keys.find(args); found != keys.end()) {
    if (!d.app().running()) return Error{"the application is not running"};
    // The second value is whether shift is held: tab and shift-tab share one key code and differ
    // only here.
    const auto [code, shift] = found->second;
    // An Escape that no pop-up takes is the back key, as in the window.
    if (!d.app().kit().pressKey(code, shift) && code == SDLK_ESCAPE) d.fake().device.pressBack();
    return {};
  }
  // The list in this message is written by hand; a key added to the map above has to be added here
  // and to the command's summary as well.
  if (args != "backspace")
    return Error{
        "key takes: back, backspace, tab, shift-tab, enter, space, escape, up, down, left, right, home, end"};
  if (!d.app().running()) return Error{"the application is not running"};
  kit::FocusTarget* focus = d.app().kit().focus();
  if (!focus) return Error{"nothing has the keyboard focus"};
  focus->pressKey(SDLK_BACKSPACE);
  return {};
}

Status show(Driver& d, Args args, Out) {
  vlback::Main* root = d.app().root();
  // Both the root and its navigator can still be null early on, and the lines below go through
  // them, so this test has to come first.
  if (!root || !root->nav) return Error{"the screens are not registered yet"};
  // Asked separately from showing, so that a mistyped id and a known screen that refuses to show
  // give different errors.
  if (!root->nav->hasScreen(args)) return Error{"no screen \"" + args + "\""};
  if (!root->nav->showScreen(args)) return Error{"screen \"" + args + "\" could not be shown"};
  return {};
}

// Needs no running application, so a script can also use it to start again after the application
// has ended. The result of the relaunch is the result of the command.
Status restart(Driver& d, Args, Out) {
  return d.relaunch();
}

Status online(Driver& d, Args, Out) {
  d.fake().reachability.setOnline(true);
  return {};
}

Status offline(Driver& d, Args, Out) {
  d.fake().reachability.setOnline(false);
  return {};
}

Status fix(Driver& d, Args args, Out) {
  const auto p = numbers(args, 2);
  if (!p) return Error{"fix " + p.error()};
  // Latitude first, then longitude, and no range is checked here.
  d.fake().location.fix(p.value()[0], p.value()[1]);
  return {};
}

Status permission(Driver& d, Args args, Out) {
  // Any other word has to be stopped here: the comparison below would take a misspelt allow as a
  // denial.
  if (args != "allow" && args != "deny") return Error{"permission takes allow or deny"};
  d.fake().location.setPermission(args == "allow");
  return {};
}

Status selectNotification(Driver& d, Args args, Out) {
  // The first word is the id and what follows is the payload. Whether a reminder with that id was
  // ever scheduled is not checked here.
  const auto [id, payload] = splitFirst(args);
  const auto n = wholeNumber(id);
  if (!n || payload.empty()) return Error{"select-notification takes ID PAYLOAD"};
  d.fake().notifications.select(n.value(), payload);
  return {};
}

Status serve(Driver& d, Args args, Out) {
  const auto [path, file] = splitFirst(args);
  if (path.empty() || file.empty()) return Error{"serve takes PATH FILE"};
  // The file is read now, when the command runs, so the answer stays as it is even if the file
  // changes later in the script.
  const auto bytes = platform::FileContents::bytes(d.resolve(file));
  if (!bytes) return Error{"cannot read " + d.resolve(file).string()};
  // Built from a begin and an end, so the length comes from the data and a zero byte inside a
  // file, a picture's for example, does not cut the answer short.
  d.fake().http.serve(path, std::string(bytes->begin(), bytes->end()));
  return {};
}

Status serveError(Driver& d, Args args, Out) {
  const auto [path, text] = splitFirst(args);
  if (path.empty() || text.empty()) return Error{"serve-error takes PATH TEXT"};
  d.fake().http.serveError(path, text);
  return {};
}

Status sampleService(Driver& d, Args, Out) {
  answerWithSampleService(d.fake().http);
  return {};
}

Status navigate(Driver& d, Args args, Out) {
  platform::FakeWebView* view = d.fake().webViews.newest();
  if (!view) return Error{"no web view is showing"};
  // A cancelled navigation is not a failure of this command: the answer is only noted, and a
  // script tests it with a line such as expect web-view has cancelled.
  if (args.empty()) return Error{"navigate takes an address"};
  // Reported by web-view, since the view may be gone once it is answered.
  d.navigations().push_back((view->navigate(args) ? "allowed " : "cancelled ") + args);
  return {};
}

// The showing web view's page process ends.
Status webViewCrash(Driver& d, Args, Out) {
  platform::FakeWebView* view = d.fake().webViews.newest();
  if (!view) return Error{"no web view is showing"};
  view->crash("it crashed");
  return {};
}

// How the documents folder behaves from now on.
Status documents(Driver& d, Args args, Out) {
  using Problem = platform::DocumentSaver::Problem;
  // The word writable maps to no problem at all, which is how a script undoes an earlier
  // read-only, full or missing.
  static const std::map<std::string, Problem, std::less<>> STATES = {{"writable", Problem::None},
                                                                     {"read-only", Problem::ReadOnly},
                                                                     {"full", Problem::NoSpace},
                                                                     {"missing", Problem::NoFolder}};
  const auto state = STATES.find(args);
  if (state == STATES.end()) return Error{"documents takes: writable, read-only, full, missing"};
  d.fake().documents.failWith(state->second);
  return {};
}

Status storePut(Driver& d, Args args, Out) {
  const auto [key, text] = splitFirst(args);
  // The last argument turns exceptions off: text that is not JSON comes back as a discarded value,
  // which the next line refuses. A string must therefore carry its quotes: \"blue\" is stored,
  // while a bare blue is an error, and so is a key with nothing after it.
  const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (key.empty() || value.is_discarded()) return Error{"store-put takes KEY JSON"};
  // Opens the store by the same name as the store report, so what is put here can be read back
  // there. A failed write is returned as the command's failure.
  return d.stores().open(Driver::STORE_NAME)->put(key, value);
}

Status shot(Driver& d, Args args, Out) {
  if (args.empty()) return Error{"shot takes a file name"};
  std::string file = args;
  static constexpr std::string_view DEVICE = "{device}";
  // Replaces each marker, not just the first, so one script can be run for several device profiles
  // without the pictures overwriting each other: for a profile named tablet, {device}-home.png
  // becomes tablet-home.png.
  for (auto at = file.find(DEVICE); at != std::string::npos; at = file.find(DEVICE, at))
    file.replace(at, DEVICE.size(), d.options().profile.name);
  engine::Engine& engine = d.app().engine();
  // The request makes the next call draw even when nothing has changed since the last frame;
  // without it the render could be skipped. The picture is then taken from that frame, so this
  // order matters.
  engine.requestFrame();
  engine.renderIfNeeded();
  return engine.renderer().saveFramePng(file);
}

// ---- reports

Status tree(Driver& d, Args, Out out) {
  d.indexRegions();
  d.inspector().writeTree(d.app().engine().stage(), out);
  return {};
}

// The focused control (or the row of it that the keys are on): kind, name and stage
// rectangle, or none.
Status focus(Driver& d, Args, Out out) {
  const kit::Control* control = d.app().kit().focusManager().focused();
  if (!control) {
    out << "none\n";
    return {};
  }
  // The focused part can be smaller than the control, such as a single row of a list, so the kind
  // and the rectangle are taken from the part and not from the control.
  const engine::DisplayObject& part = control->focusedPart();
  const engine::Rect box = part.boundsIn(nullptr);
  // Coordinates are rounded to whole numbers, halves away from zero, so 12.5 prints as 13. Scripts
  // compare these lines as text, and rounding keeps long fractions out of them.
  out << DisplayInspector::kindOf(part) << " label=\"" << DisplayInspector::quoted(control->focusedPartName())
      << "\" x=" << std::lround(box.x) << " y=" << std::lround(box.y) << " w=" << std::lround(box.width)
      << " h=" << std::lround(box.height) << '\n';
  return {};
}

Status analytics(Driver& d, Args, Out out) {
  for (const platform::AnalyticsCall& call : d.fake().analytics.calls()) {
    // A call of neither kind prints nothing. Events join their fields with bars, as in event
    // menu|open|help|1, and an empty field still leaves its bar, so the positions hold.
    if (call.kind == platform::AnalyticsCall::Kind::ScreenView) out << "page " << call.name << '\n';
    if (call.kind == platform::AnalyticsCall::Kind::Event)
      out << "event " << call.category << '|' << call.action << '|' << call.label << '|' << call.value
          << '\n';
  }
  return {};
}

// Values print as compact JSON, so a text appears with its quotes: a key colour holding blue gives
// colour=\"blue\", and an expect on this report has to write them too.
Status store(Driver& d, Args, Out out) {
  for (const auto& [key, value] : d.stores().open(Driver::STORE_NAME)->readAll())
    out << key << '=' << value.dump() << '\n';
  return {};
}

Status opened(Driver& d, Args, Out out) {
  for (const std::string& url : d.fake().urls.opened()) out << url << '\n';
  return {};
}

Status requests(Driver& d, Args, Out out) {
  for (const std::string& request : d.fake().http.requests()) out << request << '\n';
  return {};
}

Status notifications(Driver& d, Args, Out out) {
  // One reminder a line: id, delay in seconds, payload, title. With id 7, 60 seconds, payload tip
  // and title Good morning, the line is 7 60 tip Good morning.
  for (const auto& [id, notice] : d.fake().notifications.scheduled())
    out << id << ' ' << notice.delaySeconds << ' ' << notice.payload << ' ' << notice.title << '\n';
  return {};
}

Status exports(Driver& d, Args, Out out) {
  for (const platform::FakeDocumentSaver::File& file : d.fake().documents.files())
    out << file.path.string() << ' ' << file.bytes.size() << '\n';
  return {};
}

Status webView(Driver& d, Args, Out out) {
  // The loads of the listed views come first, then the navigations' answers, so the order of the
  // lines does not tell whether a load came before a navigation.
  for (const platform::FakeWebView* view : d.fake().webViews.views()) {
    for (const std::string& url : view->loads()) out << "loaded " << url << '\n';
  }
  for (const std::string& navigation : d.navigations()) out << navigation << '\n';
  return {};
}

Status log(Driver& d, Args, Out out) {
  for (const std::string& entry : d.logLines()) out << entry << '\n';
  return {};
}

// ---- checks

// A tree line holds the words when each is one of its words, in any order: `VLButton
// y=430` holds for a button's line at that height, and not for one at y=4300.
bool holdsWords(const std::string& line, const std::vector<std::string>& wanted) {
  // Whole words are compared, not parts of them. A word wanted twice is satisfied by one
  // occurrence, and an empty list of wanted words holds for any line.
  const std::vector<std::string> has = words(line);
  return std::all_of(wanted.begin(), wanted.end(),
                     [&](const std::string& w) { return std::find(has.begin(), has.end(), w) != has.end(); });
}

// The lines of a report about shown objects: the tree's lines of hidden objects go.
platform::Result<std::vector<std::string>> shownLines(Driver& d, const std::string& report) {
  const Command* command = findCommand(report);
  // Refusing actions and checks here keeps an expect from tapping, restarting or calling itself
  // while it only means to read.
  if (!command || command->kind != Command::Kind::Report) return Error{"\"" + report + "\" is not a report"};
  std::ostringstream printed;
  // The report runs through the Driver as a script line would, only into a string. If it fails,
  // its error becomes the check's error, so a report that could not run is never taken for an
  // empty one.
  if (Status ran = d.execute(report, "", printed); !ran) return Error{ran.error()};
  std::vector<std::string> lines;
  std::istringstream in(printed.str());
  for (std::string line; std::getline(in, line);) {
    // Only the ending is tested, with its space, so a line with the word hidden further forward
    // stays.
    if (!line.ends_with(" hidden")) lines.push_back(line);
  }
  return lines;
}

Status expect(Driver& d, Args args, Out) {
  // Two splits in a row: for log lacks timed out, the first gives log and the rest, the second
  // gives lacks and timed out, so the text may hold spaces.
  const auto [report, rest] = splitFirst(args);
  // Plain names: a lambda below reads the text, and a structured binding cannot be captured.
  const auto split = splitFirst(rest);
  const std::string& verb = split.first;
  const std::string& text = split.second;
  if (report.empty() || (verb != "has" && verb != "lacks") || text.empty())
    return Error{"expect takes REPORT has|lacks TEXT"};
  const auto lines = shownLines(d, report);
  if (!lines) return Error{lines.error()};
  const auto found = std::find_if(lines.value().begin(), lines.value().end(), [&](const std::string& line) {
    // A part of the line is enough and case counts. The text is taken as written, without
    // unescaping, unlike that of expect-text.
    return line.find(text) != std::string::npos;
  });
  if (verb == "has" && found == lines.value().end())
    return Error{report + " has no line holding \"" + text + "\""};
  // For lacks, the first offending line is quoted whole, so the failure shows where the text
  // turned up.
  if (verb == "lacks" && found != lines.value().end()) return Error{report + " has \"" + *found + "\""};
  return {};
}

// "TEXT" or "TEXT within MS".
struct TextWithin {
  // The text as the script wrote it, for messages; the field after it is the unescaped form that
  // is compared with the display.
  std::string written;
  std::string text;
  // Zero, the default, means the check gives virtual time no room to pass.
  std::int64_t withinMs = 0;
};

// Splits the optional time limit off a check's text; the command's word is passed in only for the
// error message.
platform::Result<TextWithin> textWithin(const std::string& args, std::string_view command) {
  TextWithin parsed{args, args};
  // The last occurrence counts, so a text may itself contain the word. Stay within reach within
  // 500 gives the text Stay within reach and 500 ms, but Stay within reach alone is refused, since
  // reach is no number; adding within 0 makes it usable.
  if (const auto at = args.rfind(" within "); at != std::string::npos) {
    // The 8 is the length of the word with a space on either side. For Saved within 500 the match
    // is at 5, so the number is read from position 13.
    const auto ms = number(trim(args.substr(at + 8)));
    if (!ms || ms.value() < 0) return Error{std::string(command) + " takes TEXT [within MS]"};
    parsed = {trim(args.substr(0, at)), {}, static_cast<std::int64_t>(ms.value())};
    parsed.text = parsed.written;
  }
  // Tested after the limit is taken off, so a limit with no text before it is refused as well as
  // an empty argument.
  if (parsed.written.empty()) return Error{std::string(command) + " takes TEXT [within MS]"};
  parsed.text = unescape(parsed.written);
  return parsed;
}

std::string within(const TextWithin& check) {
  return check.withinMs > 0 ? " within " + std::to_string(check.withinMs) + " ms" : "";
}

Status expectText(Driver& d, Args args, Out) {
  const auto check = textWithin(args, "expect-text");
  if (!check) return Error{check.error()};
  // The condition is a function and not a value because the display has to be looked at again as
  // virtual time moves on.
  if (!d.advanceUntil(check.value().withinMs, [&] { return d.showsText(check.value().text); }))
    return Error{"no visible object shows \"" + check.value().written + "\"" + within(check.value())};
  return {};
}

Status expectNoText(Driver& d, Args args, Out) {
  const auto check = textWithin(args, "expect-no-text");
  if (!check) return Error{check.error()};
  // Holds at the first moment the text is gone. It does not prove that the text stays away for the
  // whole time given.
  if (!d.advanceUntil(check.value().withinMs, [&] { return !d.showsText(check.value().text); }))
    return Error{"a visible object shows \"" + check.value().written + "\"" + within(check.value())};
  return {};
}

Status expectCount(Driver& d, Args args, Out) {
  const auto [count, pattern] = splitFirst(args);
  const auto n = wholeNumber(count);
  // Zero is a valid count and is the way to say that no shown object matches.
  if (!n || n.value() < 0 || pattern.empty()) return Error{"expect-count takes N WORDS"};
  const auto lines = shownLines(d, "tree");
  if (!lines) return Error{lines.error()};
  const std::vector<std::string> wanted = words(pattern);
  const auto found = std::count_if(lines.value().begin(), lines.value().end(),
                                   [&](const auto& l) { return holdsWords(l, wanted); });
  // The count must be exact: more matches fail as well as fewer, and the message gives the number
  // found.
  if (found != n.value()) return Error{std::to_string(found) + " shown objects' tree lines have " + pattern};
  return {};
}

// Shown objects with these texts (or names) in drawing order; with "down", texts each
// lower on the screen than the one before.
Status expectOrder(Driver& d, Args args, Out) {
  const bool down = args.starts_with("down ");
  // The 5 is the length of the leading word with its space, which must not become part of the
  // first text.
  const std::vector<std::string> parts = splitBars(down ? args.substr(5) : args);
  std::vector<std::string> wanted;
  for (const std::string& part : parts) wanted.push_back(unescape(part));
  // One text has no order, and an empty one would match objects wrongly, so both are refused
  // before the display is searched.
  if (wanted.size() < 2 || std::any_of(wanted.begin(), wanted.end(), [](const auto& w) { return w.empty(); }))
    return Error{"expect-order takes [down] A | B | ..."};
  if (down) {
    // Empty until the first text is found, so that the first has nothing to be compared with.
    std::optional<float> above;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      const engine::DisplayObject* shown = d.firstShowing(wanted[i]);
      if (!shown) return Error{"no visible object shows \"" + wanted[i] + "\""};
      const float top = shown->boundsIn(nullptr).y;
      // Only top edges are compared, and equal ones fail: tops at 100 and 140 pass, 100 and 100 do
      // not. The same text given twice finds the same object twice and so fails too.
      if (above && top <= *above)
        return Error{"\"" + wanted[i] + "\" is not below \"" + wanted[i - 1] + "\""};
      above = top;
    }
    return {};
  }
  const auto shown = d.inspector().findAll(d.app().engine().stage(), [](const engine::DisplayObject& o) {
    return DisplayInspector::isShown(o) && (!o.name().empty() || !DisplayInspector::textOf(o).empty());
  });
  // Index of the text still looked for. Each object can move it on by one at most, and other
  // objects in between are passed over. For A | B | C against B, A, C, only A is matched, so it
  // stops at 1 and the error names B.
  std::size_t next = 0;
  for (const engine::DisplayObject* o : shown) {
    if (next < wanted.size() && (o->name() == wanted[next] || DisplayInspector::textOf(*o) == wanted[next]))
      ++next;
  }
  if (next == wanted.size()) return {};
  return Error{"not in that order from \"" + wanted[next] + "\" on"};
}

Status expectScreen(Driver& d, Args args, Out) {
  const vlback::Main* root = d.app().root();
  // A missing root or navigator counts as an empty id, so early in the start this fails with an
  // empty name instead of following a null pointer.
  const std::string shown = root && root->nav ? root->nav->activeScreenId() : std::string();
  if (shown != args) return Error{"the screen shown is \"" + shown + "\""};
  return {};
}

using Kind = Command::Kind;

// clang-format off
constexpr std::array COMMANDS = {
  Command{"wait", "MS", "lets MS milliseconds of virtual time pass", Kind::Action, false, wait},
  Command{"tap", "TEXT", "taps the frontmost shown control showing TEXT", Kind::Action, true, tap},
  Command{"tap-prefix", "TEXT", "taps the frontmost shown control whose text begins with TEXT", Kind::Action, true, tapPrefix},
  Command{"tap-name", "NAME", "taps the frontmost shown control named NAME", Kind::Action, true, tapName},
  Command{"tap-tex", "REGION", "taps the control whose picture shows the atlas region", Kind::Action, true, tapTex},
  Command{"tap-at", "X Y", "taps the stage at X, Y", Kind::Action, true, tapAt},
  Command{"drag", "X0 Y0 X1 Y1", "drags from X0, Y0 to X1, Y1 in ten frames", Kind::Action, true, drag},
  Command{"type", "TEXT", "types TEXT into the control with the keyboard focus", Kind::Action, true, type},
  Command{"key", "NAME", "presses the device's back key (back) or a keyboard's key as the window gets it: backspace, tab, shift-tab, enter, space, escape, up, down, left, right, home, end", Kind::Action, false, key},
  Command{"show", "ID", "shows the screen ID", Kind::Action, false, show},
  Command{"restart", "", "ends the application and starts it afresh on the same store", Kind::Action, false, restart},
  Command{"online", "", "the network comes back", Kind::Action, false, online},
  Command{"offline", "", "the network goes", Kind::Action, false, offline},
  Command{"fix", "LAT LNG", "the location sensor reports a position", Kind::Action, false, fix},
  Command{"permission", "allow|deny", "the user answers the location permission", Kind::Action, false, permission},
  Command{"select-notification", "ID PAYLOAD", "the user selects a reminder", Kind::Action, false, selectNotification},
  Command{"serve", "PATH FILE", "the web service answers PATH with FILE (beside the script)", Kind::Action, false, serve},
  Command{"serve-error", "PATH TEXT", "requests for PATH fail with TEXT", Kind::Action, false, serveError},
  Command{"sample-service", "", "the sample service answers what no served file does", Kind::Action, false, sampleService},
  Command{"navigate", "URL", "the showing web view's page starts a navigation", Kind::Action, true, navigate},
  Command{"web-view-crash", "", "the showing web view's page process ends", Kind::Action, true, webViewCrash},
  Command{"documents", "writable|read-only|full|missing", "how the documents folder takes what is saved from now on", Kind::Action, false, documents},
  Command{"store-put", "KEY JSON", "writes the store, read at the next start", Kind::Action, false, storePut},
  Command{"shot", "FILE", "saves the screen as PNG; {device} in FILE is the device's name", Kind::Action, true, shot},
  Command{"tree", "", "the display tree, one object a line (hidden ones marked hidden)", Kind::Report, true, tree},
  Command{"focus", "", "the focused control: kind, label and rectangle, or none", Kind::Report, true, focus},
  Command{"analytics", "", "the screen views and events tracked", Kind::Report, false, analytics},
  Command{"store", "", "the store's keys and values", Kind::Report, false, store},
  Command{"opened", "", "the addresses opened outside the application", Kind::Report, false, opened},
  Command{"requests", "", "the web requests made", Kind::Report, false, requests},
  Command{"notifications", "", "the reminders scheduled", Kind::Report, false, notifications},
  Command{"exports", "", "the documents saved for the user: path and size in bytes", Kind::Report, false, exports},
  Command{"web-view", "", "the web views' loads and the navigations' answers", Kind::Report, false, webView},
  Command{"log", "", "the debug log", Kind::Report, false, log},
  Command{"expect", "REPORT has|lacks TEXT", "a line of the report holds TEXT (or none does)", Kind::Check, false, expect},
  Command{"expect-text", "TEXT [within MS]", "a shown object shows TEXT (at the latest MS from now)", Kind::Check, true, expectText},
  Command{"expect-no-text", "TEXT [within MS]", "no shown object shows TEXT (at the latest MS from now)", Kind::Check, true, expectNoText},
  Command{"expect-count", "N WORDS", "N shown objects' tree lines hold every word", Kind::Check, true, expectCount},
  Command{"expect-order", "[down] A | B | ...", "shown texts or names in drawing order (down: each lower on the screen)", Kind::Check, true, expectOrder},
  Command{"expect-screen", "ID", "the screen shown is ID", Kind::Check, true, expectScreen},
};
// clang-format on

}  // namespace

std::span<const Command> commandTable() {
  return COMMANDS;
}

// The word must match exactly, and an unknown one gives null, which callers have to test. The
// pointer leads into the constant table, so it stays valid and must not be freed.
const Command* findCommand(std::string_view name) {
  const auto found =
      std::find_if(COMMANDS.begin(), COMMANDS.end(), [&](const Command& c) { return c.name == name; });
  return found == COMMANDS.end() ? nullptr : &*found;
}

void writeCommandList(std::ostream& out) {
  constexpr std::array<std::pair<Kind, std::string_view>, 3> HEADINGS = {{
      {Kind::Action, "Actions:"},
      {Kind::Report, "Reports, printed and read by expect (checks see shown objects only):"},
      {Kind::Check, "Checks (a script ends at the first that fails):"},
  }};
  // The table is gone through once per heading, so rows keep their order within a kind even if
  // kinds were mixed. A kind without a heading here would be left out of the help.
  for (const auto& [kind, heading] : HEADINGS) {
    out << heading << '\n';
    for (const Command& c : COMMANDS) {
      if (c.kind != kind) continue;
      std::string usage = std::string(c.name) + (c.args.empty() ? "" : " " + std::string(c.args));
      // Pads the usage to 34 characters so the summaries line up, but keeps at least one space
      // after a longer one: wait MS grows from 7 to 34, while the 41 characters of the documents
      // usage become 42. Without the maximum, the resize would cut long usages off.
      usage.resize(std::max<std::size_t>(usage.size() + 1, 34), ' ');
      out << "  " << usage << c.summary << '\n';
    }
  }
}

}  // namespace harness
