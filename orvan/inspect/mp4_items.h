// The iTunes-style item list ("ilst") read into name/value pairs.
//
// Each item's "data" child holds its value: numbers for "trkn", "disk",
// "gnre" and "tmpo" (printed into text here), text for every other item.
// A free-form item may name itself with a "name" child.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvan/inspect/mp4_file.h"

// Reads the items of an "ilst" whose content is `length` bytes from the
// current position.
void Mp4ReadItemList(Mp4File& file, uint64_t length);
void Mp4ReadTagItem(Mp4File& file, int itemType, uint64_t length);

// Appends a copy of the pair; refuses an empty name. 1, or 0 when refused
// or out of memory (the list stays as it was).
int Mp4AddTag(Mp4TagList& tags, std::string_view name, std::string_view value);
// The name of an item that does not name itself: "title" for (c)nam, ...
std::string Mp4DefaultTagName(int itemType);
