#include "image/fonts.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "common/this_module.h"
#include "image/image.h"

namespace {

struct DefaultFace {
    const wchar_t* name;
    int32_t height;  // At the base scale.
};

// The first that is installed: the one of Windows itself, then the ones that Wine finds on a Linux system.
constexpr DefaultFace kDefaultFaces[] = {{L"Segoe UI", 12}, {L"Liberation Sans", 13}, {L"Arial", 13}};

void SetTypeName(NQFontSpec& spec, std::wstring_view name) {
    spec.typeName[name.copy(spec.typeName, LF_FACESIZE - 1)] = L'\0';
}

bool IsInstalled(const DefaultFace& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    TextOf(face.name).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const FONTENUMPROCW onFont = [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM result) {
        *reinterpret_cast<bool*>(result) = font != nullptr;
        return 0;
    };
    const UniqueDC dc{::CreateCompatibleDC(nullptr)};
    ::EnumFontFamiliesExW(dc.Get(), &wanted, onFont, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

NQFontSpec DefaultSpec(double scaleFactor) {
    const DefaultFace& face = *std::find_if(std::begin(kDefaultFaces), std::end(kDefaultFaces) - 1, IsInstalled);
    NQFontSpec spec;
    spec.height = std::round(face.height * scaleFactor);
    SetTypeName(spec, face.name);
    return spec;
}

// The height of a font's characters, whichever way its description gives it.
int32_t CharacterHeight(HFONT font) {
    const UniqueDC dc{::CreateCompatibleDC(nullptr)};
    const ScopedSelection selection(dc.Get(), font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

}  // namespace

Font::Font(PaintingServices& services, const NQFontSpec& spec, HFONT wrapped)
    : m_services(services), m_wrapped(wrapped) {
    Describe(spec);
}

void Font::Release() {
    if (this != m_services.GetDefaultFont())
        delete this;
}

void Font::DrawText(INQImage* target, const wchar_t* text, const NQRect& rect, NQColor color, bool underline) {
    if (!target)
        return;
    std::wstring run(TextOf(text));
    std::erase(run, L'\n');
    const uint32_t flags = kTextNoMarkup | kTextSingleLine | (underline ? kTextUnderline : kTextLeft);
    const TextLayout layout = m_services.LayOut(run, this, flags, {kUnlimitedWidth, kUnlimitedWidth});
    layout.Draw(Image::From(*target).GetCanvas(), rect.Moved(target->GetOrigin()), color, kOpaque);
}

void Font::Describe(const NQFontSpec& spec) {
    const double height = std::abs(spec.height * (spec.scale > 0.0 ? spec.scale : 1.0));
    m_spec = spec;
    m_face = m_services.Faces().Get({spec.typeName, static_cast<int32_t>(std::lround(std::fmin(height, INT16_MAX))),
                                     spec.weight, spec.italic, spec.strikeout});
}

PaintingServices::PaintingServices() : m_defaultFont(*this, DefaultSpec(SystemScaleFactor())) {}

INQFont* PaintingServices::WrapFont(HFONT font) {
    LOGFONTW description{};
    if (!font || !::GetObjectW(font, sizeof description, &description))
        return CreateFontFromDescriptor({});
    NQFontSpec spec;
    spec.height = CharacterHeight(font);
    spec.weight = description.lfWeight;
    spec.italic = description.lfItalic;
    spec.strikeout = description.lfStrikeOut;
    SetTypeName(spec, description.lfFaceName);
    return new Font(*this, spec, font);
}

INQFont* PaintingServices::CreateFont(int32_t sizePercent, int32_t weightPercent, bool italic) {
    NQFontSpec spec = m_defaultFont.GetDescriptor();
    spec.height *= sizePercent / 100.0;
    spec.weight = ::MulDiv(spec.weight, weightPercent, 100);
    spec.italic = italic;
    return new Font(*this, spec);
}

INQFont* PaintingServices::CreateFontFromDescriptor(const NQFontSpec& descriptor) {
    const NQFontSpec standard = m_defaultFont.GetDescriptor();
    NQFontSpec spec = descriptor;
    spec.typeName[LF_FACESIZE - 1] = L'\0';
    if (spec.height == 0.0)
        spec.height = standard.height;
    if (!spec.typeName[0])
        SetTypeName(spec, standard.typeName);
    return new Font(*this, spec);
}

// Sizes grow almost in proportion, so an estimate from one sample needs few corrections.
INQFont* PaintingServices::CreateFittedFont(int32_t height, int32_t width, int32_t characters) {
    constexpr double kSampleHeight = 100.0;
    NQFontSpec spec = m_defaultFont.GetDescriptor();
    spec.height = kSampleHeight;
    auto font = std::make_unique<Font>(*this, spec);
    const auto roomToGrow = [&] {
        const double lineWidth = static_cast<double>(font->GetAverageCharWidth()) * characters;
        return std::min(height / std::max<double>(font->GetHeight(), 1.0), width / std::max(lineWidth, 1.0));
    };

    spec.height = std::floor(kSampleHeight * std::max(roomToGrow(), 0.0)) + 2.0;
    do {
        spec.height = std::max(spec.height - 1.0, 1.0);
        font->Describe(spec);
    } while (spec.height > 1.0 && roomToGrow() < 1.0);
    return font.release();
}

NQSize PaintingServices::MeasureText(const wchar_t* text, INQFont* font, uint32_t flags, int32_t maxWidth) {
    return LayOut(TextOf(text), font, flags, {maxWidth > 0 ? maxWidth : kUnlimitedWidth, kUnlimitedWidth}).Size();
}

void PaintingServices::SetScaleFactor(double factor) {
    m_defaultFont.Describe(DefaultSpec(factor));
}

TextLayout PaintingServices::LayOut(std::wstring_view text, INQFont* font, uint32_t flags, const NQSize& room) {
    return {m_faces, (font ? static_cast<Font*>(font) : &m_defaultFont)->GetFace(), text, flags, room};
}
