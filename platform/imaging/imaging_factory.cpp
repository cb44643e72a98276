/*
 * Hands out one function-local static factory, or null while an atomic flag is set; clearing the
 * flag brings the same object back.
 */
#include "platform/imaging/imaging_factory.h"

#include <atomic>

namespace plat {
namespace {

std::atomic<bool> g_unavailable{false};

}  // namespace

ImagingFactory* CreateImagingFactory() {
  static ImagingFactory factory;
  return g_unavailable.load(std::memory_order_relaxed) ? nullptr : &factory;
}

void SetImagingUnavailable(bool unavailable) { g_unavailable.store(unavailable, std::memory_order_relaxed); }

}  // namespace plat
