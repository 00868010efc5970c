#include "tests/support/control_records.h"

tpl::control_record placed_control(tpl::control_kind kind, std::uint32_t id, int left, int top, int width, int height) {
    tpl::control_record r;
    r.kind = kind;
    r.id = id;
    r.left = left;
    r.top = top;
    r.width = width;
    r.height = height;
    return r;
}
