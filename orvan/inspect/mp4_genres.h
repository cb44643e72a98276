// The ID3v1 genre list with the common extension list (148 names), as MP4
// "gnre" items number them: number n names entry n - 1.
#pragma once

constexpr int kGenreCount = 148;

// The name of entry `index` (0 to 147), null outside.
const char* GenreName(int index);
