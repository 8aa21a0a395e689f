#pragma once

#include <curl/curl.h>

#include <string>

#include "platform/LibraryTable.h"
#include "platform/Result.h"

namespace platform {

// The libcurl functions the web client uses. The library (with its TLS, Kerberos, LDAP
// and SSH libraries) is loaded on first use, so it costs the application's start nothing.
struct CurlFunctions {
  decltype(&::curl_easy_cleanup) curl_easy_cleanup;
  decltype(&::curl_easy_getinfo) curl_easy_getinfo;
  decltype(&::curl_easy_init) curl_easy_init;
  decltype(&::curl_easy_setopt) curl_easy_setopt;
  decltype(&::curl_easy_strerror) curl_easy_strerror;
  decltype(&::curl_global_init) curl_global_init;
  decltype(&::curl_multi_add_handle) curl_multi_add_handle;
  decltype(&::curl_multi_cleanup) curl_multi_cleanup;
  decltype(&::curl_multi_info_read) curl_multi_info_read;
  decltype(&::curl_multi_init) curl_multi_init;
  decltype(&::curl_multi_perform) curl_multi_perform;
  decltype(&::curl_multi_remove_handle) curl_multi_remove_handle;
};

class CurlLibrary : public LibraryTable<CurlFunctions> {
 public:
  struct Sonames {
    std::string curl = "libcurl.so.4";
  };
  // The table of the process, loaded on the first call (from any thread); an error (the
  // same each time) when the library or one of its functions is missing.
  static Result<const CurlLibrary*> get();
  static Result<CurlLibrary> load(const Sonames& sonames);
};

}  // namespace platform
