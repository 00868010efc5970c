#include "app/handler_table.h"

#include <iterator>

#include "scheduler/handlers.h"
#include "ui/style/skin.h"

namespace {

// The main window's creation-complete handler: the window is drawn in the program's own look.
void on_窗口_created() { set_visual_style(3); }

struct named_handler {
    std::string_view name;
    handler_fn handler;
};

constexpr named_handler handlers[] = {
    {"on_窗口_created", on_窗口_created},
    {"on_按钮1_clicked", on_按钮1_clicked},
    {"on_选择框1_clicked", on_选择框1_clicked},
    {"on_选择框2_clicked", on_选择框2_clicked},
    {"on_时钟1_periodic", on_时钟1_periodic},
    {"on_当前时间变化时钟_periodic", on_当前时间变化时钟_periodic},
};

}  // namespace

handler_fn resolve_handler(std::string_view name) {
    for (const named_handler& h : handlers)
        if (h.name == name) return h.handler;
    return nullptr;
}
