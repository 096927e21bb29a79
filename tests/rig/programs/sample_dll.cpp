#include <stdexcept>
#include <string>
#include <thread>

// Uses threads and exceptions, so it loads only if the compiler's run-time libraries are linked in.
extern "C" __declspec(dllexport) int CountDigits(int number) {
    int digits = 0;
    std::thread([&] {
        try {
            throw std::runtime_error(std::to_string(number));
        } catch (const std::exception& error) {
            digits = static_cast<int>(std::string(error.what()).size());
        }
    }).join();
    return digits;
}
