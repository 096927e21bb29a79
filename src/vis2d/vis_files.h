#pragma once

#include "core/text/nq_string.h"
#include "nq/geometry.h"
#include "nq/image.h"

class ILegacyDataObject;

inline constexpr wchar_t kCoverArtPlaceholder[] = L"COVER_ART";

// Where the scripts lie, with a trailing backslash.
[[nodiscard]] NQString GetVisKelmorFolder();

// The picture that a script means by a name. "COVER_ART" stands for the track's cover; a name that is neither an
// address nor a file is looked for in the scripts folder and its "Images" folder, whose "Default.gif" comes last.
[[nodiscard]] NQString ResolveVisImagePath(const NQString& path, ILegacyDataObject& data);

// Whether a resolved path is read from the web, where a try can hold the player's thread for seconds.
[[nodiscard]] bool IsPictureAddress(const NQString& path);

// That picture at the given size (0 x 0 for its own). Null when it cannot be loaded.
[[nodiscard]] NQOwned<INQImage> LoadVisImage(const NQString& path, ILegacyDataObject& data, NQSize size);
// The same for a path that ResolveVisImagePath gave. The admission, when there is one, may refuse the picture before
// it is decoded.
[[nodiscard]] NQOwned<INQImage> LoadResolvedVisImage(const NQString& path, NQSize size,
                                                     INQPictureAdmission* admission = nullptr);
