#pragma once

namespace vlback {

// A length of the 640 x 960 portrait design as whole pixels of the real stage (the
// whole stage: on tablets the width includes the side menu). The fraction is dropped.
int relativeX(double length);
int relativeY(double length);

}  // namespace vlback
