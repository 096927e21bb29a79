#include "support/capture.h"

#include <gtest/gtest.h>
#include <wincodec.h>

#include <algorithm>
#include <unordered_set>

#include "base/com_ptr.h"
#include "base/unique_handle.h"
#include "support/installation.h"

// Makes the imaging factory without COM, whose state on this thread belongs to the code under test.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT version, IWICImagingFactory** factory);

namespace {

ComPtr<IWICImagingFactory> CreateImagingFactory() {
    ComPtr<IWICImagingFactory> factory;
    ::WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, factory.Put());
    return factory;
}

void ClearTopBytes(std::vector<uint32_t>& pixels) {
    for (uint32_t& pixel : pixels)
        pixel &= kCapturedBits;
}

bool WritePng(Capture capture, const std::filesystem::path& file) {
    const auto factory = CreateImagingFactory();
    const UINT stride = capture.width * sizeof(uint32_t);
    ComPtr<IWICBitmap> bitmap;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    return SUCCEEDED(factory->CreateBitmapFromMemory(capture.width, capture.height, GUID_WICPixelFormat32bppBGR, stride,
                                                     stride * capture.height,
                                                     reinterpret_cast<BYTE*>(capture.pixels.data()), bitmap.Put())) &&
           SUCCEEDED(factory->CreateStream(stream.Put())) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put())) &&
           SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.Put(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->WriteSource(bitmap.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
           SUCCEEDED(encoder->Commit());
}

}  // namespace

Capture Capture::OfScreen(const RECT& area) {
    Capture capture{area.right - area.left, area.bottom - area.top, {}};
    capture.pixels.resize(static_cast<size_t>(capture.width) * capture.height);

    const WindowDC screen(nullptr);
    const UniqueDC dc{::CreateCompatibleDC(screen.Get())};
    const UniqueBitmap bitmap{::CreateCompatibleBitmap(screen.Get(), capture.width, capture.height)};
    {
        const ScopedSelection selection(dc.Get(), bitmap.Get());
        ::BitBlt(dc.Get(), 0, 0, capture.width, capture.height, screen.Get(), area.left, area.top,
                 SRCCOPY | CAPTUREBLT);
    }
    BITMAPINFO format{{sizeof(BITMAPINFOHEADER), capture.width, -capture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
    ::GetDIBits(dc.Get(), bitmap.Get(), 0, capture.height, capture.pixels.data(), &format, DIB_RGB_COLORS);
    ClearTopBytes(capture.pixels);
    return capture;
}

Capture Capture::OfWindow(HWND window) {
    RECT area{};
    ::GetWindowRect(window, &area);
    return OfScreen(area);
}

Capture Capture::OfClientArea(HWND window) {
    RECT area{};
    ::GetClientRect(window, &area);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return OfScreen(area);
}

Capture Capture::OfFile(const std::filesystem::path& file) {
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> source;
    UINT width = 0, height = 0;
    if (FAILED(CreateImagingFactory()->CreateDecoderFromFilename(file.c_str(), nullptr, GENERIC_READ,
                                                                 WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
        FAILED(decoder->GetFrame(0, frame.Put())) ||
        FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), source.Put())) ||
        FAILED(source->GetSize(&width, &height)))
        return {};

    Capture capture{static_cast<int>(width), static_cast<int>(height), std::vector<uint32_t>(size_t{width} * height)};
    const UINT stride = width * sizeof(uint32_t);
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(capture.pixels.data()))))
        return {};
    ClearTopBytes(capture.pixels);
    return capture;
}

int Capture::Count(uint32_t color) const {
    return static_cast<int>(std::ranges::count(pixels, color));
}

int Capture::CountColors() const {
    return static_cast<int>(std::unordered_set(pixels.begin(), pixels.end()).size());
}

void Capture::Save(std::wstring_view name) const {
    const std::filesystem::path file = CaptureFolder() / (std::wstring(name) + L".png");
    EXPECT_TRUE(WritePng(*this, file)) << file;
}
