// Picture files, through the system's codecs. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pixels.h"

// Top-down rows with straight alpha.
struct Picture {
    explicit Picture(const NQSize& pictureSize) : size(pictureSize), pixels(size_t{1} * size.cx * size.cy) {}

    [[nodiscard]] Canvas GetCanvas() { return {{pixels.data(), size.cx, size}, NQRect::OfSize(size)}; }

    NQSize size;
    std::vector<uint32_t> pixels;
};

// Where a decode puts its picture, which it hands over in bands of top-down rows. Begin is called once the size is
// known and before any pixel is decoded, with what the decode itself holds meanwhile: the file's bytes and the codec's
// copy of the picture. It is called again, before any row, where the codec's picture proves to be of another size than
// the file's header gave; the rows are of the last size. A Begin that answers false ends the decode.
class IPictureSink {
public:
    virtual bool Begin(const NQSize& size, int64_t workingBytes) = 0;
    virtual void TakeRows(int32_t top, const Pixels& rows) = 0;

protected:
    ~IPictureSink() = default;
};

// How many rows a decode hands over at once: about a megabyte of 32-bit pixels, at least one row. A TIFF with two or
// more tiles across is handed over in whole rows of its tiles, at least one.
[[nodiscard]] int32_t PictureBandRows(const NQSize& size);

// From a path or an address; the first frame of an animation, of which the codecs are given no other. False for a
// missing, cut or huge picture, one of a format whose header is not read here, or when the sink ends the decode; the
// sink may then hold part of the picture.
[[nodiscard]] bool DecodePicture(const std::wstring& name, IPictureSink& sink);

// By the system's codecs alone, of a format whose header is read here (`ReadPictureHeader`); false for any other. The
// sink hears of the picture before the codecs see it, as they decode the whole of it at once.
[[nodiscard]] bool DecodeWithCodecs(std::string_view bytes, IPictureSink& sink);

// The whole picture in memory.
[[nodiscard]] std::optional<Picture> LoadPicture(const std::wstring& name);

// PNG when the path ends in ".png". Otherwise JPEG of that quality (1 to 100), in which transparency turns white.
[[nodiscard]] bool SavePicture(const Pixels& pixels, const std::wstring& path, int32_t quality);
