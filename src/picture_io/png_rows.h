#pragma once
#include <QImage>
#include <QString>
#include <cstdio>
#include <functional>

namespace qm::picture_io {

// How a PNG read ended when it did not give every row.
struct PngFailure {
    QString Reason;
    bool OutOfMemory = false;
};

// Reads a PNG from an open file a row at a time, through libpng, so that a large picture is never
// held whole (an interlaced one is, as its rows come in several passes). Every depth and colour
// type comes as 8-bit RGBA (Format_RGBA8888), or 16-bit (Format_RGBA64) from a 16-bit file.
// header(width, height, whole) may refuse the picture by returning false with a reason; whole
// says the picture will be held whole (interlaced); row(y, line)
// takes each row, a one-row image valid for the call. False, with the failure, when the file is
// not a whole PNG.
bool ReadPngRows(std::FILE* file, const std::function<bool(int, int, bool, QString*)>& header,
                 const std::function<void(int, const QImage&)>& row, PngFailure& failure);

// True when the bytes begin as a PNG does.
bool IsPng(const unsigned char* head, std::size_t size);

}  // namespace qm::picture_io
