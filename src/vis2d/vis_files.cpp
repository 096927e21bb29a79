/*
 * Finds and loads the pictures that scripts name. LoadVisImage resolves the name first, through
 * the cover placeholder, web addresses and local folders, and then loads the result; a caller that
 * already has a resolved path can skip the first step.
 */
#include "vis2d/vis_files.h"

#include "nq/player.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/folders.h"
#include "runtime/app/images.h"
#include "runtime/file/file_system.h"
#include "vis2d/vis_buffer.h"

NQString GetVisKelmorFolder() {
    return GetInstallationFolder() + L"Visualizations\\Vis Kelmor\\";
}

NQString ResolveVisImagePath(const NQString& path, ILegacyDataObject& data) {
    NQString resolved = path;
    resolved.Replace(kCoverArtPlaceholder, TakePlayerText(data.GetString(LegacyString::CoverArtFile)));
    if (resolved.StartsWith(L"http://") || resolved.StartsWith(L"https://") || NQFileSystem::FileExists(resolved))
        return resolved;

    // The folders end in a backslash, so leading ones are skipped: \a.png is looked for as a.png.
    // The pointer reaches into the resolved text, which must not change while it is used.
    const wchar_t* name = resolved;
    while (*name == L'\\')
        ++name;
    const NQString scripts = GetVisKelmorFolder();
    const NQString images = scripts + L"Images\\";
    for (const NQString& candidate : {scripts + name, images + name, images + L"Default.gif"}) {
        if (NQFileSystem::FileExists(candidate))
            return candidate;
    }
    return resolved;
}

bool IsPictureAddress(const NQString& path) {
    return path.Find(L"://") >= 0;
}

NQOwned<INQImage> LoadVisImage(const NQString& path, ILegacyDataObject& data, NQSize size) {
    return LoadResolvedVisImage(ResolveVisImagePath(path, data), size);
}

NQOwned<INQImage> LoadResolvedVisImage(const NQString& path, NQSize size, INQPictureAdmission* admission) {
    NQOwned<INQImage> image = CreateImage();
    // A size of 0 x 0 passes, since its product is 0.
    if (!image || !IsReasonableImageSize(size))
        return nullptr;
    image->SetOffscreen(false);
    image->LoadByName(path, size.cx, size.cy, admission);
    // IsValid decides, not the result of LoadByName.
    return image->IsValid() ? std::move(image) : nullptr;
}
