/*
 * A stateless Clock that reports the machine's real time.
 */
#pragma once

#include "platform/Clock.h"

namespace platform {

class SystemClock final : public Clock {
 public:
  std::int64_t wallMs() const override;
  std::int64_t monotonicMs() const override;
};

}  // namespace platform
