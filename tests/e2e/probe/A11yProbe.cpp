// Reads the accessibility tree of top-level windows from outside, as a screen reader would:
//   a11y_probe --title TEXT    the windows with exactly this title
//   a11y_probe --class NAME    the windows of this window class
//   a11y_probe --pid N         every top-level window of process N
//   ... --id N                 only the object of the control with id N
//   ... --within N             only that object and the objects inside it
// Prints one JSON line per object, the window's client area first, then depth first:
//   {"window": 1234, "path": [2, 1], "id": 12, "item": null, "parent": 5, "role": "button",
//    "name": "OK", "value": "", "description": "id=12", "states": ["focusable"],
//    "location": [x, y, width, height]}
// path: the child ids from the window down; id: the control id from the description (null
// for the window and for items); item: the item index for an element a control draws
// itself; parent: the id of the control the object lies in (null: the window); location: on
// the screen. Exit code 2: no such window; 3: a window gave no accessibility object.
//   a11y_probe --serve         one request per input line, each answered with "=end CODE"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Role {
    DWORD role;
    const char* word;
};

constexpr Role kRoles[] = {
    {ROLE_SYSTEM_CLIENT, "client"},       {ROLE_SYSTEM_WINDOW, "window"},
    {ROLE_SYSTEM_PUSHBUTTON, "button"},   {ROLE_SYSTEM_CHECKBUTTON, "checkbox"},
    {ROLE_SYSTEM_RADIOBUTTON, "radio"},   {ROLE_SYSTEM_SLIDER, "slider"},
    {ROLE_SYSTEM_COMBOBOX, "combobox"},   {ROLE_SYSTEM_LIST, "list"},
    {ROLE_SYSTEM_LISTITEM, "listitem"},   {ROLE_SYSTEM_PAGETABLIST, "tablist"},
    {ROLE_SYSTEM_PAGETAB, "tab"},         {ROLE_SYSTEM_STATICTEXT, "text"},
    {ROLE_SYSTEM_TEXT, "edit"},           {ROLE_SYSTEM_GRAPHIC, "graphic"},
    {ROLE_SYSTEM_GROUPING, "grouping"},   {ROLE_SYSTEM_PROGRESSBAR, "progressbar"},
    {ROLE_SYSTEM_SCROLLBAR, "scrollbar"}, {ROLE_SYSTEM_SPINBUTTON, "spinbutton"},
    {ROLE_SYSTEM_MENUPOPUP, "menu"},      {ROLE_SYSTEM_MENUITEM, "menuitem"},
    {ROLE_SYSTEM_SEPARATOR, "separator"}, {ROLE_SYSTEM_LINK, "link"},
    {ROLE_SYSTEM_OUTLINE, "tree"},        {ROLE_SYSTEM_OUTLINEITEM, "treeitem"},
    {ROLE_SYSTEM_TABLE, "table"},         {ROLE_SYSTEM_CELL, "cell"},
};

struct State {
    DWORD bit;
    const char* word;
};

constexpr State kStates[] = {
    {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_SELECTED, "selected"},
    {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_PRESSED, "pressed"},
    {STATE_SYSTEM_CHECKED, "checked"},         {STATE_SYSTEM_MIXED, "mixed"},
    {STATE_SYSTEM_READONLY, "readonly"},       {STATE_SYSTEM_HOTTRACKED, "hottracked"},
    {STATE_SYSTEM_DEFAULT, "default"},         {STATE_SYSTEM_EXPANDED, "expanded"},
    {STATE_SYSTEM_COLLAPSED, "collapsed"},     {STATE_SYSTEM_BUSY, "busy"},
    {STATE_SYSTEM_INVISIBLE, "invisible"},     {STATE_SYSTEM_OFFSCREEN, "offscreen"},
    {STATE_SYSTEM_FOCUSABLE, "focusable"},     {STATE_SYSTEM_SELECTABLE, "selectable"},
    {STATE_SYSTEM_LINKED, "linked"},           {STATE_SYSTEM_PROTECTED, "protected"},
    {STATE_SYSTEM_HASPOPUP, "haspopup"},
};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::string Quoted(const std::wstring& text) {
    std::string out = "\"";
    for (char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string RoleWord(const VARIANT& role) {
    if (role.vt != VT_I4) {
        return "unknown";
    }
    for (const Role& known : kRoles) {
        if (static_cast<long>(known.role) == role.lVal) {
            return known.word;
        }
    }
    return "role" + std::to_string(role.lVal);
}

std::string StateWords(const VARIANT& state) {
    std::string words = "[";
    if (state.vt == VT_I4) {
        for (const State& known : kStates) {
            if (static_cast<DWORD>(state.lVal) & known.bit) {
                words += (words.size() > 1 ? ", \"" : "\"") + std::string(known.word) + "\"";
            }
        }
    }
    return words + "]";
}

std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*),
                  IAccessible* object, const VARIANT& child) {
    BSTR text = nullptr;
    std::wstring result;
    if ((object->*read)(child, &text) == S_OK && text) {
        result.assign(text, SysStringLen(text));
    }
    SysFreeString(text);
    return result;
}

// "id=12" and "item=3" from the description.
std::optional<long> Field(const std::wstring& description, const wchar_t* key) {
    const std::wstring prefix = std::wstring(key) + L"=";
    const size_t at = description.find(prefix);
    if (at == std::wstring::npos) {
        return std::nullopt;
    }
    return std::wcstol(description.c_str() + at + prefix.size(), nullptr, 10);
}

std::string Number(const std::optional<long>& value) {
    return value ? std::to_string(*value) : "null";
}

std::string PathText(const std::vector<long>& path) {
    std::string text = "[";
    for (size_t i = 0; i < path.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(path[i]);
    }
    return text + "]";
}

VARIANT ChildVariant(long childId) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = childId;
    return child;
}

// Prints one object (child: CHILDID_SELF or a simple child's id) with its description.
void Print(HWND window, IAccessible* object, long childId, const std::wstring& description,
           const std::vector<long>& path, const std::optional<long>& parent) {
    const VARIANT child = ChildVariant(childId);
    VARIANT role;
    VARIANT state;
    VariantInit(&role);
    VariantInit(&state);
    object->get_accRole(child, &role);
    object->get_accState(child, &state);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, child);
    std::printf("{\"window\": %llu, \"path\": %s, \"id\": %s, \"item\": %s, \"parent\": %s, "
                "\"role\": \"%s\", \"name\": %s, \"value\": %s, \"description\": %s, "
                "\"states\": %s, \"location\": [%ld, %ld, %ld, %ld]}\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                PathText(path).c_str(), Number(Field(description, L"id")).c_str(),
                Number(Field(description, L"item")).c_str(), Number(parent).c_str(),
                RoleWord(role).c_str(),
                Quoted(Text(&IAccessible::get_accName, object, child)).c_str(),
                Quoted(Text(&IAccessible::get_accValue, object, child)).c_str(),
                Quoted(description).c_str(), StateWords(state).c_str(), left, top, width, height);
    VariantClear(&role);
    VariantClear(&state);
}

// Each call to an object of another process is a round trip, and a window has hundreds of
// objects: with a control id wanted, only the descriptions are read on the way to it.
struct Walker {
    HWND window;
    std::optional<long> wanted; // the control whose object is printed
    bool within = false;        // and everything inside it
    std::vector<long> path;

    // Prints the object when it is wanted or lies inside the wanted control; returns its id.
    std::optional<long> Visit(IAccessible* object, long childId, const std::optional<long>& parent,
                              bool inside) {
        const std::wstring description =
            Text(&IAccessible::get_accDescription, object, ChildVariant(childId));
        const std::optional<long> id = Field(description, L"id");
        if (!wanted || inside || id == wanted) {
            Print(window, object, childId, description, path, parent);
        }
        return id;
    }

    void Walk(IAccessible* object, const std::optional<long>& parent, bool inside) {
        const std::optional<long> self = Visit(object, CHILDID_SELF, parent, inside);
        inside = inside || (within && wanted && self == wanted);
        long count = 0;
        if (FAILED(object->get_accChildCount(&count)) || count <= 0) {
            return;
        }
        std::vector<VARIANT> children(static_cast<size_t>(count));
        long obtained = 0;
        if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) {
            return;
        }
        for (long i = 0; i < obtained; ++i) {
            VARIANT& child = children[static_cast<size_t>(i)];
            path.push_back(i + 1);
            if (child.vt == VT_DISPATCH && child.pdispVal) {
                IAccessible* nested = nullptr;
                if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible),
                                                             reinterpret_cast<void**>(&nested)))) {
                    Walk(nested, self, inside);
                    nested->Release();
                }
            } else if (child.vt == VT_I4) {
                Visit(object, child.lVal, self, inside);
            }
            path.pop_back();
            VariantClear(&child);
        }
    }
};

struct Wanted {
    std::wstring title;
    std::wstring className;
    DWORD pid = 0;
    std::optional<long> controlId;
    bool within = false;
    std::vector<HWND> found;
};

BOOL CALLBACK Match(HWND window, LPARAM lParam) {
    auto* wanted = reinterpret_cast<Wanted*>(lParam);
    wchar_t text[512] = {};
    bool matches = true;
    if (!wanted->title.empty()) {
        GetWindowTextW(window, text, 512);
        matches = wanted->title == text;
    }
    if (matches && !wanted->className.empty()) {
        GetClassNameW(window, text, 512);
        matches = wanted->className == text;
    }
    if (matches && wanted->pid) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        matches = pid == wanted->pid;
    }
    if (matches) {
        wanted->found.push_back(window);
    }
    return TRUE;
}

// Fills `wanted` from option and value pairs; false when they name no window.
bool Parse(const std::vector<std::wstring>& arguments, Wanted& wanted) {
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
        const std::wstring& option = arguments[i];
        if (option == L"--title") {
            wanted.title = arguments[i + 1];
        } else if (option == L"--class") {
            wanted.className = arguments[i + 1];
        } else if (option == L"--pid") {
            wanted.pid = static_cast<DWORD>(std::wcstoul(arguments[i + 1].c_str(), nullptr, 10));
        } else if (option == L"--id" || option == L"--within") {
            wanted.controlId = std::wcstol(arguments[i + 1].c_str(), nullptr, 10);
            wanted.within = option == L"--within";
        }
    }
    return !wanted.title.empty() || !wanted.className.empty() || wanted.pid;
}

// Prints the trees of the wanted windows; returns the exit code the header names.
int Probe(Wanted& wanted) {
    EnumWindows(Match, reinterpret_cast<LPARAM>(&wanted));
    if (wanted.found.empty()) {
        return 2;
    }
    int code = 0;
    for (HWND window : wanted.found) {
        IAccessible* root = nullptr;
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                              __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&root))) ||
            !root) {
            // A window that closed since it was listed (a wait dialog ending) is not there.
            if (IsWindow(window)) {
                code = 3;
            }
            continue;
        }
        Walker{window, wanted.controlId, wanted.within, {}}.Walk(root, std::nullopt, false);
        root->Release();
    }
    return code;
}

std::wstring Wide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// Answers one request per input line (options and values separated by tabs, in UTF-8) with
// the objects and then "=end CODE", so that a test polling a window starts Wine only once.
int Serve() {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        std::vector<std::wstring> arguments;
        size_t start = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            arguments.push_back(Wide(line.substr(start, tab - start)));
            start = tab + 1;
        }
        arguments.push_back(Wide(line.substr(start)));
        Wanted wanted;
        const int code = Parse(arguments, wanted) ? Probe(wanted) : 1;
        std::printf("=end %d\n", code);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitialize(nullptr);
    int code = 0;
    if (argc == 2 && std::wstring(argv[1]) == L"--serve") {
        code = Serve();
    } else {
        Wanted wanted;
        if (Parse(std::vector<std::wstring>(argv + 1, argv + argc), wanted)) {
            code = Probe(wanted);
        } else {
            std::fprintf(stderr,
                         "usage: a11y_probe --title TEXT | --class NAME | --pid N | --serve\n");
            code = 1;
        }
    }
    std::fflush(stdout);
    CoUninitialize();
    return code;
}
