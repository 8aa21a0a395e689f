#pragma once

#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

// What every run of a model fuzzer shares: virtual time from a fixed start and the
// installed services; each run fills in fresh doubles of its own. The log stays quiet so
// the fuzzer's output is readable.
struct FuzzWorld {
  platform::ManualClock clock{1'389'796'200'000, 0};
  platform::TimerQueue timers{clock};
  platform::Services services;
  platform::ServicesScope scope{services};

  FuzzWorld() {
    platform::Log::setStderrEnabled(false);
    services.clock = &clock;
    services.timers = &timers;
  }
};
