#include "runtime/loader/generic_reader.h"

#include "runtime/app/statics.h"

NQOwned<INQGenericReader> CreateGenericReader(const wchar_t* name) {
    if (!g_modules.LoadReaderModule())
        return nullptr;
    const auto create = g_modules.FindEntry<NQReaderEntry>(NQModuleTable::Kind::Reader, kReaderEntryName);
    return NQOwned<INQGenericReader>(create ? create(name) : nullptr);
}

bool HasGenericReaders() {
    return g_modules.LoadReaderModule() &&
           g_modules.FindEntry<NQReaderEntry>(NQModuleTable::Kind::Reader, kReaderEntryName) != nullptr;
}
