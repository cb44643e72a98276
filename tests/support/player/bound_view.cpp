// Tests of the interface and of the whole player: the screens take their
// place in the core's view table before any test runs, as start-up does.
#include <gtest/gtest.h>

#include "orvan/ui/view_binding.h"

namespace {

class BoundView : public ::testing::Environment {
 public:
  void SetUp() override { BindPlayerView(); }
};

const ::testing::Environment* const kBoundView = ::testing::AddGlobalTestEnvironment(new BoundView);

}  // namespace
