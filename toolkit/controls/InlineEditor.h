#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace OrvixUI {

// A native single-line edit window ("FSEditWindow", a copy of the system edit class) that a
// list lays over one of its rows to rename it. Enter and the loss of the keyboard focus both
// report that the user is done; what happens to the text is the list's business.
class InlineEditor {
public:
    using Done = std::function<void()>;

    explicit InlineEditor(Done done);
    ~InlineEditor();
    InlineEditor(const InlineEditor&) = delete;
    InlineEditor& operator=(const InlineEditor&) = delete;

    // Shows the editor over rect (client coordinates of host, or screen coordinates for a
    // popup) holding text with the caret at its end, and gives it the keyboard focus.
    bool Open(HWND host, bool popup, const RECT& rect, HFONT font, COLORREF back, COLORREF text,
              const std::wstring& content);
    // Hides the editor without reporting anything.
    void Close();
    bool IsOpen() const;
    std::wstring GetText() const;
    HWND GetHwnd() const { return m_hwnd; }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool Create(HWND host, bool popup);
    LRESULT OnColor(WPARAM wParam);

    Done m_done;
    HWND m_hwnd = nullptr;
    bool m_popup = false;
    WNDPROC m_previous = nullptr;
    HBRUSH m_brush = nullptr;
    COLORREF m_back = 0;
    COLORREF m_text = 0;
    // Set while the editor is shown: hiding it moves the focus away, which must not report.
    bool m_open = false;
};

} // namespace OrvixUI
