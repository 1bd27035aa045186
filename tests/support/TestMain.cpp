// Test entry point: every test process gets its own settings folder and runtime
// folder, and Qt's offscreen platform unless a display platform was chosen.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrepareTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
