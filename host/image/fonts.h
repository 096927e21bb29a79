#pragma once

#include "image/text_layout.h"
#include "nq/image.h"

class PaintingServices;

class Font final : public INQFont {
public:
    // `wrapped` is the caller's handle that the font stands for, if any.
    Font(PaintingServices& services, const NQFontSpec& spec, HFONT wrapped = nullptr);

    void Release() override;
    HFONT GetHandle() override { return m_wrapped ? m_wrapped : m_face->Handle(); }
    NQFontSpec GetDescriptor() override { return m_spec; }
    int32_t GetHeight() override { return m_face->LineHeight(); }
    int32_t GetAverageCharWidth() override { return m_face->AverageWidth(); }
    void DrawText(INQImage* target, const wchar_t* text, const NQRect& rect, NQColor color, bool underline) override;

    void Describe(const NQFontSpec& spec);
    [[nodiscard]] const std::shared_ptr<Face>& GetFace() const { return m_face; }

private:
    PaintingServices& m_services;
    const HFONT m_wrapped;
    NQFontSpec m_spec;
    std::shared_ptr<Face> m_face;
};

class PaintingServices final : public INQPaintingServices {
public:
    PaintingServices();

    Font* GetDefaultFont() override { return &m_defaultFont; }
    INQFont* WrapFont(HFONT font) override;
    INQFont* CreateFont(int32_t sizePercent, int32_t weightPercent, bool italic) override;
    INQFont* CreateFontFromDescriptor(const NQFontSpec& descriptor) override;
    INQFont* CreateFittedFont(int32_t height, int32_t width, int32_t characters) override;
    NQSize MeasureText(const wchar_t* text, INQFont* font, uint32_t flags, int32_t maxWidth) override;

    // Not while another thread uses the default font.
    void SetScaleFactor(double factor);
    [[nodiscard]] FaceCache& Faces() { return m_faces; }
    // A null font is the default one.
    [[nodiscard]] TextLayout LayOut(std::wstring_view text, INQFont* font, uint32_t flags, const NQSize& room);

private:
    FaceCache m_faces;
    Font m_defaultFont;
};
