/*
 * Runs the registered tests after switching on one runtime setting for all.
 */
#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    scriven::setTrapRethrowsForeignErrors(true);
    return RUN_ALL_TESTS();
}
