#pragma once
// Counting this process's live GDI objects, to catch leaks. GetGuiResources counts them on Windows
// and is a stub under Wine, where this reads Wine's GDI handle table directly.
#include <optional>

// The number of live, non-stock GDI objects of this process; nothing when it cannot be read.
std::optional<int> live_gdi_objects();
