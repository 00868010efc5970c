#include "desktop/command_origin.h"

bool takes_command(command_kind kind, message_route route) {
    switch (kind) {
        case command_kind::thumbnail_postpone:
        case command_kind::icon_callback:
            return true;
        case command_kind::control_command:
        case command_kind::last_minute_request:
            return route == message_route::own_thread;
    }
    return false;
}
