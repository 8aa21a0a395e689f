/*
 * Checks that the table of vector library functions loads with its entries resolved, or fails as a
 * whole with an error naming the library it could not find.
 */
#include <gtest/gtest.h>

#include "engine/vector/VectorLibrary.h"
#include "support/LateBoundTable.h"

namespace engine {
namespace {

TEST(VectorLibrary, LoadsWithEveryEntryResolved) {
  const auto library = VectorLibrary::get();
  ASSERT_TRUE(library.ok()) << library.error();
  EXPECT_EQ(testing_support::unresolvedEntries(static_cast<const VectorFunctions&>(*library.value())), 0u);
  EXPECT_EQ(VectorLibrary::get().value(), library.value()) << "one table for the process";
}

TEST(VectorLibrary, AMissingLibraryFailsTheWholeTableNamingIt) {
  VectorLibrary::Sonames sonames;
  // The other names keep their defaults, so cairo must not turn up in the error.
  sonames.rsvg = "librsvg-vl-missing.so.2";
  const auto library = VectorLibrary::load(sonames);
  ASSERT_FALSE(library.ok());
  EXPECT_NE(library.error().find("librsvg-vl-missing.so.2"), std::string::npos) << library.error();
  EXPECT_EQ(library.error().find("cairo"), std::string::npos) << "only what is missing: " << library.error();
}

}  // namespace
}  // namespace engine
