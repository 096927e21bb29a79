#pragma once

#include "nq/geometry.h"

class CVisMemoryBudget;
class CVisPropertyList;
class ILegacyDataObject;
class IVisBuffer;

// Results of the engine's operations.
inline constexpr int kVisOk = 0;
inline constexpr int kVisFailed = -1;

// One effect of a script: it owns its settings and draws a frame at a time into its group's surface.
//
// SetProperties, SetRect and Reset only note what changed and clear m_initialized; the next Render then
// compiles equations and builds tables through Initialize.
class CVisComponent {
public:
    CVisComponent() = default;
    CVisComponent(const CVisComponent&) = delete;
    CVisComponent& operator=(const CVisComponent&) = delete;
    virtual ~CVisComponent() = default;

    // Appends one record per property, in the order of the editor's rows and of the script file.
    virtual int GetProperties(CVisPropertyList& /*list*/) const { return kVisOk; }
    // Restores the defaults, then takes the records that it knows, first to last. The list may be null.
    virtual int SetProperties(const CVisPropertyList* /*list*/) { return kVisOk; }
    virtual int Randomize() { return kVisOk; }
    virtual int Render(IVisBuffer& target, ILegacyDataObject& data) = 0;
    // The whole surface of the component's group. It is empty while the group is not laid out.
    virtual int SetRect(const NQRect& /*area*/) { return kVisOk; }
    virtual int Reset() { return kVisOk; }
    virtual int Initialize() { return kVisOk; }

    // The component's kind as script files name it. Both texts belong to the component table.
    [[nodiscard]] const wchar_t* GetGuid() const { return m_guid; }
    [[nodiscard]] const wchar_t* GetName() const { return m_name; }
    void SetIdentity(const wchar_t* guid, const wchar_t* name) {
        m_guid = guid;
        m_name = name;
    }

    // The account of the script that holds the component, for buffers that grow with its values; null outside a
    // script. A buffer that it refuses is not made, and what needs it draws nothing.
    [[nodiscard]] CVisMemoryBudget* GetMemoryBudget() const { return m_memoryBudget; }
    void UseMemoryBudget(CVisMemoryBudget* budget) { m_memoryBudget = budget; }

protected:
    bool m_initialized = false;

private:
    const wchar_t* m_guid = L"";
    const wchar_t* m_name = L"";
    CVisMemoryBudget* m_memoryBudget = nullptr;
};
