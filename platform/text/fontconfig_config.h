// Owns one fontconfig configuration (the system's fonts and rules), so the
// process holds no fontconfig state of its own past its end.
#pragma once

#include <fontconfig/fontconfig.h>

namespace plat::fonts {

class FontconfigConfig {
 public:
  FontconfigConfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontconfigConfig() {
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  FontconfigConfig(const FontconfigConfig&) = delete;
  FontconfigConfig& operator=(const FontconfigConfig&) = delete;

  FcConfig* get() const { return config_; }

 private:
  FcConfig* config_;
};

}  // namespace plat::fonts
