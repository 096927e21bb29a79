// pipe_peer PIPE: sends one request of each kind, prints the results, then connects again and says nothing for ever.

#include <cstdio>

#include "runtime/ipc/client.h"

int wmain(int /*argc*/, wchar_t** argv) {
    const NQIpcClient client(argv[1]);
    const NQString asked = client.SendCommandWithValue(L"Ask", L"Text", L"one");
    const NQString told = client.SendCommandWithValue(L"Tell", L"Text", L"two");
    const NQIpcClient::Connection connection = client.Connect(10000, NQIpcClient::WhenBusy::Retry);
    std::printf("%ls %ls %s", asked.GetString(), told.GetString(), connection.pipe ? "silent" : "refused");
    std::fflush(stdout);
    ::Sleep(INFINITE);
    return 0;
}
