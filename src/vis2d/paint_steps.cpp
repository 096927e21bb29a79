/*
 * Keeps the one watcher that each PaintStep fetches when it is constructed.
 */
#include "vis2d/paint_steps.h"

namespace {

constinit IPaintStepWatcher* g_watcher = nullptr;

}  // namespace

void WatchPaintSteps(IPaintStepWatcher* watcher) {
    g_watcher = watcher;
}

IPaintStepWatcher* GetPaintStepWatcher() {
    return g_watcher;
}
