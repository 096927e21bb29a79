// One window with every basic control, as a dialog would hold them.
#pragma once

#include "ui/controls/basic/button.h"
#include "ui/controls/basic/checkbox.h"
#include "ui/controls/basic/label.h"
#include "ui/controls/basic/number_ctrl.h"
#include "ui/controls/basic/slider.h"
#include "ui/controls/basic/spin_button.h"
#include "ui/controls/combo/combo_box.h"
#include "ui/controls/controls_fixture.h"
#include "ui/controls/scroll/middle_scroll.h"
#include "ui/controls/scroll/scrollbar_pair.h"

// A control that scrolls a grid of lines with the pair of bars that the list and edit controls use.
class ScrollingPanel : public NQControlWnd, public IMiddleScrollOwner {
public:
    // The content is this large in both directions, whatever the panel's size, so bars appear as
    // long as the panel is smaller.
    static constexpr int32_t kContentSize = 1000;

    void OnInitialize() override {
        NQControlWnd::OnInitialize();
        // Done after the base class has initialized, since the bars are created as part of this
        // window.
        m_bars.Create(this);
    }
    void OnLayout(CLayoutHelper& helper) override {
        const NQSize page = GetClientRect().Size();
        // The ranges are updated first, because they decide which bars are needed; laying out the
        // bars then takes their space from the helper, and the base class arranges what remains.
        m_bars.Update(this, Axis(page.cx), Axis(page.cy));
        m_bars.Layout(helper);
        NQControlWnd::OnLayout(helper);
    }
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override {
        buffer->FillRect(area, kColorWhite);
        constexpr int32_t kLineStep = 20;
        // One counter serves both directions and runs up to the longer side. In a panel of 300 by
        // 100, the horizontal lines beyond 100 simply fall outside it.
        for (int32_t at = kLineStep; at < GetClientRect().Width() || at < GetClientRect().Height(); at += kLineStep) {
            buffer->DrawLine({at, 0}, {at, GetClientRect().bottom}, NQRgb(0xD8, 0xDE, 0xE6));
            buffer->DrawLine({0, at}, {GetClientRect().right, at}, NQRgb(0xD8, 0xDE, 0xE6));
        }
        return NQControlWnd::Draw(buffer, area, cursor);
    }
    void OnMouseWheel(int32_t delta, const NQPoint&) override { m_bars.GetVertical()->ScrollByWheel(delta); }
    // Takes a screen point, because the helper follows the mouse outside the panel as well. It
    // reports back through OnMiddleScroll, with steps in both directions.
    void OnMButtonDown(const NQPoint& point) override {
        CMiddleScrollHelper::Start(*this, GetHostWindow(), ClientToScreen(point),
                                   kScrollVertically | kScrollHorizontally);
    }
    // Adds up all steps for the tests to read, but moves the vertical bar only; horizontal steps
    // are just counted.
    void OnMiddleScroll(int32_t stepX, int32_t stepY) override {
        middleSteps = middleSteps + NQPoint(stepX, stepY);
        m_bars.GetVertical()->SetPos(m_bars.GetVertical()->GetPos() + stepY);
    }

    NQPoint middleSteps;
    [[nodiscard]] NQScrollbarPair& GetBars() { return m_bars; }

private:
    // The extent is the largest scroll position, not the content's size: with a page of 300 it is
    // 700, where the last 300 units are in view. One line is 10 units, and the input tests count
    // on that when they expect 30 for three lines.
    static NQScrollAxis Axis(int32_t page) {
        return {.mode = NQScrollbarMode::WhenNeeded,
                .extent = kContentSize - page,
                .position = 0,
                .page = page,
                .lineStep = 10,
                .lineIsPage = false};
    }

    // The base class is constructed before this member, so its skin can be asked for here.
    NQScrollbarPair m_bars{GetSkin()};
};

// Fills a host with the controls and keeps a pointer to each, so that tests can reach them by
// name. The starting values matter: tests rely on the slider at 30, the vertical one at 70, the
// number at 1.5 and the unticked first check box. The order of adding counts as well when Tab is
// used.
struct Gallery {
    // Adds the controls to the host and sets its layout; the host is not open yet.
    explicit Gallery(TestHostWnd& host) {
        ok = host.AddButton(L"Apply");
        disabled = host.AddButton(L"Disabled");
        disabled->Enable(false);
        plain = host.AddCheckbox(L"Loop the music");
        ticked = host.AddCheckbox(L"Show frame rate", NQCheckState::Checked);
        mixed = host.AddCheckbox(L"Some layers", NQCheckState::Mixed);
        up = host.AddSpinButton(NQSpinDirection::Up);
        down = host.AddSpinButton(NQSpinDirection::Down);
        heading = host.AddStatic(L"Effects follow the beat of the music.");
        link = host.AddStatic(L"Open the script folder");
        // Makes this label clickable, with a callback in place of a target. The heading above
        // stays plain text.
        link->SetLink(NQLinkMode::Callback);
        separator = host.AddEmptyStatic();
        slider = host.AddSlider(100, NQOrientation::Horizontal);
        vertical = host.AddSlider(100, NQOrientation::Vertical);
        slider->SetValue(30);
        vertical->SetValue(70);

        // The control is set up and created as a child of the host before ownership passes to it.
        // Its label can only be attached afterwards, through the pointer that the host returns.
        auto numberCtrl = std::make_unique<NQNumberCtrl>();
        numberCtrl->SetRange(0, 10);
        numberCtrl->SetStep(0.5);
        numberCtrl->SetDisplayMode(NQNumberDisplay::SignedFactor);
        numberCtrl->SetValue(1.5);
        numberCtrl->Create(&host);
        number = host.AdoptControl(std::move(numberCtrl));
        host.AddAttachedLabel(number, L"Speed:");

        preset = host.AddComboBox(NQComboStyle::PickOnly);
        NQStringArray presets;
        for (const wchar_t* name : {L"Aurora", L"Nebula", L"Xylophone"})
            presets.Add(name);
        // The presets have to be there before an index is chosen, since the index refers to them.
        preset->GetController()->SetValues(nullptr, &presets);
        preset->SetSelectedIndex(0);
        host.AddAttachedLabel(preset, L"Preset:");
        folder = host.AddComboBox(NQComboStyle::Editable);
        folder->SetValue(L"Scripts");
        host.AddAttachedLabel(folder, L"Folder:");

        auto scrolling = std::make_unique<ScrollingPanel>();
        scrolling->Create(&host);
        panel = host.AdoptControl(std::move(scrolling));

        // Captures this object and the host by reference. The gallery must therefore stay where it
        // is, uncopied and unmoved, for as long as the host may run its layout.
        host.layout = [this, &host](CLayoutHelper& helper) { Lay(host, helper); };
    }

    // Each call cuts its strip from what is left, so the order decides the picture. The vertical
    // slider comes first and gets the full height at the right; the panel comes last and fills
    // what nothing else took.
    void Lay(TestHostWnd& host, CLayoutHelper& helper) const {
        helper.remaining = helper.remaining.Deflated(Scale(12), Scale(12));
        host.PlaceRight(vertical, helper);
        host.PlaceTop(heading, helper);
        // A separate helper lays out one row from left to right, as high as the first button wants
        // to be. The main helper knows nothing of this row until its top is moved below it.
        CLayoutHelper buttons(NQRect(helper.remaining.left, helper.remaining.top, helper.remaining.right,
                                     helper.remaining.top + ok->GetIdealSize().cy));
        host.PlaceLeft(ok, buttons);
        host.PlaceLeft(disabled, buttons);
        const int32_t spinWidth = Scale(17);
        // The two spin buttons share the height of the row, one above the other. The division is
        // whole: a row of 25 gives 12 to each and leaves one pixel free.
        const NQRect spin = NQRect::At(buttons.remaining.TopLeft(), {spinWidth, buttons.remaining.Height() / 2});
        host.PlaceChild(up, spin);
        host.PlaceChild(down, spin.Moved({0, spin.Height()}));
        // Continues below the button row with the usual gap; without this the check boxes would be
        // laid over the buttons.
        helper.remaining.top = buttons.rect.bottom + NQGetStandardGap();
        for (const NQWndPtr& control :
             {NQWndPtr(plain), NQWndPtr(ticked), NQWndPtr(mixed), NQWndPtr(link), NQWndPtr(separator), NQWndPtr(slider),
              NQWndPtr(number), NQWndPtr(preset), NQWndPtr(folder)})
            host.PlaceTop(control, helper);
        host.PlaceFill(panel, helper);
    }

    NQTypedWndPtr<NQButton> ok;
    NQTypedWndPtr<NQButton> disabled;
    NQTypedWndPtr<NQCheckbox> plain;
    NQTypedWndPtr<NQCheckbox> ticked;
    NQTypedWndPtr<NQCheckbox> mixed;
    NQTypedWndPtr<NQSpinButton> up;
    NQTypedWndPtr<NQSpinButton> down;
    NQTypedWndPtr<NQStatic> heading;
    NQTypedWndPtr<NQStatic> link;
    NQTypedWndPtr<NQStatic> separator;
    NQTypedWndPtr<NQSlider> slider;
    NQTypedWndPtr<NQSlider> vertical;
    NQTypedWndPtr<NQNumberCtrl> number;
    NQTypedWndPtr<NQComboBox> preset;
    NQTypedWndPtr<NQComboBox> folder;
    NQTypedWndPtr<ScrollingPanel> panel;
};
