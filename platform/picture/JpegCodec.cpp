#include "platform/picture/JpegCodec.h"

#include "platform/picture/PictureFormat.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
#include <vector>

// libjpeg reports fatal errors by calling error_exit, which must not return.
// Ours jumps back to the function that started the work. Everything that
// function changes after setjmp lives in a state structure outside its
// frame, so nothing is left half-made in registers when the jump arrives.

namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool truncated = false;
};

void ErrorExit(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level)
{
    // Warnings are silent; a premature end of data makes the decode fail
    // instead of handing back a picture padded with grey.
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        manager->truncated = true;
}

void OutputMessage(j_common_ptr)
{
}

ErrorManager* PrepareErrorManager(ErrorManager* manager)
{
    jpeg_std_error(&manager->base);
    manager->base.error_exit = ErrorExit;
    manager->base.emit_message = EmitMessage;
    manager->base.output_message = OutputMessage;
    return manager;
}

struct DecodeState
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    std::vector<JSAMPLE> cmykRow;
    bool adobeInverted = false;
    bool cmyk = false;
    QString failure;
};

// Converts one CMYK (or YCCK decoded to CMYK) row to RGB.
void CmykRowToRgb(const JSAMPLE* cmyk, uchar* rgb, int width, bool inverted)
{
    for (int x = 0; x < width; ++x) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = static_cast<uchar>(c * k / 255);
        rgb[1] = static_cast<uchar>(m * k / 255);
        rgb[2] = static_cast<uchar>(y * k / 255);
        cmyk += 4;
        rgb += 3;
    }
}

// The smallest of the scales 1/8, 1/4 and 1/2 whose height still reaches
// minimumHeight, as a denominator (1 = no scaling). Only these scales are
// used: libjpeg decodes them with its fast reduced inverse DCTs, while the
// other eighths cost more than decoding the whole picture.
unsigned int ScaleDenominatorFor(int height, int minimumHeight)
{
    if (minimumHeight <= 0)
        return 1;
    for (unsigned int denominator : {8u, 4u, 2u}) {
        const int scaled = (height + static_cast<int>(denominator) - 1) / static_cast<int>(denominator);
        if (scaled >= minimumHeight)
            return denominator;
    }
    return 1;
}

bool RunDecode(DecodeState* state, const QByteArray* data, int minimumHeight,
               DecodedPicture* result)
{
    jpeg_decompress_struct* cinfo = &state->cinfo;
    cinfo->err = &PrepareErrorManager(&state->errors)->base;
    if (setjmp(state->errors.jump)) {
        state->failure = QString::fromLatin1(state->errors.message);
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(cinfo, TRUE);

    result->fileWidth = static_cast<int>(cinfo->image_width);
    result->fileHeight = static_cast<int>(cinfo->image_height);
    if (!PictureSizeAllowed(cinfo->image_width, cinfo->image_height)) {
        state->failure = QStringLiteral("picture too large (%1 x %2)")
                             .arg(cinfo->image_width)
                             .arg(cinfo->image_height);
        jpeg_destroy_decompress(cinfo);
        return false;
    }

    state->cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    state->adobeInverted = cinfo->saw_Adobe_marker;
    result->bitsPerPixel = cinfo->num_components == 1 ? 8 : 24;
    cinfo->out_color_space = state->cmyk ? JCS_CMYK : JCS_RGB;
    cinfo->scale_num = 1;
    cinfo->scale_denom = ScaleDenominatorFor(static_cast<int>(cinfo->image_height), minimumHeight);
    if (minimumHeight > 0) {
        // A thumbnail is resampled afterwards, which hides the small loss of
        // the fast transform and the plain chroma upsampling.
        cinfo->dct_method = JDCT_IFAST;
        cinfo->do_fancy_upsampling = FALSE;
    }

    jpeg_start_decompress(cinfo);
    const int width = static_cast<int>(cinfo->output_width);
    const int height = static_cast<int>(cinfo->output_height);
    result->image = QImage(width, height, QImage::Format_RGB888);
    if (result->image.isNull()) {
        state->failure = QStringLiteral("not enough memory for the picture");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    if (state->cmyk)
        state->cmykRow.resize(static_cast<size_t>(width) * 4);

    while (cinfo->output_scanline < cinfo->output_height) {
        uchar* line = result->image.scanLine(static_cast<int>(cinfo->output_scanline));
        JSAMPROW row = state->cmyk ? state->cmykRow.data() : line;
        jpeg_read_scanlines(cinfo, &row, 1);
        if (state->cmyk)
            CmykRowToRgb(state->cmykRow.data(), line, width, state->adobeInverted);
        if (state->errors.truncated)
            break;
    }
    if (state->errors.truncated) {
        state->failure = QStringLiteral("the JPEG data ends too early");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return !state->errors.truncated;
}

struct EncodeState
{
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    QString failure;
};

bool RunEncode(EncodeState* state, const QImage* rgb, int quality)
{
    jpeg_compress_struct* cinfo = &state->cinfo;
    cinfo->err = &PrepareErrorManager(&state->errors)->base;
    if (setjmp(state->errors.jump)) {
        state->failure = QString::fromLatin1(state->errors.message);
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &state->buffer, &state->size);
    cinfo->image_width = static_cast<JDIMENSION>(rgb->width());
    cinfo->image_height = static_cast<JDIMENSION>(rgb->height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb->constScanLine(static_cast<int>(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

QImage FlattenToRgb(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    const QImage source = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = flat.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const int alpha = in[3];
            for (int channel = 0; channel < 3; ++channel)
                out[channel] = static_cast<uchar>((in[channel] * alpha + 255 * (255 - alpha)) / 255);
            in += 4;
            out += 3;
        }
    }
    return flat;
}

} // namespace

bool DecodeJpeg(const QByteArray& data, int minimumHeight, DecodedPicture& result, QString& error)
{
    result = DecodedPicture();
    if (data.isEmpty()) {
        error = QStringLiteral("no JPEG data");
        return false;
    }
    DecodeState state;
    if (!RunDecode(&state, &data, minimumHeight, &result)) {
        error = state.failure;
        result.image = QImage();
        return false;
    }
    return true;
}

QByteArray EncodeJpeg(const QImage& image, int quality, QString& error)
{
    if (image.isNull()) {
        error = QStringLiteral("no picture to encode");
        return {};
    }
    const QImage rgb = FlattenToRgb(image);
    EncodeState state;
    QByteArray bytes;
    if (RunEncode(&state, &rgb, qBound(1, quality, 100)))
        bytes = QByteArray(reinterpret_cast<const char*>(state.buffer), static_cast<qsizetype>(state.size));
    else
        error = state.failure;
    std::free(state.buffer);
    return bytes;
}
