#pragma once

#include <cstdint>

#include "nq/module_boundary.h"
#include "nq/win32.h"

// The reader module: one object reads a local file or an internet resource, or writes a local file.
class INQGenericReader {
public:
    static constexpr int64_t kUnknownSize = -1;

    virtual void Delete() = 0;
    virtual bool OpenTarget() = 0;
    // Fails on an HTTP error; GetInfo still answers then.
    virtual bool Open() = 0;
    // From any thread; wakes a blocked Open or Read.
    virtual void Close() = 0;
    // Fewer than `count` bytes come only at the end or on failure.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    virtual int64_t GetSize() = 0;
    virtual bool Seek(int64_t offsetFromStart) = 0;
    virtual BSTR GetInfo(const wchar_t* name) = 0;
    virtual void SetTimeout(uint32_t milliseconds) = 0;
    virtual void SetRequestBody(const void* body, uint32_t length) = 0;
    // Names and values in turn, joined by "|".
    virtual void SetRequestInfo(const wchar_t* entries) = 0;
    virtual void SetOption(const wchar_t* name, const wchar_t* value) = 0;
    virtual bool IsComplete() = 0;

protected:
    ~INQGenericReader() = default;
};

// Names for GetInfo.
constexpr wchar_t kReaderInfoLocation[] = L"Location";
constexpr wchar_t kReaderInfoAllHeaders[] = L"AllHeaders";
constexpr wchar_t kReaderInfoStatusCode[] = L"StatusCode";
constexpr wchar_t kReaderInfoContentEncoding[] = L"ContentEncoding";

constexpr wchar_t kReaderRequestHeaders[] = L"INFO_HEADERS";  // For SetRequestInfo: lines joined by LF.
constexpr wchar_t kReaderOptionVerb[] = L"HTTPREQUEST_TYPE";

constexpr wchar_t kReaderModuleName[] = L"NQReader.dll";
constexpr wchar_t kReaderInitializeName[] = L"NQReaderInitialize";
constexpr wchar_t kReaderUninitializeName[] = L"NQReaderUninitialize";
constexpr wchar_t kReaderEntryName[] = L"CreateGenericReaderDLL";
using NQReaderLifeEntry = void (*)(bool flag);
// `name` is the full text of a file name: a path, an address or the XMLFN form.
using NQReaderEntry = INQGenericReader* (*)(const wchar_t* name);
