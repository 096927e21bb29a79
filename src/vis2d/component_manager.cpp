/*
 * Keeps one fixed table of the component kinds and answers questions about it: which kinds exist,
 * which one has a given identifier, and how to build one. A row's position is the index that all
 * these functions exchange. Fill copies the rows into the manager in table order, so Find and
 * GetComponentList have nothing to report until it has run. CreateVisComponent goes straight to
 * the table and needs no manager.
 */
#include "vis2d/component_manager.h"

#include <algorithm>
#include <iterator>

#include "core/convert/format.h"
#include "core/convert/numbers.h"
#include "vis2d/components/blob_oscilloscope.h"
#include "vis2d/components/dot_fountain.h"
#include "vis2d/components/dynamic_transform.h"
#include "vis2d/components/flush.h"
#include "vis2d/components/image.h"
#include "vis2d/components/oscilloscope.h"
#include "vis2d/components/particle.h"
#include "vis2d/components/spectrum_analyzer.h"
#include "vis2d/components/starfield.h"
#include "vis2d/components/super_scope.h"
#include "vis2d/components/super_transform.h"
#include "vis2d/components/text.h"
#include "vis2d/components/transform.h"

namespace {

struct ComponentKind {
    const wchar_t* name;
    const wchar_t* guid;
    ComponentCategory category;
    // A plain function pointer, so that the whole table can be a compile-time constant.
    std::unique_ptr<CVisComponent> (*create)();
};

// Gives the constructors of unrelated classes one signature that returns the base type, so that
// they fit in the table.
template <typename Component>
std::unique_ptr<CVisComponent> Make() {
    return std::make_unique<Component>();
}

using enum ComponentCategory;

// The identifiers are compared exactly, so their mixed case must stay.
constexpr ComponentKind kComponentKinds[] = {
    {L"Transform", L"EB13A0B7-0B36-4bea-B95A-92ED8FEA86CD", Effect, Make<CTransformVisComponent>},
    {L"Flush", L"36267E6D-70E1-435e-9E2A-428EEA2D3C7E", Effect, Make<CFlushVisComponent>},
    {L"Spectrum Analyzer", L"B21F9002-EF2E-4d5b-9D40-F61B8F3B34D8", Renderer, Make<CSpectrumAnalyzerVisComponent>},
    {L"Oscilloscope", L"01F7B01F-B355-4152-83D6-DBEB8CE7C8D4", Renderer, Make<COscilloscopeVisComponent>},
    {L"Starfield", L"B8173E2F-8740-4357-8CFF-33479461B3CD", Renderer, Make<CStarfieldVisComponent>},
    {L"Text", L"BBEC668A-420F-4faa-856D-880DACE05B5B", Renderer, Make<CTextVisComponent>},
    {L"Image", L"63B96C06-29A4-4de2-9A9D-9F3E08F8C014", Renderer, Make<CImageVisComponent>},
    {L"Blob Oscilloscope", L"2657C682-8576-4bd3-8EBB-60B01409FF14", Renderer, Make<CBlobOscilloscopeVisComponent>},
    {L"Particle", L"50DAC8D1-E2A8-42a0-AF97-7D3E7B1C494F", Renderer, Make<CParticleVisComponent>},
    {L"Dot Fountain", L"0B7BF2F7-3BD5-4a48-A06C-32D7FC8CD6E8", Renderer, Make<CDotFountainVisComponent>},
    {L"Super Transform", L"DCE4B5AB-25A0-432f-B4A2-8E91B9FD1060", Effect, Make<CSuperTransformVisComponent>},
    {L"Super-Scope", L"D6CC94F2-998C-40ee-A29E-D9CBED46A145", Renderer, Make<CSuperScopeVisComponent>},
    {L"Dynamic Transform", L"91A53739-48CC-425c-89EB-0DB399261FD9", Effect, Make<CDynamicTransformVisComponent>},
};

// With 13 rows, 0 to 12 pass. The signed size keeps a negative index from turning into a large
// positive one in the comparison.
bool IsKindIndex(int index) {
    return index >= 0 && index < std::ssize(kComponentKinds);
}

}  // namespace

// Leaves `info` untouched on failure. The strings it hands out are literals from the table, so
// copies of the pointers stay valid.
int GetVisComponentInfo(int index, VISUALIZATION_COMPONENT_INFO_EX& info) {
    if (!IsKindIndex(index))
        return kVisFailed;
    const ComponentKind& kind = kComponentKinds[index];
    // The identifier goes first here, although the table puts the name first. Both have the same
    // type, so swapping them would still compile.
    info = {kind.guid, kind.name, kind.category, index};
    return kVisOk;
}

int CreateVisComponent(int index, std::unique_ptr<CVisComponent>& component) {
    // Whatever the caller's pointer held is destroyed in either case; a bad index leaves it empty.
    component = IsKindIndex(index) ? kComponentKinds[index].create() : nullptr;
    return component ? kVisOk : kVisFailed;
}

int CComponentManager::Fill() {
    m_entries.clear();
    // The count so far is the next row to ask for, so each push moves the loop on and the first
    // index past the table ends it. Entry i therefore carries index i, which GetInfo relies on.
    for (VISUALIZATION_COMPONENT_INFO_EX info; GetVisComponentInfo(GetCount(), info) == kVisOk;)
        m_entries.push_back(info);
    return kVisOk;
}

int CComponentManager::Find(const NQString& guid) const {
    const auto found = std::ranges::find_if(m_entries, [&](const auto& entry) { return guid == entry.guid; });
    return found == m_entries.end() ? -1 : found->index;
}

void CComponentManager::GetComponentList(ComponentCategory category, NQStringArray& names,
                                         NQNumberArray<int>& indexes) const {
    // Each index travels through the sort at the end of its name.
    names.RemoveAll();
    for (const VISUALIZATION_COMPONENT_INFO_EX& entry : m_entries) {
        // Row 1 becomes "Flush|1". Sorting bare names would lose track of which row each came
        // from.
        if (entry.category == category)
            names.Add(NQFormat(L"%s|%d", entry.name, entry.index));
    }
    names.Sort();

    indexes.RemoveAll();
    for (NQString& name : names) {
        // Searched from the end, so that a name may itself contain the separator. In "Flush|1" it
        // stands at 5, which gives the number 1 and the name "Flush".
        const int separator = name.ReverseFind(L'|');
        indexes.Add(NQTextToInt(name.Mid(separator + 1)));
        // Shortens the caller's string in place, so the number has to be read before this.
        name = name.Left(separator);
    }
}
