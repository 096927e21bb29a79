// Decodes each file named by its arguments through the system's codecs alone, with none of the image module's checks,
// and prints a line for each: the first frame's width and height, then each of its pixels in hexadecimal, row by row,
// or "failed". For small pictures.
// Crafted files are decoded here, in a process of their own, as the codecs may end or hang the process.

#include <shlwapi.h>
#include <wincodec.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/com_ptr.h"

namespace {

bool PrintFrame(IWICImagingFactory& factory, const wchar_t* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto stream = ComPtr<IStream>::Adopt(
        ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> converted;
    UINT width = 0;
    UINT height = 0;
    if (!stream ||
        FAILED(factory.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
        FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(frame->GetSize(&width, &height)) ||
        FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), converted.Put())))
        return false;
    std::vector<uint32_t> pixels(size_t{1} * width * height);
    const UINT pitch = width * sizeof(uint32_t);
    if (pixels.empty() ||
        FAILED(converted->CopyPixels(nullptr, pitch, pitch * height, reinterpret_cast<BYTE*>(pixels.data()))))
        return false;
    std::printf("%u %u", width, height);
    for (const uint32_t pixel : pixels)
        std::printf(" %08X", pixel);
    std::printf("\n");
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) ||
        FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  factory.PutVoid())))
        return 1;
    for (int argument = 1; argument < argc; ++argument) {
        if (!PrintFrame(*factory, argv[argument]))
            std::printf("failed\n");
        std::fflush(stdout);
    }
    return 0;
}
