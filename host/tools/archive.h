#pragma once

#include "nq/tools.h"

// Unpacks with the system's tar, which refuses entries that lead out of the folder. Under Wine that is the tar of the
// system beneath.
class TarExtractor final : public INQArchiveExtractor {
public:
    void Delete() override { delete this; }
    bool Extract(INQDllBuffer& archive, const wchar_t* folder) override;
};
