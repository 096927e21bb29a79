#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vis2d/vector_lanes.h"

// Runs the check with four lanes and then with the processor's widest, so that either instance of every pixel pass is
// held to its plain version on any machine.
template <typename Check>
void ForEachLaneWidth(Check check) {
    for (const int width : {4, 0}) {
        ChooseLaneWidth(width);
        SCOPED_TRACE(std::to_string(GetLaneWidth()) + " lanes");
        check();
    }
}
