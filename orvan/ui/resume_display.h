// The main window shown again.
#pragma once

// The first show (enable, show, raise, the regular timers, the resume of the
// last song) and, later, the redraw with a fade-in.
void ResumeDisplay();
