/*
 * Builds the table of libcurl functions at run time: it opens the library through a loader,
 * resolves one function after another without a test in between, and leaves the outcome to the
 * loader's finish.
 */
#include "platform/desktop/CurlLibrary.h"

#include "platform/LibraryLoader.h"

namespace platform {

Result<const CurlLibrary*> CurlLibrary::get() {
  return processWideTable<CurlLibrary>();
}

Result<CurlLibrary> CurlLibrary::load(const Sonames& sonames) {
  LibraryLoader loader;
  CurlLibrary t{};
  const SharedLibrary* curl = loader.open(sonames.curl);
  // A function added to CurlFunctions needs its own line here too, since nothing else fills in its
  // pointer.
  VL_RESOLVE(loader, curl, t, curl_easy_cleanup);
  VL_RESOLVE(loader, curl, t, curl_easy_getinfo);
  VL_RESOLVE(loader, curl, t, curl_easy_init);
  VL_RESOLVE(loader, curl, t, curl_easy_setopt);
  VL_RESOLVE(loader, curl, t, curl_easy_strerror);
  VL_RESOLVE(loader, curl, t, curl_global_init);
  VL_RESOLVE(loader, curl, t, curl_multi_add_handle);
  VL_RESOLVE(loader, curl, t, curl_multi_cleanup);
  VL_RESOLVE(loader, curl, t, curl_multi_info_read);
  VL_RESOLVE(loader, curl, t, curl_multi_init);
  VL_RESOLVE(loader, curl, t, curl_multi_perform);
  VL_RESOLVE(loader, curl, t, curl_multi_remove_handle);
  return loader.finish(std::move(t), "web requests are unavailable");
}

}  // namespace platform
