#pragma once

#include <memory>

#include "core/containers/string_array.h"
#include "ui/core/paint/controls_wnd.h"
#include "ui/report/editing/universal_edit_notification.h"

class NQComboBoxListController;

constexpr wchar_t kUniversalEditWindowClass[] = L"Talvex Universal Edit Class";
constexpr wchar_t kUniversalEditSeparator[] = L";";  // Between the values of one text.

// Flags of CUniversalEditCtrl::CreateEdit.
enum NQUniversalEditFlags : uint32_t { kInPlaceMultiLine = 1, kInPlacePassword = 2, kInPlaceCheckText = 4 };

// The small window that a list lays over a cell to edit its value. It holds one editor, and passes values as text.
// Construct it, call one of the Create operations, set the value, and hand it to the list.
class CUniversalEditCtrl : public NQControlsWnd {
public:
    enum class Kind : int32_t { SingleLine = 0, MultiLine = 1, EditableCombo = 2, PickOnlyCombo = 4 };

    explicit CUniversalEditCtrl(bool keepsEnter = true);
    ~CUniversalEditCtrl() override;

    // After a failure there is no editor: no value goes in, and none comes out. `flags` are NQUniversalEditFlags.
    bool CreateEdit(const NQWndPtr& parent, uint32_t flags = 0);
    bool CreateComboBox(const NQWndPtr& parent, NQComboStyle style);

    // An empty text is no value. Several values are joined by ";". Only a combo box shows the choices.
    void SetValue(const NQString& text, const NQStringArray* choices = nullptr);
    void SetValues(const NQStringArray& values, const NQStringArray* choices = nullptr);
    [[nodiscard]] NQString GetValue() const;
    [[nodiscard]] NQStringArray GetValues() const;

    void SetNotificationTarget(IUniversalEditNotification* target) { m_target = target; }
    [[nodiscard]] NQEditEndReason GetEndReason() const { return m_endReason; }
    [[nodiscard]] Kind GetKind() const { return m_kind; }
    // The edit control or the combo box.
    [[nodiscard]] NQEditCtrl* GetEditor() const;
    // Runs a modal loop, in which this window may be deleted. Only a combo box has a drop-down.
    void ShowDropDown();

    bool FilterQueuedMessage(const MSG& message) override;
    void OnLayout(CLayoutHelper& helper) override;
    void OnSetFocus(const NQWndPtr& previous) override;
    void OnTerminate() override;
    NQSize GetIdealSize(const NQSizeRequest& request = {}) override;
    void SetFocus() override;

private:
    using Reason = IUniversalEditNotification::Reason;

    bool CreateWindowUnder(const NQWndPtr& parent);
    [[nodiscard]] NQComboBox* GetComboBox() const;
    [[nodiscard]] bool MovesToAnotherCell(uint32_t key) const;

    // Each of these may delete the window.
    bool Notify(Reason reason, uint32_t key = 0);
    void OnValueChanged() { Notify(Reason::ValueChanged); }
    void OnDropDownOpening() { Notify(Reason::DropDownOpening); }
    void OnEnter();
    void OnEscape();
    void OnEditorFocusLost();

    Kind m_kind = Kind::SingleLine;
    bool m_keepsEnter;
    NQTypedWndPtr<NQEditCtrl> m_editor;
    std::unique_ptr<NQComboBoxListController> m_comboController;
    IUniversalEditNotification* m_target = nullptr;
    NQEditEndReason m_endReason = NQEditEndReason::None;
    NQRect m_lastLayoutArea;
    bool m_takingFocus = false;
};
