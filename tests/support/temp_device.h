// A throw-away device for tests: a fresh host folder holding the device
// folder and the storage card, mounted as the platform's defaults.
#pragma once

#include <string>

namespace test {

class TempDevice {
 public:
  TempDevice();
  ~TempDevice();
  TempDevice(const TempDevice&) = delete;
  TempDevice& operator=(const TempDevice&) = delete;

  const std::string& root() const { return root_; }    // holds both folders
  std::string deviceHost() const { return root_ + "/device"; }
  std::string cardHost() const { return root_ + "/card"; }

  // Writes a host file (making its folders), relative to root().
  void Write(const std::string& relative, const std::string& bytes = "x") const;
  void MakeFolder(const std::string& relative) const;
  std::string Read(const std::string& relative) const;

 private:
  std::string root_;
};

}  // namespace test
