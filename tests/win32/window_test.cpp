// Starts the built Tauschmatik.exe and works its window from outside, with
// the Win32 calls a user's actions come down to: reads the window and its
// controls, types into the edits, clicks, presses keys, and reads and closes
// the error box. Usage: window_tests [path of Tauschmatik.exe]; without one,
// Tauschmatik.exe in the current folder.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::wstring program_path = L"Tauschmatik.exe";

// The window is designed at 96 dots per inch and scaled to the system's.
int system_dpi = 96;
int scaled(int pixels)
{
    return MulDiv(pixels, system_dpi, 96);
}

using namespace std::chrono_literals;

// Every wait ends at this deadline. Nothing here asserts how long the program
// takes, the deadline only keeps a fault from hanging; it is generous because
// the 32-bit build runs emulated on some machines, many times slower.
constexpr std::chrono::milliseconds deadline = 60s;
constexpr DWORD deadline_ms = deadline.count();

// Polls until found() gives a value or the deadline passes.
template <class Find>
auto wait_for(Find found) -> decltype(found())
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (auto result = found())
            return result;
        if (std::chrono::steady_clock::now() > end)
            return {};
        std::this_thread::sleep_for(20ms);
    }
}

// Sends a message to a window of any process and waits until it has been
// handled; false when the deadline passed first. A program busy for seconds
// counts as hung to SMTO_ABORTIFHUNG, so that isn't used.
bool handled(HWND window, UINT message, WPARAM wparam, LPARAM lparam, DWORD_PTR* result = nullptr)
{
    return SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, deadline_ms, result);
}

std::wstring class_of(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// WM_GETTEXT is marshalled across processes, so this reads any window's text.
std::wstring text_of(HWND window)
{
    DWORD_PTR length = 0;
    handled(window, WM_GETTEXTLENGTH, 0, 0, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    handled(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied);
    text.resize(copied);
    return text;
}

// A child's rectangle in its parent's client coordinates.
RECT rect_in_parent(HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> children_of(HWND parent)
{
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) CALLBACK {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// The top-level windows of a process, of one class: the visible ones unless told.
std::vector<HWND> top_level_windows(DWORD process_id, const std::wstring& window_class, bool hidden_too = false)
{
    struct Search {
        DWORD process_id;
        const std::wstring& window_class;
        bool hidden_too;
        std::vector<HWND> found;
    } search{process_id, window_class, hidden_too, {}};
    EnumWindows(
        [](HWND window, LPARAM context) CALLBACK {
            auto& search = *reinterpret_cast<Search*>(context);
            DWORD owner_process = 0;
            GetWindowThreadProcessId(window, &owner_process);
            if (owner_process == search.process_id && (search.hidden_too || IsWindowVisible(window)) &&
                class_of(window) == search.window_class)
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Presses and releases keys as the keyboard would; they go to the
// foreground window's focused control.
void press(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Moves the mouse to the middle of a window and presses the given buttons
// there, as the user's mouse would.
void mouse_on(HWND window, std::initializer_list<DWORD> buttons = {})
{
    RECT rect;
    GetWindowRect(window, &rect);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv((rect.left + rect.right) / 2, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv((rect.top + rect.bottom) / 2, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    std::vector<INPUT> inputs{move};
    for (DWORD button : buttons) {
        INPUT press = move;
        press.mi.dwFlags = button;
        inputs.push_back(press);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The text on the clipboard, if it holds text and nobody has it open.
std::optional<std::wstring> clipboard_text()
{
    if (!OpenClipboard(nullptr))
        return {};
    std::optional<std::wstring> text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

void empty_clipboard()
{
    ASSERT_TRUE(wait_for([] { return OpenClipboard(nullptr); }));
    EmptyClipboard();
    CloseClipboard();
}

// Where a control stands and what it shows, in client pixels at 96 dots per inch.
struct ControlCase {
    const wchar_t* name;
    const wchar_t* window_class;
    int left, top, width, height;
    const wchar_t* text;
};

const ControlCase edit_and_button_cases[] = {
    {L"Emuenzen", L"Edit", 96, 16, 217, 24, L"1 5 10 25 50"},
    {L"EZielwert", L"Edit", 96, 64, 73, 24, L"100"},
    {L"BWechsel", L"Button", 184, 64, 129, 25, L"Geld wechseln"},
};

// Labels size themselves to their captions: their width and height are
// those of the text in their font, measured here.
struct LabelCase {
    const wchar_t* name;
    int left, top;
    const wchar_t* text;
    int font_height;
};

const LabelCase label_cases[] = {
    {L"Label4", 16, 20, L"Münzwerte", 13},
    {L"Label5", 96, 42, L"Werte mit Leerzeichen trennen", 11},
    {L"Label3", 64, 68, L"n =", 13},
    {L"Label1", 16, 96, L"Möglichkeiten", 13},
    {L"Label2", 16, 120, L"Frobeniuszahl: ", 13},
};

// Verdana at a height in pixels (at 96 dots per inch), the labels' font.
HFONT verdana(int font_height)
{
    return CreateFontW(-scaled(font_height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Verdana");
}

// The size of a caption in Verdana at a height in pixels (at 96 dots per
// inch), as a label draws it.
SIZE text_size(const std::wstring& text, int font_height)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = verdana(font_height);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT extent{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return {extent.right - extent.left, std::max<LONG>(extent.bottom - extent.top, metrics.tmHeight)};
}

// One run of Tauschmatik.exe with its main window.
class TauschmatikTest : public testing::Test {
protected:
    void SetUp() override { start(program_path); }

    void TearDown() override { stop(); }

    void start(const std::wstring& path)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command_line = L"\"" + path + L"\"";
        ASSERT_TRUE(CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process_))
            << "cannot start " << testing::PrintToString(path) << ", error " << GetLastError();
        WaitForInputIdle(process_.hProcess, deadline_ms);
        window_ = wait_for([this]() -> HWND {
            auto windows = top_level_windows(process_.dwProcessId, L"TauschmatikForm");
            return windows.empty() ? nullptr : windows.front();
        });
        DWORD exit_code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &exit_code);
        ASSERT_EQ(exit_code, STILL_ACTIVE) << "the program ended with exit code " << exit_code
                                           << " instead of showing its window: its creation failed";
        ASSERT_NE(window_, nullptr) << "no window appeared";
        // The window is shown before its focus is set; wait until the focus has arrived.
        wait_for([this] { return focused() != nullptr; });
    }

    void stop()
    {
        if (!process_.hProcess)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            close_open_boxes();
            PostMessageW(window_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, deadline_ms) == WAIT_TIMEOUT) {
                ADD_FAILURE() << "the program did not end when its window was closed";
                TerminateProcess(process_.hProcess, 1);
            }
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        process_ = {};
    }

    // A child control of the window: the one of its class at its designed place.
    HWND control(const wchar_t* window_class, int left, int top) const
    {
        for (HWND child : children_of(window_)) {
            const RECT rect = rect_in_parent(child);
            if (class_of(child) == window_class && rect.left == scaled(left) && rect.top == scaled(top))
                return child;
        }
        return nullptr;
    }
    HWND emuenzen() const { return control(L"Edit", 96, 16); }
    HWND ezielwert() const { return control(L"Edit", 96, 64); }
    HWND bwechsel() const { return control(L"Button", 184, 64); }
    HWND label1() const { return control(L"Static", 16, 96); }
    HWND label2() const { return control(L"Static", 16, 120); }

    // The tooltip controls the window owns, shown or not.
    std::vector<HWND> tooltips() const
    {
        std::vector<HWND> owned;
        for (HWND tooltip : top_level_windows(process_.dwProcessId, TOOLTIPS_CLASSW, true))
            if (GetWindow(tooltip, GW_OWNER) == window_)
                owned.push_back(tooltip);
        return owned;
    }

    HWND focused() const
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(process_.dwThreadId, &info);
        return info.hwndFocus;
    }

    // Types a text into an edit (as a paste would).
    void type(HWND edit, const std::wstring& text) const
    {
        handled(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Clicks BWechsel and returns once the click has been handled.
    void click() const { ASSERT_TRUE(handled(bwechsel(), BM_CLICK, 0, 0)) << "the click was not handled"; }

    std::vector<HWND> message_boxes() const { return top_level_windows(process_.dwProcessId, L"#32770"); }

    void close_open_boxes() const
    {
        for (HWND box : message_boxes())
            PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    // Clicks BWechsel with an amount that is no number and returns the error box.
    HWND fail_with_amount(const wchar_t* amount) const
    {
        type(ezielwert(), amount);
        PostMessageW(bwechsel(), BM_CLICK, 0, 0);
        return wait_for([this]() -> HWND {
            auto boxes = message_boxes();
            return boxes.empty() ? nullptr : boxes.front();
        });
    }

    // Answers with a count of hundreds of digits, far wider than the window.
    void answer_long_count() const
    {
        std::wstring coins = L"1";
        for (int value = 2; value <= 100; ++value)
            coins += L" " + std::to_wstring(value);
        type(emuenzen(), coins);
        type(ezielwert(), L"2147483647");
        click();
    }

    // Lets the program finish what is queued for it.
    void settle() const { handled(window_, WM_NULL, 0, 0); }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

TEST_F(TauschmatikTest, WindowHasFixedSingleFrameWithMinimiseButtonOnly)
{
    EXPECT_EQ(text_of(window_), L"Tauschmatik");
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_CAPTION);
}

TEST_F(TauschmatikTest, ClientAreaIsDesignedSizeAndWindowIsCentred)
{
    RECT client;
    GetClientRect(window_, &client);
    EXPECT_EQ(client.right, scaled(334));
    EXPECT_EQ(client.bottom, scaled(151));

    RECT frame;
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_NEAR(frame.left - work.left, work.right - frame.right, 1);
    EXPECT_NEAR(frame.top - work.top, work.bottom - frame.bottom, 1);
}

TEST_F(TauschmatikTest, EditsAndButtonStandWhereDesignedWithTheirTexts)
{
    for (const ControlCase& c : edit_and_button_cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        HWND found = control(c.window_class, c.left, c.top);
        ASSERT_NE(found, nullptr);
        const RECT rect = rect_in_parent(found);
        EXPECT_EQ(rect.right - rect.left, scaled(c.width));
        EXPECT_EQ(rect.bottom - rect.top, scaled(c.height));
        EXPECT_EQ(text_of(found), c.text);
        EXPECT_TRUE(GetWindowLongW(found, GWL_STYLE) & WS_TABSTOP);
    }
    EXPECT_EQ(GetWindowLongW(bwechsel(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "not the default button";
}

TEST_F(TauschmatikTest, LabelsStandWhereDesignedSizedToTheirCaptions)
{
    for (const LabelCase& c : label_cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        HWND found = control(L"Static", c.left, c.top);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(text_of(found), c.text);
        const RECT rect = rect_in_parent(found);
        const SIZE size = text_size(c.text, c.font_height);
        EXPECT_EQ(rect.right - rect.left, size.cx);
        EXPECT_EQ(rect.bottom - rect.top, size.cy);
        EXPECT_FALSE(GetWindowLongW(found, GWL_STYLE) & WS_TABSTOP);
    }
}

// A click shows the request's answers in Label1 and Label2, each sized to its new caption.
struct ClickCase {
    const wchar_t* coins; // nullptr: the initial texts
    const wchar_t* amount;
    const wchar_t* ways;
    const wchar_t* search;
};

const ClickCase click_cases[] = {
    {nullptr, nullptr, L"292 Möglichkeiten", L"Jeder Betrag kann gewechselt werden."},
    {L"3 5", L"7", L"unmöglich", L"Frobeniuszahl: 7"},
    {L"6 9 20", L"44", L"2 Möglichkeiten", L"Frobeniuszahl: 43"},
    {L"3 5", L"8", L"1 Möglichkeit", L"Frobeniuszahl: 7"},
    // Beyond Round Robin's table: the lattice method, its weights past 2^63
    // (answers from 4ti2 and Frobby).
    {L"2000000000 2000000001 2000000003 2000000005", L"0", L"1 Möglichkeit", L"Frobeniuszahl: 800000001999999999"},
    {L"1167755351 1256675791 1345035367 1367609960 1488456658 1560588952 1869195249 1879841589", L"0", L"1 Möglichkeit",
     L"Frobeniuszahl: 167715236440"},
};

TEST_F(TauschmatikTest, ClickShowsBothAnswersInLabelsSizedToThem)
{
    for (const ClickCase& c : click_cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.ways)));
        if (c.coins) {
            type(emuenzen(), c.coins);
            type(ezielwert(), c.amount);
        }
        click();
        EXPECT_EQ(text_of(label1()), c.ways);
        EXPECT_EQ(text_of(label2()), c.search);
        for (HWND label : {label1(), label2()}) {
            const RECT rect = rect_in_parent(label);
            EXPECT_EQ(rect.right - rect.left, text_size(text_of(label), 13).cx);
        }
    }
}

// A paste (unlike WM_SETTEXT) stops at the edit's text limit, 32767
// characters unless the program lifts it; a cut-off amount would be misread.
TEST_F(TauschmatikTest, EditsTakeVeryLongTexts)
{
    for (HWND edit : {emuenzen(), ezielwert()})
        EXPECT_GE(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 100'000);
    type(ezielwert(), std::wstring(39'997, L'0') + L"100"); // past the default limit
    click();
    EXPECT_EQ(text_of(label1()), L"292 Möglichkeiten");
}

// A picture in screen colours, row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> colours;
    COLORREF at(int x, int y) const { return colours[y * width + x]; }
    bool operator==(const Pixels&) const = default;
};

// Draws into a bitmap like the screen's and reads the result back.
template <class Draw>
Pixels drawn(int width, int height, Draw draw)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    draw(memory, screen);
    Pixels pixels{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.colours.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels on_screen(const RECT& rect)
{
    return drawn(rect.right - rect.left, rect.bottom - rect.top, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen, rect.left, rect.top, SRCCOPY);
    });
}

Pixels icon_on(HICON icon, int width, int height, COLORREF background)
{
    return drawn(width, height, [&](HDC memory, HDC) {
        HBRUSH brush = CreateSolidBrush(background);
        const RECT all{0, 0, width, height};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    });
}

// Whether the icon appears somewhere within the picture: its opaque pixels,
// those that come out the same on black and on white, all match.
bool shows_icon(const Pixels& picture, HICON icon, int size)
{
    const Pixels on_black = icon_on(icon, size, size, RGB(0, 0, 0));
    const Pixels on_white = icon_on(icon, size, size, RGB(255, 255, 255));
    for (int top = 0; top + size <= picture.height; ++top)
        for (int left = 0; left + size <= picture.width; ++left) {
            bool matches = true;
            for (int y = 0; y < size && matches; ++y)
                for (int x = 0; x < size && matches; ++x)
                    if (on_black.at(x, y) == on_white.at(x, y))
                        matches = picture.at(left + x, top + y) == on_black.at(x, y);
            if (matches)
                return true;
        }
    return false;
}

// A caption drawn in Verdana 13 on the window's white as a label draws it,
// in a rectangle of the given size, with further DrawText flags.
Pixels label_drawing(const std::wstring& text, int width, int height, UINT format)
{
    return drawn(width, height, [&](HDC memory, HDC) {
        HFONT font = verdana(13);
        HGDIOBJ previous = SelectObject(memory, font);
        RECT all{0, 0, width, height};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(memory, RGB(0, 0, 0));
        SetBkColor(memory, RGB(255, 255, 255));
        DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &all,
                  DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | format);
        SelectObject(memory, previous);
        DeleteObject(font);
    });
}

// An answer too wide for the window ends at the client area's right edge in
// an ellipsis; the label still holds the whole text.
TEST_F(TauschmatikTest, AnswerTooWideForTheWindowEndsInAnEllipsisAtItsEdge)
{
    answer_long_count();
    const std::wstring text = text_of(label1());
    EXPECT_TRUE(text.ends_with(L" Möglichkeiten")) << testing::PrintToString(text);
    RECT client;
    GetClientRect(window_, &client);
    const RECT rect = rect_in_parent(label1());
    const SIZE size = text_size(text, 13);
    ASSERT_GT(size.cx, client.right - rect.left) << "the answer fits the window";
    EXPECT_EQ(rect.right, client.right);
    EXPECT_EQ(rect.bottom - rect.top, size.cy);

    RECT on_screen_rect;
    GetWindowRect(label1(), &on_screen_rect);
    const auto drawing = [&](UINT format) {
        return label_drawing(text, rect.right - rect.left, rect.bottom - rect.top, format);
    };
    EXPECT_TRUE(wait_for([&] { return on_screen(on_screen_rect) == drawing(DT_SINGLELINE | DT_END_ELLIPSIS); }));
    EXPECT_NE(drawing(DT_SINGLELINE | DT_END_ELLIPSIS), drawing(0)) << "the ellipsis shows";
}

// A label cut at the window's edge has its whole text in the window's one
// tooltip control, with every run of more than 64 characters without a space
// broken into lines of 64; a label that fits has no tooltip.
TEST_F(TauschmatikTest, CutAnswerShowsItsWholeTextInATooltip)
{
    const std::vector<HWND> owned = tooltips();
    ASSERT_EQ(owned.size(), 1u) << "one tooltip control, owned by the window";
    const HWND tooltip = owned.front();
    const auto tools = [&] {
        DWORD_PTR count = 0;
        handled(tooltip, TTM_GETTOOLCOUNT, 0, 0, &count);
        return count;
    };
    EXPECT_EQ(tools(), 0u) << "every label fits";

    answer_long_count();
    EXPECT_EQ(tools(), 1u) << "Label1 is cut";
    mouse_on(label1());
    ASSERT_TRUE(wait_for([&] { return IsWindowVisible(tooltip); })) << "no tooltip appeared";
    const std::wstring shown = text_of(tooltip);
    std::wstring joined = shown;
    std::erase(joined, L'\n');
    EXPECT_EQ(joined, text_of(label1()));

    std::vector<std::wstring> lines{{}};
    for (wchar_t c : shown) {
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    EXPECT_GT(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(lines[i]));
        size_t run = 0, longest = 0;
        for (wchar_t c : lines[i]) {
            run = c == L' ' ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 64u);
        // Broken only where a run would grow past 64.
        if (i + 1 < lines.size()) {
            EXPECT_TRUE(run == 64 && !lines[i + 1].starts_with(L' '));
        }
    }

    type(emuenzen(), L"3 5");
    type(ezielwert(), L"8");
    click();
    EXPECT_EQ(tools(), 0u) << "a short answer fits again";
}

// A right click on an answer, one that fits or one that is cut, opens a
// context menu whose one item copies the whole answer to the clipboard.
TEST_F(TauschmatikTest, ContextMenuOfAnAnswerCopiesItsWholeText)
{
    answer_long_count();
    SetForegroundWindow(window_);
    // Label2 first: Label1's tooltip could cover it after a while.
    for (HWND label : {label2(), label1()}) {
        const std::wstring text = text_of(label);
        SCOPED_TRACE(testing::PrintToString(text));
        empty_clipboard();
        mouse_on(label, {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
        const HWND menu = wait_for([this]() -> HWND {
            auto menus = top_level_windows(process_.dwProcessId, L"#32768");
            return menus.empty() ? nullptr : menus.front();
        });
        ASSERT_NE(menu, nullptr) << "no context menu appeared";
        press({VK_DOWN});
        press({VK_RETURN});
        EXPECT_EQ(wait_for(clipboard_text), text);
        EXPECT_TRUE(wait_for([this] { return top_level_windows(process_.dwProcessId, L"#32768").empty(); }));
    }
}

TEST_F(TauschmatikTest, CaptionShowsTheProgramIcon)
{
    HMODULE program = LoadLibraryExW(program_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    const int size = GetSystemMetrics(SM_CXSMICON);
    auto icon = static_cast<HICON>(LoadImageW(program, L"MAINICON", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr);

    RECT frame, client{};
    GetWindowRect(window_, &frame);
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&client), 1);
    const RECT caption{frame.left, frame.top, frame.right, client.top};
    EXPECT_TRUE(wait_for([&] { return shows_icon(on_screen(caption), icon, size); }));
    DestroyIcon(icon);
    FreeLibrary(program);
}

TEST_F(TauschmatikTest, TextThatIsNoNumberIsShownInErrorBoxAndWindowGoesOn)
{
    type(emuenzen(), L"3 5");
    type(ezielwert(), L"7");
    click();
    HWND box = fail_with_amount(L"abc");
    ASSERT_NE(box, nullptr) << "no message box appeared";
    EXPECT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(GetWindow(box, GW_OWNER), window_);
    EXPECT_FALSE(IsWindowEnabled(window_)) << "the box is modal over the window";
    EXPECT_EQ(text_of(box), L"Tauschmatik");
    EXPECT_EQ(text_of(GetDlgItem(box, 0xFFFF)), L"'abc' ist kein gültiger Integerwert.");

    std::vector<HWND> buttons, icons;
    for (HWND child : children_of(box)) {
        if (class_of(child) == L"Button" && IsWindowVisible(child))
            buttons.push_back(child);
        if (class_of(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            IsWindowVisible(child))
            icons.push_back(child);
    }
    ASSERT_EQ(buttons.size(), 1u) << "one OK button";
    EXPECT_EQ(GetDlgCtrlID(buttons.front()), IDOK);
    ASSERT_EQ(icons.size(), 1u);
    RECT place;
    GetWindowRect(icons.front(), &place);
    const auto shows = [&](LPCWSTR system_icon) {
        const Pixels shown = on_screen(place);
        return shown == icon_on(LoadIconW(nullptr, system_icon), shown.width, shown.height, shown.at(0, 0));
    };
    EXPECT_TRUE(wait_for([&] { return shows(IDI_ERROR); })) << "the error icon";
    EXPECT_FALSE(shows(IDI_WARNING)) << "told apart from another";

    handled(buttons.front(), BM_CLICK, 0, 0);
    EXPECT_TRUE(wait_for([this] { return message_boxes().empty(); })) << "the box did not close";
    settle();
    EXPECT_EQ(text_of(label1()), L"unmöglich");
    EXPECT_EQ(text_of(label2()), L"Frobeniuszahl: 7");

    EXPECT_TRUE(IsWindowEnabled(window_));
    EXPECT_TRUE(wait_for([this] { return focused() == bwechsel(); })) << "the focus is back on the button";
    type(ezielwert(), L"8");
    click();
    EXPECT_EQ(text_of(label1()), L"1 Möglichkeit");
}

// The application's title, the error box's caption, comes from the
// executable's file name: no folder, nothing from the first ".", lower case
// after the first character.
TEST_F(TauschmatikTest, ErrorBoxCaptionIsTheExecutablesName)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring renamed = std::wstring(folder) + L"WECHSELSTÜBE.V2.EXE";
    ASSERT_TRUE(CopyFileW(program_path.c_str(), renamed.c_str(), FALSE));
    stop();
    start(renamed);

    HWND box = fail_with_amount(L"abc");
    ASSERT_NE(box, nullptr) << "no message box appeared";
    EXPECT_EQ(text_of(box), L"Wechselstübe");
    EXPECT_EQ(text_of(window_), L"Tauschmatik") << "the window keeps its own caption";
    stop();
    DeleteFileW(renamed.c_str());
}

TEST_F(TauschmatikTest, FocusStartsInEmuenzenAndTabWalksTheTabOrder)
{
    SetForegroundWindow(window_);
    EXPECT_EQ(focused(), emuenzen());

    // Enter and Esc in an edit start nothing: no button is the default or the cancel button.
    press({VK_RETURN});
    press({VK_ESCAPE});

    const HWND order[] = {emuenzen(), ezielwert(), bwechsel(), emuenzen()};
    for (size_t i = 1; i < std::size(order); ++i) {
        press({VK_TAB});
        EXPECT_TRUE(wait_for([&] { return focused() == order[i]; })) << "Tab number " << i;
    }
    press({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(wait_for([&] { return focused() == bwechsel(); })) << "Shift+Tab goes back";

    settle();
    EXPECT_TRUE(IsWindow(window_));
    EXPECT_EQ(text_of(label1()), L"Möglichkeiten");
    EXPECT_EQ(text_of(label2()), L"Frobeniuszahl: ");

    // The space bar clicks the focused button.
    press({VK_SPACE});
    EXPECT_TRUE(wait_for([&] { return text_of(label1()) == L"292 Möglichkeiten"; }));
}

// A screen reader names an edit, which has no name of its own, after the
// label right before it in Z order (Active Accessibility's rule); the Z
// order that Tab follows must keep each label there.
TEST_F(TauschmatikTest, EachEditFollowsItsLabelInZOrder)
{
    const std::pair<HWND, const wchar_t*> named[] = {{emuenzen(), L"Münzwerte"}, {ezielwert(), L"n ="}};
    for (const auto& [edit, name] : named) {
        const HWND before = GetWindow(edit, GW_HWNDPREV);
        ASSERT_NE(before, nullptr) << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(class_of(before), L"Static");
        EXPECT_EQ(text_of(before), name);
    }
}

TEST_F(TauschmatikTest, ClosingTheWindowEndsTheProgram)
{
    PostMessageW(window_, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(process_.hProcess, deadline_ms), WAIT_OBJECT_0);
    DWORD exit_code = 1;
    GetExitCodeProcess(process_.hProcess, &exit_code);
    EXPECT_EQ(exit_code, 0u);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Sees the screen in real pixels, as the program does (its manifest says so).
    SetProcessDPIAware();
    HDC screen = GetDC(nullptr);
    system_dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    std::printf("Screen resolution: %d dots per inch\n", system_dpi);

    testing::InitGoogleTest(&argc, argv);
    if (argc > 1)
        program_path = argv[1];
    return RUN_ALL_TESTS();
}
