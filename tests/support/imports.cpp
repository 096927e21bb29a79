#include "support/imports.h"

namespace {

// The linker aligns the tables of a module's imports to less than their fields need.
template <class Record>
Record ReadAt(const uint8_t* place) {
    Record record;
    std::memcpy(&record, place, sizeof(record));
    return record;
}

}  // namespace

void** FindImportSlot(HMODULE module, const char* function) {
    auto* const base = reinterpret_cast<uint8_t*>(module);
    const auto dos = ReadAt<IMAGE_DOS_HEADER>(base);
    const auto headers = ReadAt<IMAGE_NT_HEADERS>(base + dos.e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;

    // The lookup table names what the address table beside it holds the addresses of.
    for (uint8_t* entry = base + imports.VirtualAddress;; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto library = ReadAt<IMAGE_IMPORT_DESCRIPTOR>(entry);
        if (!library.Name)
            return nullptr;
        if (!library.OriginalFirstThunk)
            continue;
        for (size_t i = 0;; ++i) {
            const auto name =
                ReadAt<IMAGE_THUNK_DATA>(base + library.OriginalFirstThunk + i * sizeof(IMAGE_THUNK_DATA));
            if (!name.u1.AddressOfData)
                break;
            if (IMAGE_SNAP_BY_ORDINAL(name.u1.Ordinal))
                continue;
            const auto* named = reinterpret_cast<const char*>(base + name.u1.AddressOfData + sizeof(WORD));
            if (std::strcmp(named, function) == 0)
                return reinterpret_cast<void**>(base + library.FirstThunk + i * sizeof(IMAGE_THUNK_DATA));
        }
    }
}
