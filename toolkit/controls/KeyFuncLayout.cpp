/*
 * Builds, once, the fixed table of picker entries: 18 media and launch functions as icons in a top
 * row, then the keys of a full keyboard row by row, each with a label or icon, a code and a
 * rectangle in picker pixels. The function rectangles come from simple arithmetic, while the keys
 * come from hand-placed columns in kRows whose top and bottom are shared by their row.
 * KeyFuncLayout builds the table on first use into a function-local static vector and hands out
 * views of it, so every caller sees the same entries in the same order.
 */
#include "toolkit/controls/KeyFuncLayout.h"

#include <vector>

namespace OrvixUI {

namespace {

// An icon file under the skin folder, and the code the picker reports for that function.
struct Function {
    const wchar_t* icon;
    int data;
};

// Functions sit 50 pixels apart in the top row, each 43 x 28.
const Function kFunctions[] = {
    {L"icon//icon_pc.png", 249},           {L"icon//icon_cal.png", 242},
    {L"icon//icon_email.png", 240},        {L"icon//icon_multimedia.png", 232},
    {L"icon//icon_playpause.png", 238},    {L"icon//icon_stop.png", 236},
    {L"icon//icon_pre.png", 237},          {L"icon//icon_next.png", 239},
    {L"icon//icon_vol_down.png", 233},     {L"icon//icon_vol_up.png", 234},
    {L"icon//icon_vol_mute.png", 235},     {L"icon//icon_home.png", 241},
    {L"icon//icon_web_refresh.png", 246},  {L"icon//icon_web_stop.png", 245},
    {L"icon//icon_web_backward.png", 243}, {L"icon//icon_web_foreward.png", 244},
    {L"icon//icon_favorites.png", 248},    {L"icon//icon_web_search.png", 247},
};

// A key's label, its code and its left and right edges in picker pixels; top and bottom come from
// its row unless bottom is set.
struct Key {
    const wchar_t* name;
    int usage;
    int left;
    int right;
    int bottom = 0; // 0: the row's own; the tall keypad keys reach into the next row
};

// Rows are 28 pixels tall; the two tall keypad keys set their own bottom to the row below's: "+"
// spans 109 to 170 and the keypad Enter 175 to 236.
struct KeyRow {
    int top;
    int bottom;
    std::vector<Key> keys;
};

const KeyRow kRows[] = {
    {38,
     66,
     {{L"Esc", 41, 0, 36},
      {L"F1", 58, 78, 114},
      {L"F2", 59, 117, 153},
      {L"F3", 60, 156, 192},
      {L"F4", 61, 195, 231},
      {L"F5", 62, 260, 296},
      {L"F6", 63, 299, 335},
      {L"F7", 64, 338, 374},
      {L"F8", 65, 377, 413},
      {L"F9", 66, 442, 478},
      {L"F10", 67, 481, 517},
      {L"F11", 68, 520, 556},
      {L"F12", 69, 559, 595},
      {L"Print", 70, 616, 652},
      {L"Scroll Lock", 71, 655, 691},
      {L"Pause", 72, 694, 730}}},
    {76, 104, {{L"~", 53, 0, 36},       {L"1", 30, 39, 75},      {L"2", 31, 78, 114},
               {L"3", 32, 117, 153},    {L"4", 33, 156, 192},    {L"5", 34, 195, 231},
               {L"6", 35, 234, 270},    {L"7", 36, 273, 309},    {L"8", 37, 312, 348},
               {L"9", 38, 351, 387},    {L"0", 39, 390, 426},    {L"-", 45, 429, 465},
               {L"=", 46, 468, 504},    {L"Back", 42, 507, 595}, {L"Ins", 73, 616, 652},
               {L"Home", 74, 655, 691}, {L"PgUp", 75, 694, 730}, {L"NumLock", 83, 750, 786},
               {L"/", 84, 789, 825},    {L"*", 85, 828, 864},    {L"-", 86, 867, 903}}},
    {109, 137, {{L"Tab", 43, 0, 75},    {L"Q", 20, 78, 114},     {L"W", 26, 117, 153},
                {L"E", 8, 156, 192},    {L"R", 21, 195, 231},    {L"T", 23, 234, 270},
                {L"Y", 28, 273, 309},   {L"U", 24, 312, 348},    {L"I", 12, 351, 387},
                {L"O", 18, 390, 426},   {L"P", 19, 429, 465},    {L"[", 47, 468, 503},
                {L"]", 48, 507, 542},   {L"\\", 49, 546, 595},   {L"Del", 76, 616, 652},
                {L"End", 77, 655, 691}, {L"PgDn", 78, 694, 730}, {L"7", 95, 750, 786},
                {L"8", 96, 789, 825},   {L"9", 97, 828, 864},    {L"+", 87, 867, 903, 170}}},
    {142,
     170,
     {{L"Caps", 57, 0, 85},
      {L"A", 4, 88, 124},
      {L"S", 22, 127, 163},
      {L"D", 7, 166, 202},
      {L"F", 9, 205, 241},
      {L"G", 10, 244, 280},
      {L"H", 11, 283, 319},
      {L"J", 13, 322, 358},
      {L"K", 14, 361, 397},
      {L"L", 15, 400, 436},
      {L";", 51, 439, 475},
      {L"'", 52, 478, 514},
      {L"Enter", 40, 517, 595},
      {L"4", 92, 750, 786},
      {L"5", 93, 789, 825},
      {L"6", 94, 828, 864}}},
    {175,
     203,
     {{L"Shift", 225, 0, 101},
      {L"Z", 29, 104, 140},
      {L"X", 27, 143, 179},
      {L"C", 6, 182, 218},
      {L"V", 25, 221, 257},
      {L"B", 5, 260, 296},
      {L"N", 17, 299, 335},
      {L"M", 16, 338, 374},
      {L",<", 54, 377, 413},
      {L".>", 55, 416, 452},
      {L"/?", 56, 455, 491},
      {L"Shift", 229, 494, 595},
      {L"Up", 82, 655, 691},
      {L"1", 89, 750, 786},
      {L"2", 90, 789, 825},
      {L"3", 91, 828, 864},
      {L"Enter", 88, 867, 903, 236}}},
    {208,
     236,
     {{L"Ctrl", 224, 0, 50},
      {L"Win", 227, 53, 103},
      {L"Alt", 226, 106, 156},
      {L"Space", 44, 159, 383},
      {L"Alt", 230, 386, 436},
      {L"Win", 231, 439, 489},
      {L"App", 101, 492, 542},
      {L"Ctrl", 228, 545, 595},
      {L"Left", 80, 616, 652},
      {L"Down", 81, 655, 691},
      {L"Right", 79, 694, 730},
      {L"0", 98, 750, 786},
      {L".", 99, 789, 864}}},
};

// Functions get an empty name and their icon; keys get their label and a null icon. The n-th
// function starts at x = 50 × n, so the fourth (index 3) covers 150 to 193 and the last ends at
// 893. Order matters: the entry's position in the result is its position in the picker.
std::vector<KeyFuncEntryDef> BuildLayout() {
    std::vector<KeyFuncEntryDef> entries;
    int x = 0;
    for (const Function& function : kFunctions) {
        entries.push_back({L"", function.icon, function.data, RECT{x, 0, x + 43, 28}});
        x += 50;
    }
    for (const KeyRow& row : kRows) {
        for (const Key& key : row.keys) {
            // A zero bottom means the row's own; only the two tall keypad keys set one.
            const int bottom = key.bottom ? key.bottom : row.bottom;
            entries.push_back(
                {key.name, nullptr, key.usage, RECT{key.left, row.top, key.right, bottom}});
        }
    }
    return entries;
}

} // namespace

std::span<const KeyFuncEntryDef> KeyFuncLayout() {
    // Initialised on the first call, and the language runs that initialisation once even with
    // concurrent callers; the vector lives until the program ends, so the returned span stays
    // valid for any caller.
    static const std::vector<KeyFuncEntryDef> layout = BuildLayout();
    return layout;
}

} // namespace OrvixUI
