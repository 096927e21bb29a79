#include "tools/user_interface.h"

#include <algorithm>

#include "common/text.h"

namespace {

struct Button {
    int32_t result;
    const wchar_t* text;
};

constexpr Button kButtons[] = {{IDOK, L"OK"}, {IDYES, L"Yes"}, {IDNO, L"No"}};

// Empty for a result that no button gives.
const wchar_t* ButtonText(int32_t result) {
    const Button* button = std::ranges::find(kButtons, result, &Button::result);
    return button == std::end(kButtons) ? L"" : button->text;
}

// The extension of the filter's first pattern, which a name that is typed without one gets.
std::wstring DefaultExtension(std::wstring_view filter) {
    constexpr std::wstring_view kPatternStart = L"|*.";
    const size_t pattern = filter.find(kPatternStart);
    if (pattern == filter.npos)
        return {};
    const std::wstring_view rest = filter.substr(pattern + kPatternStart.size());
    return std::wstring(rest.substr(0, rest.find_first_of(L"|;*")));
}

BSTR RunFileDialog(BOOL(WINAPI* show)(OPENFILENAMEW*), DWORD flags, HWND owner, std::wstring_view proposedPath,
                   std::wstring_view filter) {
    constexpr DWORD kLongestPath = 32768;
    std::wstring filters = std::wstring(filter) + L'|';
    std::ranges::replace(filters, L'|', L'\0');
    const std::wstring extension = DefaultExtension(filter);
    const size_t nameStart = proposedPath.rfind(L'\\') + 1;
    const std::wstring folder(proposedPath.substr(0, nameStart));
    std::wstring path(nameStart < proposedPath.size() ? proposedPath : L"");
    path.resize(kLongestPath);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filters.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kLongestPath;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    return NewBstr(show(&dialog) ? path.c_str() : L"");
}

}  // namespace

void UserInterface::PrepareMessageBox(NQMessageBoxRecord* record, uint32_t buttons, int32_t defaultResult,
                                      int32_t cancelResult) {
    record->buttonSet = buttons;
    ::SysReAllocString(&record->defaultButton, ButtonText(defaultResult));
    ::SysReAllocString(&record->cancelButton, ButtonText(cancelResult));
}

BSTR UserInterface::GetDefaultText() {
    return NewBstr(L"");
}

void UserInterface::ShowMessageBox(NQMessageBoxRecord* record) {
    const wchar_t* const text = TextOf(record->text).data();
    const wchar_t* const caption = TextOf(record->caption).data();
    int32_t result = 0;
    const bool answered = m_observer.Notify(
        [&](INQToolsObserver& observer) { result = observer.AnswerMessageBox(text, caption, record->buttonSet); });
    if (!answered) {
        const UINT icon = record->buttonSet == MB_YESNO ? MB_ICONQUESTION : MB_ICONINFORMATION;
        const UINT first = ResultFromText(record->defaultButton) == IDNO ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
        result = ::MessageBoxW(::GetActiveWindow(), text, caption, record->buttonSet | icon | first | MB_TASKMODAL);
    }
    ::SysReAllocString(&record->resultText, *ButtonText(result) ? ButtonText(result) : record->cancelButton);
}

int32_t UserInterface::ResultFromText(const wchar_t* resultText) {
    const Button* button = std::ranges::find(kButtons, TextOf(resultText), &Button::text);
    return button == std::end(kButtons) ? IDCANCEL : button->result;
}

INQWaitMessage* UserInterface::ShowWaitMessage(const wchar_t* text, uint32_t delayMs,
                                               INQWaitMessageCallback* callback) {
    m_observer.Notify([&](INQToolsObserver& observer) { observer.OnWaitMessage(TextOf(text).data()); });
    return m_waitMessages.Open(text, delayMs, callback);
}

BSTR UserInterface::ShowOpenFileDialog(HWND owner, const wchar_t* filter) {
    BSTR path = nullptr;
    const bool answered = m_observer.Notify(
        [&](INQToolsObserver& observer) { path = observer.AnswerOpenFileDialog(owner, TextOf(filter).data()); });
    return answered ? path : RunFileDialog(&::GetOpenFileNameW, OFN_FILEMUSTEXIST, owner, L"", TextOf(filter));
}

BSTR UserInterface::ShowSaveFileDialog(HWND owner, const wchar_t* proposedPath, const wchar_t* filter) {
    BSTR path = nullptr;
    const bool answered = m_observer.Notify([&](INQToolsObserver& observer) {
        path = observer.AnswerSaveFileDialog(owner, TextOf(proposedPath).data(), TextOf(filter).data());
    });
    return answered
               ? path
               : RunFileDialog(&::GetSaveFileNameW, OFN_OVERWRITEPROMPT, owner, TextOf(proposedPath), TextOf(filter));
}
