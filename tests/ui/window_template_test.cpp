#include "ui/window_template.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/control_records.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/program_template_block.h"
#include "ui/main_window_ids.h"

namespace {

using tpl::control_kind;

tpl::window_record parse_one(std::string_view block) {
    const auto windows = tpl::parse_window_templates(block);
    EXPECT_TRUE(windows.has_value()) << "block was rejected:\n" << block;
    if (!windows || windows->size() != 1) {
        ADD_FAILURE() << "expected exactly one window";
        return {};
    }
    return windows->front();
}

TEST(WindowTemplateParser, TextsKeepEscapesCommentsAndDoubleByteCharacters) {
    struct row {
        const char* what;
        std::string caption_line;
        std::string expected;
    };
    const row rows[] = {
        {"plain", "caption: \"abc\"", "abc"},
        {"escapes", R"(caption: "q\"b\\s\r\n\t")", "q\"b\\s\r\n\t"},
        {"hash inside a text", "caption: \"a#b\"  # a comment", "a#b"},
        {"empty", "caption: \"\"", ""},
        {"GBK", "caption: \"定时关机\"", "定时关机"},
        // The second byte of this character has the code of a backslash: it must not escape the
        // closing quote.
        {"trail byte 0x5C", "caption: \"\x81\x5C\"", "\x81\x5C"},
        {"trail byte 0x5C then escape", "caption: \"\x81\x5C\\\\\"", "\x81\x5C\\"},
        {"lead byte without trail", "caption: \"\x81\"", "\x81"},
    };
    for (const row& r : rows) {
        const std::string block = "window w\n  id: 1\n  " + r.caption_line + "\n";
        EXPECT_EQ(parse_one(block).caption, r.expected) << r.what;
    }
}

TEST(WindowTemplateParser, ReadsWindowProperties) {
    const auto w = parse_one(
        "# leading comment\r\n"
        "window 窗口\r\n"
        "  id: 0x52010001\r\n"
        "  rect: -5 50 624 392\r\n"
        "  start_position: stored\r\n"
        "  border: 2\r\n"
        "  control_box: no\r\n"
        "  minimise_box: yes\r\n"
        "  maximise_box: no\r\n"
        "  movable: no\r\n"
        "  back_colour: 0x00FF00\r\n"
        "  icon: \"APP\"\r\n"
        "  esc_closes: no\r\n"
        "  enter_moves_focus: yes\r\n"
        "  in_taskbar: no\r\n"
        "  visible: no\r\n"
        "  event: 0 on_created\r\n"
        "  event: 7 on_other\r\n");
    EXPECT_EQ(w.name, "窗口");
    EXPECT_EQ(w.id, 0x52010001u);
    EXPECT_EQ(w.left, -5);
    EXPECT_EQ(w.top, 50);
    EXPECT_EQ(w.width, 624);
    EXPECT_EQ(w.height, 392);
    EXPECT_FALSE(w.centred);
    EXPECT_EQ(w.border_kind, 2);
    EXPECT_FALSE(w.control_box);
    EXPECT_TRUE(w.minimise_box);
    EXPECT_FALSE(w.maximise_box);
    EXPECT_FALSE(w.movable);
    EXPECT_EQ(w.back_colour, 0x00FF00u);
    EXPECT_EQ(w.icon, "APP");
    EXPECT_FALSE(w.esc_closes);
    EXPECT_TRUE(w.enter_moves_focus);
    EXPECT_FALSE(w.in_taskbar);
    EXPECT_FALSE(w.visible);
    ASSERT_EQ(w.events.size(), 2u);
    EXPECT_EQ(w.events[0].event_number, 0);
    EXPECT_EQ(w.events[0].handler, "on_created");
    EXPECT_EQ(w.events[1].event_number, 7);
    EXPECT_EQ(w.events[1].handler, "on_other");
}

TEST(WindowTemplateParser, ReadsControlsInTemplateOrderWithResolvedParents) {
    const auto w = parse_one(R"(window main
  id: 10
control CheckBox tick
  id: 0x20
  parent: frame
  rect: 1 2 3 4
  tab_stop: yes
  tab_order: 3
  disabled: yes
  visible: no
  text: "关机"
  text_colour: 0x0000FF
  back_colour: default
  checked: 1
  push_like: yes
  flat: yes
  left_text: yes
  h_align: 2
  v_align: 1
  event: 0 on_tick
control ListBox list
  id: 0x21
  parent: main
  font: -16 1 2 3 700 1 1 1 134 4 5 6 7 "face"
  items: "0" "1"
  items: "" "x"
  current_selection: -1
  line_spacing: 1
  border: 1
  sorted: yes
  multi_column: yes
  multi_select: yes
control EditBox edit
  id: 0x22
  multi_line: yes
  scroll_bars: 3
  input_mode: 2
  password_char: "*"
  case_conversion: 2
  max_length: 12
  hide_selection: no
  selection: 2 5
control GroupBox frame
  id: 0x23
control PicBox picture
  id: 0x24
  picture: "SNOWMAN_JPEG"
  display_mode: 2
control Timer clock
  id: 0x25
  period: 1000
control Button press
  id: 0x26
  system_colours: yes
  default_button: yes
control Label caption
  id: 0x27
  word_wrap: yes
)");
    ASSERT_EQ(w.controls.size(), 8u);
    const auto& tick = w.controls[0];
    EXPECT_EQ(tick.kind, control_kind::check_box);
    EXPECT_EQ(tick.name, "tick");
    EXPECT_EQ(tick.id, 0x20u);
    EXPECT_EQ(tick.parent_id, 0x23u) << "parent named after a later group box";
    EXPECT_EQ(std::tie(tick.left, tick.top, tick.width, tick.height), std::make_tuple(1, 2, 3, 4));
    EXPECT_TRUE(tick.tab_stop);
    EXPECT_EQ(tick.tab_order_key, 3);
    EXPECT_TRUE(tick.disabled);
    EXPECT_FALSE(tick.visible);
    EXPECT_EQ(tick.text, "关机");
    EXPECT_EQ(tick.text_colour, 0x0000FFu);
    EXPECT_EQ(tick.back_colour, tpl::default_colour);
    EXPECT_EQ(tick.checked, 1);
    EXPECT_TRUE(tick.push_like && tick.flat && tick.left_text);
    EXPECT_EQ(tick.h_align, 2);
    EXPECT_EQ(tick.v_align, 1);
    ASSERT_EQ(tick.events.size(), 1u);
    EXPECT_EQ(tick.events[0].handler, "on_tick");

    const auto& list = w.controls[1];
    EXPECT_EQ(list.kind, control_kind::list_box);
    EXPECT_EQ(list.parent_id, 10u) << "parent named after the window";
    ASSERT_TRUE(list.font.has_value());
    const tpl::font_record& f = *list.font;
    EXPECT_EQ(std::tie(f.height, f.width, f.escapement, f.orientation, f.weight), std::make_tuple(-16, 1, 2, 3, 700));
    EXPECT_EQ(std::make_tuple(f.italic, f.underline, f.strike_out, f.char_set, f.out_precision, f.clip_precision,
                              f.quality, f.pitch_and_family),
              std::make_tuple(1, 1, 1, 134, 4, 5, 6, 7));
    EXPECT_EQ(f.face, "face");
    EXPECT_EQ(list.items, (std::vector<std::string>{"0", "1", "", "x"})) << "items lines append";
    EXPECT_EQ(list.current_selection, -1);
    EXPECT_EQ(list.line_spacing, 1);
    EXPECT_EQ(list.border_kind, 1);
    EXPECT_TRUE(list.sorted && list.multi_column && list.multi_select);

    const auto& edit = w.controls[2];
    EXPECT_EQ(edit.parent_id, 10u) << "no parent line: the window";
    EXPECT_FALSE(edit.font.has_value());
    EXPECT_TRUE(edit.multi_line);
    EXPECT_EQ(edit.scroll_bars, 3);
    EXPECT_EQ(edit.input_mode, 2);
    EXPECT_EQ(edit.password_char, '*');
    EXPECT_EQ(edit.case_conversion, 2);
    EXPECT_EQ(edit.max_length, 12);
    EXPECT_FALSE(edit.hide_selection);
    EXPECT_EQ(edit.selection_start, 2);
    EXPECT_EQ(edit.selection_length, 5);

    EXPECT_EQ(w.controls[3].kind, control_kind::group_box);
    EXPECT_EQ(w.controls[4].kind, control_kind::pic_box);
    EXPECT_EQ(w.controls[4].picture, "SNOWMAN_JPEG");
    EXPECT_EQ(w.controls[4].display_mode, 2);
    EXPECT_EQ(w.controls[5].kind, control_kind::timer);
    EXPECT_EQ(w.controls[5].period, 1000);
    EXPECT_EQ(w.controls[6].kind, control_kind::button);
    EXPECT_TRUE(w.controls[6].system_colours && w.controls[6].default_button);
    EXPECT_EQ(w.controls[7].kind, control_kind::label);
    EXPECT_TRUE(w.controls[7].word_wrap);
}

TEST(WindowTemplateParser, ReadsSeveralWindowsAndEmptyBlocks) {
    const auto windows = tpl::parse_window_templates(
        "window a\n id: 1\ncontrol Timer t\n id: 5\nwindow b\n id: 2\ncontrol Timer t\n id: 5\n");
    ASSERT_TRUE(windows.has_value());
    ASSERT_EQ(windows->size(), 2u);
    EXPECT_EQ((*windows)[0].id, 1u);
    EXPECT_EQ((*windows)[1].id, 2u);
    EXPECT_EQ((*windows)[1].controls.size(), 1u) << "a control belongs to the latest window";

    const auto empty = tpl::parse_window_templates("# nothing but a comment\n\n");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(WindowTemplateParser, RejectsMalformedBlocks) {
    struct row {
        const char* what;
        const char* block;
    };
    const row rows[] = {
        {"key before any window", "id: 1\n"},
        {"control before any window", "control Timer t\n id: 2\n"},
        {"unknown window key", "window w\n id: 1\n colour: 3\n"},
        {"unknown control key", "window w\n id: 1\ncontrol Timer t\n id: 2\n caption: \"x\"\n"},
        {"unknown kind", "window w\n id: 1\ncontrol Slider s\n id: 2\n"},
        {"window without id", "window w\n caption: \"x\"\n"},
        {"control without id", "window w\n id: 1\ncontrol Timer t\n period: 5\n"},
        {"control id 0 (stands for the window)", "window w\n id: 1\ncontrol Timer t\n id: 0\n"},
        {"control id of the window", "window w\n id: 1\ncontrol Timer t\n id: 1\n"},
        {"duplicate control id", "window w\n id: 1\ncontrol Timer a\n id: 2\ncontrol Timer b\n id: 2\n"},
        {"duplicate control name", "window w\n id: 1\ncontrol Timer a\n id: 2\ncontrol Timer a\n id: 3\n"},
        {"control named as the window", "window w\n id: 1\ncontrol Timer w\n id: 2\n"},
        {"duplicate window id", "window a\n id: 1\nwindow b\n id: 1\n"},
        {"unknown parent", "window w\n id: 1\ncontrol Timer t\n id: 2\n parent: nowhere\n"},
        {"parent not a group box", "window w\n id: 1\ncontrol Timer t\n id: 2\n parent: u\ncontrol Timer u\n id: 3\n"},
        {"group box its own parent", "window w\n id: 1\ncontrol GroupBox g\n id: 2\n parent: g\n"},
        {"unterminated text", "window w\n id: 1\n caption: \"abc\n"},
        {"unknown escape", "window w\n id: 1\n caption: \"a\\qb\"\n"},
        {"number with junk", "window w\n id: 12x\n"},
        {"hex without digits", "window w\n id: 0x\n"},
        {"id beyond 32 bits", "window w\n id: 0x100000000\n"},
        {"negative id", "window w\n id: -1\n"},
        {"negative width", "window w\n id: 1\n rect: 0 0 -4 5\n"},
        {"too many values", "window w\n id: 1 2\n"},
        {"too few values", "window w\n id: 1\n rect: 1 2 3\n"},
        {"text where a number belongs", "window w\n id: \"1\"\n"},
        {"flag other than yes/no", "window w\n id: 1\n visible: maybe\n"},
        {"unknown start position", "window w\n id: 1\n start_position: left\n"},
        {"repeated key", "window w\n id: 1\n caption: \"a\"\n caption: \"b\"\n"},
        {"repeated control key", "window w\n id: 1\ncontrol Timer t\n id: 2\n period: 1\n period: 2\n"},
        {"line without colon", "window w\n id 1\n"},
        {"window without name", "window\n id: 1\n"},
        {"window with two names", "window a b\n id: 1\n"},
        {"items line without a text", "window w\n id: 1\ncontrol ListBox l\n id: 2\n items:\n"},
        {"item that is not a text", "window w\n id: 1\ncontrol ListBox l\n id: 2\n items: \"1\" 2\n"},
        {"event without handler", "window w\n id: 1\n event: 0\n"},
        {"font face longer than 31 bytes",
         "window w\n id: 1\ncontrol Label l\n id: 2\n font: -16 0 0 0 400 0 0 0 134 0 0 0 0 "
         "\"0123456789012345678901234567890X\"\n"},
        {"font with a missing field",
         "window w\n id: 1\ncontrol Label l\n id: 2\n font: -16 0 0 0 400 0 0 0 134 \"f\"\n"},
        {"font byte out of range",
         "window w\n id: 1\ncontrol Label l\n id: 2\n font: -16 0 0 0 400 0 0 0 256 0 0 0 0 \"f\"\n"},
        {"password mask of two bytes", "window w\n id: 1\ncontrol EditBox e\n id: 2\n password_char: \"**\"\n"},
        {"alignment out of range", "window w\n id: 1\ncontrol Label l\n id: 2\n h_align: 3\n"},
        {"checked other than 0 or 1", "window w\n id: 1\ncontrol CheckBox c\n id: 2\n checked: 2\n"},
    };
    for (const row& r : rows) EXPECT_FALSE(tpl::parse_window_templates(r.block).has_value()) << r.what;
}

TEST(WindowTemplateParser, AcceptsTheLongestFontFace) {
    const auto w = parse_one(
        "window w\n id: 1\ncontrol Label l\n id: 2\n font: -16 0 0 0 400 0 0 0 134 0 0 0 0 "
        "\"0123456789012345678901234567890\"\n");
    ASSERT_EQ(w.controls.size(), 1u);
    EXPECT_EQ(w.controls[0].font->face.size(), 31u);
}

tpl::control_kind kind_named(const std::string& name) {
    const std::pair<const char*, control_kind> kinds[] = {
        {"EditBox", control_kind::edit_box}, {"PicBox", control_kind::pic_box}, {"GroupBox", control_kind::group_box},
        {"Label", control_kind::label},      {"Button", control_kind::button},  {"CheckBox", control_kind::check_box},
        {"ListBox", control_kind::list_box}, {"Timer", control_kind::timer}};
    for (const auto& [kind_name, kind] : kinds)
        if (name == kind_name) return kind;
    ADD_FAILURE() << "unknown kind " << name << " in the layout table";
    return control_kind::label;
}

TEST(ProgramWindowTemplate, HoldsTheMainWindowAndItsControls) {
    const auto windows = tpl::parse_window_templates(read_program_template_block());
    ASSERT_TRUE(windows.has_value()) << "the program's own template block is malformed";
    ASSERT_EQ(windows->size(), 1u);
    const tpl::window_record& w = windows->front();
    EXPECT_EQ(w.id, ids::窗口);
    EXPECT_EQ(w.caption, "Quorvel定时关机工具");
    EXPECT_EQ(std::tie(w.width, w.height), std::make_tuple(624, 392));
    EXPECT_TRUE(w.centred);

    const std::vector<expected_control> expected = main_window_layout();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(w.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const expected_control& e = expected[i];
        const tpl::control_record& c = w.controls[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.kind, kind_named(e.kind));
        EXPECT_EQ(c.parent_id, e.parent ? expected[*e.parent].id : ids::窗口);
        EXPECT_EQ(std::tie(c.left, c.top, c.width, c.height), std::tie(e.left, e.top, e.width, e.height));
        EXPECT_EQ(c.tab_stop, e.tab_stop);
        EXPECT_EQ(c.visible, e.visible);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.items, e.items);
        EXPECT_FALSE(c.disabled);
        EXPECT_EQ(c.tab_order_key, 0);
    }
    EXPECT_EQ(control_named(w, "时钟1").period, 0);
    EXPECT_EQ(control_named(w, "当前时间变化时钟").period, 1000);
}

}  // namespace
