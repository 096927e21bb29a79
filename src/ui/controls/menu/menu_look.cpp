#include "ui/controls/menu/menu_look.h"

#include "runtime/app/images.h"
#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"

NQMenuLook NQMenuLook::FromTheme() {
    NQMenuLook look;
    look.text = GetThemeColor(NQThemeColor::MenuText);
    look.background = GetThemeColor(NQThemeColor::MenuBackground);
    look.hotBackground = GetThemeColor(NQThemeColor::MenuHotBackground);
    look.hotText = GetThemeColor(NQThemeColor::MenuHotText);
    look.disabledText = GetThemeColor(NQThemeColor::MenuDisabledText);
    look.frame = GetThemeColor(NQThemeColor::MenuFrame);
    look.lines = GetThemeColor(NQThemeColor::MenuLines);

    if (INQSkin* skin = GetSkin(); skin && skin->IsAvailable()) {
        look.backgroundPart = NQGetSkinPart(kSkinMenuBack);
        look.itemPart = NQGetSkinPart(kSkinMenuItem);
    }

    look.font.Reset(GetDefaultFont());
    NQFontDescriptor bold = NQFontDescriptor::Of(look.font.Get());
    bold.weight = NQFontSpec::kBoldWeight;
    look.labelFont = bold.CreateFont();
    return look;
}
