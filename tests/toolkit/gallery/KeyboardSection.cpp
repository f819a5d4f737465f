/*
 * Builds two keyboard views side by side from key rectangles read out of a layout XML file in the
 * program folder. ReadLayoutKeys scans that file one line at a time. It pulls each key's
 * attributes with Attribute and halves every rectangle. View creates a KeyboardCtrl in the
 * requested column and adds every key to it. BuildKeyboardSection reads the keys once and shares
 * them between two views: one in labels mode, and one in colours mode whose keys take a hue from
 * their left edge.
 */
#include "tests/toolkit/gallery/KeyboardSection.h"

#include "toolkit/controls/KeyboardCtrl.h"
#include "toolkit/core/SkinFolder.h"

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gallery {

namespace {

using namespace OrvixUI;

// One key of the layout: its name, its code parsed as hexadecimal, and its rectangle already
// halved to view coordinates.
struct LayoutKey {
    std::wstring name;
    UINT code = 0;
    RECT rect = {};
};

// The search key has a leading space, so a requested name never matches the tail of a longer
// attribute name. A missing attribute gives an empty string. The value runs up to the next quote,
// or to the end of the line if there is none.
std::wstring Attribute(const std::string& line, const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t start = line.find(key);
    if (start == std::string::npos) {
        return L"";
    }
    const size_t from = start + key.size(), end = line.find('"', from);
    std::string value = line.substr(from, end - from);
    // Each of the four entities is replaced everywhere in the value by its character.
    for (const auto& [entity, text] : {std::pair{"&amp;", "&"}, std::pair{"&lt;", "<"},
                                       std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}}) {
        for (size_t at; (at = value.find(entity)) != std::string::npos;) {
            value.replace(at, std::strlen(entity), text);
        }
    }
    // Each byte becomes one wide character, so only ASCII text comes through unchanged.
    return std::wstring(value.begin(), value.end());
}

// The layout's keys, at half size. The file's keys are one element a line.
std::vector<LayoutKey> ReadLayoutKeys() {
    // If the file cannot be opened, getline fails at once, the vector stays empty, and the views
    // get no keys.
    std::ifstream file(std::filesystem::path(GetProgramFolderPath()) / L"layouts" /
                       L"M614-RGB.xml");
    std::vector<LayoutKey> keys;
    for (std::string line; std::getline(file, line);) {
        // Only lines containing "<key " are keys; any other line is skipped.
        if (line.find("<key ") == std::string::npos) {
            continue;
        }
        LayoutKey key;
        key.name = Attribute(line, "name");
        // An empty or non-hex code attribute parses to 0.
        key.code = static_cast<UINT>(std::wcstoul(Attribute(line, "code").c_str(), nullptr, 16));
        int x = 0, y = 0, width = 0, height = 0;
        // The rect attribute is "x#y#width#height"; any field that fails to parse stays 0.
        swscanf(Attribute(line, "rect").c_str(), L"%d#%d#%d#%d", &x, &y, &width, &height);
        // Both corners are halved, for example x 100 and width 37 give left 50 and right 68 (137 /
        // 2).
        key.rect = RECT{x / 2, y / 2, (x + width) / 2, (y + height) / 2};
        keys.push_back(key);
    }
    return keys;
}

// Spreads x over six 255-step hue segments across the view width. For example, x 290 gives hue 290
// * 1530 / 580 = 765, which is segment 3 with part 0, so the result is RGB(0, 255, 255). An x at
// or past the width falls into the default segment.
COLORREF Rainbow(int x) {
    const int hue = x * 6 * 255 / kKeyboardViewWidth, part = hue % 255;
    switch (hue / 255) {
    case 0:
        return RGB(255, part, 0);
    case 1:
        return RGB(255 - part, 255, 0);
    case 2:
        return RGB(0, 255, part);
    case 3:
        return RGB(0, 255 - part, 255);
    case 4:
        return RGB(part, 0, 255);
    default:
        return RGB(255, 0, 255 - part);
    }
}

KeyboardCtrl* View(PaintManager& manager, MObject* parent, const RECT& area, UINT id, int column,
                   const std::vector<LayoutKey>& keys) {
    // Column 1 starts kKeyboardViewWidth + kKeyboardViewGap (590) pixels right of the area's left
    // edge.
    const int left = area.left + column * (kKeyboardViewWidth + kKeyboardViewGap), top = area.top;
    auto* view = static_cast<KeyboardCtrl*>(
        manager.CreateControl(parent, L"KeyboardCtrl", id,
                              RECT{left, top, left + kKeyboardViewWidth, top + kKeyboardViewHeight},
                              L"M614-RGB", TRUE, TRUE));
    view->SetKeyboardImage(L"keyboard\\M614-RGB.png");
    view->SetWidthAndHeight(kKeyboardViewWidth, kKeyboardViewHeight);
    for (const LayoutKey& key : keys) {
        view->AddKeyItem(key.name.c_str(), key.name.c_str(), key.code, key.rect, L"");
    }
    return view;
}

} // namespace

void BuildKeyboardSection(PaintManager& manager, MObject* parent, const RECT& area) {
    const std::vector<LayoutKey> keys = ReadLayoutKeys();
    // Column 0 shows the labels; column 1 gets the per-key colours.
    View(manager, parent, area, kKeyboardLabels, 0, keys)
        ->SetKeyboardCtrlMode(KeyboardCtrl::kModeLabels);
    KeyboardCtrl* colours = View(manager, parent, area, kKeyboardColors, 1, keys);
    for (const LayoutKey& key : keys) {
        // The hue comes from the key's left edge in half-size view coordinates, which lie in the 0
        // to kKeyboardViewWidth range that Rainbow expects.
        colours->SetKeyColor(key.code, Rainbow(key.rect.left));
    }
    colours->SetKeyboardCtrlMode(KeyboardCtrl::kModeColors);
}

} // namespace gallery
