#include "ui/core/paint/font.h"

#include "core/xml/property_map.h"
#include "runtime/app/images.h"

namespace {

constexpr wchar_t kHeightKey[] = L"Height";
constexpr wchar_t kWeightKey[] = L"Weight";
constexpr wchar_t kItalicKey[] = L"Italic";
constexpr wchar_t kStrikeoutKey[] = L"Strikeout";
constexpr wchar_t kTypeNameKey[] = L"TypeName";
constexpr wchar_t kIntraLineTrimKey[] = L"IntraLineTrim";
constexpr wchar_t kFlagsKey[] = L"Flags";

}  // namespace

NQFontDescriptor::NQFontDescriptor(const NQFontSpec& spec)
    : scale(spec.scale),
      weight(spec.weight),
      italic(spec.italic),
      strikeout(spec.strikeout),
      typeName(spec.typeName),
      intraLineTrim(spec.intraLineTrim),
      flags(spec.flags),
      height(spec.height) {}

NQFontDescriptor NQFontDescriptor::Of(INQFont* font) {
    if (!font)
        font = GetDefaultFont();
    return font ? NQFontDescriptor(font->GetDescriptor()) : NQFontDescriptor();
}

bool NQFontHandle::Create(const NQFontDescriptor& descriptor) {
    *this = descriptor.CreateFont();
    return m_font != nullptr;
}

NQFontHandle NQFontDescriptor::CreateFont() const {
    INQPaintingServices* services = GetImageServices();
    if (!services)
        return {};
    NQFontSpec spec{.scale = scale,
                    .height = height,
                    .weight = weight,
                    .italic = italic,
                    .strikeout = strikeout,
                    .intraLineTrim = intraLineTrim,
                    .flags = flags};
    ::lstrcpynW(spec.typeName, typeName, LF_FACESIZE);
    return {services->CreateFontFromDescriptor(spec), NQOwnership::Owned};
}

void NQFontDescriptor::Serialize(bool load, NQPropertyMap& map) {
    if (load) {
        height = map.GetDouble(kHeightKey, height);
        weight = map.GetInt(kWeightKey, weight);
        italic = map.GetInt(kItalicKey, italic) != 0;
        strikeout = map.GetInt(kStrikeoutKey, strikeout) != 0;
        typeName = map.GetString(kTypeNameKey, typeName);
        intraLineTrim = map.GetInt(kIntraLineTrimKey, intraLineTrim);
        flags = map.GetInt(kFlagsKey, flags);
    } else {
        map.SetDouble(kHeightKey, height);
        map.SetInt(kWeightKey, weight);
        map.SetInt(kItalicKey, italic);
        map.SetInt(kStrikeoutKey, strikeout);
        map.SetString(kTypeNameKey, typeName);
        map.SetInt(kIntraLineTrimKey, intraLineTrim);
        map.SetInt(kFlagsKey, flags);
    }
}

NQFontHandle NQCreateFont(int32_t sizePercent, int32_t weightPercent, bool italic) {
    INQPaintingServices* services = GetImageServices();
    return {services ? services->CreateFont(sizePercent, weightPercent, italic) : nullptr, NQOwnership::Owned};
}

NQSize NQMeasureText(const wchar_t* text, INQFont* font, uint32_t flags, int32_t maxWidth) {
    INQPaintingServices* services = GetImageServices();
    return services ? services->MeasureText(text, font, flags, maxWidth) : NQSize();
}
