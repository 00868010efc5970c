// The program's #includes against the README's table of its folders, the one place that says which
// folder may use which; and every kind of forbidden arrow planted into the real sources is caught.
#include "tests/layering/folder_layering.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path source_root() {
    const char* root = std::getenv("QUORVEL_SOURCE_DIR");
    return root ? fs::path(root) : fs::path();
}

std::string project_path(const fs::path& path) { return path.lexically_relative(source_root()).generic_string(); }

bool is_project_file(const std::string& path) { return fs::is_regular_file(source_root() / path); }

class FolderLayering : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(source_root().empty()) << "QUORVEL_SOURCE_DIR is not set (ctest sets it)";
        rules_ = read_folder_rules(read_text(source_root() / "README.md"));
        ASSERT_FALSE(rules_.empty()) << "README.md has no table of the program's folders under \"## Folders\"";
        // Every source and header under the program's top folders, their subfolders included.
        std::set<std::string> tops;
        for (const folder_rule& rule : rules_) tops.insert(rule.folder.substr(0, rule.folder.find('/')));
        for (const std::string& top : tops) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source_root() / top)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".rc"))
                    sources_.push_back({project_path(entry.path()), quoted_includes(read_text(entry.path()))});
            }
        }
        ASSERT_FALSE(sources_.empty());
    }

    // The real sources with one more include at the end of `path`.
    std::vector<source_file> planted(const std::string& path, const std::string& target) const {
        std::vector<source_file> sources = sources_;
        for (source_file& source : sources)
            if (source.path == path) {
                source.includes.push_back({1000, target});
                return sources;
            }
        ADD_FAILURE() << "no source " << path;
        return sources;
    }

    std::vector<folder_rule> rules_;
    std::vector<source_file> sources_;
};

std::string listed(const std::vector<layering_fault>& faults) {
    std::string text;
    for (const layering_fault& fault : faults) text += "\n  " + fault;
    return text;
}

TEST_F(FolderLayering, EveryIncludeOfTheProgramIsOneItsRowAllows) {
    for (const folder_rule& rule : rules_)
        for (const std::string& allowed : rule.allowed) {
            const fs::path path = source_root() / allowed;
            EXPECT_TRUE(allowed.ends_with('/') ? fs::is_directory(path) : fs::is_regular_file(path))
                << "the row of `" << rule.folder << "/` names `" << allowed << "`, which does not exist";
        }
    const std::vector<layering_fault> faults = layering_faults(rules_, sources_, is_project_file);
    EXPECT_TRUE(faults.empty()) << "includes that README.md's table of folders forbids:" << listed(faults);
}

TEST_F(FolderLayering, AnIncludePlantedInTheSourcesIsCaughtExactlyWhenTheTableForbidsIt) {
    struct plant {
        const char* arrow;
        const char* file;
        const char* include;
        bool forbidden;
    };
    const plant plants[] = {
        {"desktop to ui", "desktop/taskbar_button.cpp", "ui/loaded_window.h", true},
        {"desktop to the controls", "desktop/last_minute_window.cpp", "ui/controls/properties.h", true},
        {"desktop to the skin", "desktop/notification_icon.cpp", "ui/style/skin.h", true},
        {"desktop up to the scheduler", "desktop/desktop_presence.cpp", "scheduler/outside_view.h", true},
        {"desktop to ui, written from beside the file", "desktop/taskbar_button.h", "../ui/window_registry.h", true},
        {"the skin to ui", "ui/style/skin.cpp", "ui/window_registry.h", true},
        {"the skin to the controls", "ui/style/paint_common.cpp", "ui/controls/control.h", true},
        {"the controls to more of ui than the registry and the template", "ui/controls/label.cpp", "ui/loaded_window.h",
         true},
        {"the controls to the skin", "ui/controls/button.cpp", "ui/style/skin.h", true},
        {"ui to the skin", "ui/loaded_window.cpp", "ui/style/skin.h", true},
        {"ui up to the scheduler", "ui/window_registry.cpp", "scheduler/handlers.h", true},
        {"the scheduler up to app", "scheduler/clock_tick.cpp", "app/handler_table.h", true},
        {"services to ui", "services/heap.cpp", "ui/window_template.h", true},
        {"services to desktop", "services/keep_awake.cpp", "desktop/desktop_view.h", true},
        {"services to resources", "services/message_box.cpp", "resources/icon_names.h", true},
        {"resources to services", "resources/icon_names.h", "services/heap.h", true},
        {"the program to the tests", "app/shell.cpp", "tests/support/hex.h", true},
        {"the controls to the template, one of the two headers of ui they may use", "ui/controls/label.cpp",
         "ui/window_template.h", false},
        {"app to the skin", "app/shell.cpp", "ui/style/skin.h", false},
        {"the scheduler to the controls", "scheduler/clock_tick.cpp", "ui/controls/properties.h", false},
        {"a header beside the file", "desktop/taskbar_button.cpp", "notification_icon.h", false},
        {"its own folder from the root", "services/heap.cpp", "services/text_format.h", false},
        {"a library's header", "ui/style/skin.cpp", "jpeglib.h", false},
    };
    ASSERT_TRUE(layering_faults(rules_, sources_, is_project_file).empty()) << "the real sources must pass first";
    for (const plant& p : plants) {
        SCOPED_TRACE(p.arrow);
        const std::vector<layering_fault> faults = layering_faults(rules_, planted(p.file, p.include), is_project_file);
        ASSERT_EQ(faults.size(), p.forbidden ? 1u : 0u) << listed(faults);
        if (p.forbidden) {
            EXPECT_TRUE(faults[0].starts_with(std::string(p.file) + ":1000: #include \"" + p.include + "\""))
                << faults[0];
        }
    }
}

TEST_F(FolderLayering, ASubfolderWithoutARowOfItsOwnIsAFault) {
    std::vector<source_file> sources = sources_;
    sources.push_back({"ui/controls/kinds/slider.cpp", {}});
    const std::vector<layering_fault> faults = layering_faults(rules_, sources, is_project_file);
    ASSERT_EQ(faults.size(), 1u) << listed(faults);
    EXPECT_EQ(faults[0], "ui/controls/kinds/slider.cpp: the README's table has no row for `ui/controls/kinds/`");
}

TEST(FolderRules, OnlyItemsThatBeginWithAPathAllowAndOnlyTheProgramsTableCounts) {
    const std::string readme = R"(# Title

| Folder | What | Uses |
|---|---|---|
| `early/` | a table before the section | `a/` |

## Folders

Text before the table.

| Folder | What it holds | What it uses |
|---|---|---|
| `a/` | the first | `b/` (the `c/` of it, and `d/`), `e/f.h` and `g/`; nothing of `h/`; the `i/` library |
| `a/sub/` | a subfolder | nothing of the program |
| `b/` | the second | — |
| `x/`, `y/` | two folders in one row | `b/` |

Around the program:

| Folder | What it holds | What it uses |
|---|---|---|
| `tests/` | the tests | `a/` |

## Next

| `late/` | x | `a/` |
)";
    const std::vector<folder_rule> rules = read_folder_rules(readme);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].folder, "a");
    EXPECT_EQ(rules[0].allowed, (std::vector<std::string>{"b/", "e/f.h", "g/"}));
    EXPECT_EQ(rules[1].folder, "a/sub");
    EXPECT_TRUE(rules[1].allowed.empty());
    EXPECT_EQ(rules[2].folder, "b");
    EXPECT_TRUE(rules[2].allowed.empty());
}

TEST(QuotedIncludes, AreReadWithTheirLinesAndNothingElseIs) {
    const std::vector<quoted_include> found = quoted_includes(
        "#include \"a/b.h\"\n"
        "#include <windows.h>\n"
        "  #  include \"c.h\"  // spaced\n"
        "// #include \"commented.h\"\n"
        "const char* s = \"#include \\\"text.h\\\"\";\n"
        "#include \"last.h\"");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].target, "a/b.h");
    EXPECT_EQ(found[1].line, 3);
    EXPECT_EQ(found[1].target, "c.h");
    EXPECT_EQ(found[2].line, 6);
    EXPECT_EQ(found[2].target, "last.h");
}

}  // namespace
