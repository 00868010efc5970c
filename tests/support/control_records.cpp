#include "tests/support/control_records.h"

#include <stdexcept>
#include <string>
#include <utility>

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

const tpl::control_record& control_named(const tpl::window_record& window, std::string_view name) {
    for (const tpl::control_record& control : window.controls)
        if (control.name == name) return control;
    throw std::out_of_range("no control named " + std::string(name));
}

tpl::control_record& control_named(tpl::window_record& window, std::string_view name) {
    return const_cast<tpl::control_record&>(control_named(std::as_const(window), name));
}
