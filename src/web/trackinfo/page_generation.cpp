// From a template on disk to the page in the web view.

#include "core/convert/format.h"
#include "nq/browser.h"
#include "runtime/app/images.h"
#include "runtime/app/resources.h"
#include "runtime/file/copy_directory.h"
#include "runtime/file/file_system.h"
#include "web/trackinfo/page_paths.h"
#include "web/trackinfo/page_text.h"
#include "web/trackinfo/placeholders.h"
#include "web/trackinfo/track_info_visualization.h"
#include "web/view/web_wnd.h"

namespace {

constexpr wchar_t kGeneratedPageName[] = L"Generated.html";
constexpr int32_t kPictureQuality = 75;

// Answers the template's path in the copy. Earlier pages and pictures go with the old copy.
NQString CopyToWorkFolder(const NQString& templatePath, const NQString& workFolder) {
    NQFileSystem::DeleteDirectoryTree(workFolder);
    NQMoveCopyDirectory::CopyDirectory(GetFolderOfPath(templatePath), workFolder);
    return workFolder + NQFilename(templatePath).GetName();
}

}  // namespace

void CTrackInfoVisualization::GeneratePage(NQString templatePath) {
    if (!m_webWindow)
        return;
    const NQString workFolder = GetWorkFolder();
    if (NeedsCopying(templatePath, workFolder))
        templatePath = CopyToWorkFolder(templatePath, workFolder);

    NQString templateText;
    templateText.LoadFile(templatePath);
    const NQString page = templateText.IsEmpty() ? NQString() : ExpandTemplate(templateText, templatePath);
    m_webWindow->Navigate(page.IsEmpty() ? NQString(kBlankPageAddress) : page);
    RecalcLayout();
}

NQString CTrackInfoVisualization::ExpandTemplate(const NQString& templateText, const NQString& templatePath) {
    if (!HasHostFactory())
        return {};
    const NQString folder = GetOutputFolder(templatePath, GetWorkFolder());
    NQFileSystem::MakeDirectoryTree(folder);

    CPageText page(templateText);
    RemoveCustomTokens(page);
    ReadSizeMarkers(page, m_minimumSize);
    FillPlaceholders(page, StorePicture(folder), [this](const wchar_t* name) { return GetHostValue(name); });

    const NQString path = folder + kGeneratedPageName;
    return WithCharacterReferences(page.GetText(), ::GetACP()).SaveFile(path) ? path : NQString();
}

NQString CTrackInfoVisualization::StorePicture(const NQString& folder) {
    m_picture = CreateImage();
    if (!m_picture)
        return {};

    INQVisualizationHost* host = GetHost();
    INQImage* trackPicture = host ? host->GetImage() : nullptr;
    if (trackPicture && m_picture->CopyFrom(trackPicture)) {
        NQString path = NQFormat(L"%simage_%d.jpg", folder, m_pictureCounter++);
        if (m_picture->Save(path, kPictureQuality))
            return path;
    } else {
        NQString logo = ResolveResourceFile(kLogoArt, NQResourceKind::Art);
        if (m_picture->LoadByName(logo))
            return logo;
    }
    m_picture.reset();
    return {};
}
