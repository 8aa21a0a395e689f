// The model's start, its tips, pain data, exercises and glossary.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/utils/GeoLoc.h"
#include "app/utils/LocalNotification.h"
#include "app/vo/PainPositionVO.h"
#include "domain/DomainFixture.h"

using nlohmann::json;
using vlback::Model;

namespace {

struct ModelTest : vlback::testing::DomainFixture {};

// Reduces exercises to their ids in list order, so that a failed comparison prints numbers instead
// of pointers.
std::vector<int> ids(const std::vector<Model::ExercisePtr>& list) {
  std::vector<int> out;
  for (const auto& ex : list) out.push_back(ex->id);
  return out;
}

}  // namespace

TEST_F(ModelTest, InitialisesInItsFixedOrder) {
  // Stored before the start so that a default can be told from a value read back: the grid step
  // below still sees 0, and only the finished model has 4.
  store("lastSeenTipIDX", 4);
  std::vector<std::string> steps;
  // What each graphics step of the exercise catalogue finds tells where it runs.
  root().registerExerciseAnimations = [&] {
    // The step runs while startModel is still at work, so getInstance must already hand out the
    // model being built.
    Model& m = Model::getInstance();
    steps.push_back("animations");
    EXPECT_EQ(m.ranges_arr.size(), 15u);
    EXPECT_EQ(m.glossary_arr.size(), 54u);
    EXPECT_EQ(m.exercises_arr.size(), 20u);
    EXPECT_TRUE(m.storage && m.network && m.geoLoc);
    EXPECT_TRUE(m.network->detecting);
  };
  root().initExGrid = [&] {
    Model& m = Model::getInstance();
    steps.push_back("initExGrid");
    EXPECT_EQ(m.selectedExerciseVO->animID, "HeadArmsAndTrunkRotation");
    // From here on the members must still hold their defaults. Notifications, specialties, pain
    // levels and tips are filled only after the grid step, so a step that reads them here finds
    // nothing.
    EXPECT_EQ(m.notification, nullptr);
    EXPECT_TRUE(m.notifications_dict.empty());
    EXPECT_TRUE(m.specialties_arr.empty());
    EXPECT_TRUE(m.painLevels.empty());
    EXPECT_TRUE(m.tips_arr.empty());
    EXPECT_EQ(m.lastSeenTipIDX, 0);
  };
  root().createVideoThumbs = [&] { steps.push_back("videoThumbs"); };
  root().platform = "ios";

  Model& model = startModel();
  EXPECT_EQ(steps, (std::vector<std::string>{"animations", "initExGrid", "videoThumbs"}));
  EXPECT_TRUE(model.isOnIOS);
  EXPECT_EQ(model.main, &root());
  EXPECT_EQ(model.currentDate(), clock.wallMs());
  EXPECT_EQ(model.notification, &vlback::LocalNotification::getInstance());
  EXPECT_EQ(model.notifications_dict.size(), 20u);
  EXPECT_EQ(model.specialties_arr.size(), 75u);
  EXPECT_EQ(model.painLevels.size(), 6u);
  EXPECT_EQ(model.lastSeenTipIDX, 4);
  EXPECT_EQ(model.tips_arr.size(), 38u);
  EXPECT_EQ(&Model::getInstance(), &model);
}

TEST_F(ModelTest, CachedPractitionersAreNamedFromTheSpecialtiesReadJustBefore) {
  // The embedded list calls id 5 "Osteopathy" and also knows 18. With this stored list ",5,18,"
  // must give the single name "Bone setting", which happens only if the specialties are loaded
  // before the practitioners.
  store("specialties_arr", json::array({{{"id", 5}, {"name", "Bone setting"}}}));
  store("practitioners_arr", json::array({{{"id", 8}, {"specialities", ",5,18,"}}}));
  Model& m = startModel();
  ASSERT_TRUE(m.selectedPractitioner);
  EXPECT_EQ(m.selectedPractitioner->specialities, std::vector<std::string>{"Bone setting"});
}

TEST_F(ModelTest, MissingGraphicsStepsAreLoggedAndSkipped) {
  // No graphics step is installed here, so the start has to get past each empty step and still
  // build the whole catalogue.
  Model& model = startModel();
  EXPECT_TRUE(log.contains("no theme (initExGrid) step installed"));
  EXPECT_FALSE(model.isOnIOS);
  EXPECT_EQ(model.exercises_arr.size(), 20u);
}

TEST_F(ModelTest, InitialValuesOfAFirstStart) {
  Model& m = startModel();
  EXPECT_TRUE(m.showTips);
  EXPECT_FALSE(m.tipSeen);
  EXPECT_EQ(m.lastSeenAnnouncementID, -1);
  EXPECT_TRUE(m.showAnnouncements);
  EXPECT_FALSE(m.newAnnouncement);
  EXPECT_FALSE(m.announcement_vo);
  // No list at all, which differs from a stored empty list; the same holds for practitioners_arr
  // below.
  EXPECT_FALSE(m.painLocations_arr);
  EXPECT_TRUE(m.recordedPainData_arr.empty());
  EXPECT_EQ(m.selectedPainDateRange, "day");
  EXPECT_TRUE(m.exerciseViewListMode);
  EXPECT_EQ(m.exScreenBackTo, "exercises");
  EXPECT_FALSE(m.practitioners_arr);
  EXPECT_FALSE(m.selectedPractitioner);
  // The index counts from 0, so 3 is the fourth range, the 20 miles checked below.
  EXPECT_EQ(m.selectedRangeIDX, 3);
  EXPECT_FALSE(m.selectedPostcode);
  EXPECT_EQ(m.practitionerBack2Link, "home");
  EXPECT_EQ(m.communityBack2Link, "home");
  EXPECT_TRUE(m.prHomeInfoMode && m.prOfficeInfoMode && m.prDrivingInfoMode && m.prCyclingInfoMode &&
              m.prPregInfoMode);
  ASSERT_EQ(m.ranges_arr.size(), 15u);
  EXPECT_EQ(m.ranges_arr.front().name, "1 mile");
  EXPECT_EQ(m.ranges_arr[3].distance, 20);
  EXPECT_EQ(m.ranges_arr[3].name, "20 miles");
  EXPECT_EQ(m.ranges_arr.back().name, "250 miles");
}

TEST_F(ModelTest, TipRotationOverLaunches) {
  // A pointer, because each relaunch returns a model to use from then on and a reference could not
  // be pointed at it.
  Model* m = &startModel();
  ASSERT_EQ(m->tips_arr.size(), 38u);
  EXPECT_EQ(m->tipsDict_arr.at(37).copy, m->tips_arr[37].copy);
  EXPECT_EQ(m->lastSeenTipIDX, 0);
  m->updateSeenTip();
  EXPECT_TRUE(m->tipSeen);
  EXPECT_EQ(*stored("lastSeenTipIDX"), 1);

  m = &relaunch();
  EXPECT_EQ(m->lastSeenTipIDX, 1);
  // A launch that ends with the tip open stores nothing.
  m = &relaunch();
  EXPECT_EQ(m->lastSeenTipIDX, 1);

  // 37 is the last of the 38 tips, so marking it as seen must wrap: 37 + 1 = 38 is stored as 0.
  store("lastSeenTipIDX", 37);
  m = &relaunch();
  EXPECT_EQ(m->lastSeenTipIDX, 37);
  m->updateSeenTip();
  EXPECT_EQ(*stored("lastSeenTipIDX"), 0);
  EXPECT_EQ(relaunch().lastSeenTipIDX, 0);

  // 38 is the first index past the end. An index outside 0 to 37 starts the rotation again at 0
  // instead of being used to look up a tip.
  for (int stale : {38, 120, -3}) {
    store("lastSeenTipIDX", stale);
    EXPECT_EQ(relaunch().lastSeenTipIDX, 0) << stale;
  }
}

TEST_F(ModelTest, TurningTheTipOffKeepsTheIndexAndLastsForLaterLaunches) {
  store("lastSeenTipIDX", 6);
  Model* m = &startModel();
  // Turning the tip off counts as seeing it for this launch but does not move the rotation on: the
  // stored index stays 6, where updateSeenTip would have stored 7.
  m->turnOffTipOfTheDay();
  EXPECT_FALSE(m->showTips);
  EXPECT_TRUE(m->tipSeen);
  EXPECT_EQ(*stored("lastSeenTipIDX"), 6);
  EXPECT_EQ(*stored("tipOn"), false);
  m = &relaunch();
  EXPECT_FALSE(m->showTips);
  EXPECT_EQ(m->lastSeenTipIDX, 6);
}

TEST_F(ModelTest, StoredPostcodeAndAnnouncementIdAreTakenAtStart) {
  store("postcode", "SW1A 1AA");
  // A stored 0 is treated as no announcement seen, so the id stays at -1, while the 9 stored later
  // is taken as it is.
  store("lastSeenAnnouncementID", 0);
  Model* m = &startModel();
  EXPECT_EQ(m->selectedPostcode, "SW1A 1AA");
  EXPECT_EQ(m->lastSeenAnnouncementID, -1);
  store("lastSeenAnnouncementID", 9);
  m = &relaunch();
  EXPECT_EQ(m->lastSeenAnnouncementID, 9);
}

TEST_F(ModelTest, PainLocationsAreTakenAsStoredAndAnEmptyListCounts) {
  store("painLocations_arr", json::array());
  Model* m = &startModel();
  ASSERT_TRUE(m->painLocations_arr);
  EXPECT_TRUE(m->painLocations_arr->empty());
  // The 7 is not text, so record 1 is dropped and logged while its neighbours on both sides are
  // kept in order.
  store("painLocations_arr", json::array({"id_2", 7, "id_7"}));
  m = &relaunch();
  EXPECT_EQ(*m->painLocations_arr, (std::vector<std::string>{"id_2", "id_7"}));
  EXPECT_TRUE(log.contains("stored \"painLocations_arr\" record 1 is unreadable"));
}

TEST_F(ModelTest, DefaultTimeScaleFollowsTheNumberOfStoredSamples) {
  // With nothing stored the scale is "day"; a stored list, even an empty one, gives at least
  // "week".
  EXPECT_EQ(startModel().selectedPainDateRange, "day");
  // The step to "month" lies between 15 and 16 samples.
  for (const auto& [count, scale] : {std::pair{0, "week"}, {15, "week"}, {16, "month"}}) {
    json list = json::array();
    // Levels stay within 0 to 5 and the times are valid, so every sample counts and the number
    // alone decides the scale.
    for (int i = 0; i < count; ++i) list.push_back({{"level", i % 6}, {"time", 1389796200000LL + i}});
    store("recordedPainData_arr", list);
    EXPECT_EQ(relaunch().selectedPainDateRange, scale) << count;
  }
}

TEST_F(ModelTest, EachTapAppendsASampleStampedWithTheClockTimeOfTheTap) {
  Model* m = &startModel();
  const std::int64_t start = clock.wallMs();
  m->recordPainLevel(5);
  // Three days are 259200000 ms, the difference expected between the two stored times.
  clock.advance(3 * 24 * 3600 * 1000LL);
  m->recordPainLevel(0);
  m->recordPainLevel(6);  // outside the scale: refused
  ASSERT_EQ(m->recordedPainData_arr.size(), 2u);
  EXPECT_EQ(m->recordedPainData_arr[0], (vlback::PainPointVO{5, start}));
  EXPECT_EQ(m->recordedPainData_arr[1], (vlback::PainPointVO{0, start + 3 * 24 * 3600 * 1000LL}));
  EXPECT_EQ(*stored("recordedPainData_arr"),
            json::array({{{"level", 5}, {"time", start}}, {{"level", 0}, {"time", start + 259200000LL}}}));

  m = &relaunch();
  ASSERT_EQ(m->recordedPainData_arr.size(), 2u);
  EXPECT_EQ(m->recordedPainData_arr[1].time, start + 259200000LL);
  // Two stored samples are fewer than 16, so the next launch opens on the week.
  EXPECT_EQ(m->selectedPainDateRange, "week");
}

TEST_F(ModelTest, DamagedSamplesAreSkipped) {
  // Only the first record is whole. The others have a level above 5, a level given as text, no
  // object at all, and no time.
  store("recordedPainData_arr", json::array({{{"level", 2}, {"time", 1389796200000LL}},
                                             {{"level", 9}, {"time", 1}},
                                             {{"level", "2"}, {"time", 1}},
                                             "sample",
                                             {{"level", 1}}}));
  Model& m = startModel();
  ASSERT_EQ(m.recordedPainData_arr.size(), 1u);
  EXPECT_EQ(m.recordedPainData_arr[0].level, 2);
}

TEST_F(ModelTest, ThePainScale) {
  const auto& levels = startModel().painLevels;
  ASSERT_EQ(levels.size(), 6u);
  // The first entry is numbered 1, although recorded samples use levels 0 to 5, so an entry's
  // number is not a sample's level.
  EXPECT_EQ(levels[0].level, 1);
  EXPECT_EQ(levels[5].name, "Very high\npain");
  EXPECT_EQ(levels[1].description, "You notice pain but it\u2019s not\nimpacting your activities");
}

TEST_F(ModelTest, ExercisesByPainArea) {
  Model& m = startModel();
  ASSERT_EQ(m.exercises_arr.size(), 20u);
  // Position and id differ: the ids run from 1 to 22 without 14 and 20, so position 13 holds id
  // 15.
  EXPECT_EQ(m.exercises_arr[13]->id, 15);
  EXPECT_EQ(m.exercisesDict_arr.at("HeadArmsAndTrunkRotation")->id, 11);
  EXPECT_EQ(m.exercisesDict_arr.count("Handstand"), 0u);
  // Areas 5 and 8 share a list, as do 6 and 7. Numbers outside 1 to 8 give 1, 2, 3 and 17, the
  // exercises found in every area's list.
  const std::vector<std::pair<int, std::vector<int>>> table = {
      {1, {1, 2, 3, 5, 6, 11, 13, 15, 17, 18, 19, 21}},
      {2, {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 15, 17, 18, 19, 21}},
      {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 16, 17, 19}},
      {4, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 16, 17, 19}},
      {5, {1, 2, 3, 4, 6, 7, 8, 11, 12, 16, 17, 19}},
      {8, {1, 2, 3, 4, 6, 7, 8, 11, 12, 16, 17, 19}},
      {6, {1, 2, 3, 8, 10, 13, 15, 17, 18, 22}},
      {7, {1, 2, 3, 8, 10, 13, 15, 17, 18, 22}},
      {0, {1, 2, 3, 17}},
      {9, {1, 2, 3, 17}},
      {-1, {1, 2, 3, 17}},
  };
  for (const auto& [area, expected] : table) EXPECT_EQ(ids(m.getExercisesByPainIDX(area)), expected) << area;
  // Compares pointers: the selection shares the catalogue's objects and does not copy them.
  EXPECT_EQ(m.getExercisesByPainIDX(3)[0], m.exercises_arr[0]);
}

TEST_F(ModelTest, GlossaryInStoredOrderWithTheSecondEntrySelected) {
  Model& m = startModel();
  ASSERT_EQ(m.glossary_arr.size(), 54u);
  EXPECT_EQ(m.selectedGlossaryVO, m.glossary_arr[1]);
  // This also proves the names unique. If two entries had the same name, the dictionary could hold
  // only one of them and the other would fail here.
  for (const auto& entry : m.glossary_arr) EXPECT_EQ(m.glossaryDict_arr.at(entry->name), entry);
}

TEST(PainPositions, TheEightSpotsInStoredOrderAndTheirAreaNumbers) {
  const auto& spots = vlback::PainPositionVO::spots();
  ASSERT_EQ(spots.size(), 8u);
  EXPECT_EQ(spots[0].id, "id_1");
  EXPECT_EQ(spots[4].x, 136);
  EXPECT_EQ(spots[7].y, 478);
  // The number comes from the id and must equal the position plus one: "id_1" gives 1 and "id_8"
  // gives 8.
  for (std::size_t i = 0; i < spots.size(); ++i)
    EXPECT_EQ(vlback::PainPositionVO::areaNumber(spots[i].id), static_cast<int>(i) + 1);
  // 0 stands for no area. "id_10" is the case that would pass as area 1 if only the first digit
  // were read.
  for (const char* other : {"id_0", "id_9", "id_10", "", "xx_1"})
    EXPECT_EQ(vlback::PainPositionVO::areaNumber(other), 0);
}
