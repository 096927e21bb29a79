#pragma once

#include <functional>
#include <map>
#include <string>

#include "support/http_server.h"

// A package that the tools module knows of and a local server has.
class ServedPackage {
public:
    using Files = std::map<std::string, std::string>;

    ServedPackage(int32_t number, const Files& files);

    void SetDigest(const wchar_t* digest) const;
    // From now on a download begins and never ends.
    void Stall();
    [[nodiscard]] size_t CountDownloads() const { return m_server.Requests().size(); }

private:
    HttpServer m_server;
    std::wstring m_settingsKey;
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
