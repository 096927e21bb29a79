#include "runtime/shell/message_box.h"

#include "nq/user_interface.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/tools.h"

namespace {

void Replace(BSTR& field, const wchar_t* text) {
    ::SysFreeString(std::exchange(field, ::SysAllocString(text)));
}

// Owns the record's texts, also those that the tools module puts in their place.
class Record : public NQMessageBoxRecord {
public:
    Record(const wchar_t* messageText, const wchar_t* captionText) : NQMessageBoxRecord{} {
        SetAllTexts(L"");
        wantsAnswer = 1;
        modal = 1;
        timeoutMs = -1;
        Replace(text, messageText);
        Replace(caption, captionText);
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() { SetAllTexts(nullptr); }

    void SetExtra(const wchar_t* extra, const wchar_t* defaultText, const wchar_t* secondText) {
        Replace(extraText, extra);
        Replace(extraDefault, defaultText);
        Replace(extraSecondText, secondText);
        extraFlag = 0;
    }

private:
    void SetAllTexts(const wchar_t* value) {
        for (BSTR* field : {&text, &caption, &extraText, &extraDefault, &extraSecondText, &defaultButton, &cancelButton,
                            &helpTopic, &timeoutButton, &resultText, &extraResult})
            Replace(*field, value);
        for (BSTR& button : buttons)
            Replace(button, value);
    }
};

}  // namespace

void ShowMessageBox(const wchar_t* text, const wchar_t* caption, const NQString& extraText) {
    INQUserInterface* ui = GetUserInterface();
    if (!ui)
        return;
    Record record(text, caption);
    record.wantsAnswer = 0;
    ui->PrepareMessageBox(&record, MB_OK, IDOK, IDOK);
    if (!extraText.IsEmpty())
        record.SetExtra(extraText, nullptr, nullptr);
    ui->ShowMessageBox(&record);
}

int32_t ShowMessageBoxEx(const wchar_t* text, const wchar_t* caption, const NQString& extraText,
                         const NQString& secondText) {
    INQUserInterface* ui = GetUserInterface();
    if (!ui)
        return IDNO;
    Record record(text, caption);
    ui->PrepareMessageBox(&record, MB_YESNO, IDYES, IDNO);
    if (!extraText.IsEmpty())
        record.SetExtra(extraText, TakeBstr(ui->GetDefaultText()), secondText);
    ui->ShowMessageBox(&record);
    return ui->ResultFromText(record.resultText ? record.resultText : L"");
}
