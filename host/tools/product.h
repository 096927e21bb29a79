// What the product says about itself.
#pragma once

#include "nq/tools.h"

// A reference is all that this header needs, so the store's own header can stay out of it.
class SettingsStore;

constexpr wchar_t kProductName[] = L"Velorium";

class ProductValues final : public INQValues {
public:
    // The store is borrowed and must outlive this object.
    explicit ProductValues(SettingsStore& settings) : m_settings(settings) {}

    // There is nothing to load, so the BSTR argument is left untouched.
    bool LoadProductInformation(const wchar_t*, BSTR*) override { return true; }
    BSTR GetProductName() override;
    BSTR GetPlayerName() override;
    BSTR GetDataFolder() override;
    BSTR GetString(const wchar_t* package, const wchar_t* version, const wchar_t* extension) override;
    BSTR GetPackageDigest(const wchar_t* package, const wchar_t* version, const wchar_t* extension) override;
    NQColor GetColor(NQThemeColor id, const wchar_t* section) override;
    // Every flag other than ShowHelpTexts is off, including any that is added later.
    bool GetFlag(NQToolsFlag flag) override { return flag == NQToolsFlag::ShowHelpTexts; }

private:
    // Shared by GetString and GetPackageDigest, which differ only in the `name` of the value.
    BSTR GetPackageValue(const wchar_t* package, const wchar_t* version, const wchar_t* extension, const wchar_t* name);

    SettingsStore& m_settings;
};

// The product speaks the language that its texts are written in.
class EnglishTranslator final : public INQTranslator {
public:
    // Leaving the string alone keeps the text that the caller put in.
    void Translate(INQDllString&) override {}
    BSTR GetLanguageName() override { return ::SysAllocString(L"English"); }
};
