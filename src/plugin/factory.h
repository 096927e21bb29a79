#pragma once

#include "nq/player.h"

// A new visualization for the caller to delete, or null when there is none of that index. The host factory may be null.
extern "C" INQVisualization* CreateVisualization(int32_t index, INQVisualizationHostFactory* hostFactory);
