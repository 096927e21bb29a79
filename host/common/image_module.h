#pragma once

#include "common/this_module.h"
#include "nq/image.h"

// NQImage.dll from the folder of this binary, loaded and started for as long as the object exists.
class ImageModule {
public:
    ImageModule();
    ImageModule(const ImageModule&) = delete;
    ImageModule& operator=(const ImageModule&) = delete;
    ~ImageModule();

    // False when the module is missing.
    explicit operator bool() const { return m_app != nullptr; }
    INQImageApp* operator->() const { return m_app; }

    // A transparent image; null when it cannot be made.
    [[nodiscard]] NQOwned<INQImage> CreateImage(const NQSize& size) const;

private:
    UniqueModule m_module;
    INQImageApp* m_app = nullptr;
};
