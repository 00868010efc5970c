#include "app/fatal_report_text.h"

#include <charconv>

#include "services/gbk.h"

namespace {

// Appends whole characters while they fit, keeping room for the closing NUL.
class text_writer {
public:
    explicit text_writer(std::span<char> out) : out_(out) {}

    text_writer& operator<<(std::string_view piece) {
        std::size_t i = 0;
        while (!full_ && i < piece.size()) {
            const std::size_t unit =
                is_gbk_lead_byte(static_cast<unsigned char>(piece[i])) && i + 1 < piece.size() ? 2 : 1;
            if (length_ + unit >= out_.size()) {
                full_ = true;
                break;
            }
            for (std::size_t k = 0; k < unit; ++k) out_[length_++] = piece[i + k];
            i += unit;
        }
        return *this;
    }

    template <typename Number>
    text_writer& number(Number value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
    }

    std::size_t finish() {
        if (!out_.empty()) out_[length_] = '\0';
        return length_;
    }

private:
    std::span<char> out_;
    std::size_t length_ = 0;
    bool full_ = false;
};

}  // namespace

std::size_t build_fatal_report_text(std::span<char> out, std::string_view message, int code) {
    text_writer text(out);
    text << "运行时出错!\r\n\r\n";
    if (code != 0) {
        text << "错误代码：";
        text.number(code) << "\r\n\r\n";
    }
    if (!message.empty()) text << "错误信息：" << message << "\r\n";
    return text.finish();
}

std::size_t build_allocation_failure_message(std::span<char> out, std::size_t bytes) {
    // The count is printed unsigned: a request above 2 GiB must not read as a negative size.
    text_writer text(out);
    text << "分配 ";
    text.number(bytes) << " 字节内存失败!";
    return text.finish();
}
