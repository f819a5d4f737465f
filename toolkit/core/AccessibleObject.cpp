/*
 * Serves a window's toolkit controls to accessibility clients through IAccessible. Each object
 * holds only the window and a path of steps from the root. Every call resolves that path again
 * through AccessibleTree, so an object whose control is gone answers RPC_E_DISCONNECTED. Child ids
 * 1 to n name the resolved children: a container child is returned as a new object whose path is
 * one step longer, and any other child as its id. AnswerGetObject hands out the root object for
 * client-area requests.
 */
#include "toolkit/core/AccessibleObject.h"

#include "toolkit/core/MControl.h"
#include "toolkit/core/PaintManager.h"

#include <algorithm>
#include <utility>

namespace OrvixUI {

namespace {

using AccessibleTree::Chain;
using AccessibleTree::Child;

// Empty text gives S_FALSE and leaves the string null, which clients read as no value.
HRESULT PutText(const std::wstring& text, BSTR* out) {
    if (text.empty()) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

std::wstring WindowText(HWND hwnd) {
    // Sized one past the reported length to hold the terminator, then cut to the count actually
    // copied, which can be shorter if the title changed in between.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

POINT Centre(const RECT& rect) {
    return POINT{rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

} // namespace

AccessibleObject::AccessibleObject(HWND hwnd, AccessibleTree::Path path)
    : m_hwnd(hwnd), m_path(std::move(path)) {}

// ---------------------------------------------------------------------------------------------
// IUnknown and IDispatch: the client reads the tree through IAccessible only, never by name.

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (!object) {
        return E_POINTER;
    }
    // Every supported interface is served by the same IAccessible pointer, with one added
    // reference for the caller.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return ++m_references; }

ULONG AccessibleObject::Release() {
    // The object deletes itself when the count reaches 0. The count left is returned, as COM
    // expects.
    const ULONG left = --m_references;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count) {
        // No type information is offered, so GetTypeInfo and the name-based IDispatch calls report
        // E_NOTIMPL.
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// ---------------------------------------------------------------------------------------------
// Finding what a call is about

HRESULT AccessibleObject::Self(PaintManager*& manager, Chain& chain,
                               std::vector<Child>& children) const {
    // A missing manager or a path that no longer resolves means the control this object stood for
    // is gone. On success, chain holds the controls along the path and children holds the current
    // list beneath it.
    manager = AccessibleTree::ManagerOf(m_hwnd);
    if (!manager || !AccessibleTree::Resolve(*manager, m_path, chain)) {
        return RPC_E_DISCONNECTED;
    }
    children = AccessibleTree::ChildrenOf(*manager, chain);
    return S_OK;
}

HRESULT AccessibleObject::Locate(const VARIANT& child, Target& target) const {
    if (child.vt != VT_I4) {
        return E_INVALIDARG;
    }
    std::vector<Child> children;
    if (HRESULT result = Self(target.manager, target.chain, children); FAILED(result)) {
        return result;
    }
    // CHILDID_SELF leaves the target at this object. Id k picks children[k-1]: a control extends
    // the chain, and an item is recorded against the last control. With four children, id 3 picks
    // the third and id 5 is rejected.
    if (child.lVal == CHILDID_SELF) {
        return S_OK;
    }
    if (child.lVal < 1 || static_cast<size_t>(child.lVal) > children.size()) {
        return E_INVALIDARG;
    }
    const Child& chosen = children[static_cast<size_t>(child.lVal) - 1];
    if (chosen.control) {
        target.chain.push_back(chosen.control);
    } else {
        target.item = chosen.item;
    }
    return S_OK;
}

HRESULT AccessibleObject::Text(const VARIANT& child, BSTR* out,
                               std::wstring (*read)(const Target&, HWND)) const {
    if (!out) {
        return E_POINTER;
    }
    *out = nullptr;
    // Shared body of the string properties. It nulls the output, finds the target, and passes the
    // callback's string to PutText.
    Target target;
    if (HRESULT result = Locate(child, target); FAILED(result)) {
        return result;
    }
    return PutText(read(target, m_hwnd), out);
}

void AccessibleObject::Describe(PaintManager& manager, const std::vector<Child>& children,
                                size_t index, VARIANT* out) const {
    MControl* control = children[index].control;
    // Containers get their own object, addressed by this path plus the step for the child. Any
    // other child is returned as its 1-based id.
    if (control && AccessibleTree::IsContainer(manager, control)) {
        AccessibleTree::Path path = m_path;
        path.push_back(AccessibleTree::StepOf(children, index));
        out->vt = VT_DISPATCH;
        out->pdispVal = new AccessibleObject(m_hwnd, std::move(path));
        return;
    }
    out->vt = VT_I4;
    out->lVal = static_cast<long>(index) + 1;
}

RECT AccessibleObject::ScreenRect(const Target& target) const {
    RECT rect = {};
    // The window uses its client rect; anything else gets its client rect from AccessibleTree.
    // Both are mapped to screen coordinates, as accLocation and accHitTest need.
    if (target.IsWindow()) {
        ::GetClientRect(m_hwnd, &rect);
    } else {
        rect = AccessibleTree::ClientRectOf(target.chain, target.item);
    }
    MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// ---------------------------------------------------------------------------------------------
// The tree

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    if (!parent) {
        return E_POINTER;
    }
    *parent = nullptr;
    PaintManager* manager = nullptr;
    Chain chain;
    std::vector<Child> children;
    if (HRESULT result = Self(manager, chain, children); FAILED(result)) {
        return result;
    }
    // The root's parent is the window's standard accessible object; any other object's parent
    // drops the last path step. Self runs first, so a disconnected object fails before a parent is
    // made.
    if (m_path.empty()) {
        return AccessibleObjectFromWindow(m_hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(parent));
    }
    *parent = new AccessibleObject(m_hwnd, AccessibleTree::Path(m_path.begin(), m_path.end() - 1));
    return S_OK;
}

HRESULT AccessibleObject::get_accChildCount(long* count) {
    if (!count) {
        return E_POINTER;
    }
    *count = 0;
    PaintManager* manager = nullptr;
    Chain chain;
    std::vector<Child> children;
    if (HRESULT result = Self(manager, chain, children); FAILED(result)) {
        return result;
    }
    *count = static_cast<long>(children.size());
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) {
        return E_POINTER;
    }
    *object = nullptr;
    // Ids below 1, CHILDID_SELF included, have no child object.
    if (child.vt != VT_I4 || child.lVal < 1) {
        return E_INVALIDARG;
    }
    PaintManager* manager = nullptr;
    Chain chain;
    std::vector<Child> children;
    if (HRESULT result = Self(manager, chain, children); FAILED(result)) {
        return result;
    }
    if (static_cast<size_t>(child.lVal) > children.size()) {
        return E_INVALIDARG;
    }
    VARIANT described;
    VariantInit(&described);
    Describe(*manager, children, static_cast<size_t>(child.lVal) - 1, &described);
    // A non-container child has no object of its own. S_FALSE with a null object tells the client
    // to use the id with this object.
    if (described.vt != VT_DISPATCH) {
        return S_FALSE;
    }
    *object = described.pdispVal;
    return S_OK;
}

HRESULT AccessibleObject::get_accFocus(VARIANT* child) {
    if (!child) {
        return E_POINTER;
    }
    VariantInit(child);
    PaintManager* manager = nullptr;
    Chain chain;
    std::vector<Child> children;
    if (HRESULT result = Self(manager, chain, children); FAILED(result)) {
        return result;
    }
    MControl* focus = manager->GetFocusControl();
    AccessibleTree::Path path;
    // The focused control's path must extend this object's path. Otherwise the focus lies outside
    // this subtree and the answer is S_FALSE, unless the focused control is the one this object
    // stands for, which answers CHILDID_SELF.
    if (!focus || !AccessibleTree::FindPath(*manager, focus, path) ||
        path.size() <= m_path.size() || !std::equal(m_path.begin(), m_path.end(), path.begin())) {
        if (focus && !chain.empty() && focus == chain.back()) {
            child->vt = VT_I4;
            child->lVal = CHILDID_SELF;
            return S_OK;
        }
        return S_FALSE;
    }
    // A direct child is described as usual, as an id or an object. A deeper descendant, or a
    // direct child not found among the children, gets an object for its full path: from the root,
    // a focus path of length 3 gives a new object.
    if (path.size() == m_path.size() + 1) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].control == focus) {
                Describe(*manager, children, i, child);
                return S_OK;
            }
        }
    }
    child->vt = VT_DISPATCH;
    child->pdispVal = new AccessibleObject(m_hwnd, std::move(path));
    return S_OK;
}

HRESULT AccessibleObject::accHitTest(long left, long top, VARIANT* child) {
    if (!child) {
        return E_POINTER;
    }
    VariantInit(child);
    Target self;
    std::vector<Child> children;
    if (HRESULT result = Self(self.manager, self.chain, children); FAILED(result)) {
        return result;
    }
    const POINT point = {left, top};
    // A point outside this object's screen rect lies in none of its children either.
    const RECT own = ScreenRect(self);
    if (!PtInRect(&own, point)) {
        return S_FALSE;
    }
    // Later children are drawn over earlier ones (child controls over the items).
    for (size_t i = children.size(); i-- > 0;) {
        Target target = self;
        if (children[i].control) {
            target.chain.push_back(children[i].control);
        } else {
            target.item = children[i].item;
        }
        const RECT rect = ScreenRect(target);
        // Hidden children are skipped, so a hidden tab or page does not take the point. A point
        // over no shown child is this object itself.
        const bool shown =
            !(AccessibleTree::StateOf(target.chain, target.item) & STATE_SYSTEM_INVISIBLE);
        if (shown && PtInRect(&rect, point)) {
            Describe(*self.manager, children, i, child);
            return S_OK;
        }
    }
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Properties

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    return Text(child, name, [](const Target& target, HWND hwnd) {
        // The window reports its title as its name. Its value, description and default action
        // below are empty.
        return target.IsWindow() ? WindowText(hwnd)
                                 : AccessibleTree::NameOf(target.chain.back(), target.item);
    });
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    return Text(child, value, [](const Target& target, HWND) {
        return target.IsWindow() ? std::wstring()
                                 : AccessibleTree::ValueOf(target.chain.back(), target.item);
    });
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return Text(child, description, [](const Target& target, HWND) {
        return target.IsWindow() ? std::wstring()
                                 : AccessibleTree::DescriptionOf(target.chain.back(), target.item);
    });
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    return Text(child, action, [](const Target& target, HWND) {
        return target.IsWindow()
                   ? std::wstring()
                   : AccessibleTree::DefaultActionOf(target.chain.back(), target.item);
    });
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) {
        return E_POINTER;
    }
    VariantInit(role);
    Target target;
    if (HRESULT result = Locate(child, target); FAILED(result)) {
        return result;
    }
    role->vt = VT_I4;
    role->lVal = static_cast<long>(target.IsWindow()
                                       ? ROLE_SYSTEM_CLIENT
                                       : AccessibleTree::RoleOf(target.chain.back(), target.item));
    return S_OK;
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) {
        return E_POINTER;
    }
    VariantInit(state);
    Target target;
    if (HRESULT result = Locate(child, target); FAILED(result)) {
        return result;
    }
    DWORD bits = 0;
    // The window is always focusable, is invisible when hidden, and is focused when it has the
    // keyboard focus.
    if (target.IsWindow()) {
        bits = STATE_SYSTEM_FOCUSABLE;
        bits |= IsWindowVisible(m_hwnd) ? 0 : STATE_SYSTEM_INVISIBLE;
        bits |= GetFocus() == m_hwnd ? STATE_SYSTEM_FOCUSED : 0;
    } else {
        bits = AccessibleTree::StateOf(target.chain, target.item);
    }
    state->vt = VT_I4;
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
    if (!left || !top || !width || !height) {
        return E_POINTER;
    }
    *left = *top = *width = *height = 0;
    Target target;
    if (HRESULT result = Locate(child, target); FAILED(result)) {
        return result;
    }
    const RECT rect = ScreenRect(target);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// A click posted to the window at the target's centre, as the pointer would give it.
HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    Target target;
    if (HRESULT result = Locate(child, target); FAILED(result)) {
        return result;
    }
    // Only targets with a default action can be invoked. Hidden or disabled targets fail before
    // anything is posted.
    if (target.IsWindow() ||
        AccessibleTree::DefaultActionOf(target.chain.back(), target.item).empty()) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (AccessibleTree::StateOf(target.chain, target.item) &
        (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) {
        return E_FAIL;
    }
    // The centre is in client coordinates, as mouse messages carry them: a rect from (10, 20) to
    // (50, 40) gives (30, 30).
    const POINT centre = Centre(AccessibleTree::ClientRectOf(target.chain, target.item));
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    // The pointer comes first: a press goes to the control under it, and a press over no
    // control starts dragging the window.
    PostMessageW(m_hwnd, WM_MOUSEMOVE, 0, at);
    PostMessageW(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The messages are posted, so the click happens after this call returns and reaches whatever
    // lies at that point by then.
    PostMessageW(m_hwnd, WM_LBUTTONUP, 0, at);
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// What the toolkit's controls do not offer

HRESULT AccessibleObject::get_accHelp(VARIANT, BSTR* help) {
    // The output is cleared even though the call fails, so a client that reads it finds null.
    if (help) {
        *help = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file) {
        *file = nullptr;
    }
    if (topic) {
        *topic = 0;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut) {
        *shortcut = nullptr;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::get_accSelection(VARIANT* children) {
    if (children) {
        VariantInit(children);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::accSelect(long, VARIANT) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AccessibleObject::accNavigate(long, VARIANT, VARIANT* end) {
    if (end) {
        VariantInit(end);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return DISP_E_MEMBERNOTFOUND; }

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // Only client-area requests for a window with a paint manager are answered; 0 means not
    // answered.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !AccessibleTree::ManagerOf(hwnd)) {
        return 0;
    }
    auto* object = new AccessibleObject(hwnd, {});
    // LresultFromObject takes its own reference, so the local one is released. A failed call
    // returns a negative HRESULT, which becomes 0.
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result > 0 ? result : 0;
}

} // namespace OrvixUI
