#pragma once

#include <cstdint>
#include <memory>

#include "core/text/nq_string.h"
#include "vis2d/music_equation.h"
#include "vis2d/value_text.h"
#include "vis2d/vis_component.h"

class CComponentManager;
class CVisLayerGroup;

// How a group's picture lands on its parent's. Stored in scripts; any other value shows nothing.
enum class OutputMode : int32_t { Replace = 0, Blend = 1, Add = 2 };

// A node of a script's layer tree: one component, or a group of further pieces. It is drawn only in frames in which
// its switch equation leaves the variable `on` above 0.
class CVisLayerPiece {
public:
    // An empty piece, which is neither.
    CVisLayerPiece();
    CVisLayerPiece(const CVisLayerPiece&) = delete;
    CVisLayerPiece& operator=(const CVisLayerPiece&) = delete;
    ~CVisLayerPiece();

    // Null when the identifier names no kind of component.
    [[nodiscard]] static std::unique_ptr<CVisLayerPiece> CreateForGUID(const CComponentManager& components,
                                                                       const NQString& guid);
    [[nodiscard]] static std::unique_ptr<CVisLayerPiece> CreateGroup();

    // Replaces the content with a group that has no children.
    void MakeEmptyGroup();
    void DestroyContent();

    // At most one of the two is set.
    [[nodiscard]] CVisComponent* GetComponent() const { return m_component.get(); }
    [[nodiscard]] CVisLayerGroup* GetGroup() const { return m_group.get(); }
    // The group piece that holds this one; null for the root.
    [[nodiscard]] CVisLayerPiece* GetParent() const { return m_parent; }

    // The account of the script whose tree holds the piece; null outside one. A piece takes its group's when it is
    // added to it, and passes it on to its component or its children.
    [[nodiscard]] CVisMemoryBudget* GetMemoryBudget() const { return m_memoryBudget; }
    void UseMemoryBudget(CVisMemoryBudget* budget);

    // The switch equation, followed by the component's properties or the group's.
    int GetProperties(CVisPropertyList& list) const;
    int SetProperties(const CVisPropertyList* list);

    // `area` is the parent's whole surface.
    int SetRect(const NQRect& area);
    int Render(IVisBuffer& target, ILegacyDataObject& data, const NQRect& area);

private:
    friend class CVisLayerGroup;  // Sets the parent, and reads the rectangle.

    struct GroupSettings {
        FractionRect rectangle;
        OutputMode outputMode = OutputMode::Replace;
        bool clearEachFrame = false;
        uint32_t transparentColor = 0xFFFFFFFF;  // Compared with whole pixel words.
    };

    void GetGroupProperties(CVisPropertyList& list) const;
    void SetGroupProperties(const CVisPropertyList* list);
    int RenderGroup(IVisBuffer& target, ILegacyDataObject& data, const NQRect& area);
    void Composite(IVisBuffer& target, const NQRect& area) const;

    CVisLayerPiece* m_parent = nullptr;
    CVisMemoryBudget* m_memoryBudget = nullptr;
    std::unique_ptr<CVisComponent> m_component;
    std::unique_ptr<CVisLayerGroup> m_group;
    GroupSettings m_groupSettings;
    NQString m_switchText;
    MusicEquation m_switch;
};
