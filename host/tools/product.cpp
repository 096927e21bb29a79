/*
 * Answers questions about the product from constants, the theme and the settings. Values of
 * packages come from the settings store, where each package, version and extension has a key of
 * its own, and an unknown package gives an empty text.
 */
#include "tools/product.h"

#include "tools/palette.h"
#include "tools/settings_store.h"

BSTR ProductValues::GetProductName() {
    return NewBstr(kProductName);
}

BSTR ProductValues::GetPlayerName() {
    return NewBstr(kProductName);
}

// Empty, so that each module takes the folder that goes with the installation.
BSTR ProductValues::GetDataFolder() {
    return NewBstr(L"");
}

BSTR ProductValues::GetString(const wchar_t* package, const wchar_t* version, const wchar_t* extension) {
    return GetPackageValue(package, version, extension, kPackageAddressValue);
}

BSTR ProductValues::GetPackageDigest(const wchar_t* package, const wchar_t* version, const wchar_t* extension) {
    return GetPackageValue(package, version, extension, kPackageDigestValue);
}

// The section makes no difference: a colour depends on its number alone.
NQColor ProductValues::GetColor(NQThemeColor id, const wchar_t* /*section*/) {
    return ThemeColor(id);
}

BSTR ProductValues::GetPackageValue(const wchar_t* package, const wchar_t* version, const wchar_t* extension,
                                    const wchar_t* name) {
    std::wstring path = kPackagesKey;
    // Package "abc", version "1.2" and extension ".x" lead to the key "abc_v1.2.x" below
    // kPackagesKey.
    path.append(L"\\").append(TextOf(package)).append(L"_v").append(TextOf(version)).append(TextOf(extension));
    // Opened with No, so that a mere question does not add a key to the settings.
    const NQOwned<INQSettingsKey> key{m_settings.OpenKey(path, NQCreate::No)};
    return key ? key->GetString(name, L"") : NewBstr(L"");
}
