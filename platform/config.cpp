/*
 * Holds the program's single Config, built on the first GetConfig call and shared by reference, so
 * a change reaches every caller.
 */
#include "platform/config.h"

namespace plat {

Config& GetConfig() {
  static Config config;
  return config;
}

}  // namespace plat
