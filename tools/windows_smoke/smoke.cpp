// Runs under Wine to prove the Windows tool chain end to end: std::thread
// from the POSIX-thread runtime, libjpeg-turbo with its 6.2 interface and
// SIMD code, and libspng with zlib, all linked into one self-contained file.
// Prints one line per part and exits non-zero on the first failure.
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <spng.h>

#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr int width = 96;
constexpr int height = 64;

// A smooth gradient: a sound JPEG codec brings it back within a few levels,
// while SIMD code called with the wrong ABI would garble or crash.
std::vector<unsigned char> gradient(int channels)
{
    std::vector<unsigned char> pixels(std::size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                pixels[(std::size_t(y) * width + x) * channels + c] =
                    static_cast<unsigned char>(c == 3 ? 255 - y : x * 160 / width + y * (c + 1) * 30 / height);
    return pixels;
}

// Compresses to memory, decompresses again, and gives the mean absolute
// difference per sample, or -1 when the decoded size is wrong. libjpeg's
// default error handler ends the process on a codec error.
double jpeg_round_trip(const std::vector<unsigned char>& rgb, int quality)
{
    jpeg_error_mgr errors;
    jpeg_compress_struct compress{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* encoded = nullptr;
    unsigned long encoded_size = 0;
    jpeg_mem_dest(&compress, &encoded, &encoded_size);
    compress.image_width = width;
    compress.image_height = height;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(&rgb[std::size_t(compress.next_scanline) * width * 3]);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);

    jpeg_decompress_struct decompress{};
    decompress.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, encoded, encoded_size);
    jpeg_read_header(&decompress, TRUE);
    decompress.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress);
    const bool right_size = decompress.output_width == unsigned(width) &&
                            decompress.output_height == unsigned(height) &&
                            decompress.output_components == 3;
    std::vector<unsigned char> decoded(std::size_t(decompress.output_width) * decompress.output_height *
                                       decompress.output_components);
    while (decompress.output_scanline < decompress.output_height) {
        JSAMPROW row = &decoded[std::size_t(decompress.output_scanline) * decompress.output_width *
                                decompress.output_components];
        jpeg_read_scanlines(&decompress, &row, 1);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    std::free(encoded);

    if (!right_size)
        return -1;
    double total = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i)
        total += std::abs(int(rgb[i]) - int(decoded[i]));
    return total / double(rgb.size());
}

// Encodes RGBA to PNG in memory and decodes it back; true when every sample
// survived, which needs zlib's deflate and inflate both.
bool png_round_trip(const std::vector<unsigned char>& rgba, std::size_t& png_size)
{
    spng_ctx* encoder = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!encoder)
        return false;
    spng_set_option(encoder, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = width;
    header.height = height;
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int error = spng_set_ihdr(encoder, &header);
    if (!error)
        error = spng_encode_image(encoder, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    void* png = error ? nullptr : spng_get_png_buffer(encoder, &png_size, &error);
    spng_ctx_free(encoder);
    if (!png) {
        std::printf("png: encode failed: %s\n", spng_strerror(error));
        return false;
    }

    spng_ctx* decoder = spng_ctx_new(0);
    std::vector<unsigned char> decoded;
    std::size_t decoded_size = 0;
    error = spng_set_png_buffer(decoder, png, png_size);
    if (!error)
        error = spng_decoded_image_size(decoder, SPNG_FMT_RGBA8, &decoded_size);
    if (!error) {
        decoded.resize(decoded_size);
        error = spng_decode_image(decoder, decoded.data(), decoded.size(), SPNG_FMT_RGBA8, 0);
    }
    spng_ctx_free(decoder);
    std::free(png);
    if (error)
        std::printf("png: decode failed: %s\n", spng_strerror(error));
    return !error && decoded == rgba;
}

} // namespace

int main()
{
    // Several codecs at once on threads of their own, as the batch run works.
    const auto rgb = gradient(3);
    constexpr std::array qualities{50, 75, 90, 100};
    std::array<double, qualities.size()> errors{};
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < qualities.size(); ++i)
        workers.emplace_back([&, i] { errors[i] = jpeg_round_trip(rgb, qualities[i]); });
    for (auto& worker : workers)
        worker.join();
    std::printf("threads: %zu workers joined\n", workers.size());

    for (std::size_t i = 0; i < qualities.size(); ++i) {
        // Quality 50 on this gradient stays near 2 levels; 8 means broken.
        if (errors[i] < 0 || errors[i] > 8) {
            std::printf("jpeg: quality %d round trip wrong (mean error %.2f)\n", qualities[i], errors[i]);
            return 1;
        }
    }
    std::printf("jpeg: libjpeg %d, %dx%d round trips, mean error %.2f to %.2f levels\n", JPEG_LIB_VERSION, width,
                height, errors.back(), errors.front());

    std::size_t png_size = 0;
    if (!png_round_trip(gradient(4), png_size)) {
        std::printf("png: round trip wrong\n");
        return 1;
    }
    std::printf("png: libspng %d.%d.%d, %zu-byte PNG decoded exactly\n", SPNG_VERSION_MAJOR, SPNG_VERSION_MINOR,
                SPNG_VERSION_PATCH, png_size);
    return 0;
}
