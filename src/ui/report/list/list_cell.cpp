#include "ui/report/list/list_cell.h"

#include <algorithm>

#include "base/truncate.h"
#include "core/convert/format.h"
#include "core/text/tokenizer.h"
#include "runtime/app/tools.h"
#include "ui/core/paint/skin_drawing.h"
#include "ui/report/list/list_report_ctrl.h"

namespace {

constexpr int32_t kImageSize = 16;
constexpr int32_t kImageGap = 4;
constexpr int32_t kImagePadding = 2;
constexpr int32_t kStateGap = 3;
constexpr int32_t kCheckBoxInset = 2;
constexpr int32_t kCheckBoxGap = 1;
constexpr int32_t kIconsInset = 4;
constexpr int32_t kIconsGap = 2;
constexpr int32_t kTextLeftInset = 5;
constexpr int32_t kTextRightInset = 3;

constexpr int32_t kProgressInset = 5;
constexpr int32_t kProgressMinSpan = 10;
constexpr int32_t kProgressMargin = 2;  // Above and below the bar.
constexpr int32_t kProgressMaxHeight = 24;
constexpr int32_t kFullProgress = 100;

// Never enlarged; centred vertically, at the rectangle's left.
[[nodiscard]] NQRect FitInto(const NQRect& rect, const NQSize& size) {
    if (rect.IsEmpty() || size.cx <= 0 || size.cy <= 0)
        return {};
    const double scale =
        std::min({static_cast<double>(rect.Width()) / size.cx, static_cast<double>(rect.Height()) / size.cy, 1.0});
    const int32_t width = TruncateToInt(scale * size.cx + 0.5);
    const int32_t height = TruncateToInt(scale * size.cy + 0.5);
    const int32_t top = rect.top + (rect.Height() - height + 1) / 2;
    return {rect.left, top, rect.left + width, top + height};
}

// Grows or shrinks a rectangle about its centre to the display's scale.
[[nodiscard]] NQRect ScaledAboutCenter(const NQRect& rect) {
    const int32_t width = Scale(rect.Width(), NQScaleMode::Device);
    const int32_t height = Scale(rect.Height(), NQScaleMode::Device);
    const int32_t left = rect.left - (width - rect.Width()) / 2;
    const int32_t top = rect.top - (height - rect.Height()) / 2;
    return {left, top, left + width, top + height};
}

[[nodiscard]] NQString ToHexColor(NQThemeColor id) {
    return NQFormat(L"%X", NQSwapRedBlue(GetThemeColor(id)));
}

}  // namespace

NQListReportCtrlCell::NQListReportCtrlCell(NQListReportCtrl& list, int32_t rowOrdinal, int32_t columnIndex)
    : m_list(list) {
    Reset(rowOrdinal, columnIndex);
}

void NQListReportCtrlCell::Reset(int32_t rowOrdinal, int32_t columnIndex) {
    static_cast<NQListCellFormat&>(*this) = NQListCellFormat{};
    row = rowOrdinal;
    column = columnIndex;
    icons = nullptr;
}

NQSize NQListReportCtrlCell::GetImageSize(Gap gap) const {
    NQSize size;
    if (imageSize.cx != 0 && imageSize.cy != 0)
        size = imageSize;
    else if (image)
        size = {image->GetWidth() / std::max(1, imageFrames), image->GetHeight()};
    else if (imageFrame < 0)
        return {};
    else
        size = {Scale(kImageSize), Scale(kImageSize)};
    if (size.cx >= 1 && gap == Gap::With)
        size.cx += Scale(kImageGap);
    return size;
}

INQImage* NQListReportCtrlCell::GetStateStrip() const {
    if (INQImage* themed = m_list.GetTheme().stateImages)
        return themed;
    INQImage* states = m_list.GetRowImage(NQListReportCtrl::RowImage::States);
    return states && states->GetWidth() >= 1 ? states : nullptr;
}

int32_t NQListReportCtrlCell::LayoutState(const NQPoint& offset, NQRect& state) const {
    if (column != 0)
        return 0;
    if (m_list.GetTheme().showsStateImages && (GetStateStrip() || stateImage)) {
        state = m_list.GetRowRect(row, NQListReportCtrl::RowPart::LeadingSquare);
        if (state.Width() < state.Height())
            state = state.Centered({state.Width(), state.Width()});
        state = state.Moved(offset);
        return state.Width() + Scale(kStateGap);
    }
    INQImage* checkBoxes = m_list.GetRowImage(NQListReportCtrl::RowImage::CheckBoxes);
    if (!checkBoxes)
        return 0;
    const NQRect rowRect = m_list.GetRowRect(row).Moved(offset);
    const int32_t side = checkBoxes->GetHeight();
    const int32_t top = rowRect.top + (rowRect.Height() - side) / 2;
    state = NQRect::At({rowRect.left + Scale(kCheckBoxInset), top}, {side, side});
    return side + Scale(kCheckBoxGap) + Scale(kCheckBoxInset);
}

NQRect NQListReportCtrlCell::FitImage() const {
    const NQSize size = GetImageSize(Gap::Without);
    const int32_t padding = Scale(kImagePadding);
    NQRect room = cellRect;
    if (imageAlignment != ImageAlignment::Right)
        room.left += padding;
    if (imageAlignment != ImageAlignment::Left)
        room.right -= padding;
    NQRect fitted = FitInto(room, size);
    const int32_t width = fitted.Width();
    if (imageAlignment == ImageAlignment::Right)
        fitted.left = room.right - width;
    else if (imageAlignment != ImageAlignment::Left)
        fitted.left = room.left + (room.Width() - width + 1) / 2;
    fitted.right = fitted.left + width;
    return fitted.IsEmpty() ? fitted : ScaledAboutCenter(fitted);
}

int32_t NQListReportCtrlCell::LayoutIcons(NQRect& iconsRect) const {
    if (!icons)
        return 0;
    const NQSize size = icons->GetSize();
    iconsRect = FitInto(cellRect.Moved({Scale(kIconsInset), 0}), size);
    return Scale(kIconsGap) + iconsRect.Width() + Scale(kIconsInset);
}

NQListCellParts NQListReportCtrlCell::Layout(const NQPoint& offset) const {
    NQListCellParts parts;
    int32_t textOffset = 0;
    int32_t textReserve = 0;
    if (!noImages) {
        textOffset = LayoutState(offset, parts.state);
        if (imageFrame >= 0 && GetImageSource()) {
            parts.image = FitImage();
            const int32_t room = parts.image.Width() + 2 * Scale(kImagePadding);
            if (imageAlignment == ImageAlignment::Right)
                textReserve = room;
            else if (imageAlignment == ImageAlignment::Left)
                textOffset += room;
        }
        textOffset += LayoutIcons(parts.icons);
    }
    if (!noText) {
        parts.text = {cellRect.left + Scale(kTextLeftInset) + textOffset, cellRect.top,
                      cellRect.right - Scale(kTextRightInset) - textReserve, cellRect.bottom};
        if (parts.text.right <= parts.text.left)
            parts.text = {};
    }
    return parts;
}

NQString NQListReportCtrlCell::GetText() const {
    if (textGiven)
        return text;
    const NQReportCtrlItem* item = m_list.GetItemByOrdinal(row);
    return item ? item->GetCellText(column) : NQString();
}

bool NQListReportCtrlCell::HighlightsSearchWords() const {
    const NQStringArray& words = m_list.GetSearchWords();
    return m_list.IsFindBarShown() && !words.IsEmpty() &&
           std::ranges::none_of(words, [](const NQString& word) { return word.IsEmpty(); });
}

NQString NQListReportCtrlCell::GetDisplayText() const {
    NQString shown = GetText();
    if (m_list.GetTheme().translatesCells)
        shown = TranslateText(shown);
    if (shown.IsEmpty() || !HighlightsSearchWords())
        return shown;
    const NQString prefix = NQFormat(L"<font color=\"#%s\" bgcolor=\"#%s\">", ToHexColor(NQThemeColor::HighlightedText),
                                     ToHexColor(NQThemeColor::Highlight));
    const NQStringArray& words = m_list.GetSearchWords();
    std::vector<const wchar_t*> searches;
    for (const NQString& word : words)
        searches.push_back(word);
    shown.Replace(searches.data(), searches.data(), static_cast<int32_t>(searches.size()), NQCase::Ignore, true, prefix,
                  L"</font>");
    return shown;
}

NQRect NQListReportCtrlCell::DrawText(CGDIBuffer& buffer, const NQRect& rect, INQFont* listFont, NQColor color) const {
    if (rect.IsEmpty())
        return {};
    const NQString shown = GetDisplayText();
    if (shown.IsEmpty())
        return {};
    const NQFontHandle own = ownFont ? font.CreateFont() : NQFontHandle();
    uint32_t format = textFormat | kTextEllipsis | (singleLine ? uint32_t{kTextSingleLine} : 0U);
    if (HighlightsSearchWords())
        format &= ~kTextNoMarkup;
    return buffer->DrawText(shown, rect, color, own ? own.Get() : listFont, format);
}

NQRect NQListReportCtrlCell::MeasureTextRect(INQFont* listFont, bool* truncated) const {
    const NQRect room = Layout().text;
    if (truncated)
        *truncated = false;
    if (room.IsEmpty())
        return room;
    CGDIBuffer buffer;
    if (!buffer.Create(room.Width(), room.Height()))
        return {};
    const NQRect used = DrawText(buffer, NQRect::OfSize(room.Size()), listFont, kColorBlack);
    if (truncated)
        *truncated = !used.IsEmpty() && used.Width() >= room.Width();
    const int32_t top = room.top + std::max(0, (Scale(1) + room.Height() - used.Height()) / 2);
    return {room.left, top, room.left + used.Width(), top + used.Height()};
}

void NQListReportCtrlCell::DrawState(INQImage& target, const NQRect& rect, int32_t frame) const {
    if (stateImage) {
        stateImage->DrawAllToImage(&target, rect, NQImageFit::ShrinkOnly);
    } else if (INQImage* states = GetStateStrip()) {
        states->DrawCell(&target, rect, frame);
    } else if (INQImage* checkBoxes = m_list.GetRowImage(NQListReportCtrl::RowImage::CheckBoxes)) {
        const NQReportCtrlItem* item = m_list.GetItemByOrdinal(row);
        checkBoxes->DrawCell(&target, rect, item ? static_cast<int32_t>(item->GetCheck()) : 0);
    }
}

void NQListReportCtrlCell::DrawImage(INQImage& target, const NQRect& rect) const {
    INQImage* source = GetImageSource();
    NQOwned<INQImage> picture = NQCreateImage(rect.Size());
    if (!source || !picture)
        return;
    source->SetCellSize({source->GetWidth() / std::max(1, imageFrames), source->GetHeight()});
    source->DrawCell(picture.get(), picture->GetBounds(), imageFrame);
    picture->SetOpacity(imageAlpha);
    if (INQSkin* skin = GetSkin(); skin && tintImage) {
        if (INQSkinColorizer* colorizer = skin->GetColorizer())
            colorizer->Apply(picture.get());
    }
    picture->DrawAllToImage(&target, rect);
}

void NQListReportCtrlCell::DrawImages(CGDIBuffer& buffer, const NQListCellParts& parts, int32_t stateFrame) const {
    INQImage& target = *buffer.GetSurface();
    if (!parts.state.IsEmpty())
        DrawState(target, parts.state, stateFrame);
    if (!parts.image.IsEmpty())
        DrawImage(target, parts.image);
    if (!parts.icons.IsEmpty() && icons)
        icons->DrawAllToImage(&target, parts.icons);
}

// Starts after the text as it was drawn, or at the cell's left edge when there was none.
void NQListReportCtrlCell::DrawProgress(CGDIBuffer& buffer, const NQRect& drawnText) const {
    if (progress < 0 || !GetSkin())
        return;
    const int32_t left = (drawnText.IsEmpty() ? cellRect.left : drawnText.right) + Scale(kProgressInset);
    const int32_t right = cellRect.right - Scale(kProgressInset);
    if (right - left <= kProgressMinSpan)
        return;
    NQRect bar{left, cellRect.top + kProgressMargin, right, cellRect.bottom - kProgressMargin};
    if (bar.Height() > kProgressMaxHeight) {
        const int32_t middle = (bar.top + bar.bottom) / 2;
        bar.top = middle - kProgressMaxHeight / 2;
        bar.bottom = middle + kProgressMaxHeight / 2;
    }
    if (INQSkinPart* back = NQGetSkinPart(kSkinProgressBack))
        back->Draw(buffer.GetSurface(), bar);
    const float share = static_cast<float>(std::clamp(progress, 0, kFullProgress)) / kFullProgress;
    int32_t filled = TruncateToInt(static_cast<double>(bar.Width()) * share);
    if (filled < 0)
        filled = bar.Width();
    if (INQSkinPart* front = NQGetSkinPart(kSkinProgressFront))
        front->Draw(buffer.GetSurface(), {bar.left, bar.top, bar.left + filled, bar.bottom});
}

void NQListReportCtrlCell::DrawChoice(CGDIBuffer& buffer) const {
    if (!isChoice)
        return;
    NQStringArray split;
    NQStringTokenizer(choices, L"|").SplitInto(&split);
    const NQString chosen = split.IsValidIndex(chosenIndex) ? split[chosenIndex] : NQString();
    NQDrawEditFrame(buffer, cellRect, chosen, {.enabled = true, .hot = pointerOverCell, .focused = false},
                    kEditFrameCombo | kEditFrameArrow);
}
