// The template block is line-oriented text (GBK bytes):
//   window NAME              starts a window
//   control KIND NAME        starts a control of the latest window (template order = file order)
//   key: value value ...     sets a property of the latest window or control
// Values are numbers (decimal or 0x hex, optionally negative), yes/no, "texts" with the escapes
// \" \\ \r \n \t, and bare words. '#' outside a text starts a comment. Anything unexpected makes
// the whole block unreadable: a half-understood window is worse than none.
#include "ui/window_template.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>

#include "services/gbk.h"

namespace tpl {
namespace {

// The kind keeps quoted and bare spellings apart: yes is a flag value, "yes" is only a text, and
// "12" in quotes is never read as a number.
struct token {
    enum kind_t { word, text } kind = word;
    std::string value;
};

// Splits one line into tokens; false on an unterminated text or an unknown escape.
bool tokenise(std::string_view line, std::vector<token>& tokens) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // The rest of the line is dropped. Since a bare word also stops at '#', `id: 5#x`
            // yields the tokens `id:` and `5`.
            break;
        } else if (c == '"') {
            token t{token::text, {}};
            ++i;
            for (;;) {
                // The caller splits the block at line feeds first, so a text cannot run on to the
                // next line; a line break inside a text has to be written as \n.
                if (i >= line.size()) return false;
                const auto b = static_cast<unsigned char>(line[i]);
                // A text is read a character at a time: a trail byte may have the code of '\\'.
                if (is_gbk_lead_byte(b) && i + 1 < line.size() &&
                    is_gbk_trail_byte(static_cast<unsigned char>(line[i + 1]))) {
                    t.value.append(line.substr(i, 2));
                    i += 2;
                } else if (b == '"') {
                    ++i;
                    break;
                } else if (b == '\\') {
                    // A backslash as the last byte of the line has nothing to escape.
                    if (i + 1 >= line.size()) return false;
                    switch (line[i + 1]) {
                        case '"':
                            t.value += '"';
                            break;
                        case '\\':
                            t.value += '\\';
                            break;
                        case 'r':
                            t.value += '\r';
                            break;
                        case 'n':
                            t.value += '\n';
                            break;
                        case 't':
                            t.value += '\t';
                            break;
                        default:
                            return false;
                    }
                    i += 2;
                } else {
                    // A lead byte without a valid trail byte also ends up here and is kept as it
                    // is, one byte long.
                    t.value += static_cast<char>(b);
                    ++i;
                }
            }
            // Pushed even when empty, so "" counts as a value that was given.
            tokens.push_back(std::move(t));
        } else {
            // The first byte is known to be no blank, '#' or quote, so the word has at least one
            // byte and the outer loop advances. A quote ends the word without a blank between:
            // `a"b"` is the word a followed by the text b.
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
                   line[i] != '"')
                ++i;
            tokens.push_back({token::word, std::string(line.substr(start, i - start))});
        }
    }
    return true;
}

// Both bounds are inclusive, and `out` is written only on success.
bool parse_integer(const token& t, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (t.kind != token::word || t.value.empty()) return false;
    std::string_view digits = t.value;
    const bool negative = digits.front() == '-';
    // The sign is taken off before the base is chosen, so -0x10 is read as base 16, magnitude 16,
    // and gives -16. A second sign or a leading '+' makes from_chars fail.
    if (negative) digits.remove_prefix(1);
    int base = 10;
    // Needs at least one character after the prefix. A lone 0x stays decimal, where from_chars
    // stops at the x and the end check below refuses it.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    if (digits.empty()) return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // from_chars succeeds on a valid beginning, so the end must be compared as well: 12px stops
    // after 12 and is refused.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    // Keeps the cast to a signed number and the negation below free of overflow. The limit is
    // wider than the 32-bit ranges asked for here; the caller's bounds do the real check.
    if (magnitude > (std::uint64_t{1} << 40)) return false;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// The values of one "key:" line, read left to right; every reader fails once the line is used up
// or a value has the wrong form, and done() demands that nothing is left over.
class values {
public:
    explicit values(std::span<const token> tokens) : rest_(tokens) {}

    bool integer(int& out, std::int64_t low = INT32_MIN, std::int64_t high = INT32_MAX) {
        std::int64_t v = 0;
        // On failure neither `out` nor the position changes; the token is used up only after it
        // has been accepted.
        if (rest_.empty() || !parse_integer(rest_.front(), low, high, v)) return false;
        // Loses nothing as long as the caller's bounds lie within int, as the default ones do.
        out = static_cast<int>(v);
        rest_ = rest_.subspan(1);
        return true;
    }
    bool unsigned32(std::uint32_t& out) {
        std::int64_t v = 0;
        // Goes to parse_integer directly, because values above INT32_MAX, such as 0xFF000000,
        // would not pass through integer().
        if (rest_.empty() || !parse_integer(rest_.front(), 0, UINT32_MAX, v)) return false;
        out = static_cast<std::uint32_t>(v);
        rest_ = rest_.subspan(1);
        return true;
    }
    bool byte(std::uint8_t& out) {
        int v = 0;
        if (!integer(v, 0, 255)) return false;
        out = static_cast<std::uint8_t>(v);
        return true;
    }
    bool flag(bool& out) {
        if (rest_.empty() || rest_.front().kind != token::word) return false;
        const std::string& w = rest_.front().value;
        if (w != "yes" && w != "no") return false;
        out = w == "yes";
        rest_ = rest_.subspan(1);
        return true;
    }
    bool colour(std::uint32_t& out) {
        // The bare word default stands for default_colour; everything else must be a number.
        // Writing 0xFF000000 therefore gives the same result as default.
        if (!rest_.empty() && rest_.front().kind == token::word && rest_.front().value == "default") {
            out = default_colour;
            rest_ = rest_.subspan(1);
            return true;
        }
        return unsigned32(out);
    }
    bool text(std::string& out) {
        // Only a quoted token will do: `caption: Hello` is refused, `caption: "Hello"` is taken.
        if (rest_.empty() || rest_.front().kind != token::text) return false;
        out = rest_.front().value;
        rest_ = rest_.subspan(1);
        return true;
    }
    // Accepts any bare token, numbers included; the meaning is left to the caller.
    bool word(std::string& out) {
        if (rest_.empty() || rest_.front().kind != token::word) return false;
        out = rest_.front().value;
        rest_ = rest_.subspan(1);
        return true;
    }
    bool has_more() const { return !rest_.empty(); }
    bool done() const { return rest_.empty(); }

private:
    // Looks into the token vector of the parser, which is refilled for every line, so a `values`
    // object must not be used beyond its own line.
    std::span<const token> rest_;
};

// Reads `event: 3 on_ok` as event number 3 and handler on_ok. The binding is appended only when
// both parts were read, so repeated lines collect in file order.
bool read_event(values& v, std::vector<event_binding>& events) {
    event_binding binding;
    if (!v.integer(binding.event_number) || !v.word(binding.handler)) return false;
    events.push_back(std::move(binding));
    return true;
}

// All fourteen values are required, in this order, for example `font: -12 0 0 0 400 0 0 0 134 0 0
// 0 0 "Arial"`. The && chain reads from left to right and stops at the first bad value; `font` is
// set only when the whole record is good.
bool read_font(values& v, std::optional<font_record>& font) {
    font_record f;
    if (!(v.integer(f.height) && v.integer(f.width) && v.integer(f.escapement) && v.integer(f.orientation) &&
          v.integer(f.weight) && v.byte(f.italic) && v.byte(f.underline) && v.byte(f.strike_out) &&
          v.byte(f.char_set) && v.byte(f.out_precision) && v.byte(f.clip_precision) && v.byte(f.quality) &&
          v.byte(f.pitch_and_family) && v.text(f.face)))
        return false;
    if (f.face.size() > 31) return false;  // LOGFONTA holds 31 bytes and the NUL
    font = std::move(f);
    return true;
}

using window_setter = std::function<bool(values&, window_record&)>;
// Control setters also see the name of the parent, which is resolved once the window is complete.
using control_setter = std::function<bool(values&, control_record&, std::string& parent_name)>;

// Built on the first call. std::less<> lets find() take the parser's string_view key without
// making a std::string of it.
const std::map<std::string, window_setter, std::less<>>& window_keys() {
    static const std::map<std::string, window_setter, std::less<>> keys{
        {"id", [](values& v, window_record& w) { return v.unsigned32(w.id); }},
        {"caption", [](values& v, window_record& w) { return v.text(w.caption); }},
        {"rect",
         [](values& v, window_record& w) {
             // Positions may be negative, sizes may be 0 but not less.
             return v.integer(w.left) && v.integer(w.top) && v.integer(w.width, 0) && v.integer(w.height, 0);
         }},
        {"start_position",
         [](values& v, window_record& w) {
             std::string rule;
             if (!v.word(rule) || (rule != "centred" && rule != "stored")) return false;
             w.centred = rule == "centred";
             return true;
         }},
        {"border", [](values& v, window_record& w) { return v.integer(w.border_kind); }},
        {"control_box", [](values& v, window_record& w) { return v.flag(w.control_box); }},
        {"minimise_box", [](values& v, window_record& w) { return v.flag(w.minimise_box); }},
        {"maximise_box", [](values& v, window_record& w) { return v.flag(w.maximise_box); }},
        {"movable", [](values& v, window_record& w) { return v.flag(w.movable); }},
        {"back_colour", [](values& v, window_record& w) { return v.colour(w.back_colour); }},
        {"icon", [](values& v, window_record& w) { return v.text(w.icon); }},
        {"esc_closes", [](values& v, window_record& w) { return v.flag(w.esc_closes); }},
        {"enter_moves_focus", [](values& v, window_record& w) { return v.flag(w.enter_moves_focus); }},
        {"in_taskbar", [](values& v, window_record& w) { return v.flag(w.in_taskbar); }},
        {"visible", [](values& v, window_record& w) { return v.flag(w.visible); }},
        {"event", [](values& v, window_record& w) { return read_event(v, w.events); }},
    };
    return keys;
}

// The table is not split by kind: any control accepts any of these keys, and the value is just
// stored in its record. A bound given to integer() makes the whole block unreadable when the value
// lies outside it.
const std::map<std::string, control_setter, std::less<>>& control_keys() {
    using c = control_record;
    using s = std::string;
    static const std::map<std::string, control_setter, std::less<>> keys{
        {"id", [](values& v, c& r, s&) { return v.unsigned32(r.id); }},
        {"parent", [](values& v, c&, s& parent) { return v.word(parent); }},
        {"rect",
         [](values& v, c& r, s&) {
             return v.integer(r.left) && v.integer(r.top) && v.integer(r.width, 0) && v.integer(r.height, 0);
         }},
        {"visible", [](values& v, c& r, s&) { return v.flag(r.visible); }},
        {"disabled", [](values& v, c& r, s&) { return v.flag(r.disabled); }},
        {"tab_stop", [](values& v, c& r, s&) { return v.flag(r.tab_stop); }},
        {"tab_order", [](values& v, c& r, s&) { return v.integer(r.tab_order_key); }},
        {"event", [](values& v, c& r, s&) { return read_event(v, r.events); }},
        {"text", [](values& v, c& r, s&) { return v.text(r.text); }},
        {"border", [](values& v, c& r, s&) { return v.integer(r.border_kind, 0, 5); }},
        {"text_colour", [](values& v, c& r, s&) { return v.colour(r.text_colour); }},
        {"back_colour", [](values& v, c& r, s&) { return v.colour(r.back_colour); }},
        {"system_colours", [](values& v, c& r, s&) { return v.flag(r.system_colours); }},
        {"font", [](values& v, c& r, s&) { return read_font(v, r.font); }},
        {"h_align", [](values& v, c& r, s&) { return v.integer(r.h_align, 0, 2); }},
        {"v_align", [](values& v, c& r, s&) { return v.integer(r.v_align, 0, 2); }},
        {"word_wrap", [](values& v, c& r, s&) { return v.flag(r.word_wrap); }},
        {"default_button", [](values& v, c& r, s&) { return v.flag(r.default_button); }},
        {"checked", [](values& v, c& r, s&) { return v.integer(r.checked, 0, 1); }},
        {"push_like", [](values& v, c& r, s&) { return v.flag(r.push_like); }},
        {"flat", [](values& v, c& r, s&) { return v.flag(r.flat); }},
        {"left_text", [](values& v, c& r, s&) { return v.flag(r.left_text); }},
        {"hide_selection", [](values& v, c& r, s&) { return v.flag(r.hide_selection); }},
        {"max_length", [](values& v, c& r, s&) { return v.integer(r.max_length, 0); }},
        {"multi_line", [](values& v, c& r, s&) { return v.flag(r.multi_line); }},
        {"scroll_bars", [](values& v, c& r, s&) { return v.integer(r.scroll_bars, 0, 3); }},
        {"input_mode", [](values& v, c& r, s&) { return v.integer(r.input_mode, 0, 2); }},
        {"password_char",
         [](values& v, c& r, s&) {
             std::string mask;
             // Exactly one byte, so an empty text and a two-byte GBK character are both refused.
             if (!v.text(mask) || mask.size() != 1) return false;
             r.password_char = mask[0];
             return true;
         }},
        {"case_conversion", [](values& v, c& r, s&) { return v.integer(r.case_conversion, 0, 2); }},
        {"selection",
         [](values& v, c& r, s&) { return v.integer(r.selection_start, 0) && v.integer(r.selection_length, 0); }},
        {"items",
         [](values& v, c& r, s&) {
             // Repeated lines append; a line needs at least one text.
             std::string item;
             if (!v.text(item)) return false;
             r.items.push_back(std::move(item));
             // has_more() tells the end of the line from a bad value: running out ends the loop,
             // while a bare word among the texts fails the line.
             while (v.has_more()) {
                 if (!v.text(item)) return false;
                 r.items.push_back(std::move(item));
             }
             return true;
         }},
        {"current_selection", [](values& v, c& r, s&) { return v.integer(r.current_selection); }},
        {"sorted", [](values& v, c& r, s&) { return v.flag(r.sorted); }},
        {"multi_column", [](values& v, c& r, s&) { return v.flag(r.multi_column); }},
        {"multi_select", [](values& v, c& r, s&) { return v.flag(r.multi_select); }},
        {"line_spacing", [](values& v, c& r, s&) { return v.integer(r.line_spacing, 0); }},
        {"picture", [](values& v, c& r, s&) { return v.text(r.picture); }},
        {"display_mode", [](values& v, c& r, s&) { return v.integer(r.display_mode, 0, 2); }},
        {"period", [](values& v, c& r, s&) { return v.integer(r.period); }},
    };
    return keys;
}

// These two setters append to a list. The others assign a single value, so a second line with the
// same key would silently replace the first; the parser refuses it instead.
bool repeatable(std::string_view key) { return key == "event" || key == "items"; }

const std::map<std::string, control_kind, std::less<>>& kind_names() {
    static const std::map<std::string, control_kind, std::less<>> names{
        {"EditBox", control_kind::edit_box}, {"PicBox", control_kind::pic_box}, {"GroupBox", control_kind::group_box},
        {"Label", control_kind::label},      {"Button", control_kind::button},  {"CheckBox", control_kind::check_box},
        {"ListBox", control_kind::list_box}, {"Timer", control_kind::timer},
    };
    return names;
}

// What a window needs besides its records while it is being read.
struct window_in_progress {
    window_record record;
    std::set<std::string, std::less<>> window_keys_seen;
    // This vector and the two per-control ones below run parallel to record.controls: entry i
    // belongs to control i, so all four must grow together.
    std::vector<std::string> parent_names;  // one per control, empty = the window
    std::vector<std::set<std::string, std::less<>>> control_keys_seen;
    bool has_id = false;
    std::vector<char> control_has_id;
};

// Identifiers present and distinct, names distinct, parents resolved to group boxes.
bool complete(window_in_progress& w) {
    // The flag is needed because the record's default identifier is 0, which looks the same as a
    // written 0.
    if (!w.has_id) return false;
    // Starts with the window's own identifier, so a control of window 10 cannot be 10 as well.
    // Controls of different windows are not compared.
    std::set<std::uint32_t> ids{w.record.id};
    // Holds pointers into record.controls, which stay valid because nothing here adds or removes a
    // control.
    std::map<std::string, const control_record*, std::less<>> by_name;
    for (std::size_t i = 0; i < w.record.controls.size(); ++i) {
        const control_record& c = w.record.controls[i];
        // 0 names the window itself when an event is raised, so no control may carry it.
        if (!w.control_has_id[i] || c.id == 0 || !ids.insert(c.id).second) return false;
        if (c.name == w.record.name || !by_name.emplace(c.name, &c).second) return false;
    }
    // A second pass, after all names are known, so a control may name a group box that comes later
    // in the template.
    for (std::size_t i = 0; i < w.record.controls.size(); ++i) {
        control_record& c = w.record.controls[i];
        const std::string& parent = w.parent_names[i];
        // No parent line and the window's own name mean the same. Control names differ from the
        // window's, so this cannot hide a group box.
        if (parent.empty() || parent == w.record.name) {
            c.parent_id = w.record.id;
            continue;
        }
        const auto found = by_name.find(parent);
        if (found == by_name.end() || found->second == &c || found->second->kind != control_kind::group_box)
            return false;
        c.parent_id = found->second->id;
    }
    return true;
}

}  // namespace

// Reads line by line, with `current` as the window being filled and `in_control` telling whether
// properties go to it or to its latest control. An empty block, or one with only comments, gives
// an empty vector and not nullopt.
std::optional<std::vector<window_record>> parse_window_templates(std::string_view block) {
    std::vector<window_record> windows;
    std::unique_ptr<window_in_progress> current;
    bool in_control = false;

    // Runs at each window line and once after the last line. With no window started it has nothing
    // to check and succeeds, which covers the first window line.
    auto finish_window = [&]() {
        if (!current) return true;
        if (!complete(*current)) return false;
        // Identifiers must be distinct across the block, because complete() sees only one window
        // at a time.
        for (const window_record& other : windows)
            if (other.id == current->record.id) return false;
        windows.push_back(std::move(current->record));
        current.reset();
        return true;
    };

    std::vector<token> tokens;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        const std::string_view line = block.substr(0, end);
        // Without a final line feed `end` is npos: substr then took all that was left, and the
        // block is emptied here to end the loop.
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);

        tokens.clear();
        if (!tokenise(line, tokens)) return std::nullopt;
        if (tokens.empty()) continue;
        const token& head = tokens.front();
        if (head.kind != token::word) return std::nullopt;

        if (head.value == "window") {
            // finish_window() stands last so that it runs only for a well-formed header, and it
            // must run before `current` is replaced below, or the previous window would be lost.
            if (tokens.size() != 2 || tokens[1].kind != token::word || !finish_window()) return std::nullopt;
            current = std::make_unique<window_in_progress>();
            current->record.name = tokens[1].value;
            in_control = false;
        } else if (head.value == "control") {
            if (!current || tokens.size() != 3 || tokens[1].kind != token::word || tokens[2].kind != token::word)
                return std::nullopt;
            const auto kind = kind_names().find(tokens[1].value);
            if (kind == kind_names().end()) return std::nullopt;
            control_record control;
            control.kind = kind->second;
            control.name = tokens[2].value;
            // Appends one entry to each of the four parallel vectors; the property lines that
            // follow reach theirs through back().
            current->record.controls.push_back(std::move(control));
            current->parent_names.emplace_back();
            current->control_keys_seen.emplace_back();
            current->control_has_id.push_back(false);
            // Stays set until the next window line, so a window's own properties must come before
            // its first control. A `caption:` after a control is looked up among the control keys
            // and makes the block unreadable.
            in_control = true;
        } else {
            // The colon must touch the key and be followed by a blank or a quote: `id : 5` has the
            // head id, and `id:5` is one word ending in 5, so both are refused. The size check
            // rules out a lone colon.
            if (!current || head.value.size() < 2 || head.value.back() != ':') return std::nullopt;
            const std::string_view key = std::string_view(head.value).substr(0, head.value.size() - 1);
            values v(std::span<const token>(tokens).subspan(1));
            if (in_control) {
                const auto setter = control_keys().find(key);
                if (setter == control_keys().end()) return std::nullopt;
                // emplace() reports false for a key already seen on this control. This comes
                // before the setter, so a repeated key never touches the stored value.
                if (!current->control_keys_seen.back().emplace(key).second && !repeatable(key)) return std::nullopt;
                // done() refuses surplus values: `id: 5 6` sets the identifier to 5 and then fails
                // with 6 left over.
                if (!setter->second(v, current->record.controls.back(), current->parent_names.back()) || !v.done())
                    return std::nullopt;
                if (key == "id") current->control_has_id.back() = 1;
            } else {
                const auto setter = window_keys().find(key);
                if (setter == window_keys().end()) return std::nullopt;
                // The same check against the window's own set, so a window and its controls can
                // each have an id or rect line.
                if (!current->window_keys_seen.emplace(key).second && !repeatable(key)) return std::nullopt;
                if (!setter->second(v, current->record) || !v.done()) return std::nullopt;
                if (key == "id") current->has_id = true;
            }
        }
    }
    // No window line follows the last window, so it is checked and stored here.
    if (!finish_window()) return std::nullopt;
    return windows;
}

}  // namespace tpl
