#include "ui/controls/picture_fit.h"

#include <algorithm>

picture_placement place_picture(int display_mode, int cw, int ch, int pw, int ph) {
    if (pw <= 0 || ph <= 0) return {0, 0, std::max(pw, 0), std::max(ph, 0)};
    if (display_mode == 1) return {0, 0, cw, ch};
    if (display_mode != 2) return {0, 0, pw, ph};

    picture_placement place{0, 0, pw, ph};
    int aw = cw, ah = ch;
    if (cw >= pw) {
        place.x = (cw - pw) / 2;
        aw = pw;
    }
    if (ch >= ph) {
        place.y = (ch - ph) / 2;
        ah = ph;
    }
    if (cw < pw || ch < ph) {
        const double scale = std::min(static_cast<double>(aw) / pw, static_cast<double>(ah) / ph);
        place.width = static_cast<int>(pw * scale);
        place.height = static_cast<int>(ph * scale);
        place.x += (aw - place.width) / 2;
        place.y += (ah - place.height) / 2;
    }
    return place;
}
