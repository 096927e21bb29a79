#pragma once

#include <functional>
#include <map>
#include <string>

#include "nq/tools.h"
#include "support/http_server.h"

// A package that the tools module knows of and a local server has.
class ServedPackage {
public:
    using Files = std::map<std::string, std::string>;

    static constexpr wchar_t kChromium[] = L"chromium64_v20.tar.xz";

    ServedPackage(INQTools& tools, const wchar_t* archiveName, const Files& files);

    void SetDigest(const wchar_t* digest) const;
    // From now on a download begins and never ends.
    void Stall();
    [[nodiscard]] size_t CountDownloads() const { return m_server.Requests().size(); }

private:
    HttpServer m_server;
    NQOwned<INQSettingsKey> m_settings;
};

// Runs an action once, from a message that is dispatched after the package's download has begun.
class WhileDownloading {
public:
    WhileDownloading(const ServedPackage& package, std::function<void()> action);
    ~WhileDownloading();

private:
    static void CALLBACK OnTimer(HWND window, UINT message, UINT_PTR self, DWORD time);

    const ServedPackage& m_package;
    std::function<void()> m_action;
    UniqueWindow m_window;
};
