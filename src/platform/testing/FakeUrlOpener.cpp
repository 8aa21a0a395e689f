/*
 * Sorts addresses into opened and refused lists without launching anything. The refused list keeps
 * the raw address, while the log and the returned error use its forLog() form.
 */
#include "platform/testing/FakeUrlOpener.h"

#include "platform/Address.h"
#include "platform/Log.h"

namespace platform {

Status FakeUrlOpener::open(std::string_view url) {
  if (!isAllowed(url)) {
    refused_.emplace_back(url);
    logWarning("refused to open ", Address::forLog(url),
               ": not a well-formed http, https, tel or mailto address");
    return Error{"address not allowed: " + Address::forLog(url)};
  }
  opened_.emplace_back(url);
  return {};
}

}  // namespace platform
