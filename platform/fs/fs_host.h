// Device paths to host paths, for code inside platform/ only (the registry
// store, the media engines, picture decoders handing a file to a library).
// Nothing above platform/ sees a host path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ustring.h"

namespace plat {

// A device path resolved through the mount table.
struct ResolvedPath {
  std::vector<U16> components;  // normalized device components below "\"
  std::string host;             // the host path they lead to
  bool isMountPoint = false;    // the path is the top of a mount
};

// Resolves a device path: components that do not exist exactly are looked up
// without regard to case, a link to a folder is never passed through, and
// components that do not exist yet keep their device spelling. False for a
// path that is not valid, leaves its mount or lies under no mount.
bool ResolvePath(U16View devicePath, ResolvedPath* out);
bool ToHostPath(U16View devicePath, std::string* host);

// The folders mounted directly inside a device folder: their names and
// host folders.
struct MountChild {
  U16 name;
  std::string host;
};
std::vector<MountChild> MountsInside(const std::vector<U16>& folder);

// The device name of a host name: false when it has none (not UTF-8 that
// converts back unchanged, a '\', or longer than a name can be).
bool DeviceNameFromHost(std::string_view hostName, U16* name);

// Runs the test hook of SetFileStepHook (fs_file.h), if any.
void BeforeFileStep();

// Writes one line to the file system's log sink.
void FsLog(U16View line);

}  // namespace plat
