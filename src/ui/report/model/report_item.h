#pragma once

#include <memory>
#include <variant>

#include "core/containers/map.h"
#include "core/text/nq_string.h"
#include "nq/color.h"
#include "nq/tools.h"
#include "ui/core/host/composite_wnd.h"
#include "ui/report/model/report_types.h"

class INQFont;
class NQFontDescriptor;
class NQReportCtrlData;
class NQReportCtrlDraw;
class NQReportCtrlLayout;

// What all items of one paint share.
struct NQReportPaintPass {
    enum Number : int32_t { kBeneath = 0, kItems = 1, kAbove = 2 };

    Number number = kItems;
    NQPoint screenCursor;
    NQPoint cursor;
    bool cursorOverControl = false;
    bool focused = false;
    bool disabled = false;
};

struct NQItemLook {
    bool selected = false;
    bool focused = false;
    bool hot = false;
    bool disabled = false;
};

// In client coordinates; empty for a part that the item lacks.
struct NQItemParts {
    NQRect row;
    NQRect expandButton;
    NQRect icon;
    NQRect text;
    NQRect background;
    NQRect checkBox;
    NQRect images;
};

// Flags of NQReportCtrlItem::GetIdealWidth.
enum NQIdealWidthFlags : uint32_t {
    kWidthExact = 1,  // Measure the text instead of estimating it.
    kWidthBare = 2,   // Of the text alone.
};

// One row of a report control, and a node of its tree. A subclass changes a row's geometry or its painting.
class NQReportCtrlItem {
public:
    explicit NQReportCtrlItem(NQReportCtrlData& model) : m_model(model) {}
    NQReportCtrlItem(const NQReportCtrlItem&) = delete;
    NQReportCtrlItem& operator=(const NQReportCtrlItem&) = delete;
    virtual ~NQReportCtrlItem();
    // The only way to end an item, since not all come from the heap.
    virtual void Delete() { delete this; }

    [[nodiscard]] NQReportCtrlData& GetModel() const { return m_model; }
    // The invisible root for a top-level item.
    [[nodiscard]] NQReportCtrlItem* GetParent() const { return m_parent; }
    [[nodiscard]] NQReportCtrlItem* GetNext() const { return m_next; }
    [[nodiscard]] NQReportCtrlItem* GetPrevious() const { return m_previous; }
    [[nodiscard]] bool IsRoot() const { return !m_parent; }
    [[nodiscard]] bool IsTopLevel() const { return m_parent && m_parent->IsRoot(); }
    // 0 for a top-level item.
    [[nodiscard]] int32_t GetLevel() const;
    // Whether `item` is this one or lies inside it.
    [[nodiscard]] bool Contains(const NQReportCtrlItem* item) const;

    // Null while there are no children.
    [[nodiscard]] const NQItemArray* GetChildArray() const { return m_children.get(); }
    // With `create`, an absent array is made, with room for `reserve` children; it goes again with its last child.
    virtual const NQItemArray* GetChildArray(NQCreate create, int32_t reserve = 0);
    [[nodiscard]] virtual NQReportCtrlItem* GetChild(int32_t index) const;
    [[nodiscard]] virtual int32_t GetChildCount() const { return m_children ? m_children->GetCount() : 0; }
    [[nodiscard]] NQReportCtrlItem* GetLastChild() const { return GetChild(GetChildCount() - 1); }
    [[nodiscard]] bool HasChildren() const { return GetChildCount() > 0; }
    [[nodiscard]] bool IsExpandable() const { return HasChildren() || HasFlag(kItemFillsOnDemand); }
    // These two neither count nor announce; the model's operations do.
    virtual bool RemoveChildAt(int32_t index);
    virtual void RemoveAllChildren();

    [[nodiscard]] virtual NQString GetCellText(int32_t column = 0) const;
    // Announces nothing.
    virtual void SetCellText(const NQString& text, int32_t column = 0);

    // Whether any of these NQItemFlags is set. Set kItemExcluded before inserting the item, as the model counts it.
    [[nodiscard]] bool HasFlag(uint32_t flags) const { return (m_flags & flags) != 0; }
    void SetFlag(uint32_t flags, bool on = true) { m_flags = on ? m_flags | flags : m_flags & ~flags; }
    [[nodiscard]] bool IsExpanded() const { return HasFlag(kItemExpanded); }
    [[nodiscard]] bool IsSelected() const { return HasFlag(kItemSelected); }
    [[nodiscard]] bool IsExcluded() const { return HasFlag(kItemExcluded); }
    [[nodiscard]] NQCheckState GetCheck() const;
    void SetCheck(NQCheckState state);

    [[nodiscard]] int32_t GetIcon() const { return m_icon; }
    void SetIcon(int32_t icon) { m_icon = icon; }
    // Icons of the list painter, shown side by side; a negative one is drawn faded.
    [[nodiscard]] const NQNumberArray<int32_t>& GetImages() const { return m_images; }
    void SetImages(NQNumberArray<int32_t> images);
    [[nodiscard]] uint64_t GetUserData() const { return m_userData; }
    void SetUserData(uint64_t data) { m_userData = data; }

    // As of the last layout: -1 or empty for an item that was not placed. The rectangle is in content coordinates.
    [[nodiscard]] int32_t GetRow() const { return m_row; }
    [[nodiscard]] int32_t GetColumn() const { return m_column; }
    [[nodiscard]] int32_t GetOrdinal() const { return m_ordinal; }
    [[nodiscard]] const NQRect& GetRect() const { return m_rect; }
    [[nodiscard]] bool SharesRowWith(const NQReportCtrlItem& other) const { return m_row >= 0 && m_row == other.m_row; }

    // Geometry, in pixels. `flags` are NQIdealWidthFlags.
    [[nodiscard]] virtual int32_t GetIdealWidth(uint32_t /*flags*/ = 0) const { return 0; }
    // A tile is a cell of a grid row, with its icon above its text.
    [[nodiscard]] virtual bool IsTile() const { return false; }
    [[nodiscard]] virtual bool SpansAllColumns() const { return false; }
    [[nodiscard]] virtual int32_t GetHeight() const;
    [[nodiscard]] virtual int32_t GetChildrenTopSpacing() const { return 0; }
    [[nodiscard]] virtual int32_t GetChildrenBottomSpacing() const { return 0; }
    [[nodiscard]] virtual int32_t GetSpacingAfter() const { return 0; }
    [[nodiscard]] virtual int32_t GetColumnGap() const { return 0; }
    [[nodiscard]] virtual int32_t GetIndent(const NQReportCtrlLayout& layout) const;
    // Either may answer kHelperGap.
    [[nodiscard]] virtual int32_t GetIconGap() const;
    [[nodiscard]] virtual int32_t GetButtonGap() const;
    // Whether the item's rectangle stretches down over its expanded children.
    [[nodiscard]] virtual bool EnclosesChildren() const { return false; }
    [[nodiscard]] virtual bool HitTest(NQReportCtrlLayout& layout, const NQPoint& point) const;
    // One of the system's IDC_ cursors, or null.
    [[nodiscard]] virtual const wchar_t* GetCursorId(const NQPoint&) const { return nullptr; }
    virtual void UnionRect(NQRect& area, const NQRect& other) const { area = area.Union(other); }

    // Painting. Unless the item objects, it may run on a worker thread and must write nothing shared.
    [[nodiscard]] virtual bool CanPaintInParallel() const { return true; }
    virtual bool Paint(NQReportCtrlDraw& control, const NQReportPaintPass& pass, CGDIBuffer& buffer);
    virtual void PaintBackground(NQReportCtrlDraw& control, CGDIBuffer& buffer, const NQRect& rect,
                                 const NQItemLook& look);
    virtual void PaintText(CGDIBuffer& buffer, const NQItemParts& parts, INQFont* font, NQColor color);
    virtual void PaintCheckBox(NQReportCtrlDraw& control, CGDIBuffer& buffer, const NQRect& rect);
    [[nodiscard]] virtual NQColor GetTextColor(const NQReportCtrlDraw& control, const NQItemLook& look) const;
    virtual void AdjustFont(const NQReportCtrlDraw& control, NQFontDescriptor& font) const;

    // The last three each take their part off what remains of the row.
    [[nodiscard]] virtual NQItemParts LayoutParts(NQReportCtrlDraw& control) const;
    virtual NQRect GetCheckBoxRect(const NQReportCtrlDraw& control, CLayoutHelper& row) const;
    virtual NQRect GetImagesRect(CLayoutHelper& row) const;
    virtual void LayoutIconAndText(const NQReportCtrlDraw& control, CLayoutHelper& row, NQItemParts& parts) const;

protected:
    [[nodiscard]] bool HasCellTexts() const { return !std::holds_alternative<std::monostate>(m_cells); }

private:
    friend class NQReportCtrlData;
    friend class NQReportCtrlLayout;

    using CellMap = NQMap<int32_t, NQString>;
    struct PooledText {
        int32_t index;
    };

    void InsertChild(NQReportCtrlItem& child, int32_t index);
    void Unlink();
    [[nodiscard]] NQRect LayoutExpandButton(const NQReportCtrlDraw& control, CLayoutHelper& row) const;
    void PaintExpandButton(CGDIBuffer& buffer, const NQRect& button, const NQPoint& cursor) const;

    NQReportCtrlData& m_model;
    NQReportCtrlItem* m_parent = nullptr;
    NQReportCtrlItem* m_next = nullptr;
    NQReportCtrlItem* m_previous = nullptr;
    std::unique_ptr<NQItemArray> m_children;  // Owns them.
    std::variant<std::monostate, std::unique_ptr<CellMap>, NQString, PooledText> m_cells;
    NQNumberArray<int32_t> m_images;
    int32_t m_icon = kNoIcon;
    uint32_t m_flags = 0;
    uint64_t m_userData = 0;
    int32_t m_row = -1;
    int32_t m_column = kNoColumn;
    int32_t m_ordinal = kNoOrdinal;
    NQRect m_rect;
};

// Holds the top-level items. It is never drawn, counted or offered to the user.
class NQReportCtrlInternalRootItem final : public NQReportCtrlItem {
public:
    explicit NQReportCtrlInternalRootItem(NQReportCtrlData& model) : NQReportCtrlItem(model) { SetFlag(kItemExpanded); }
};

// The ordinary item: as wide as its text.
class NQTreeReportCtrlItem : public NQReportCtrlItem {
public:
    using NQReportCtrlItem::NQReportCtrlItem;

    int32_t GetIdealWidth(uint32_t flags = 0) const override;
    [[nodiscard]] virtual int32_t MeasureText(bool exact) const;
};
