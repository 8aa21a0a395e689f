/*
 * Builds the fixed list that ties each screen identifier to a factory for its class and to the
 * screen that follows its completion. A small template writes each row, so the class in angle
 * brackets decides what an identifier opens. The rows are made on the first call to entries() and
 * later calls return the same list, while a screen is built only when its row's factory runs.
 */
#include "app/ScreenTable.h"

#include "app/Main.h"
#include "app/screens/Community.h"
#include "app/screens/Dashboard.h"
#include "app/screens/Exercise.h"
#include "app/screens/Exercises.h"
#include "app/screens/ExercisesPlan.h"
#include "app/screens/Glossary.h"
#include "app/screens/GlossaryTerm.h"
#include "app/screens/Home.h"
#include "app/screens/Information.h"
#include "app/screens/Kestwell.h"
#include "app/screens/Legal.h"
#include "app/screens/PainLevels.h"
#include "app/screens/PainLocator.h"
#include "app/screens/Practitioner.h"
#include "app/screens/PractitionerDetail.h"
#include "app/screens/PractitionerSearch.h"
#include "app/screens/Prevention.h"
#include "app/screens/PreventionCycling.h"
#include "app/screens/PreventionDriving.h"
#include "app/screens/PreventionHome.h"
#include "app/screens/PreventionOffice.h"
#include "app/screens/PreventionPregnant.h"
#include "app/screens/Start.h"
#include "app/screens/Velmora.h"

namespace vlback {

namespace {

// T must derive from kit::Screen and have a default constructor. The lambda captures nothing and
// makes a new T on each call, so two calls give two separate screens, each owned by its caller.
template <class T>
ScreenTable::Entry entry(std::string_view id, std::string_view completionTarget) {
  // Both views are stored without copying their text, so the identifiers must live as long as the
  // table.
  return {id, completionTarget, [] { return std::unique_ptr<kit::Screen>(std::make_unique<T>()); }};
}

}  // namespace

const std::vector<ScreenTable::Entry>& ScreenTable::entries() {
  // The targets form a way back: Main::PAIN_LEVELS completes to Main::PAIN_LOCATOR, which
  // completes to Main::HOME.
  static const std::vector<Entry> table{
      entry<Start>(Main::START, ""),
      entry<Home>(Main::HOME, ""),
      entry<PainLocator>(Main::PAIN_LOCATOR, Main::HOME),
      entry<PainLevels>(Main::PAIN_LEVELS, Main::PAIN_LOCATOR),
      entry<Dashboard>(Main::DASHBOARD, Main::HOME),
      entry<Exercises>(Main::EXERCISES, Main::HOME),
      entry<Exercise>(Main::EXERCISE, Main::EXERCISES),
      entry<ExercisesPlan>(Main::EXERCISE_PLAN, Main::DASHBOARD),
      entry<Glossary>(Main::GLOSSARY, Main::INFORMATION),
      entry<GlossaryTerm>(Main::GLOSSARY_TERM, Main::GLOSSARY),
      entry<Information>(Main::INFORMATION, Main::HOME),
      entry<Prevention>(Main::PREVENTION, Main::HOME),
      entry<PreventionCycling>(Main::PREVENTION_CYCLING, Main::PREVENTION),
      entry<PreventionDriving>(Main::PREVENTION_DRIVING, Main::PREVENTION),
      entry<PreventionHome>(Main::PREVENTION_HOME, Main::PREVENTION),
      entry<PreventionOffice>(Main::PREVENTION_OFFICE, Main::PREVENTION),
      entry<PreventionPregnant>(Main::PREVENTION_PREGNANT, Main::PREVENTION),
      entry<Velmora>(Main::VELMORA, Main::INFORMATION),
      entry<Kestwell>(Main::KESTWELL, Main::INFORMATION),
      entry<Legal>(Main::LEGAL, Main::INFORMATION),
      entry<Practitioner>(Main::PRACTITIONER, Main::HOME),
      entry<PractitionerSearch>(Main::PRACTITIONER_SEARCH, Main::PRACTITIONER),
      entry<PractitionerDetail>(Main::PRACTITIONER_DETAIL, Main::PRACTITIONER),
      entry<Community>(Main::COMMUNITY, Main::HOME),
  };
  return table;
}

}  // namespace vlback
