#pragma once

#include <vector>

#include "core/text/nq_string.h"
#include "nq/image.h"
#include "vis3d/engine/object.h"

class CDXBuffer;

struct CDXTextCannonItem {
    NQString text;
    float lifetimeMs = 1000;
    NQColor color = kColorWhite;
    bool fadeIn = true;  // It tilts up into view during the first third of its life. All fade out during the last.
    // Of kTextCenter, kTextMiddle and kTextBottom; without them it stands near the left and near the top.
    uint32_t placement = kTextCenter | kTextMiddle;
};

// Shows short messages in large letters over the scene.
class CDXTextCannon final : public CDXObject {
public:
    explicit CDXTextCannon(CDXCore& core);

    void Fire(const CDXTextCannonItem& item);
    void Update(float elapsedMs) override;

    // Oldest first.
    [[nodiscard]] std::vector<NQString> GetMessages() const;

private:
    struct Flight {
        CDXTextCannonItem item;
        CDXBuffer* buffer;  // A child.
        float ageMs = 0;
        bool started = false;  // The frame that rendered its text took long, and does not count.
    };

    [[nodiscard]] NQOwned<INQImage> RenderText(const CDXTextCannonItem& item) const;
    void Place(const Flight& flight) const;
    static void Fade(const Flight& flight);

    std::vector<Flight> m_flights;
};
