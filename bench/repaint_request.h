// Repaint times measured inside another process's GUI thread by repaint_timer.dll (see
// repaint_timer.cpp): the median time of one RedrawWindow per control, by child identifier, and
// of the whole window under identifier 0, in microseconds.
#pragma once
#include <windows.h>

#include <map>
#include <optional>
#include <string>

std::optional<std::map<int, double>> measure_repaints(HWND window, HANDLE process, const std::string& timer_dll,
                                                      int calls, std::string& failure);
