#pragma once

#include <cstdint>

#include "core/text/nq_string.h"

class NQByteBuffer;

class IFileLoaderProgress {
public:
    virtual bool IsCancelRequested() = 0;
    // From 0 to 1.
    virtual void SetProgress(float fraction) = 0;

protected:
    ~IFileLoaderProgress() = default;
};

class IFileLoaderCheck {
public:
    // False ends the load.
    virtual bool Check(const NQByteBuffer& firstBytes, uint32_t parameter) = 0;

protected:
    ~IFileLoaderCheck() = default;
};

struct NQLoadOptions {
    int64_t startOffset = 0;
    int64_t sizeLimit = -1;       // Holds when above 0.
    bool failWhenLarger = false;  // Instead of cutting the resource to the limit.
    bool allowInternet = true;
    bool readerForLocalFiles = true;
    uint32_t timeoutMs = 20000;

    // The content check runs once, on a load into a buffer, as soon as `checkSize` bytes are in.
    IFileLoaderCheck* check = nullptr;
    uint32_t checkParameter = 0;
    int32_t checkSize = 0;
    bool checkAtEnd = true;  // Also on a resource that is shorter than that.
    NQString requiredText;   // Must occur in the checked bytes, in ANSI or in UTF-16.

    IFileLoaderProgress* progress = nullptr;
    bool showWaitMessage = false;
    uint32_t waitDelayMs = 4000;
    NQString waitText = L"Working...";
    NQString title;  // Names the resource in the wait message.
    bool titleReplacesVerb = false;
};
