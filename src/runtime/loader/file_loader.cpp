#include "runtime/loader/file_loader.h"

#include "base/scope_guard.h"
#include "core/containers/string_map.h"
#include "runtime/app/dll_adapters.h"
#include "runtime/app/tools.h"
#include "runtime/file/file.h"
#include "runtime/file/file_system.h"
#include "runtime/loader/generic_reader.h"
#include "runtime/loader/gzip_decoder.h"
#include "runtime/loader/transfer.h"
#include "runtime/time/date.h"

struct CFileLoader::Job {
    const NQFilename& source;
    NQLoadSink sink;
    const LocalCopy* localCopy;  // With a writer, the target.
    INQWaitMessage* waitMessage = nullptr;
    bool targetOpened = false;
};

void CFileLoader::SetRequestHeaders(const NQStringArray& lines) {
    NQStringArray wanted = lines;
    wanted.Add(L"Accept-Encoding: gzip");

    NQStringCRCUniqueList seen;
    NQStringArray headers;
    for (const NQString& line : wanted) {
        if (!line.IsEmpty() && seen.Add(line))
            headers.Add(line);
    }
    m_requestInfo = {kReaderRequestHeaders, headers.Join(L"\n")};
}

void CFileLoader::SetRequestBody(const void* body, uint32_t length) {
    m_requestBody = body;
    m_requestBodyLength = length;
}

void CFileLoader::Reset() {
    SetRequestHeaders({});
    SetRequestBody(nullptr, 0);
}

bool CFileLoader::Load(const NQFilename& source, NQByteBuffer& buffer, const LocalCopy* localCopy) {
    Job job{source, {.buffer = &buffer}, localCopy};
    return RunJob(job);
}

bool CFileLoader::Load(const NQFilename& source, INQGenericReader& writer, const LocalCopy& target,
                       bool& targetOpened) {
    Job job{source, {.writer = &writer}, &target};
    const bool loaded = RunJob(job);
    targetOpened = job.targetOpened;
    return loaded;
}

bool CFileLoader::DownloadToFile(const NQFilename& source, NQFilename& target, TargetMode mode) {
    if (mode == TargetMode::FreeNumberedName) {
        NQString path = target.GetPath();
        MakeFileNameUnused(path);
        target.SetFromText(path);
    }

    bool targetOpened = false;
    if (const auto writer = CreateGenericReader(target.GetFullText());
        writer && Load(source, *writer, {.file = target}, targetOpened))
        return true;
    if (targetOpened)
        NQFileSystem::DeleteFile(target);
    target = {};
    return false;
}

void CFileLoader::SetCancelled(bool cancelled) {
    NQCriticalSectionLock lock(m_readerLock);
    m_cancel->SetCancelled(cancelled);
    if (cancelled && m_reader && !m_reader->IsComplete())
        m_reader->Close();
}

bool CFileLoader::RunJob(Job& job) {
    if ((m_cancel != &m_ownCancel && m_cancel->IsCancelled()) || m_busy.exchange(true))
        return false;
    BeginLoad();
    ScopeGuard endLoad([this] { EndLoad(); });

    NQByteBuffer* buffer = job.sink.buffer;
    if (buffer)
        buffer->SetSize(0);
    const NQOwned<INQWaitMessage> waitMessage = ShowWaitMessage(job.source);
    job.waitMessage = waitMessage.get();

    // Without the reader module a local file is still a file: scripts and page templates go on loading.
    const bool direct =
        buffer && (!m_options.readerForLocalFiles || (!IsUrl(job.source.GetPath()) && !HasGenericReaders()));
    const bool loaded = direct ? LoadDirect(job.source, *buffer) : LoadWithReader(job);
    if (!loaded && buffer)
        buffer->Free();
    return loaded;
}

void CFileLoader::BeginLoad() {
    NQCriticalSectionLock lock(m_readerLock);
    m_ownCancel.SetCancelled(false);
    m_cancel->SetCallback(this);
}

void CFileLoader::EndLoad() {
    Reset();
    NQCriticalSectionLock lock(m_readerLock);
    m_reader.reset();
    m_cancel->SetCallback(nullptr);
    m_busy = false;
}

NQOwned<INQWaitMessage> CFileLoader::ShowWaitMessage(const NQFilename& source) {
    INQUserInterface* ui = m_options.showWaitMessage ? GetUserInterface() : nullptr;
    if (!ui)
        return nullptr;
    if (m_options.title.IsEmpty())
        m_options.title = TranslateText(IsUrl(source.GetPath()) ? L"Internet resource" : L"Local resource");
    return NQOwned<INQWaitMessage>(ui->ShowWaitMessage(m_options.waitText, m_options.waitDelayMs, this));
}

bool CFileLoader::LoadDirect(const NQFilename& source, NQByteBuffer& buffer) const {
    NQFile file(source, {.share = NQFile::kShareRead | NQFile::kShareWrite, .sequentialScan = true});
    LARGE_INTEGER size;
    if (!file.Open() || !::GetFileSizeEx(file.GetHandle(), &size))
        return false;

    const std::optional<NQLoadRange> range = NQLoadRange::Of(size.QuadPart, m_options);
    if (!range || !::SetFilePointerEx(file.GetHandle(), {.QuadPart = range->offset}, nullptr, FILE_BEGIN))
        return false;
    if (range->length == 0)
        return true;
    uint8_t* bytes = buffer.Reserve(range->length);
    return bytes && file.Read(bytes, range->length);
}

bool CFileLoader::LoadWithReader(Job& job) {
    if (!OpenSource(job.source))
        return false;
    if (job.localCopy && IsUnchanged(*job.localCopy)) {
        m_response.statusCode = L"304";
        return false;
    }
    return Transfer(job) && DecodeContent(job);
}

bool CFileLoader::OpenSource(const NQFilename& source) {
    const bool internet = IsUrl(source.GetPath());
    if (internet && !m_options.allowInternet)
        return false;
    {
        // A cancel that came before this point had no reader to close.
        NQCriticalSectionLock lock(m_readerLock);
        m_reader = CreateGenericReader(source.GetFullText());
        if (!m_reader || m_cancel->IsCancelled())
            return false;
    }

    if (internet) {
        m_reader->SetTimeout(m_options.timeoutMs);
        m_reader->SetRequestBody(m_requestBody, m_requestBodyLength);
        m_reader->SetRequestInfo(m_requestInfo.Join(L"|"));
    }
    const bool opened = m_reader->Open();
    m_response = {TakeBstr(m_reader->GetInfo(kReaderInfoLocation)), TakeBstr(m_reader->GetInfo(kReaderInfoAllHeaders)),
                  TakeBstr(m_reader->GetInfo(kReaderInfoStatusCode))};
    return opened;
}

bool CFileLoader::IsUnchanged(const LocalCopy& localCopy) const {
    if (localCopy.knownTime == kNoDate)
        return false;
    NQString header = m_response.allHeaders.ExtractBetween(L"Last-Modified:", L"\n");
    header.Trim();
    INQDateService* dates = GetDateService();
    const double modified = dates && !header.IsEmpty() ? dates->ParseDate(header) : kNoDate;
    if (modified == kNoDate || modified > localCopy.knownTime)
        return false;
    // Two unknown sizes are not the same size.
    const int64_t size = m_reader->GetSize();
    return size >= 0 && size == localCopy.file.GetFileSize();
}

bool CFileLoader::Transfer(Job& job) {
    INQGenericReader* writer = job.sink.writer;
    if (writer && !writer->OpenTarget())
        return false;
    job.targetOpened = writer != nullptr;

    NQTransfer transfer(*m_reader, job.sink, m_options, *m_cancel, job.waitMessage);
    const bool transferred = transfer.Run(IsUrl(job.source.GetPath()));
    if (writer)
        writer->Close();
    return transferred;
}

bool CFileLoader::DecodeContent(Job& job) const {
    const NQString encoding = TakeBstr(m_reader->GetInfo(kReaderInfoContentEncoding));
    if (m_cancel->IsCancelled())
        return false;
    if (FindText(encoding, L"gzip") < 0)
        return true;

    NQGzipDecoder decoder;
    if (job.sink.writer)
        return decoder.DecodeFile(job.localCopy->file.GetSystemPath());
    const NQByteBuffer encoded = std::move(*job.sink.buffer);
    return encoded.GetSize() <= UINT32_MAX &&
           decoder.DecodeBuffer(*job.sink.buffer, encoded.GetData(), static_cast<uint32_t>(encoded.GetSize()));
}
