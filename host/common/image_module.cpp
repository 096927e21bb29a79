#include "common/image_module.h"

#include "common/text.h"

ImageModule::ImageModule() : m_module(LoadSiblingModule(kImageModuleName)) {
    auto* entry = m_module ? FindExport<INQImageApp*()>(m_module.Get(), ToUtf8(kImageEntryName).c_str()) : nullptr;
    m_app = entry ? entry() : nullptr;
    if (m_app)
        m_app->Start(false);
}

ImageModule::~ImageModule() {
    if (m_app)
        m_app->Stop(false);
}

NQOwned<INQImage> ImageModule::CreateImage(const NQSize& size) const {
    NQOwned<INQImage> image{m_app ? m_app->CreateImage() : nullptr};
    if (image && !image->Create(size.cx, size.cy))
        image.reset();
    return image;
}
