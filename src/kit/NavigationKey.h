#pragma once

namespace kit {

// The keys a focused control acts on (Tab and Escape belong to the focus manager).
enum class NavigationKey { Enter, Space, Up, Down, Left, Right, Home, End };

}  // namespace kit
