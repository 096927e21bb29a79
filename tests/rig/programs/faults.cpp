// Each of these tests commits a fault on purpose. checks_test.cpp runs them, in a process each.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "base/unique_handle.h"
#include "support/pump.h"
#include "support/watchdog.h"

namespace {

// The empty asm statement claims to read and change the value, so the optimizer must treat what
// comes out as unknown. Without it, a fault with constant operands could be folded, dropped or
// reported while compiling, and nothing would happen at run time.
template <typename T>
T Opaque(T value) {
    asm volatile("" : "+r"(value));
    return value;
}

TEST(Fault, FailedExpectation) {
    EXPECT_EQ(1, 2);
}

TEST(Fault, UndefinedShift) {
    EXPECT_NE(1 << Opaque(40), -1);
}

TEST(Fault, IndexOutsideVector) {
    std::vector<int> numbers(2);
    numbers[Opaque(2)] = 1;
}

TEST(Fault, StackOverrun) {
    char bytes[8];
    // The unary plus turns the array into a pointer, which Opaque can hold in a register. Writing
    // 24 bytes into 8 runs 16 past the end.
    std::memset(Opaque(+bytes), 'x', Opaque(24));
}

TEST(Fault, HeapOverrun) {
    const auto bytes = std::make_unique<char[]>(5);
    Opaque(bytes.get())[5] = 0;
}

TEST(Fault, DoubleDelete) {
    int* number = new int;
    delete Opaque(number);
    delete Opaque(number);
}

TEST(Fault, WriteAfterDelete) {
    int* number = new int;
    delete Opaque(number);
    *Opaque(number) = 1;
}

TEST(Fault, CallAfterDelete) {
    const std::exception* object = new std::exception;
    delete Opaque(object);
    std::puts(Opaque(object)->what());
}

TEST(Fault, CrashInWindowProcedure) {
    constexpr LPARAM kUnmappedAddress = 8;
    const UniqueWindow window{::CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
    // The message carries the address to read, so the access fails inside the window procedure,
    // while PumpMessages dispatches, and not in the test body itself.
    const WNDPROC crash = [](HWND, UINT, WPARAM, LPARAM address) { return *reinterpret_cast<LRESULT*>(address); };
    ::SetWindowLongPtrW(window.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(crash));
    ::PostMessageW(window.Get(), WM_USER, 0, kUnmappedAddress);
    PumpMessages();
}

TEST(Fault, Hang) {
    SetTestTimeLimit(std::chrono::seconds(0));
    ::Sleep(INFINITE);
}

TEST(Fault, MessageBox) {
    ::MessageBoxW(nullptr, L"Nobody will answer this.", L"Fault", MB_OK);
}

}  // namespace
