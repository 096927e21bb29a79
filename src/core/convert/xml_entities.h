#pragma once

#include <algorithm>
#include <span>
#include <string_view>

struct NQXmlEntity {
    std::wstring_view name;
    wchar_t character;
};

// The entities that XML itself defines.
inline constexpr NQXmlEntity kXmlEntities[] = {
    {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'}, {L"apos", L'\''},
};

// Zero for a name that is not in the table.
[[nodiscard]] inline wchar_t NQFindEntity(std::span<const NQXmlEntity> entities, std::wstring_view name) {
    const auto entity = std::ranges::find(entities, name, &NQXmlEntity::name);
    return entity == entities.end() ? 0 : entity->character;
}
