#pragma once

#include "nq/image.h"
#include "ui/core/paint/font.h"
#include "ui/report/model/report_types.h"

class CGDIBuffer;
class NQListReportCtrl;

// What a cell of a list shows. NQListReportCtrl::GetCellFormat fills it in; images stay their owner's.
struct NQListCellFormat {
    static constexpr int32_t kNone = -1;

    enum class ImageAlignment : int32_t { Left = 0, Center = 1, Right = 2 };

    // Where the question is asked; a column of kNoColumn describes the whole row.
    int32_t row = kNoOrdinal;
    int32_t column = kNoColumn;
    INQImage* surface = nullptr;  // While painting.
    NQRect cellRect;
    NQPoint pointer;
    bool pointerOverCell = false;

    // These three count in the description of a whole row only.
    bool secondTextColors = false;
    bool focusedLook = true;
    NQColor textColor = kColorFromTheme;

    bool reactsToPointer = false;  // The row is repainted whenever the mouse moves in it.
    const wchar_t* cursor = nullptr;

    NQString text;
    bool textGiven = false;  // `text` replaces the row's own.
    bool noText = false;
    uint32_t textFormat = kTextMiddle | kTextSingleLine;
    bool singleLine = true;  // Whatever the format says.
    bool ownFont = false;

    bool noImages = false;
    INQImage* stateImage = nullptr;  // In place of the first column's check box.
    INQImage* image = nullptr;       // A strip of `imageFrames`.
    int32_t imageFrame = kNone;
    int32_t imageFrames = 1;
    uint8_t imageAlpha = kOpaque;
    ImageAlignment imageAlignment = ImageAlignment::Left;
    NQSize imageSize;  // In place of the image's own, unless a measure is 0.
    bool tintImage = false;

    int32_t progress = kNone;  // In per cent.

    bool isChoice = false;  // It looks like a closed combo box.
    NQString choices;       // Separated by "|".
    int32_t chosenIndex = kNone;
};

struct NQListCellParts {
    NQRect state;
    NQRect image;
    NQRect text;
    NQRect icons;
};

// Lays out, measures and draws a cell. It lives on the stack, for one paint or one query.
class NQListReportCtrlCell : public NQListCellFormat {
public:
    enum class Gap : bool { Without, With };

    NQListReportCtrlCell(NQListReportCtrl& list, int32_t rowOrdinal, int32_t columnIndex);
    // Everything but `font`.
    void Reset(int32_t rowOrdinal, int32_t columnIndex);

    [[nodiscard]] NQSize GetImageSize(Gap gap) const;
    [[nodiscard]] NQListCellParts Layout(const NQPoint& offset = {}) const;
    [[nodiscard]] NQString GetText() const;
    // The text as it is drawn: translated, and with what the find bar looks for marked up.
    [[nodiscard]] NQString GetDisplayText() const;
    // The rectangle that the text takes.
    [[nodiscard]] NQRect MeasureTextRect(INQFont* listFont, bool* truncated = nullptr) const;

    // `stateFrame` chooses from a strip of state images.
    void DrawImages(CGDIBuffer& buffer, const NQListCellParts& parts, int32_t stateFrame) const;
    // Answers the rectangle that the text took; empty when there was none.
    NQRect DrawText(CGDIBuffer& buffer, const NQRect& rect, INQFont* listFont, NQColor color) const;
    void DrawProgress(CGDIBuffer& buffer, const NQRect& drawnText) const;
    void DrawChoice(CGDIBuffer& buffer) const;

    NQFontDescriptor font;      // With `ownFont`.
    INQImage* icons = nullptr;  // The row's images, side by side; the row sets it.

private:
    // These answer how much of the cell's left the part takes from the text.
    int32_t LayoutState(const NQPoint& offset, NQRect& state) const;
    int32_t LayoutIcons(NQRect& iconsRect) const;
    [[nodiscard]] NQRect FitImage() const;
    [[nodiscard]] INQImage* GetStateStrip() const;
    [[nodiscard]] INQImage* GetImageSource() const { return image ? image : GetStateStrip(); }
    [[nodiscard]] bool HighlightsSearchWords() const;
    void DrawState(INQImage& target, const NQRect& rect, int32_t frame) const;
    void DrawImage(INQImage& target, const NQRect& rect) const;

    NQListReportCtrl& m_list;
};
