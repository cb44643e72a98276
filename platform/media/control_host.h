// The control-hosting window class "AtlAxWin80": a window of this class
// whose text is a class id creates that control while it is made (the
// creation fails when no engine answers the class id). The program then
// takes the control from the window.
#pragma once

#include <memory>

#include "platform/media/media_control.h"
#include "platform/window/window.h"

namespace plat {

inline constexpr char16_t kControlHostClass[] = u"AtlAxWin80";

// Makes the class known to the window system (again after a reset of the
// window system; a class already known stays as it is).
void PrepareControlHostClass();
// The control the host window made, handed over once; null afterwards or
// for any other window.
std::unique_ptr<MediaControl> TakeHostedControl(Hwnd host);

}  // namespace plat
