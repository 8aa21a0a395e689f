/*
 * Checks opening shared libraries at run time, first one library and one symbol at a time, then
 * through a loader that fills a table of function pointers and gathers the failures. The C maths
 * library serves as the library that is present, and made-up names stand for what is absent.
 * Errors must carry the name that could not be found.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/LibraryLoader.h"
#include "platform/SharedLibrary.h"

using platform::LibraryLoader;
using platform::SharedLibrary;

namespace {

// A small table of the kind the loader fills, each member named after the symbol it is to hold.
struct MathFunctions {
  double (*cos)(double);
  double (*sqrt)(double);
};

}  // namespace

TEST(SharedLibrary, FindsAFunctionByNameAndCallsIt) {
  auto libm = SharedLibrary::open("libm.so.6");
  ASSERT_TRUE(libm.ok()) << libm.error();
  EXPECT_EQ(libm.value().soname(), "libm.so.6");
  auto cosine = libm.value().symbol("cos");
  ASSERT_TRUE(cosine.ok()) << cosine.error();
  // The symbol comes back untyped, so the caller must cast it to the function's true signature.
  // The cosine of 0 is 1.
  EXPECT_DOUBLE_EQ(reinterpret_cast<double (*)(double)>(cosine.value())(0.0), 1.0);

  // Moved, it still holds the library; the moved-from one holds nothing.
  SharedLibrary moved = std::move(libm).value();
  EXPECT_TRUE(moved.symbol("sqrt").ok());
}

TEST(SharedLibrary, AMissingLibraryOrSymbolIsAClearError) {
  auto missing = SharedLibrary::open("libvl-no-such-library.so.7");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libvl-no-such-library.so.7"), std::string::npos) << missing.error();
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

  EXPECT_FALSE(SharedLibrary::open("").ok());

  auto libm = SharedLibrary::open("libm.so.6");
  ASSERT_TRUE(libm.ok());
  auto absent = libm.value().symbol("vl_no_such_function");
  ASSERT_FALSE(absent.ok());
  EXPECT_NE(absent.error().find("vl_no_such_function"), std::string::npos) << absent.error();
}

TEST(LibraryLoader, ResolvesEveryEntryOrNamesEverythingMissing) {
  {
    LibraryLoader loader;
    MathFunctions t{};
    const SharedLibrary* libm = loader.open("libm.so.6");
    VL_RESOLVE(loader, libm, t, cos);
    VL_RESOLVE(loader, libm, t, sqrt);
    ASSERT_TRUE(loader.status().ok()) << loader.status().error();
    EXPECT_DOUBLE_EQ(t.sqrt(16.0), 4.0);
    // The loader hands over the one library it opened. The pointers in the table are good only
    // while that library stays open.
    EXPECT_EQ(loader.release().size(), 1u);
  }
  {
    LibraryLoader loader;
    MathFunctions t{};
    const SharedLibrary* libm = loader.open("libm.so.6");
    // Calling resolve directly lets the symbol's name differ from the member's, which the misspelt
    // entry needs.
    loader.resolve(libm, t.cos, "cos");
    loader.resolve(libm, t.sqrt, "vl_sqrt_misspelt");
    const SharedLibrary* absent = loader.open("libvl-absent.so.1");
    EXPECT_EQ(absent, nullptr);
    loader.resolve(absent, t.cos, "cos");  // nothing more to report for a missing library
    // One status reports both faults, so loading does not stop at the first.
    const platform::Status status = loader.status();
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("vl_sqrt_misspelt"), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("libvl-absent.so.1"), std::string::npos) << status.error();
    EXPECT_EQ(t.sqrt, nullptr);
    // The cosine was asked for from libm first, yet the entry must end null, since the last
    // request for it went to the absent library.
    EXPECT_EQ(t.cos, nullptr);
  }
}
