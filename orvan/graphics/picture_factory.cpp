/*
 * Makes one shared slot under a lock that covers creation as well, so two first callers cannot
 * each make a factory.
 */
#include "orvan/graphics/picture_factory.h"

#include <mutex>
#include <new>

namespace orvan {
namespace {

std::mutex g_slotLock;
PictureFactory* g_slot = nullptr;

}  // namespace

PictureFactory* ImagingFactorySingleton() {
  std::lock_guard<std::mutex> hold(g_slotLock);
  if (g_slot != nullptr) return g_slot;
  g_slot = new (std::nothrow) PictureFactory;
  if (g_slot != nullptr) g_slot->factory = plat::CreateImagingFactory();
  return g_slot;
}

PictureFactory* GetImagingFactory() {
  PictureFactory* slot = ImagingFactorySingleton();
  // Reads factory outside the lock; it was set before the lock that published the slot was
  // released.
  return slot != nullptr && slot->factory != nullptr ? slot : nullptr;
}

void ResetImagingFactoryForTest() {
  std::lock_guard<std::mutex> hold(g_slotLock);
  delete g_slot;
  g_slot = nullptr;
}

}  // namespace orvan
