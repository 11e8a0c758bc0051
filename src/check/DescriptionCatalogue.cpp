/*
 * Holds the fixed tables that the description checker compares descriptions against. They cover
 * each object type's own keys, the keys shared by all controls, the executor's commands with the
 * object type and file argument each names, and each window handler's own command names. Each
 * table is built on its first use in a function-local static and handed out by const reference or
 * pointer, and these stay valid for the program's life. Lookups scan linearly for an exact,
 * case-sensitive match, so callers lower-case names first. HandlerOfDescription maps a
 * description's file to its handler, and DescriptionOpenedBy says which further description a
 * main-window command brings up.
 */
#include "DescriptionCatalogue.h"

#include <algorithm>

#include "util/Cp1251.h"

namespace kv {
namespace {

using K = TValueKind;

// A control's own keys: the text, its font and its alignment inside the control.
const std::vector<TKeyInfo> kButtonKeys = {
    {"caption", K::Text},    {"text_align", K::TextAlign}, {"word_wrap", K::Bool},
    {"transparent", K::Bool}, {"font", K::Font},
};

const std::vector<TKeyInfo> kTreeLinks = {{"link_html", K::Control, "html"}};

// DescriptionTypes calls this once. In each row, Container decides whether an object may be
// another object's master (CheckBuildOrder and EndsAtFault read it), and IsControl decides whether
// FindKeyOf and KeyNamesOf add CommonControlKeys.
std::vector<TTypeInfo> MakeTypes() {
  // Each row is {name, Container, IsControl, own keys}. Exactly four types are containers: panel,
  // parent_panel, scroll_box and flash. Exactly four are not controls: form, pop_menu, hot_key and
  // none. The form therefore lists top, left, width and the other object-wide keys itself, because
  // the common list is never added for it. A key of kind Control carries the type it must name;
  // for example, sp_button's but_next_tree must name a tree, and a label's html_title must name an
  // html object.
  std::vector<TTypeInfo> types = {
      {"button", false, true, kButtonKeys},
      {"sp_button", false, true,
       {{"caption", K::Text},
        {"hint_down", K::Text},
        {"hint_up", K::Text},
        {"group", K::Int},
        {"down", K::Bool},
        {"menu", K::Control, "pop_menu"},
        {"but_next_tree", K::Control, "tree"},
        {"but_prev_tree", K::Control, "tree"},
        {"transparent", K::Bool},
        {"font", K::Font}}},
      {"panel", true, true,
       {{"width", K::IntOrPercent},
        {"height", K::IntOrPercent},
        {"visible_ex", K::Bool},
        {"min_width", K::Int},
        {"max_width", K::Int},
        {"min_height", K::Int},
        {"caption", K::Text}}},
      {"parent_panel", true, true,
       {{"width", K::IntOrPercent},
        {"height", K::IntOrPercent},
        {"min_width", K::Int},
        {"min_height", K::Int},
        {"color", K::Color}}},
      {"split", false, true, {}},
      {"label", false, true,
       {{"caption", K::Text},
        {"url", K::Bool},
        {"cut_length", K::Bool},
        {"text_align", K::TextAlign},
        {"word_wrap", K::Bool},
        {"auto_size", K::Bool},
        {"font", K::Font},
        {"html_title", K::Control, "html"}}},
      {"track_bar", false, true, {}},
      {"list_box", false, true, {{"load", K::File}, {"multiselect", K::Bool}}},
      {"scroll_box", true, true, {}},
      {"edit_box", false, true, {{"only_number", K::Bool}, {"min_link", K::Control, "edit_box"}}},
      {"check_box", false, true, {{"caption", K::Text}, {"check", K::Bool}, {"enable_control", K::ControlList, ""}}},
      {"r_button", false, true, {{"caption", K::Text}, {"check", K::Bool}}},
      {"progress_bar", false, true, {}},
      {"combo_box", false, true, {{"count_line", K::Int}, {"load", K::File}, {"read_only", K::Bool}}},
      {"spin_edit", false, true, {{"max", K::Int}, {"min", K::Int}}},
      {"html", false, true,
       {{"move_cursor", K::Bool},
        {"load", K::Page},
        {"menu", K::Control, "pop_menu"},
        {"color", K::Color},
        {"font_name", K::Text},
        {"font_size", K::Int},
        {"link_tree", K::Control, "tree"},
        {"link_tree_ex", K::Control, "tree_ex"},
        {"label_title", K::Control, "label"},
        {"min_width", K::Int},
        {"min_height", K::Int},
        {"move", K::Bool}}},
      {"tree", false, true,
       {{"min_width", K::Int},
        {"min_height", K::Int},
        {"max_width", K::Int},
        {"max_height", K::Int},
        {"load", K::File},
        {"bordur", K::Bool},
        {"open_block", K::Bool},
        {"link_html", K::Control, "html"},
        {"color", K::Color},
        {"font", K::Font},
        {"color_select", K::Color},
        {"font_select", K::Font},
        {"but_next", K::Control, "sp_button"},
        {"but_prev", K::Control, "sp_button"}}},
      {"tree_ex", false, true,
       {{"load", K::File},
        {"min_width", K::Int},
        {"min_height", K::Int},
        {"color_bg", K::Color},
        {"color_text", K::Color},
        {"color_bg_select", K::Color},
        {"color_text_select", K::Color},
        {"color_track", K::Color},
        {"color_scroll", K::Color},
        {"check", K::Bool},
        {"bordur", K::Bool},
        {"link_html", K::Control, "html"},
        {"skin", K::Text}}},
      {"flash", true, true, {{"track_bar", K::Control, "track_bar"}, {"loop", K::Bool}, {"load", K::File}}},
      {"list_img", false, true,
       {{"color", K::Color},
        {"center", K::Bool},
        {"scroll", K::Bool},
        {"load", K::File},
        {"next_button", K::Control, "button"},
        {"prev_button", K::Control, "button"},
        {"next_gif", K::FilePair},
        {"prev_gif", K::FilePair}}},
      {"gif", false, true, {{"load", K::File}}},
      {"image", false, true,
       {{"load", K::File},
        {"scale", K::Bool},
        {"max_scale", K::Int},
        {"min_scale", K::Int},
        {"menu", K::Control, "pop_menu"},
        {"center", K::Bool},
        {"move", K::Bool}}},
      {"pic", false, true, {}},
      {"html_grid", false, true,
       {{"width_table", K::Int},
        {"height_table", K::Int},
        {"center", K::Bool},
        {"load", K::File},
        {"line", K::Int},
        {"row", K::Int},
        {"color_bordur", K::Text},
        {"color_even", K::Text},
        {"color_noteven", K::Text},
        {"color_line", K::Bool},
        {"size_bordur", K::Int},
        {"font_name", K::Text},
        {"font_size", K::Int},
        {"width_one_row", K::Int},
        {"width_row", K::Int}}},
      {"grid", false, true,
       {{"font_fix", K::Font},
        {"font_cell", K::Font},
        {"color_noteven", K::Color},
        {"color_even", K::Color},
        {"color_fix", K::Color},
        {"draw_line", K::Bool},
        {"width_fix", K::Int},
        {"print_column", K::Int},
        {"width_cell", K::Int},
        {"load", K::File}}},
      {"diagram", false, true,
       {{"max", K::Int},
        {"height_line", K::Int},
        {"color_separat", K::Color},
        {"color_polosa", K::Color},
        {"font_caption", K::Font},
        {"font_number", K::Font},
        {"margin", K::Int},
        {"separate", K::Int},
        {"load", K::File}}},
      {"media", false, true, {{"track_bar", K::Control, "track_bar"}, {"load", K::File}}},
      {"form", false, false,
       {{"caption", K::Text},
        {"title", K::Text},
        {"but_help", K::Command},
        {"save_pos", K::Bool},
        {"min_width", K::Int},
        {"min_height", K::Int},
        {"dialog", K::Bool},
        {"splash", K::Splash},
        {"action", K::Command},
        {"reg_dat", K::Text},
        {"size", K::Bool},
        {"moving", K::Bool},
        {"esc_close", K::Bool},
        {"splash_close_auto", K::Bool},
        {"hint_color", K::Color},
        {"hint_font_color", K::Color},
        {"message_font", K::Font},
        {"help_id", K::Text},
        {"effect", K::Text},
        {"but_max", K::Text},
        {"hide_caption", K::Bool},
        {"ico", K::File},
        {"skin", K::FormSkin},
        {"color", K::Color},
        // The keys every object takes, the form included.
        {"top", K::Int},
        {"left", K::Int},
        {"width", K::Int},
        {"height", K::Int},
        {"enabled", K::Bool},
        {"cursor", K::Cursor},
        {"visible", K::Bool},
        {"type", K::Text}}},
      {"pop_menu", false, false,
       {{"type", K::Text},
        {"caption", K::Text},
        {"action", K::Text},
        {"key", K::Text},
        {"last_caption", K::Text},
        {"last_action", K::Text},
        {"last_key", K::Text},
        {"glob_action", K::Command},
        {"check", K::Int},
        {"length", K::Int},
        {"favorite", K::Bool},
        {"menu_system", K::Bool},
        {"history_back", K::Text},
        {"history_prev", K::Text},
        {"history_full", K::Text}}},
      // Every key of a hot key section but its type binds a key.
      {"hot_key", false, false, {{"type", K::Text}}},
      {"none", false, false, {}},
  };
  return types;
}

}  // namespace

const std::vector<TTypeInfo>& DescriptionTypes() {
  // The table is initialised once, on the first call, and FindDescriptionType's returned pointers
  // point into it.
  static const std::vector<TTypeInfo> types = MakeTypes();
  return types;
}

// Compares exactly, so "Panel" finds nothing unless the caller lower-cases it first. An empty type
// also finds nothing, since every row has a non-empty name.
const TTypeInfo* FindDescriptionType(const std::string& type) {
  for (const TTypeInfo& info : DescriptionTypes())
    if (type == info.Name) return &info;
  return nullptr;
}

const std::vector<TKeyInfo>& CommonControlKeys() {
  // FindKeyOf searches these only after the type's own keys. A type that repeats one of them keeps
  // its own kind: panel's width is IntOrPercent, while the width here is Int.
  static const std::vector<TKeyInfo> keys = {
      {"type", K::Text},   {"master", K::Text},        {"top", K::Int},         {"left", K::Int},
      {"width", K::Int},   {"height", K::Int},         {"enabled", K::Bool},    {"cursor", K::Cursor},
      {"visible", K::Bool}, {"align", K::ControlAlign}, {"action", K::Command}, {"hint", K::Text},
      {"anchor", K::Anchor}, {"skin", K::ControlSkin},
  };
  return keys;
}

// The type's own keys are searched first, so "width" on a panel resolves to IntOrPercent. The
// common list is searched only for controls, so the form, pop_menu and hot_key answer only from
// their own lists, and none takes no key at all.
const TKeyInfo* FindKeyOf(const TTypeInfo& type, const std::string& lowerKey) {
  for (const TKeyInfo& key : type.Keys)
    if (lowerKey == key.Name) return &key;
  if (!type.IsControl) return nullptr;
  for (const TKeyInfo& key : CommonControlKeys())
    if (lowerKey == key.Name) return &key;
  return nullptr;
}

// Feeds the nearest-name suggestion for unknown keys. It may list a name twice when a type repeats
// a common key, as panel does with width and height.
std::vector<std::string> KeyNamesOf(const TTypeInfo& type) {
  std::vector<std::string> names;
  for (const TKeyInfo& key : type.Keys) names.push_back(key.Name);
  if (type.IsControl)
    for (const TKeyInfo& key : CommonControlKeys()) names.push_back(key.Name);
  return names;
}

const std::vector<std::string>& BuiltInLooks() {
  // Per the Look kind, a look is one of these names or else a course skin file.
  static const std::vector<std::string> looks = {"default", "contrast", "dark"};
  return looks;
}

const std::vector<TCommandInfo>& ExecutorCommands() {
  // Each row is {name, type its first argument must name, 1-based file argument, that argument's
  // kind, description it opens}. A nullptr type means the command names no object, as with
  // form_show, run, help and skin_set, whose first argument is a file instead. An empty type means
  // any object, as with visible and enabled. html_load's second argument is a Page, and skin_set's
  // first is a Look. html_preview, grid_print and img_print take no file, but they open
  // struct_print.txt, the print preview's description.
  static const std::vector<TCommandInfo> commands = {
      {"nil"},
      {"click_but", "button"},
      {"click_spbut", "sp_button"},
      {"spbutton_down", "sp_button"},
      {"form_close"},
      {"form_mini"},
      {"form_maxi"},
      {"form_show", nullptr, 1},
      {"menu_del_favore"},
      {"menu_show", "pop_menu"},
      {"media_load", "media", 2},
      {"media_pause", "media"},
      {"media_stop", "media"},
      {"media_play", "media"},
      {"flash_load", "flash", 2},
      {"flash_play", "flash"},
      {"flash_stop", "flash"},
      {"flash_pause", "flash"},
      {"run", nullptr, 1},
      {"html_back", "html"},
      {"html_forward", "html"},
      {"html_copy", "html"},
      {"html_sel_all", "html"},
      {"html_load", "html", 2, K::Page},
      {"html_print", "html"},
      {"html_preview", "html", 0, K::File, "struct_print.txt"},
      {"html_go_top", "html"},
      {"html_go_history", "html"},
      {"grid_print", "grid", 0, K::File, "struct_print.txt"},
      {"combo_load", "combo_box", 2},
      {"tree_go_history", "tree"},
      {"tree_back", "tree"},
      {"tree_forward", "tree"},
      {"tree_del_favorite", "tree"},
      {"tree_add_favorite", "tree"},
      {"treeex_add_favorite", "tree_ex"},
      {"treeex_go", "tree_ex"},
      {"tree_go", "tree"},
      {"treeex_check_all", "tree_ex"},
      {"treeex_un_check_all", "tree_ex"},
      {"treeex_show_or_hide", "tree_ex"},
      {"tree_show_or_hide", "tree"},
      {"treeex_next", "tree_ex"},
      {"treeex_prev", "tree_ex"},
      {"tree_next", "tree"},
      {"tree_prev", "tree"},
      {"tree_expand", "tree"},
      {"tree_collapse", "tree"},
      {"visible", ""},
      {"enabled", ""},
      {"split_show_or_hide", "split"},
      {"panel_show_or_hide", "panel"},
      {"parpanel_show_or_hide", "parent_panel"},
      {"spbutton_show_or_hide", "sp_button"},
      {"button_show_or_hide", "button"},
      {"img_load", "image", 2},
      {"img_save_as", "image"},
      {"img_wallpaper", "image"},
      {"img_visible", "image"},
      {"img_print", "image", 0, K::File, "struct_print.txt"},
      {"sbutton_down", "sp_button"},
      {"help_id"},
      {"help", nullptr, 1},
      {"skin_set", nullptr, 1, K::Look},
      {"test"},
  };
  return commands;
}

// Returns nullptr when the executor has no command of that exact lower-case name.
const TCommandInfo* FindExecutorCommand(const std::string& lowerName) {
  for (const TCommandInfo& command : ExecutorCommands())
    if (lowerName == command.Name) return &command;
  return nullptr;
}

// Each list is a static, so the returned reference outlives the call. THandler::None gets the
// empty list, and such a window then takes only the executor's commands.
const std::vector<std::string>& HandlerCommands(THandler handler) {
  static const std::vector<std::string> none;
  // The main window's own commands; six of them open further descriptions through
  // DescriptionOpenedBy. resize_form is in all three lists, and print is taken by both the main
  // window and the preview.
  static const std::vector<std::string> main = {
      "resize_form", "go_info",     "play_other",  "swf",        "go_examen",  "test_rep",   "go_hpora",
      "goto",        "show_teor",   "show_test",   "show_hpora", "clear_diary", "read",      "go_diary",
      "test_examen", "go_back",     "go_to_hpora", "go_to_info", "go_next",    "go_prev",    "info",
      "hpora",       "test_go",     "show_main",   "go_to_find", "print"};
  // The search window takes only these three besides the executor's commands.
  static const std::vector<std::string> search = {"resize_form", "work_find", "show"};
  // The print preview's paging, zoom and printing commands.
  static const std::vector<std::string> preview = {
      "resize_form", "zoom",     "print",     "print_select", "print_event",    "print_no_event", "orient_page",
      "first_page",  "prev_page", "next_page", "last_page",    "goto_page",      "zoom_page",      "move_page",
      "one_page",    "two_page", "fit_page",  "fit_width_page", "print_zoom",   "num_page"};
  switch (handler) {
    case THandler::Main: return main;
    case THandler::Search: return search;
    case THandler::Preview: return preview;
    case THandler::None: break;
  }
  return none;
}

// Only the main handler opens other windows. For example, Main with "swf" gives struct_demo.txt,
// while Search with "read" gives nullptr because of the first test. The name must already be
// lower-case, since the comparisons are exact.
const char* DescriptionOpenedBy(THandler handler, const std::string& lowerName) {
  if (handler != THandler::Main) return nullptr;
  if (lowerName == "read") return "struct_read.txt";
  if (lowerName == "play_other" || lowerName == "swf") return "struct_demo.txt";
  // The exam is made and checked under a progress window.
  if (lowerName == "go_examen" || lowerName == "test_rep" || lowerName == "test_examen") return "struct_progress.txt";
  if (lowerName == "print") return "struct_print.txt";
  return nullptr;
}

// Lower-cases first, so "Struct_Main.TXT" still maps to Main. A name with a folder, such as
// "sub\struct_main.txt", matches nothing and gets None. Three descriptions share the main window's
// handler.
THandler HandlerOfDescription(const std::string& file) {
  const std::string lower = LowerCase(file);
  if (lower == "struct_main.txt" || lower == "struct_other.txt" || lower == "struct_show.txt") return THandler::Main;
  if (lower == "struct_searching.txt") return THandler::Search;
  if (lower == "struct_print.txt") return THandler::Preview;
  return THandler::None;
}

}  // namespace kv
