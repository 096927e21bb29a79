#pragma once

#include <memory>
#include <string_view>

#include "core/containers/map.h"
#include "core/text/nq_string.h"

class NQEditCtrlData;
class NQEditCtrlLayout;

// A half-open range of offsets in a token's text.
struct NQEditRange {
    [[nodiscard]] bool Contains(int32_t offset) const { return offset >= start && offset < end; }
    friend bool operator==(const NQEditRange&, const NQEditRange&) = default;

    int32_t start = 0;
    int32_t end = 0;
};

// Whether the offset lies between the two halves of one character.
[[nodiscard]] inline bool NQIsInsideSurrogatePair(const NQString& text, int32_t offset) {
    return IS_HIGH_SURROGATE(text.GetAt(offset - 1)) && IS_LOW_SURROGATE(text.GetAt(offset));
}

// A run of the edit control's content, which knows how to turn itself into draw pieces.
class NQEditCtrlToken {
public:
    static constexpr char kClassName[] = "NQEditCtrlToken";

    explicit NQEditCtrlToken(NQEditCtrlData& owner) : m_owner(owner) {}
    virtual ~NQEditCtrlToken() = default;

    [[nodiscard]] virtual const char* GetClassName() const { return kClassName; }
    [[nodiscard]] virtual bool IsKindOf(std::string_view name) const { return name == kClassName; }

    virtual void SetText(const NQString& text) = 0;
    [[nodiscard]] virtual NQString GetText() const = 0;
    [[nodiscard]] virtual bool IsEmpty() const { return GetLength() == 0; }
    [[nodiscard]] virtual int32_t GetLength() const { return GetText().GetLength(); }
    // Appends its pieces, and the formats that they need, to the layout.
    virtual void BuildDrawFormat(NQEditCtrlLayout& layout) = 0;
    // Word moves step over such a token as a whole.
    [[nodiscard]] virtual bool IsAtomic() const { return false; }
    [[nodiscard]] virtual std::unique_ptr<NQEditCtrlToken> Clone() const = 0;

    // Before the first of its pieces is painted: refreshes the selection and forgets the spelling results.
    void BeginPaint();
    [[nodiscard]] const NQEditRange& GetPaintedSelection() const { return m_selection; }
    // Whether the owner's spell checker rejects the word around the offset.
    [[nodiscard]] bool IsMisspelledAt(int32_t offset);

protected:
    NQEditCtrlData& m_owner;

private:
    NQEditRange m_selection;
    NQMap<int32_t, bool> m_misspelledByWordStart;
};

// Plain text or markup, as the owner's mode has it.
class NQEditCtrlTextToken : public NQEditCtrlToken {
public:
    static constexpr char kClassName[] = "NQEditCtrlTextToken";

    NQEditCtrlTextToken(NQEditCtrlData& owner, const NQString& text) : NQEditCtrlToken(owner), m_text(text) {}

    const char* GetClassName() const override { return kClassName; }
    bool IsKindOf(std::string_view name) const override {
        return name == kClassName || NQEditCtrlToken::IsKindOf(name);
    }
    void SetText(const NQString& text) override { m_text = text; }
    NQString GetText() const override { return m_text; }
    void BuildDrawFormat(NQEditCtrlLayout& layout) override;
    std::unique_ptr<NQEditCtrlToken> Clone() const override {
        return std::make_unique<NQEditCtrlTextToken>(m_owner, m_text);
    }

private:
    NQString m_text;
};
