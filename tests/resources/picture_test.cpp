// The picture box's picture as embedded in the executable: a 519 x 300 baseline JFIF JPEG in
// 8-bit YCbCr that decodes cleanly and shows a night sky above snow.
#include <windows.h>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "tests/resources/built_executable.h"

namespace {

std::string embedded_picture() {
    built_executable exe;
    if (!exe.failure().empty()) return {};
    return exe.resource(RT_RCDATA, "SNOWMAN_JPEG");
}

struct frame_marker {
    int code = -1;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...
    int precision = 0, height = 0, width = 0;
    std::vector<int> component_ids;
    bool jfif_first = false;  // an APP0 "JFIF" segment right after the start of the image
};

// Walks the marker segments from the start of the image to the first frame header.
frame_marker read_frame_marker(const std::string& jpeg) {
    frame_marker frame;
    const auto byte = [&](size_t i) { return i < jpeg.size() ? static_cast<unsigned char>(jpeg[i]) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8) return frame;
    size_t at = 2;
    for (bool first = true; at + 4 <= jpeg.size() && byte(at) == 0xFF; first = false) {
        const int code = byte(at + 1);
        const size_t length = byte(at + 2) << 8 | byte(at + 3);
        if (first && code == 0xE0 && jpeg.compare(at + 4, 5, std::string("JFIF\0", 5)) == 0) frame.jfif_first = true;
        const bool start_of_frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (start_of_frame) {
            frame.code = code;
            frame.precision = byte(at + 4);
            frame.height = byte(at + 5) << 8 | byte(at + 6);
            frame.width = byte(at + 7) << 8 | byte(at + 8);
            for (int c = 0; c < byte(at + 9); ++c) frame.component_ids.push_back(byte(at + 10 + 3 * c));
            return frame;
        }
        at += 2 + length;
    }
    return frame;
}

TEST(EmbeddedPicture, IsA519By300BaselineJfifInYcbcr) {
    const std::string jpeg = embedded_picture();
    ASSERT_FALSE(jpeg.empty()) << "no RCDATA resource SNOWMAN_JPEG in " << built_executable_path();
    const frame_marker frame = read_frame_marker(jpeg);
    EXPECT_TRUE(frame.jfif_first) << "no JFIF APP0 segment after the start of the image";
    EXPECT_EQ(frame.code, 0xC0) << "frame marker (0xC0 = baseline)";
    EXPECT_EQ(frame.precision, 8);
    EXPECT_EQ(frame.width, 519);
    EXPECT_EQ(frame.height, 300);
    EXPECT_EQ(frame.component_ids, (std::vector<int>{1, 2, 3})) << "Y, Cb and Cr components";
}

struct error_manager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void leave_on_error(j_common_ptr decoder) {
    auto* errors = reinterpret_cast<error_manager*>(decoder->err);
    errors->base.format_message(decoder, errors->message);
    std::longjmp(errors->escape, 1);
}

struct rgb_image {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // rows of R, G, B
    double mean_brightness(int first_row, int rows) const {
        double sum = 0;
        for (int y = first_row; y < first_row + rows; ++y)
            for (int x = 0; x < width * 3; ++x) sum += pixels[(static_cast<size_t>(y) * width) * 3 + x];
        return sum / (rows * width * 3.0);
    }
};

TEST(EmbeddedPicture, DecodesWithoutWarningsIntoANightSkyAboveSnow) {
    const std::string jpeg = embedded_picture();
    ASSERT_FALSE(jpeg.empty()) << "no RCDATA resource SNOWMAN_JPEG";
    jpeg_decompress_struct decoder{};
    error_manager errors{};
    decoder.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leave_on_error;
    rgb_image image;
    long warnings = 0;
    bool progressive = true;
    J_COLOR_SPACE colour_space = JCS_UNKNOWN;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&decoder);
        FAIL() << "libjpeg: " << errors.message;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&decoder, TRUE);
    colour_space = decoder.jpeg_color_space;
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    progressive = jpeg_has_multiple_scans(&decoder);
    image.width = static_cast<int>(decoder.output_width);
    image.height = static_cast<int>(decoder.output_height);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
    while (decoder.output_scanline < decoder.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(decoder.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    warnings = errors.base.num_warnings;
    jpeg_destroy_decompress(&decoder);

    EXPECT_EQ(warnings, 0) << "libjpeg warned while decoding";
    EXPECT_EQ(colour_space, JCS_YCbCr);
    EXPECT_FALSE(progressive);
    ASSERT_EQ(image.width, 519);
    ASSERT_EQ(image.height, 300);

    // The top rows are a dark teal sky (green and blue above red), the bottom rows bright snow.
    double red = 0, green = 0, blue = 0;
    const int sky_rows = 40;
    for (int y = 0; y < sky_rows; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
            red += p[0];
            green += p[1];
            blue += p[2];
        }
    const double pixels = sky_rows * image.width;
    EXPECT_LT(image.mean_brightness(0, sky_rows), 90) << "the sky is not dark";
    EXPECT_GT(green / pixels, red / pixels + 10) << "the sky is not teal (green)";
    EXPECT_GT(blue / pixels, red / pixels + 10) << "the sky is not teal (blue)";
    EXPECT_GT(image.mean_brightness(image.height - 20, 20), 190) << "the ground is not snow";
}

}  // namespace
