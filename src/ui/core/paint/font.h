#pragma once

#include <utility>

#include "core/containers/array.h"
#include "core/object/serialize_helper.h"
#include "core/text/nq_string.h"
#include "nq/image.h"

// A font of the image module that may or may not be the holder's to release.
class NQFontDescriptor;

class NQFontHandle {
public:
    static constexpr bool kRelocatable = true;

    NQFontHandle() = default;
    NQFontHandle(INQFont* font, NQOwnership ownership) : m_font(font), m_ownership(ownership) {}
    NQFontHandle(NQFontHandle&& other) noexcept
        : m_font(std::exchange(other.m_font, nullptr)), m_ownership(other.m_ownership) {}
    NQFontHandle& operator=(NQFontHandle&& other) noexcept {
        Reset(std::exchange(other.m_font, nullptr), other.m_ownership);
        return *this;
    }
    ~NQFontHandle() { Reset(); }

    // Borrowing the font that is already held does not give up owning it.
    void Reset(INQFont* font = nullptr, NQOwnership ownership = NQOwnership::Borrowed) {
        if (font == m_font && ownership == NQOwnership::Borrowed)
            return;
        if (m_font && m_font != font && m_ownership == NQOwnership::Owned)
            m_font->Release();
        m_font = font;
        m_ownership = ownership;
    }

    // Gives up the font that it owns for a new one of that description; false, and empty, when none can be made.
    bool Create(const NQFontDescriptor& descriptor);

    [[nodiscard]] INQFont* Get() const { return m_font; }
    [[nodiscard]] NQFontHandle Borrow() const { return {m_font, NQOwnership::Borrowed}; }
    INQFont* operator->() const { return m_font; }
    explicit operator bool() const { return m_font != nullptr; }

private:
    INQFont* m_font = nullptr;
    NQOwnership m_ownership = NQOwnership::Borrowed;
};

class NQFontDescriptor : public NQSerializeHelper {
public:
    NQFontDescriptor() = default;
    explicit NQFontDescriptor(const NQFontSpec& spec);
    // Of the default font when `font` is null.
    [[nodiscard]] static NQFontDescriptor Of(INQFont* font);

    // Empty without the image module.
    [[nodiscard]] NQFontHandle CreateFont() const;
    void Serialize(bool load, NQPropertyMap& map) override;

    double scale = 1.0;  // Not saved.
    int32_t weight = NQFontSpec::kNormalWeight;
    bool italic = false;
    bool strikeout = false;
    NQString typeName;  // Empty is the default face.
    int32_t intraLineTrim = 0;
    int32_t flags = 0;
    double height = 0.0;  // 0 is the default height.
};

// Without the image module these answer an empty holder and 0 by 0.
[[nodiscard]] NQFontHandle NQCreateFont(int32_t sizePercent, int32_t weightPercent = 100, bool italic = false);
[[nodiscard]] NQSize NQMeasureText(const wchar_t* text, INQFont* font = nullptr, uint32_t flags = kTextLeft,
                                   int32_t maxWidth = kUnlimitedWidth);
