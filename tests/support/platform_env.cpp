// Tests that load maps or run sequences start music; release every sound at
// the end of the run, as the program's shutdown does.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

class ReleaseSounds : public ::testing::Environment {
public:
    void TearDown() override {
        InitSoundMem();
        InitGraph();
    }
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new ReleaseSounds);

}  // namespace
