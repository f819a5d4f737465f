/*
 * Tests MEdit, its text rules and MRichEdit inside a host window. EditFixture creates an MEdit
 * with tip text in a 200 x 30 rectangle. Clicking it opens a native editor window. Typing reaches
 * that window either as real keystrokes injected with the xdotool helper, which finds the window
 * by its title, or as messages sent straight to it. Tests read the control's text, states and
 * rectangles and the notification codes the recorder collected. The paste cases and the free
 * functions ClampEditText and FitEditInsertion check that digit and length rules hold however text
 * arrives.
 */
#include "PumpMessages.h"
#include "ToolkitFixture.h"
#include "tests/XdotoolInput.h"

#include "toolkit/controls/EditTextRule.h"
#include "toolkit/controls/MEdit.h"
#include "toolkit/controls/MRichEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace toolkit_test {
namespace {

using namespace OrvixUI;

const wchar_t kTitle[] = L"ClaviraEditTestHost";
constexpr UINT kEditId = 50;
const RECT kEditRect = {20, 20, 220, 50};

// The predicate never becomes true, so the message loop runs for the whole time.
void Pump(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
}

// Keeps only the codes, so tests can compare the order of notes without their other fields.
std::vector<UINT> Codes(const std::vector<Note>& notes) {
    std::vector<UINT> codes;
    for (const Note& note : notes) {
        codes.push_back(note.code);
    }
    return codes;
}

void SetClipboardText(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Moveable memory sized for the text plus its terminator, as CF_UNICODETEXT expects; once
    // SetClipboardData succeeds the system owns the block.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

class EditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // TypeWithXdotool is given this title to find the window.
        SetWindowTextW(host.hwnd(), kTitle);
        edit = static_cast<MEdit*>(host.manager().CreateControl(&host.recorder(), L"MEdit", kEditId,
                                                                kEditRect, L"Search", TRUE, TRUE));
        ASSERT_NE(edit, nullptr);
        edit->SetImage(L"img_edit.png", 4);
    }
    // Typing still under way must reach this window, not the next test's. Key messages only: a
    // click on the window's background posts a caption drag, which Wine would start on
    // dispatch and hold until a real button release.
    void TearDown() override {
        // Waits at most five seconds. MsgWaitForMultipleObjects sleeps up to 5 ms at a time, or
        // until key input arrives.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!XdotoolRunsFinished() && std::chrono::steady_clock::now() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_KEY);
        }
    }

    // Press and release at a point of the window, as the mouse would.
    void Click(int x, int y) {
        // Moving first gives the control the hover before the press, as a real mouse does.
        host.Send(WM_MOUSEMOVE, 0, At(x, y));
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
        host.Send(WM_LBUTTONUP, 0, At(x, y));
    }

    // Opens the editor with a click and gives the window the X keyboard focus.
    void OpenForTyping() {
        // (60, 35) lies inside kEditRect, so the click opens the editor. The End key typed next
        // gives the window the keyboard without inserting a character.
        Click(60, 35);
        host.recorder().Take();
        ASSERT_TRUE(TypeWithXdotool(kTitle, L"End"));
        // The pause lets the injected key arrive before focus moves to the native editor.
        Pump(std::chrono::milliseconds(200));
        SetFocus(edit->GetEditWnd());
        // Drops the notes from the click and the focus change so counts start at zero.
        host.recorder().Take();
        ASSERT_TRUE(edit->IsEditFocused());
    }

    size_t CountOf(UINT code) {
        const auto notes = host.recorder().Take();
        // Take empties the recorder, so notes are kept in taken and counts are totals since the
        // test began. This is why the second CountOf(29) in the typing test reads 2.
        taken.insert(taken.end(), notes.begin(), notes.end());
        return static_cast<size_t>(std::count_if(taken.begin(), taken.end(),
                                                 [code](const Note& n) { return n.code == code; }));
    }

    HostWindow host;
    MEdit* edit = nullptr;
    std::vector<Note> taken;
};

TEST_F(EditFixture, ShowsItsTipWhileEmpty) {
    EXPECT_STREQ(edit->GetEditText(), L"");
    EXPECT_STREQ(edit->GetTipInfo(), L"Search");
    EXPECT_TRUE(edit->IsTabStop());
}

TEST_F(EditFixture, StateChangesReuseTheCachedStatesAndTextChangesRebuild) {
    PixelBuffer buffer(400, 300);
    edit->Draw(buffer.dc(), RECT{0, 0, 400, 300});
    // Draw builds the cached states. The hover that follows only selects state 1 and leaves the
    // cache valid, while a new title invalidates it.
    ASSERT_TRUE(edit->GetUpdate());
    host.Send(WM_MOUSEMOVE, 0, At(60, 35));
    EXPECT_EQ(edit->GetEditState(), 1);
    EXPECT_TRUE(edit->GetUpdate());
    edit->SetTitle(L"changed");
    EXPECT_FALSE(edit->GetUpdate());
}

TEST_F(EditFixture, TextRectangleFollowsFontSizeLinesAndIcon) {
    // kEditRect is 200 x 30 at (20, 20).
    struct Case {
        int size;
        BOOL multiLine;
        RECT expected;
    };
    // Single-line text is inset 8 across and centred in the 30-pixel height. A 14-pixel text at
    // size 10 starts at 20 + (30 - 14) / 2 = 28, 18 pixels at size 12 at 26, and 16 at size 16 at
    // 27. Multi-line text is inset 6 across and 5 down.
    const Case cases[] = {
        {10, FALSE, RECT{28, 28, 212, 42}},
        {12, FALSE, RECT{28, 26, 212, 44}},
        {16, FALSE, RECT{28, 27, 212, 43}},
        {14, TRUE, RECT{26, 25, 214, 45}},
    };
    for (const Case& c : cases) {
        edit->SetEditFont(L"Arial", c.size, FALSE, FALSE, FALSE);
        edit->EnableMultLine(c.multiLine);
        const RECT text = edit->GetTextRect();
        EXPECT_TRUE(EqualRect(&text, &c.expected)) << c.size << (c.multiLine ? " multi" : "");
    }
    edit->EnableMultLine(FALSE);
    edit->SetEditFont(L"Arial", 14, FALSE, FALSE, FALSE);
    ASSERT_TRUE(edit->SetIconImage(L"img_edit_clear.png", 4));
    // The 16-pixel icon ends 9 pixels inside the right edge; the text stops 6 pixels before it.
    EXPECT_EQ(edit->GetIconRect().left, 220 - 9 - 16);
    EXPECT_EQ(edit->GetTextRect().right, 212 - 16 - 6);
    // A rectangle set explicitly replaces the computed one.
    edit->SetTextRect(RECT{30, 30, 100, 40});
    const RECT fixed = edit->GetTextRect();
    const RECT expected = {30, 30, 100, 40};
    EXPECT_TRUE(EqualRect(&fixed, &expected));
}

TEST_F(EditFixture, ClickOpensTheEditorThenReportsPressAndRelease) {
    host.Send(WM_MOUSEMOVE, 0, At(60, 35));
    EXPECT_EQ(edit->GetEditState(), 1);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(60, 35));
    // The press reports 30 then 1 and opens a visible native editor holding the focus; the release
    // adds 2.
    EXPECT_EQ(Codes(host.recorder().Take()), (std::vector<UINT>{30, 1}));
    ASSERT_NE(edit->GetEditWnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(edit->GetEditWnd()));
    EXPECT_EQ(GetFocus(), edit->GetEditWnd());
    wchar_t className[32] = {};
    GetClassNameW(edit->GetEditWnd(), className, 32);
    EXPECT_STREQ(className, L"FSEditWindow");
    host.Send(WM_LBUTTONUP, 0, At(60, 35));
    EXPECT_EQ(Codes(host.recorder().Take()), (std::vector<UINT>{2}));
    // The native window sits on the text rectangle.
    RECT placed;
    GetWindowRect(edit->GetEditWnd(), &placed);
    // Mapping from the screen (null) turns both corners into host client coordinates, to compare
    // with the text rectangle.
    MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    const RECT text = edit->GetTextRect();
    EXPECT_EQ(placed.left, text.left);
    EXPECT_EQ(placed.right, text.right);
    EXPECT_EQ(text.bottom - text.top, 14);
}

TEST_F(EditFixture, TypingReportsEachChangeAndClosingCommitsTheText) {
    OpenForTyping();
    // The result abc shows that the spaces separate keys rather than type a space.
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"a b c"));
    // Waits up to 3 s for three code-26 notes, then checks that no more than one per letter
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(26) >= 3; }, std::chrono::seconds(3)));
    EXPECT_EQ(CountOf(26), 3u);
    EXPECT_STREQ(edit->GetEditText(), L"abc");

    // The native editor loses the keyboard: 29. Closing the editor: 29 again.
    SetFocus(host.hwnd());
    EXPECT_EQ(CountOf(29), 1u);
    // A press at (300, 200), outside the control, closes the editor and keeps its text as the
    // title.
    host.Send(WM_MOUSEMOVE, 0, At(300, 200));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(300, 200));
    EXPECT_EQ(CountOf(29), 2u);
    EXPECT_FALSE(IsWindowVisible(edit->GetEditWnd()));
    EXPECT_STREQ(edit->GetEditText(), L"abc");
    EXPECT_STREQ(edit->GetTitle(), L"abc");
}

TEST_F(EditFixture, DigitsOnlyRefusesTypedLetters) {
    edit->SetNumberOnly(TRUE);
    OpenForTyping();
    // Letters are dropped without a note, so only the three digits count; the extra pump gives a
    // late note time to appear.
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"1 a 2 b 3"));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(26) >= 3; }, std::chrono::seconds(3)));
    Pump(std::chrono::milliseconds(100));
    EXPECT_STREQ(edit->GetEditText(), L"123");
    EXPECT_EQ(CountOf(26), 3u);
}

TEST_F(EditFixture, TypingStopsAtTheLimitOf120) {
    // The default limit is 120, so after 119 characters only y fits and z is refused.
    EXPECT_EQ(edit->GetLimitText(), int{MEdit::kDefaultLimit});
    edit->SetEditText(std::wstring(119, L'x').c_str());
    OpenForTyping();
    ASSERT_TRUE(TypeWithXdotool(kTitle, L"y z"));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(26) >= 1; }, std::chrono::seconds(3)));
    Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(std::wstring(edit->GetEditText()), std::wstring(119, L'x') + L"y");
}

struct PasteCase {
    const char* name;
    BOOL digitsOnly;
    int limit;
    const wchar_t* before;
    const wchar_t* clipboard;
    const wchar_t* after;
};

// Digit filtering comes before the limit. In the last case x is dropped and 345 is cut to 34, so
// 12 + 34 fills the limit of 4; over_the_limit keeps only de of defgh.
const PasteCase kPastes[] = {
    {"letters_into_digits", TRUE, 120, L"12", L"a3b4", L"1234"},
    {"only_letters_into_digits", TRUE, 120, L"12", L"abc", L"12"},
    {"over_the_limit", FALSE, 5, L"abc", L"defgh", L"abcde"},
    {"digits_at_the_limit", TRUE, 4, L"12", L"x345", L"1234"},
};

// Gives GoogleTest a readable case name in failure output.
void PrintTo(const PasteCase& paste, std::ostream* out) { *out << paste.name; }

class EditPaste : public EditFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(EditPaste, PastedTextKeepsTheLimitAndTheDigitRule) {
    const PasteCase& paste = GetParam();
    edit->SetNumberOnly(paste.digitsOnly);
    edit->SetLimitText(paste.limit);
    edit->SetEditText(paste.before);
    Click(60, 35);
    HWND native = edit->GetEditWnd();
    ASSERT_NE(native, nullptr);
    SetClipboardText(host.hwnd(), paste.clipboard);
    // WM_PASTE goes straight to the native editor, which reads the clipboard text set just before.
    SendMessageW(native, WM_PASTE, 0, 0);
    EXPECT_STREQ(edit->GetEditText(), paste.after);
}

INSTANTIATE_TEST_SUITE_P(MEdit, EditPaste, ::testing::ValuesIn(kPastes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditFixture, TextSetThroughTheWindowStillKeepsTheRules) {
    edit->SetNumberOnly(TRUE);
    edit->SetLimitText(3);
    Click(60, 35);
    // The text is filtered to 9876 and cut to the limit 3, with a single change note.
    SetWindowTextW(edit->GetEditWnd(), L"9a8b7c6");
    EXPECT_STREQ(edit->GetEditText(), L"987");
    EXPECT_EQ(CountOf(26), 1u);
}

TEST_F(EditFixture, ProgramTextKeepsTheRules) {
    // 130 characters are cut to 120. Turning digits on filters later text, and lowering the limit
    // to 1 trims the text already there.
    edit->SetEditText(std::wstring(130, L'q').c_str());
    EXPECT_EQ(std::wstring(edit->GetEditText()).size(), 120u);
    edit->SetNumberOnly(TRUE);
    edit->SetTitle(L"4a5");
    EXPECT_STREQ(edit->GetEditText(), L"45");
    edit->SetLimitText(1);
    EXPECT_STREQ(edit->GetEditText(), L"4");
}

TEST_F(EditFixture, IconClickClosesTheEditorWithItsOwnCodes) {
    ASSERT_TRUE(edit->SetIconImage(L"img_edit_clear.png", 4));
    Click(60, 35);
    ASSERT_TRUE(IsWindowVisible(edit->GetEditWnd()));
    host.recorder().Take();
    const RECT icon = edit->GetIconRect();
    // The icon ends 9 pixels inside the control's right edge, at 211.
    EXPECT_EQ(icon.right, kEditRect.right - 9);
    const int x = (icon.left + icon.right) / 2, y = (icon.top + icon.bottom) / 2;
    host.Send(WM_MOUSEMOVE, 0, At(x, y));
    EXPECT_EQ(edit->GetIconState(), 1);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    host.Send(WM_LBUTTONUP, 0, At(x, y));
    const auto codes = Codes(host.recorder().Take());
    // The icon reports 9 and 31 and closes the editor, without the 1 and 2 of a plain press and
    // release.
    EXPECT_NE(std::find(codes.begin(), codes.end(), 9u), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), 31u), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 1u), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), 2u), codes.end());
    EXPECT_FALSE(IsWindowVisible(edit->GetEditWnd()));
}

TEST_F(EditFixture, TabFocusOpensTheEditorAndLosingFocusClosesIt) {
    MSG tab = {host.hwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // PreTranslateMessage takes the Tab key and moves focus to the edit, which opens in state 2
    // and reports 30.
    EXPECT_TRUE(host.manager().PreTranslateMessage(&tab));
    EXPECT_EQ(Codes(host.recorder().Take()), (std::vector<UINT>{30}));
    EXPECT_EQ(edit->GetEditState(), 2);
    EXPECT_TRUE(edit->IsEditFocused());
    // Clearing the focus control closes the editor: 29 twice, and the state returns to 0.
    host.manager().SetFocusControl(nullptr);
    EXPECT_EQ(Codes(host.recorder().Take()), (std::vector<UINT>{29, 29}));
    EXPECT_EQ(edit->GetEditState(), 0);
    EXPECT_FALSE(IsWindowVisible(edit->GetEditWnd()));
}

TEST_F(EditFixture, SpaceOnAFocusedClosedFieldActsAsAClick) {
    // Read-only keeps the editor closed, so Space on the focused field only reports a press and
    // release, 1 then 2.
    edit->SetReadOnly(TRUE);
    host.manager().SetFocusControl(edit);
    host.recorder().Take();
    // Keyboard focus goes to the host window so the key message is the manager's.
    SetFocus(host.hwnd());
    host.Send(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Codes(host.recorder().Take()), (std::vector<UINT>{1, 2}));
}

TEST_F(EditFixture, InALayeredWindowTheEditorIsAnOwnedPopup) {
    host.manager().SetLayeredWindow(TRUE);
    Click(60, 35);
    HWND native = edit->GetEditWnd();
    ASSERT_NE(native, nullptr);
    // In a layered window the editor is a popup owned by the host. It is placed in screen
    // coordinates: the text rectangle shifted by the client origin.
    EXPECT_TRUE(GetWindowLongW(native, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindow(native, GW_OWNER), host.hwnd());
    RECT placed;
    GetWindowRect(native, &placed);
    POINT origin = {0, 0};
    ClientToScreen(host.hwnd(), &origin);
    EXPECT_EQ(placed.left, edit->GetTextRect().left + origin.x);
    EXPECT_EQ(placed.top, edit->GetTextRect().top + origin.y);
}

TEST_F(EditFixture, DisabledOrReadOnlyDoesNotOpen) {
    edit->SetEnabled(FALSE);
    // Disabling sets state 3 and enabling returns it to 0. ShowEdit creates no native window while
    // disabled or read-only.
    EXPECT_EQ(edit->GetEditState(), 3);
    edit->ShowEdit();
    EXPECT_EQ(edit->GetEditWnd(), nullptr);
    edit->SetEnabled(TRUE);
    EXPECT_EQ(edit->GetEditState(), 0);
    edit->SetReadOnly(TRUE);
    edit->ShowEdit();
    EXPECT_EQ(edit->GetEditWnd(), nullptr);
}

TEST_F(EditFixture, CharactersAreSwallowedWhenPassingIsOff) {
    edit->EnableCharMessage(FALSE);
    Click(60, 35);
    // With character passing off, a WM_CHAR sent to the native editor leaves the text empty.
    SendMessageW(edit->GetEditWnd(), WM_CHAR, L'k', 0);
    EXPECT_STREQ(edit->GetEditText(), L"");
}

TEST(EditTextRule, ClampsAndFits) {
    // A limit of 0 puts no cap on length: digits only gives 123. A limit of 4 keeps abcd.
    EXPECT_EQ(ClampEditText(L"a1b2c3", 0, true), L"123");
    EXPECT_EQ(ClampEditText(L"abcdef", 4, false), L"abcd");
    // The room is the limit minus the second value plus the third: 6 - 5 + 0 = 1 gives x, 6 - 6
    // gives nothing, and 6 - 6 + 2 gives xy. A limit of 0 leaves only the digit rule.
    EXPECT_EQ(FitEditInsertion(L"xyz", 5, 0, 6, false), L"x");
    EXPECT_EQ(FitEditInsertion(L"xyz", 6, 0, 6, false), L"");
    EXPECT_EQ(FitEditInsertion(L"xyz", 6, 2, 6, false), L"xy");
    EXPECT_EQ(FitEditInsertion(L"x9", 0, 0, 0, true), L"9");
}

// --- The rich edit on the system's text services ---

TEST(MRichEdit, HoldsAndEditsTextThroughTheTextServices) {
    HostWindow host;
    auto* rich = static_cast<MRichEdit*>(host.manager().CreateControl(
        &host.recorder(), L"MRichEdit", 60, RECT{10, 10, 210, 40}, L"Hello", TRUE, TRUE));
    ASSERT_NE(rich, nullptr);
    // Skips rather than fails where the windowless text services are not available.
    if (!rich->IsTextServicesReady()) {
        GTEST_SKIP() << "no windowless text services on this system";
    }
    EXPECT_STREQ(rich->GetTitle(), L"Hello");
    // AppendText adds to the end. SetSel(0, 5) then covers Hello, which ReplaceSel turns into Bye.
    rich->AppendText(L" world", TRUE);
    EXPECT_STREQ(rich->GetTitle(), L"Hello world");
    rich->SetSel(0, 5);
    EXPECT_STREQ(rich->GetSelText(), L"Hello");
    rich->ReplaceSel(L"Bye", TRUE);
    EXPECT_STREQ(rich->GetTitle(), L"Bye world");
    EXPECT_TRUE(rich->CanUndo());
    // The limit of 4 applies to text set afterwards, which is cut to 1234 on one line.
    rich->SetLimitText(4);
    rich->SetTitle(L"123456");
    EXPECT_STREQ(rich->GetTitle(), L"1234");
    EXPECT_EQ(rich->GetLineCount(), 1);
    EXPECT_STREQ(rich->GetLine(0), L"1234");
}

TEST(MRichEdit, TakesTypedCharactersWhileFocused) {
    HostWindow host;
    auto* rich = static_cast<MRichEdit*>(host.manager().CreateControl(
        &host.recorder(), L"MRichEdit", 60, RECT{10, 10, 210, 40}, L"", TRUE, TRUE));
    ASSERT_NE(rich, nullptr);
    if (!rich->IsTextServicesReady()) {
        GTEST_SKIP() << "no windowless text services on this system";
    }
    // Before the control has focus, a WM_CHAR to the host changes nothing.
    host.Send(WM_CHAR, L'q', 0);
    EXPECT_STREQ(rich->GetTitle(), L"") << "not focused: the key is not the edit's";
    host.Send(WM_MOUSEMOVE, 0, At(50, 25));
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 25));
    host.Send(WM_LBUTTONUP, 0, At(50, 25));
    host.recorder().Take();
    ASSERT_TRUE(rich->IsFocused());
    // Once a click has focused it, characters sent to the host reach the rich edit. It owns the
    // shown caret and reports one code 26 per character.
    host.Send(WM_CHAR, L'o', 0);
    host.Send(WM_CHAR, L'k', 0);
    EXPECT_STREQ(rich->GetTitle(), L"ok");
    EXPECT_TRUE(host.manager().IsCaretShown());
    EXPECT_EQ(host.manager().GetCurrentCaretObject(), rich);
    const auto codes = Codes(host.recorder().Take());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 26u), 2);
}

} // namespace
} // namespace toolkit_test
