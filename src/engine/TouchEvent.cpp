/*
 * Forwards a claim to the processor, given one and a current target.
 */
#include "engine/TouchEvent.h"

#include "engine/TouchProcessor.h"

namespace engine {

void TouchEvent::claim() {
  if (processor_ && current_) processor_->claim(touch_.id(), *current_);
}

}  // namespace engine
