#pragma once

#include <optional>

#include "common/image_module.h"
#include "nq/ui_manager.h"

// What the skin's parts draw with.
class Studio {
public:
    explicit Studio(INQDisplayScaler& scaler) : m_scaler(scaler) {}

    [[nodiscard]] INQDisplayScaler& Scaler() const { return m_scaler; }

    // Loaded on first use, which is never under the loader lock.
    [[nodiscard]] const ImageModule& Images() { return m_images ? *m_images : m_images.emplace(); }

private:
    INQDisplayScaler& m_scaler;
    std::optional<ImageModule> m_images;
};
