#include "runtime/app/images.h"

#include "runtime/app/statics.h"

namespace {

INQImageApp* GetImageApp() {
    if (!g_modules.GetImageApp())
        g_modules.LoadImageModule();
    return g_modules.GetImageApp();
}

}  // namespace

NQOwned<INQImage> CreateImage() {
    INQImageApp* app = GetImageApp();
    return NQOwned<INQImage>(app ? app->CreateImage() : nullptr);
}

NQOwned<INQImage> LoadImageByName(const wchar_t* name) {
    if (!name || !*name)
        return nullptr;
    NQOwned<INQImage> image = CreateImage();
    if (image && !image->LoadByName(name))
        image.reset();
    return image;
}

INQPaintingServices* GetImageServices() {
    INQImageApp* app = GetImageApp();
    return app ? app->GetPaintingServices() : nullptr;
}

INQSurfacePool* GetSurfacePool() {
    INQImageApp* app = GetImageApp();
    return app ? app->GetSurfacePool() : nullptr;
}

INQFont* GetDefaultFont() {
    INQPaintingServices* services = GetImageServices();
    return services ? services->GetDefaultFont() : nullptr;
}
