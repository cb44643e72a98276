// The interface's rectangle test: left and top edges inside, right and
// bottom edges outside.
#pragma once

inline bool PointInRect(int px, int py, int left, int top, int right, int bottom) {
  return left <= px && px < right && top <= py && py < bottom;
}
