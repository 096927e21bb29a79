/*
 * Turns each callback it receives into a line of text, kept in order of arrival, and lets a test
 * wait for a certain line. A test may first set cancels and handlesInput, which decide what is
 * answered to a navigation and to user input, then starts something and calls Await, which pumps
 * messages meanwhile.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/convert/format.h"
#include "support/pump.h"
#include "web/protocol/web.h"

// Writes each event down as one line: its name and its arguments.
class EventRecorder : public INQWebCallback {
public:
    void OnBeforeNavigate(const wchar_t* address, const wchar_t* postData, bool primaryFrame, bool* cancel) override {
        // Recorded before the decision, so a cancelled navigation leaves its line too. Without a
        // cancels function, none is cancelled.
        Record(L"before %s [%s] %d", address, postData, primaryFrame);
        *cancel = cancels && cancels(address);
    }
    void OnNavigateComplete(const wchar_t* address) override { Record(L"navigated %s", address); }
    void OnTitleChanged(const wchar_t* title) override { Record(L"title %s", title); }
    void OnStatusChanged(const wchar_t* status) override { Record(L"status %s", status); }
    void OnDocumentComplete(const wchar_t* address, bool success, bool primaryFrame) override {
        Record(L"complete %s %d %d", address, success, primaryFrame);
    }
    // The last argument is left as the caller set it.
    void OnPopup(const wchar_t* address, bool initiatedByUser, bool*) override {
        Record(L"popup %s %d", address, initiatedByUser);
    }
    void OnDownload(const wchar_t* address, const wchar_t* type, const wchar_t* name, int64_t bytes) override {
        Record(L"download %s [%s] %s %d", address, type, name, bytes);
    }
    void OnNeedWindowLayout() override { Record(L"layout"); }
    void OnUserInput(uint32_t message, int64_t wParam, int64_t lParam, bool* handled) override {
        Record(L"input %d %d %d", message, wParam, lParam);
        *handled = handlesInput;
    }

    // Dispatches messages until that line has come, and forgets it.
    [[nodiscard]] testing::AssertionResult Await(std::wstring_view line) {
        // Removes every equal line at once, so an event that came twice satisfies only one Await.
        // Other lines stay, and the order is not checked.
        if (PumpUntil([&] { return std::erase(lines, line) > 0; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "got only " << testing::PrintToString(lines);
    }

    std::vector<std::wstring> lines;
    std::function<bool(const NQString& address)> cancels;
    bool handlesInput = false;

private:
    template <class... Args>
    void Record(const wchar_t* format, const Args&... args) {
        lines.emplace_back(NQFormat(format, args...).View());
    }
};
