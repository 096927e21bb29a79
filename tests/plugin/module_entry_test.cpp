/*
 * Loads the built plug-in module and tests it from outside, through its exported functions alone.
 * The fixture loads the module anew for each test and calls exports by name; the registration test
 * then reads the settings that those calls wrote, and another walks the export and import tables
 * of the mapped image. The last two tests need no fixture: one runs a separate player process and
 * judges it by exit code and output, the other stops the shared tools to make registration fail.
 */
#include <gmock/gmock.h>

#include "base/unique_handle.h"
#include "runtime/app/settings.h"
#include "runtime/app/tools.h"
#include "support/application.h"
#include "support/child_process.h"

namespace {

using testing::IsEmpty;

class ModuleEntry : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_module); }

    HRESULT Call(const char* entry) const { return FindExport<HRESULT()>(m_module.Get(), entry)(); }

    static NQSettingsKey OpenRegistration(const std::wstring& name) {
        return OpenSettingsKey((L"Plugins\\Display\\" + name).c_str());
    }

    const std::wstring m_names[3] = {L"Track Info", L"3D Visualizations", L"Visualizations"};
    // Must stay declared before m_module, whose initializer loads from this path; members are
    // initialized in the order of their declaration.
    const std::filesystem::path m_path = InstallationFolder() / L"NQVis.dll";
    UniqueModule m_module{::LoadLibraryW(m_path.c_str())};
};

TEST_F(ModuleEntry, RegistersAndUnregistersItsThreeVisualizations) {
    ASSERT_EQ(Call("DllRegisterServer"), S_OK);
    for (int index = 0; index < 3; ++index) {
        const NQSettingsKey key = OpenRegistration(m_names[index]);
        EXPECT_EQ(key.GetInt(L"IVersion"), 3);
        // The default of -1 keeps a missing value from passing as index 0.
        EXPECT_EQ(key.GetInt(L"Index", -1), index);
        EXPECT_EQ(key.GetString(L"Path").View(), m_path.native());
        EXPECT_EQ(key.GetString(L"Version").View(), L"1.0.1");
        EXPECT_EQ(key.GetString(L"Description").View(), L"Talvex main display plug-ins.");
        for (const wchar_t* text : {L"Company", L"URL", L"Copyright"})
            EXPECT_FALSE(key.GetString(text).IsEmpty()) << text;
    }

    EXPECT_EQ(Call("DllUnregisterServer"), S_OK);
    for (const std::wstring& name : m_names)
        EXPECT_FALSE(OpenRegistration(name)) << name;
}

TEST_F(ModuleEntry, ExportsItsThreeFunctionsAndImportsOnlyTheSystem) {
    const auto* image = reinterpret_cast<const char*>(m_module.Get());
    // The loader has already mapped the image, so every relative address in its headers becomes a
    // pointer by adding the module's base; no translation through file sections is needed.
    const auto& headers =
        *reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const auto directory = [&](int entry) {
        return image + headers.OptionalHeader.DataDirectory[entry].VirtualAddress;
    };

    const auto& exports = *reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    std::vector<std::string> names;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        DWORD offset = 0;
        // AddressOfNames leads to an array of 32-bit relative addresses, one for each name, not to
        // the names themselves.
        std::memcpy(&offset, image + exports.AddressOfNames + i * sizeof(offset), sizeof(offset));
        names.emplace_back(image + offset);
    }
    // The linker sorts the name table for binary search, so the order expected here is
    // alphabetical and does not depend on the order in the source.
    EXPECT_THAT(names, testing::ElementsAre("CreateVisualization", "DllRegisterServer", "DllUnregisterServer"));

    auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
    // A descriptor with a zero name ends the import table; it carries no count.
    for (; import->Name; ++import) {
        const std::string library = image + import->Name;
        EXPECT_TRUE(std::filesystem::exists("C:\\Windows\\System32\\" + library)) << library;
        EXPECT_FALSE(library.starts_with("d3d") || library.starts_with("ddraw")) << library;
    }
}

// That program is written in C and knows none of the project's headers, so it notices any slot or record that moves.
TEST(ModuleEntryFromC, APlayerWrittenInCCanHostTheModule) {
    const TemporaryInstallation installation;
    ChildProcess player(installation / L"bare_player.exe");
    EXPECT_EQ(player.Wait(), EXIT_SUCCESS) << player.Output();
    EXPECT_THAT(player.Output(), IsEmpty());
}

TEST(ModuleEntryWithoutSettings, RegistrationFailsButUnregistrationDoesNot) {
    const WithoutSiblings ownStartUndone;
    const UniqueModule module{::LoadLibraryW(L"NQVis.dll")};
    INQTools* tools =
        FindExport<INQTools*(int32_t)>(::GetModuleHandleW(kToolsModuleName), "GetNQToolsDLL")(kToolsInterfaceVersion);

    // Stop and Start must stay paired with the same arguments: registration has to fail while the
    // tools are stopped, and they have to run again before the module handle is released at the
    // end of the scope.
    tools->Stop(false, module.Get());
    EXPECT_EQ(FindExport<HRESULT()>(module.Get(), "DllRegisterServer")(), E_FAIL);
    EXPECT_EQ(FindExport<HRESULT()>(module.Get(), "DllUnregisterServer")(), S_OK);
    tools->Start(false, module.Get());
}

}  // namespace
