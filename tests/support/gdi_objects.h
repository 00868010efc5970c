#pragma once
// Counting this process's live GDI objects, to catch leaks. GetGuiResources is a stub under Wine,
// so this reads Wine's GDI handle table directly; it works under Wine only.
#include <optional>

// The number of live, non-stock GDI objects of this process; nothing when not running under Wine.
std::optional<int> live_gdi_objects();
