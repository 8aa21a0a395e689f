/*
 * Holds the application's built-in exercises and specialties to their stored values and to the
 * rules their texts must keep. For each list one test compares the records, position by position,
 * with a table written out here, and others check relations such as order, uniqueness and how a
 * name matches its animation. The exercise instructions are also split into paragraphs and parsed
 * as HTML under a narrow set of allowed tags. The tests only read the records and share no
 * changing state, so they can run in any order. An intended change to the content has to be made
 * in the matching table as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "app/embeds/ExerciseCatalogue.h"
#include "app/embeds/GlossaryTerms.h"
#include "app/embeds/Specialties.h"
#include "app/embeds/Tips.h"
#include "content/ContentText.h"
#include "content/HtmlOutline.h"

using contenttest::HtmlRules;
using vlback::ExerciseRecord;

namespace {

const std::vector<ExerciseRecord>& exercises() {
  return vlback::ExerciseCatalogue::records();
}

// Keeps the letters alone, so "Arm Swings" and "ArmSwings" both become "armswings". The cast
// matters because isalpha is not defined for negative values, which a plain char can hold for
// bytes above 127.
std::string lettersLowered(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (std::isalpha(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
  }
  return out;
}

}  // namespace

TEST(ExerciseCatalogue, HasTheTwentyExercisesWithTheirIdsAnimationsAndAreas) {
  struct Row {
    int id;
    const char* animID;
    std::vector<int> painAreas;
  };
  // Ids are not positions: 14 and 20 are not used. The pain areas are compared as lists, so their
  // order counts too, as in GoodMorning, where 8 stands before 6 and 7.
  const Row expected[] = {
      {1, "ArmAndLegExtension", {0}},
      {2, "ArmAndLegRaise", {0}},
      {3, "ArmSwings", {0}},
      {4, "BackAndHipStretch", {2, 3, 4, 5, 8}},
      {5, "BackArch", {1, 2, 3}},
      {6, "CatsPose", {1, 2, 3, 4, 5, 8}},
      {7, "ForwardBend", {2, 3, 4, 5, 8}},
      {8, "GoodMorning", {2, 3, 4, 5, 8, 6, 7}},
      {9, "HalforOneThirdSquats", {3, 4}},
      {10, "HandFingerExercise", {6, 7}},
      {11, "HeadArmsAndTrunkRotation", {1, 2, 3, 4, 5, 8}},
      {12, "KneeRaises", {2, 3, 4, 5, 8}},
      {13, "LateralNeckRotation", {1, 2, 6, 7}},
      {15, "ResistedArmCurls", {1, 2, 6, 7}},
      {16, "SeatedCalfRaises", {3, 4, 5, 8}},
      {17, "SeatedTrunkTwist", {0}},
      {18, "ShoulderShrugs", {1, 2, 6, 7}},
      {19, "SideBends", {1, 2, 3, 4, 5, 8}},
      {21, "UprightRowing", {1, 2}},
      {22, "WristRolling", {6, 7}},
  };
  // Stops the test on a different count, since the loop below indexes the records by the length of
  // this table.
  ASSERT_EQ(exercises().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ExerciseRecord& e = exercises()[i];
    EXPECT_EQ(e.id, expected[i].id) << "position " << i;
    EXPECT_EQ(e.animID, expected[i].animID) << "position " << i;
    EXPECT_EQ(e.painAreas, expected[i].painAreas) << e.animID;
  }
}

// The name is the plain-words form of the animID: the same letters, and every capital
// that starts a word of the animID starts a word of the name.
TEST(ExerciseCatalogue, EachNameSpellsItsAnimIDInPlainWords) {
  for (const ExerciseRecord& e : exercises()) {
    // With the same letters on both sides, the n-th letter of the name is the n-th character of
    // the animID, which is what lets the loops below compare positions.
    EXPECT_EQ(lettersLowered(e.name), lettersLowered(e.animID)) << e.name;
    std::set<std::size_t> nameWordStarts;  // positions in the letters-only string
    std::size_t letters = 0;
    // Starts as true so that the first letter counts as the start of a word.
    bool atWordStart = true;
    for (char c : e.name) {
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        // Only a space or a hyphen opens a new word; an apostrophe does not, so the s of "Cat's"
        // stays inside its word. Once open, the state lasts through further punctuation until a
        // letter comes.
        atWordStart = atWordStart || c == ' ' || c == '-';
        continue;
      }
      if (atWordStart) nameWordStarts.insert(letters);
      atWordStart = false;
      ++letters;
    }
    // For "Arm Swings" the word starts are 0 and 3, and ArmSwings has its capitals at 0 and 3. The
    // check goes one way only: a word of the name may begin at a small letter of the animID, as
    // "or" does in HalforOneThirdSquats.
    for (std::size_t i = 0; i < e.animID.size(); ++i) {
      if (std::isupper(static_cast<unsigned char>(e.animID[i]))) {
        EXPECT_TRUE(nameWordStarts.contains(i))
            << e.name << " has no word at letter " << i << " of " << e.animID;
      }
    }
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e.name[0]))) << e.name;
    EXPECT_EQ(e.name.find("  "), std::string::npos) << e.name;
  }
}

TEST(ExerciseCatalogue, IsAlphabeticalByNameWithRisingIdsAndTheLongestNameIsTheDefault) {
  for (std::size_t i = 1; i < exercises().size(); ++i) {
    const ExerciseRecord& a = exercises()[i - 1];
    const ExerciseRecord& b = exercises()[i];
    // Names are compared in lower case so that capitals do not affect the order. Both comparisons
    // are strict, so two neighbours with the same name or id fail as well.
    EXPECT_LT(contenttest::lowered(a.name), contenttest::lowered(b.name));
    EXPECT_LT(a.id, b.id);
  }
  // max_element gives the first of several equally long names, so the count below makes sure that
  // there is just one.
  const auto longest =
      std::max_element(exercises().begin(), exercises().end(),
                       [](const auto& a, const auto& b) { return a.name.size() < b.name.size(); });
  EXPECT_EQ(longest->animID, "HeadArmsAndTrunkRotation");
  EXPECT_EQ(std::count_if(exercises().begin(), exercises().end(),
                          [&](const auto& e) { return e.name.size() == longest->name.size(); }),
            1);
}

TEST(ExerciseCatalogue, VideoIdsHaveTheHostsFormAndAreDistinct) {
  std::set<std::string> seen;
  for (const ExerciseRecord& e : exercises()) {
    EXPECT_EQ(e.videoID.size(), 11u) << e.animID;
    EXPECT_EQ(e.videoID.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << e.videoID;
    // insert() reports false when the id is already in the set, which is how a repeated video
    // shows up.
    EXPECT_TRUE(seen.insert(e.videoID).second) << e.videoID;
  }
}

// Paragraphs split at blank lines; plain text except the last, the repetitions, which
// is one violet font element; two records break a line inside a paragraph; every
// record tells the reader to stop when the pain grows.
TEST(ExerciseCatalogue, InstructionsHaveTheirFormAndACaution) {
  // The rules for all paragraphs but the last: no tag is added to the allowed ones. The second set
  // adds font for the last paragraph.
  const HtmlRules plain{};
  const HtmlRules repetitions{.allowedTags = {"font"}};
  int recordsWithLineBreak = 0;
  for (const ExerciseRecord& e : exercises()) {
    SCOPED_TRACE(e.animID);
    const std::vector<std::string> paragraphs = contenttest::split(e.copy, "\n\n");
    // Ends the whole test rather than this record alone, as do the other fatal checks in the loop.
    ASSERT_GE(paragraphs.size(), 3u);
    int lineBreaks = 0;
    bool caution = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      const std::string& p = paragraphs[i];
      EXPECT_FALSE(p.empty());
      // This also catches a third line break in a row: the split takes two, and the one left over
      // begins the next paragraph.
      EXPECT_FALSE(std::isspace(static_cast<unsigned char>(p.front())) ||
                   std::isspace(static_cast<unsigned char>(p.back())))
          << "paragraph " << i << " has white space at an end";
      // Blank lines went with the split, so the breaks counted here are those inside a paragraph.
      lineBreaks += static_cast<int>(std::count(p.begin(), p.end(), '\n'));
      const bool last = i + 1 == paragraphs.size();
      const contenttest::HtmlDocument doc = contenttest::parseHtml(p, last ? repetitions : plain);
      ASSERT_TRUE(doc.ok()) << doc.error << " in: " << p;
      if (last) {
        ASSERT_EQ(contenttest::outline(doc.root), "font");
        // The outline above names the elements; this count also rules out text standing beside the
        // font element.
        EXPECT_EQ(doc.root.children.size(), 1u) << "text outside the font element";
        const contenttest::HtmlNode& font = doc.root.children.front();
        // The whole attribute map is compared, so any attribute besides the colour fails.
        EXPECT_EQ(font.attributes, (std::map<std::string, std::string>{{"color", "#472f91"}}));
        EXPECT_TRUE(contenttest::lowered(contenttest::textOf(font)).starts_with("repeat")) << p;
      } else {
        // Looks in each paragraph before the last and keeps the result once found. A caution
        // written only among the repetitions would not count.
        caution = caution || contenttest::lowered(p).find("stop if your pain increases") != std::string::npos;
      }
    }
    // With at most one break in a record, the sum below equals the number of records that have
    // one. Without this limit, two breaks in a single record would also add up to 2.
    EXPECT_LE(lineBreaks, 1);
    recordsWithLineBreak += lineBreaks;
    EXPECT_TRUE(caution) << "no caution to stop if the pain increases";
    EXPECT_TRUE(contenttest::isWellFormedUtf8(e.copy));
  }
  EXPECT_EQ(recordsWithLineBreak, 2);
}

TEST(SpecialtyList, HoldsTheSeventyFiveSpecialtiesInTheirStoredOrder) {
  // The order is part of what is checked, and it follows the names, not the ids. Spelling is
  // compared exactly, down to the small first letter of "sacro-Occipital Therapy".
  const std::vector<std::pair<int, std::string>> expected{
      {63, "Acupressure"},
      {18, "Acupuncture"},
      {9, "Alexander Technique"},
      {7, "Aromatherapy"},
      {38, "Tavrel Facilitators"},
      {12, "Backwise Programme"},
      {35, "Bio-Mechanics"},
      {11, "Body Control Pilates"},
      {37, "Body Stress Release"},
      {50, "Bowen Therapy"},
      {23, "Chiropody"},
      {20, "Chiropractic"},
      {75, "Counselling"},
      {15, "Cranial Osteopathy"},
      {25, "Cranio-Sacral Therapy"},
      {45, "Electro Therapy"},
      {48, "Ergonomics"},
      {16, "Exercise"},
      {69, "Expert Witnesses"},
      {2, "Healers"},
      {31, "Health & Fitness"},
      {39, "Health & Safety"},
      {68, "Holistic Medicine"},
      {67, "Homoeopathy"},
      {54, "Hydrotherapy"},
      {1, "Hypnotherapy"},
      {70, "Isokinetics"},
      {44, "Kinesiology"},
      {27, "Legal Practitioners"},
      {42, "Lifting and Handling"},
      {72, "Light Touch Therapy"},
      {59, "Maitland Mobilization"},
      {24, "Manipulation"},
      {14, "Manual Handling Training"},
      {4, "Massage"},
      {22, "McTimoney Chiropractic"},
      {3, "Medical Practitioners"},
      {26, "MusculoSkeletal Medicine"},
      {28, "Naturopathy"},
      {74, "Neurosurgery"},
      {32, "Nursing"},
      {36, "Nursing Homes"},
      {56, "Occupational Medicine"},
      {52, "Occupational Therapy"},
      {30, "Orthopaedic Surgery"},
      {66, "Orthopaedics - General"},
      {5, "Osteopathy"},
      {19, "Other"},
      {49, "Pain Management"},
      {10, "Physiotherapy"},
      {13, "Pilates"},
      {33, "Podiatry"},
      {41, "Posture"},
      {47, "Psychology"},
      {57, "Psychotherapy"},
      {65, "Radiography"},
      {6, "Reflexology"},
      {21, "Rehabilitation"},
      {43, "Reiki"},
      {71, "Relaxation"},
      {61, "Rheumatology"},
      {64, "sacro-Occipital Therapy"},
      {40, "Shiatsu"},
      {60, "Soft Tissue Manipulation"},
      {17, "Sports Injuries"},
      {46, "Stress Management"},
      {58, "Stress Therapy"},
      {29, "Surgery"},
      {8, "Swedish Massage"},
      {73, "Tai Chi"},
      {62, "Tens"},
      {55, "Trad. Chinese Medicine"},
      {34, "Training"},
      {53, "Ultrasound"},
      {51, "Yoga"},
  };
  const auto& records = vlback::Specialties::records();
  // Guards the loop, which indexes the records by the length of the expected list.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(records[i].id, expected[i].first) << "position " << i;
    EXPECT_EQ(records[i].name, expected[i].second) << "position " << i;
  }
}

// Id 12 is ours to name; it must keep the list in order by name, ignoring case, which
// every entry but the service's renamed id 38 follows.
TEST(SpecialtyList, IsOrderedByNameIgnoringCaseApartFromTheRenamedEntry) {
  std::vector<std::string> names;
  for (const auto& r : vlback::Specialties::records()) {
    // Id 38 stands between "Aromatherapy" and "Backwise Programme" under a name that begins with
    // T, so it would break the order. Lowering the rest lets "sacro-Occipital Therapy" sort after
    // "Rheumatology"; by bytes, a small s comes after every capital.
    if (r.id != 38) names.push_back(contenttest::lowered(r.name));
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // is_sorted accepts equal neighbours, so repeats are ruled out separately: a name that occurred
  // twice would make the set smaller than the list.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}
