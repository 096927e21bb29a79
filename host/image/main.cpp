// The entry of NQImage.dll.

#include "common/started_services.h"
#include "image/fonts.h"
#include "image/image.h"

namespace {

constinit StartedServices<PaintingServices> g_services;

// The pool is a private base, so outside code gets it through GetSurfacePool alone, where `this`
// still converts.
class ImageApp final : public INQImageApp, private INQSurfacePool {
public:
    void Start(bool) override { g_services.Start(); }
    void Stop(bool) override { g_services.Stop(); }

    // Null while there are no services, so a caller must test the result.
    INQImage* CreateImage() override { return g_services.Get() ? new Image(*g_services.Get()) : nullptr; }
    INQPaintingServices* GetPaintingServices() override { return g_services.Get(); }
    INQSurfacePool* GetSurfacePool() override { return this; }

    void SetScaleFactor(double factor) override {
        if (PaintingServices* services = g_services.Get())
            services->SetScaleFactor(factor);
    }

private:
    // A surface is cheap to make, so none is kept for later.
    void ReturnSurface(INQImage* surface) override {
        // Null is let through, as CreateImage can return it.
        if (surface)
            surface->Delete();
    }
};

constinit ImageApp g_app;

}  // namespace

// The caller borrows an object of static lifetime and must not delete it.
extern "C" __declspec(dllexport) INQImageApp* GetNQImageAppDLL() {
    return &g_app;
}
