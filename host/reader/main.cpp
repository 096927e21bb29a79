// The entry of NQReader.dll.

#include <filesystem>

#include "common/text.h"
#include "common/this_module.h"
#include "nq/reader.h"
#include "reader/file_reader.h"
#include "reader/http_reader.h"
#include "reader/resource_name.h"

extern "C" {

// Readers share nothing, so there is nothing to start or to stop.
__declspec(dllexport) void NQReaderInitialize(bool) {}
__declspec(dllexport) void NQReaderUninitialize(bool) {}

__declspec(dllexport) INQGenericReader* CreateGenericReaderDLL(const wchar_t* name) {
    const std::wstring installDrive = std::filesystem::path(ThisModuleFolder()).root_name();
    ResourceName resource = ParseResourceName(TextOf(name), installDrive);
    if (resource.kind == ResourceName::Kind::Internet)
        return new HttpReader(std::move(resource.location));
    return new FileReader(std::move(resource.location));
}

}  // extern "C"
