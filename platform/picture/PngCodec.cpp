/*
 * Moves pictures between PNG bytes in memory and QImage pixels. DecodePng and EncodePng create the
 * libpng structures, pass them to RunRead or RunWrite, and destroy them whether that work
 * succeeded or failed. The state structure reaches libpng twice: its failure text as the error
 * pointer, and the whole structure as the input/output pointer for the memory callbacks. An empty
 * failure text after a failed run is replaced by a general message.
 */
#include "platform/picture/PngCodec.h"

#include "platform/picture/PictureFormat.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

// libpng's error callback must not return; ours records the text and jumps
// back (png_longjmp) to the function that started the work. State changed
// after setjmp lives in a structure outside that function's frame.

namespace {

struct ReadState
{
    const QByteArray* data = nullptr;
    qsizetype offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QString failure;
};

struct WriteState
{
    QByteArray bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;
    QString failure;
};

void OnError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<QString*>(png_get_error_ptr(png));
    *failure = QString::fromLatin1(message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

void ReadFromMemory(png_structp png, png_bytep target, size_t length)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // The offset never passes the size, so this is not negative. With 100 bytes and offset 90, a
    // request for 16 exceeds the 10 left; png_error does not return, so the copy is not reached.
    const qsizetype available = state->data->size() - state->offset;
    if (static_cast<qsizetype>(length) > available)
        png_error(png, "the PNG data ends too early");
    std::memcpy(target, state->data->constData() + state->offset, length);
    state->offset += static_cast<qsizetype>(length);
}

void WriteToMemory(png_structp png, png_bytep source, size_t length)
{
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->bytes.append(reinterpret_cast<const char*>(source), static_cast<qsizetype>(length));
}

// Needed although there is nothing to flush: given a null flush function, libpng may use its
// default, which treats the pointer as a FILE.
void FlushMemory(png_structp)
{
}

int FileBitsPerPixel(int colorType, int bitDepth)
{
    // 16-bit channels count as 8, so 16-bit RGBA reports 4 * 8 = 32. Palette pictures report the
    // index size, such as 4.
    const int depth = bitDepth > 8 ? 8 : bitDepth;
    switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
        return bitDepth;
    case PNG_COLOR_TYPE_GRAY:
        return depth;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2 * depth;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4 * depth;
    default:
        return 3 * depth;
    }
}

bool RunRead(ReadState* state, DecodedPicture* result)
{
    // A libpng error in the calls below returns here with a nonzero value. The jump skips
    // destructors, so keep no local object that owns something alive across those calls.
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_set_read_fn(state->png, state, ReadFromMemory);
    png_set_user_limits(state->png, MaxPictureSide, MaxPictureSide);
    png_set_chunk_malloc_max(state->png, 16 * 1024 * 1024);
    png_read_info(state->png, state->info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(state->png, state->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    // Stored before the size check, so a caller still learns the dimensions of a picture refused
    // by it.
    result->fileWidth = static_cast<int>(width);
    result->fileHeight = static_cast<int>(height);
    if (!PictureSizeAllowed(width, height)) {
        state->failure = QStringLiteral("picture too large (%1 x %2)").arg(width).arg(height);
        return false;
    }
    result->bitsPerPixel = FileBitsPerPixel(colorType, bitDepth);

    // These steps turn palette, grey and 16-bit data into 8-bit RGB or RGBA; 16-bit grey with
    // alpha becomes four 8-bit channels. They must be requested before png_read_update_info, after
    // which png_get_channels reports the converted layout.
    png_set_expand(state->png);
    png_set_strip_16(state->png);
    png_set_gray_to_rgb(state->png);
    const int passes = png_set_interlace_handling(state->png);
    png_read_update_info(state->png, state->info);
    const int channels = png_get_channels(state->png, state->info);
    if (channels != 3 && channels != 4) {
        state->failure = QStringLiteral("unsupported PNG layout");
        return false;
    }
    result->image = QImage(static_cast<int>(width), static_cast<int>(height),
                           channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (result->image.isNull()) {
        state->failure = QStringLiteral("not enough memory for the picture");
        return false;
    }
    // An interlaced file needs seven passes over the same rows, each adding pixels to those
    // already there; other files need one. scanLine allows for row padding: five RGB pixels take
    // 15 bytes in a 16-byte row.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < static_cast<int>(height); ++y)
            png_read_row(state->png, result->image.scanLine(y), nullptr);
    png_read_end(state->png, nullptr);
    return true;
}

bool RunWrite(WriteState* state, const QImage* image)
{
    if (setjmp(png_jmpbuf(state->png)))
        return false;
    png_set_write_fn(state->png, state, WriteToMemory, FlushMemory);
    const bool alpha = image->format() == QImage::Format_RGBA8888;
    // The 8-bit layout must match the rows passed below, so the image has to be RGBA8888 or
    // RGB888, as EncodePng ensures.
    png_set_IHDR(state->png, state->info, static_cast<png_uint_32>(image->width()),
                 static_cast<png_uint_32>(image->height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state->png, state->info);
    for (int y = 0; y < image->height(); ++y)
        png_write_row(state->png, image->constScanLine(y));
    png_write_end(state->png, nullptr);
    return true;
}

} // namespace

bool DecodePng(const QByteArray& data, DecodedPicture& result, QString& error)
{
    result = DecodedPicture();
    ReadState state;
    state.data = &data;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.failure, OnError, OnWarning);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    bool ok = state.png && state.info && RunRead(&state, &result);
    png_destroy_read_struct(&state.png, state.info ? &state.info : nullptr, nullptr);
    if (!ok) {
        error = state.failure.isEmpty() ? QStringLiteral("cannot read the PNG data") : state.failure;
        // An error midway can leave some rows filled, so the partial image is dropped.
        result.image = QImage();
    }
    return ok;
}

QByteArray EncodePng(const QImage& image, QString& error)
{
    if (image.isNull()) {
        error = QStringLiteral("no picture to encode");
        return {};
    }
    // PNG stores colour not multiplied by alpha, so premultiplied images must be converted as
    // well.
    const QImage source = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888
                                                                        : QImage::Format_RGB888);
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state.failure, OnError, OnWarning);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    const bool ok = state.png && state.info && RunWrite(&state, &source);
    png_destroy_write_struct(&state.png, state.info ? &state.info : nullptr);
    if (!ok) {
        error = state.failure.isEmpty() ? QStringLiteral("cannot write the PNG data") : state.failure;
        return {};
    }
    return state.bytes;
}
