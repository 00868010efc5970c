#pragma once
// Where a picture box draws its picture, by display mode: 0 at the top left in its own size,
// 1 stretched over the client area, 2 fitted (centred, shrunk with its proportions kept when it
// is larger than the box, never enlarged). Platform-independent.

struct picture_placement {
    int x = 0, y = 0, width = 0, height = 0;
};

// A picture without pixels, or an unknown display mode, is placed as in mode 0.
picture_placement place_picture(int display_mode, int client_width, int client_height, int picture_width,
                                int picture_height);
