#pragma once
// A picture decoded from JPEG bytes into a 24-bit DIB section that the picture box draws.
#include <windows.h>

#include <cstddef>

#include "services/win32_handles.h"

class jpeg_picture {
public:
    jpeg_picture() = default;

    // An empty picture when the bytes are not a JPEG that can be decoded.
    static jpeg_picture decode(const void* bytes, std::size_t size);
    // Decodes the executable's RCDATA resource of that name; empty when it is missing.
    static jpeg_picture from_resource(const char* name);

    bool empty() const { return !bitmap_; }
    HBITMAP bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    owned_bitmap bitmap_;
    int width_ = 0, height_ = 0;
};
