#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/application.h"
#include "support/fixed_clock.h"
#include "support/installation.h"
#include "support/pump.h"
#include "vis2d/components/picture_loader.h"
#include "vis2d/vis_test_support.h"
#include "vis2d/visualization.h"

// A script without a window, on a clock that moves only when the test says so.
class ScriptTest : public testing::Test, public IVisualization2DOwner {
protected:
    explicit ScriptTest(int64_t memoryBudgetBytes = kScriptMemoryBudgetBytes) : m_script(*this, memoryBudgetBytes) {}

    void OnScriptLoaded() override { ++m_loadCount; }
    NQOwned<ILegacyDataObject> GetLegacyDataObject() override {
        return NQOwned<ILegacyDataObject>(m_hasPlayer ? new FakeLegacyData : nullptr);
    }
    bool MayReloadScript() override { return m_mayReload; }

    CVisLayerGroup& Root() { return m_script.GetRootGroup(); }
    IVisBuffer& Frame() { return Root().GetSurface(); }
    // Exists once a frame has been rendered.
    FakeLegacyData& Data() { return static_cast<FakeLegacyData&>(*m_script.GetDataObject()); }
    int RenderFrame(bool showFps = false) { return m_script.RenderFrame(m_area, showFps); }
    // Pictures load beside the paint, and show from the paint after their load on.
    static void WaitForPictures() {
        EXPECT_TRUE(WaitUntil([] { return !CPictureLoader::AreAnyAtWork(); }));
    }
    // A frame, then the frame that shows the pictures that the first began to load.
    int RenderFrameWithPictures() {
        RenderFrame();
        WaitForPictures();
        return RenderFrame();
    }

    CVisLayerPiece& AddGroup(CVisLayerGroup& parent, PropertyValues values = {}) {
        CVisLayerPiece& piece = parent.Append(CVisLayerPiece::CreateGroup());
        Configure(piece, values);
        return piece;
    }

    CVisLayerPiece& AddComponent(CVisLayerGroup& parent, std::wstring_view name, PropertyValues values = {}) {
        const CComponentManager& kinds = m_script.GetComponentManager();
        int index = 0;
        while (kinds.GetInfo(index).name != name)
            ++index;
        CVisLayerPiece& piece = parent.Append(CVisLayerPiece::CreateForGUID(kinds, kinds.GetInfo(index).guid));
        Configure(piece, values);
        piece.SetRect(parent.GetSurfaceRect());
        return piece;
    }

    // The tree in one line: "Flush [Text []] Image".
    static std::wstring Outline(const CVisLayerGroup& group) {
        std::wstring outline;
        for (const auto& child : group.GetChildren()) {
            EXPECT_EQ(child->GetParent(), &group.GetPiece());
            outline += outline.empty() ? L"" : L" ";
            outline += child->GetGroup() ? L"[" + Outline(*child->GetGroup()) + L"]" : child->GetComponent()->GetName();
        }
        return outline;
    }

    FixedClock m_clock;
    TemporaryFolder m_folder;
    std::filesystem::path m_file = m_folder / L"script.wzv";
    NQRect m_area{0, 0, 40, 30};
    bool m_hasPlayer = true;
    bool m_mayReload = true;
    int m_loadCount = 0;
    CVisualization m_script;
};
