#pragma once
// The visual style ("skin"): switching it on and off, finding and classifying the GUI thread's
// controls, and the subclass procedure that keeps each registered control's state and repaints it.
#include <windows.h>

#include <cstdint>

#include "ui/style/skinned_control.h"

// Stores the style number; 1 to 3 (re)start the skin and return 1, other values stop it and
// return stop_skin's result.
std::int32_t set_visual_style(std::int32_t style);
// Registers every window of the calling thread and hooks the creation of later ones; returns 1.
std::int32_t start_skin();
// Unregisters them and removes the hook: non-zero when a hook was removed, else 0.
std::int32_t stop_skin();

// The skin kind the window is taken for (skin_kind::none when it is not skinnable).
std::int32_t classify_control(HWND window);
// Subclasses the window with skin_window_proc, keeping its kind (a Unicode window stays Unicode,
// an ANSI one ANSI), and keeps a new record of it; null when the window already has one or is
// not of a registered kind.
skinned_control* attach_skin(HWND window);
// Gives the window its own procedure back and forgets its record. When another procedure was put
// in front of the skin's since, the skin's stays in the chain and only hands messages on.
void detach_skin(HWND window);

// Replaces each registered control's own window procedure.
LRESULT CALLBACK skin_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// A window detached while another procedure stood in front of the skin's keeps skin_window_proc,
// which hands its messages on through this to the procedure after it, in the form the skin's was
// set in; 0 for any other window without a record.
LRESULT pass_on_detached(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Draws the control with the painter of its kind, or, when nothing its picture is made from has
// changed since, shows the picture that painter left on the control's kept surface.
void paint_skinned_control(skinned_control& control);
// Every repaint that the skin decides on goes through one painter: paint_skinned_control, or
// another that a test installs to watch them. Null puts paint_skinned_control back.
using skin_painter = void (*)(skinned_control& control);
void set_skin_repaint(skin_painter painter);
