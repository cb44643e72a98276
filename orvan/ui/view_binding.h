// The screens take their place in the core's view table (orvan/core/
// services.h): called first at start-up, before anything in the core can
// tell the screens something.
#pragma once

void BindPlayerView();
