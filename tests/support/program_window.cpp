#include "tests/support/program_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "ui/main_window_ids.h"

std::vector<tpl::window_record> program_window_templates() {
    const HRSRC resource = FindResourceA(nullptr, "WINDOW_TEMPLATES", RT_RCDATA);
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!data) {
        ADD_FAILURE() << "this test executable has no WINDOW_TEMPLATES resource (link quorvel_resources)";
        return {};
    }
    auto windows = tpl::parse_window_templates(std::string_view(data, SizeofResource(nullptr, resource)));
    if (!windows) {
        ADD_FAILURE() << "the WINDOW_TEMPLATES block is malformed";
        return {};
    }
    return std::move(*windows);
}

tpl::window_record program_main_window() {
    for (tpl::window_record& w : program_window_templates())
        if (w.id == ids::窗口) return std::move(w);
    ADD_FAILURE() << "the template block has no main window";
    return {};
}
