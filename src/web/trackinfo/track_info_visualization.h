#pragma once

#include "nq/image.h"
#include "plugin/base/visualization_base_wnd.h"

class NQWebWnd;

// A page about the playing track: a template, filled with the track's fields and shown in a web view. Its modes are the
// template folders. A window too small for the page shows the track's picture instead.
class CTrackInfoVisualization final : public NQVisualizationBaseWnd {
public:
    explicit CTrackInfoVisualization(INQVisualizationHostFactory* hostFactory);
    ~CTrackInfoVisualization() override;

    bool AddMenuItems(INQMenu* menu, uint32_t flags) override;
    bool OnMenuCommand(const NQMenuInfo* command) override;
    [[nodiscard]] NQString GetName() const override { return L"Track Info"; }
    void GetModes(NQStringArray& modes, int32_t& current) override;
    bool SetMode(const NQString& mode) override;

    void OnInitialize() override;
    void OnTerminate() override;
    void OnTimer(uint32_t id) override;
    void OnLayout(CLayoutHelper& helper) override;
    bool Draw(CGDIBuffer& buffer, const NQRect& area, const NQPoint& cursor) override;

    // The path of the template that the user has chosen.
    [[nodiscard]] NQString GetCurrentPage() const;
    // Makes the page of that template and opens it; a blank one when that fails. Does nothing without a window.
    void GeneratePage(NQString templatePath);
    // Writes the page and answers its path; empty when there is no player or the page cannot be written.
    [[nodiscard]] NQString ExpandTemplate(const NQString& templateText, const NQString& templatePath);
    // For a web window whose browser came late, and missed the options and the page.
    void ShowPageAgain();

private:
    [[nodiscard]] NQString GetPageOfMode(const NQString& mode) const;
    [[nodiscard]] bool AreScrollbarsEnabled() const;
    [[nodiscard]] bool ReadShowCoverArt() const;
    void ApplyWebOptions();
    // Replaces the held picture, and answers the path of a file that has it.
    [[nodiscard]] NQString StorePicture(const NQString& folder);

    NQTypedWndPtr<NQWebWnd> m_webWindow;  // Owned as one of the controls.
    NQOwned<INQImage> m_picture;
    int32_t m_pictureCounter = 1;  // Each picture gets a new name, so that no browser shows one from its cache.
    NQSize m_minimumSize;          // Of the page. It holds until another page names its own.
    bool m_showCoverArtWhenSmall;
};
