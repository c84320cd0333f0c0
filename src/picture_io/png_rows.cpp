#include "picture_io/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

namespace qm::picture_io {

namespace {

// What libpng said when it gave up, kept for the reason; its own words never reach the terminal.
struct ReadState {
    std::FILE* File = nullptr;
    bool EndedEarly = false;
    char Message[256] = {};
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::strncpy(state->Message, message, sizeof state->Message - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, state->File) != length) {
        state->EndedEarly = !std::ferror(state->File);
        png_error(png, "read failed");
    }
}

// Runs one libpng call; false when it gave up. Only this frame and libpng's are left by its
// longjmp, and none of them has anything to destroy.
template <typename Call>
bool Guarded(png_structp png, Call call) {
    if (setjmp(png_jmpbuf(png))) return false;
    call();
    return true;
}

class PngRead {
public:
    PngRead() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state_, OnError, OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~PngRead() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    ReadState state_;
};

bool Fail(const ReadState& state, PngFailure& failure) {
    if (state.EndedEarly) {
        failure.Reason =
            QStringLiteral("Read beyond end of file: the file ends before the picture does");
    } else if (QByteArray(state.Message).toLower().contains("out of memory")) {
        failure.OutOfMemory = true;
        failure.Reason = QStringLiteral("Out of memory");
    } else {
        failure.Reason = QStringLiteral("Unable to read image data");
    }
    return false;
}

}  // namespace

bool IsPng(const unsigned char* head, std::size_t size) {
    return size >= 8 && png_sig_cmp(head, 0, 8) == 0;
}

bool ReadPngRows(std::FILE* file, const std::function<bool(int, int, bool, QString*)>& header,
                 const std::function<void(int, const QImage&)>& row, PngFailure& failure) {
    PngRead read;
    if (!read.png_ || !read.info_) throw std::bad_alloc();
    png_structp png = read.png_;
    png_infop info = read.info_;
    read.state_.File = file;
    png_set_read_fn(png, &read.state_, ReadBytes);

    int passes = 1;
    bool deep = false;
    const bool started = Guarded(png, [&] {
        png_read_info(png, info);
        deep = png_get_bit_depth(png, info) == 16;
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        if (deep && QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_swap(png);
        png_set_add_alpha(png, deep ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
    });
    if (!started) return Fail(read.state_, failure);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<std::size_t>(width) * (deep ? 8 : 4)) {
        failure.Reason = QStringLiteral("Unable to read image data");
        return false;
    }
    if (!header(width, height, passes > 1, &failure.Reason)) return false;
    const QImage::Format format = deep ? QImage::Format_RGBA64 : QImage::Format_RGBA8888;
    const auto line = [&](int y, const png_byte* bytes) {
        row(y, QImage(bytes, width, 1, static_cast<qsizetype>(rowBytes), format));
    };

    // Rows that come in passes are only whole once the last pass is in.
    std::vector<png_byte> rows(rowBytes * (passes > 1 ? height : 1));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            png_bytep into = rows.data() + (passes > 1 ? rowBytes * y : 0);
            if (!Guarded(png, [&] { png_read_row(png, into, nullptr); }))
                return Fail(read.state_, failure);
            if (passes == 1) line(y, into);
        }
    }
    if (passes > 1)
        for (int y = 0; y < height; ++y) line(y, rows.data() + rowBytes * y);
    return true;
}

}  // namespace qm::picture_io
