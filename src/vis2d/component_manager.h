#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/containers/string_array.h"
#include "core/text/nq_string.h"

class CVisComponent;

// The editor groups its insert menu by category.
enum class ComponentCategory : int32_t {
    Effect = 0,    // Reworks the pixels that are already there.
    Renderer = 1,  // Draws new content.
};

struct VISUALIZATION_COMPONENT_INFO_EX {
    const wchar_t* guid = L"";  // As script files store it.
    const wchar_t* name = L"";
    ComponentCategory category = ComponentCategory::Effect;
    int index = 0;
};

// Both fail for an index outside the component table.
int GetVisComponentInfo(int index, VISUALIZATION_COMPONENT_INFO_EX& info);
int CreateVisComponent(int index, std::unique_ptr<CVisComponent>& component);

// The kinds of component that a script can use.
class CComponentManager {
public:
    int Fill();

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_entries.size()); }
    [[nodiscard]] const VISUALIZATION_COMPONENT_INFO_EX& GetInfo(int index) const { return m_entries[index]; }

    // The index of the kind with exactly that identifier, or -1.
    [[nodiscard]] int Find(const NQString& guid) const;

    // The names of one category in sorted order, with their indexes at the same positions.
    void GetComponentList(ComponentCategory category, NQStringArray& names, NQNumberArray<int>& indexes) const;

private:
    std::vector<VISUALIZATION_COMPONENT_INFO_EX> m_entries;
};
