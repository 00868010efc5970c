#include "ui/controls/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, whose default ends the process: jump back to
// the decoder instead. Warnings (a truncated stream, for one) and traces are dropped; the decoder
// goes on. Filled by hand rather than by jpeg_std_error, whose defaults would link the library's
// message texts and the C library's formatted output.
struct jump_error_manager {
    jpeg_error_mgr base;
    std::jmp_buf back;
};

void jump_back(j_common_ptr info) { std::longjmp(reinterpret_cast<jump_error_manager*>(info->err)->back, 1); }

void drop_message(j_common_ptr, int) {}

// Called as each new stream starts: no warning of an earlier one counts for it.
void reset_errors(j_common_ptr info) {
    info->err->num_warnings = 0;
    info->err->msg_code = 0;
}

// The library calls error_exit, emit_message and reset_error_mgr; output_message and
// format_message only the defaults of the first two call, so they stay null. trace_level 0 asks
// for no traces.
void fill_error_manager(jump_error_manager& errors) {
    errors.base = jpeg_error_mgr{};
    errors.base.error_exit = jump_back;
    errors.base.emit_message = drop_message;
    errors.base.reset_error_mgr = reset_errors;
}

// Rows of a 24-bit DIB are padded to whole DWORDs.
int dib_stride(int width) { return (width * 3 + 3) & ~3; }

// Only plain data lives in this frame, so that a jump from libjpeg skips no destructor; the
// bitmap is therefore deleted by hand on that path.
HBITMAP decode_to_dib(const unsigned char* bytes, unsigned long size, int* width, int* height) {
    jpeg_decompress_struct info{};  // a null memory manager tells destroy there is nothing yet
    jump_error_manager errors;
    fill_error_manager(errors);
    info.err = &errors.base;
    HBITMAP volatile bitmap = nullptr;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = static_cast<LONG>(info.output_width);
    format.bmiHeader.biHeight = -static_cast<LONG>(info.output_height);  // top-down rows
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    const int stride = dib_stride(static_cast<int>(info.output_width));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<unsigned char*>(pixels) + static_cast<std::size_t>(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {  // RGB to the DIB's BGR
            unsigned char red = row[x * 3];
            row[x * 3] = row[x * 3 + 2];
            row[x * 3 + 2] = red;
        }
    }
    jpeg_finish_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return bitmap;
}

}  // namespace

jpeg_picture jpeg_picture::decode(const void* bytes, std::size_t size) {
    jpeg_picture picture;
    if (!bytes || size == 0) return picture;
    picture.bitmap_ = owned_bitmap(decode_to_dib(static_cast<const unsigned char*>(bytes),
                                                 static_cast<unsigned long>(size), &picture.width_, &picture.height_));
    if (!picture.bitmap_) picture.width_ = picture.height_ = 0;
    return picture;
}

jpeg_picture jpeg_picture::from_resource(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, RT_RCDATA);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return decode(bytes, bytes ? SizeofResource(module, found) : 0);
}
