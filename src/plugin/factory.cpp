/*
 * Maps an index to a newly allocated visualization and passes the host factory on to its
 * constructor.
 */
#include "plugin/factory.h"

#include "plugin/host2d/host_2d.h"
#include "vis3d/host/host_3d.h"
#include "web/trackinfo/track_info_visualization.h"

namespace {

// Stored in the player's settings.
enum class VisualizationIndex : int32_t { TrackInfo = 0, Scenes3D = 1, Effects2D = 2 };

}  // namespace

INQVisualization* CreateVisualization(int32_t index, INQVisualizationHostFactory* hostFactory) {
    // The cast is valid for any int32_t; a value such as 3 matches no case and ends at the null
    // below.
    switch (static_cast<VisualizationIndex>(index)) {
    case VisualizationIndex::TrackInfo:
        return new CTrackInfoVisualization(hostFactory);
    case VisualizationIndex::Scenes3D:
        return new C3DVisualizations(hostFactory);
    case VisualizationIndex::Effects2D:
        return new C2DVisualizations(hostFactory);
    }
    return nullptr;
}
