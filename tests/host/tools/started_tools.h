/*
 * Gives tests a started INQTools and helpers for the strings and buffers that cross its interface.
 * StartedTools loads the module, gets the interface from its export and starts it, then stops it
 * before the module handle goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/bstr.h"
#include "common/this_module.h"
#include "nq/tools.h"

// The real NQTools.dll, loaded and started as a module does it.
class StartedTools {
public:
    StartedTools() { m_tools->Start(false, nullptr); }
    ~StartedTools() { m_tools->Stop(false, nullptr); }

    INQTools* operator->() const { return m_tools; }

private:
    // Stays above m_tools, whose initialiser needs the loaded module.
    UniqueModule m_module = LoadSiblingModule(kToolsModuleName);
    INQTools* m_tools = FindExport<INQTools*(int32_t)>(m_module.Get(), "GetNQToolsDLL")(kToolsInterfaceVersion);
};

// Takes over the BSTR: it is freed once its text is copied.
inline std::wstring Take(BSTR text) {
    return std::wstring(UniqueBstr(text).View());
}

struct Bytes final : INQDllBuffer {
    explicit Bytes(std::string initial = {}) : bytes(std::move(initial)) {}

    void SetSize(int64_t size) override { bytes.resize(size); }
    uint8_t* GetData() override { return reinterpret_cast<uint8_t*>(bytes.data()); }
    int64_t GetSize() override { return std::ssize(bytes); }

    std::string bytes;
};
