#pragma once

#include "toolkit/core/AccessibleTree.h"

#include <oleacc.h>

#include <atomic>

namespace OrvixUI {

// The accessibility object of a toolkit window's client area (empty path) or of one container
// control in it. Simple children (leaf controls, items) are answered by number: child id k is
// the k-th entry of AccessibleTree::ChildrenOf. Every call finds its control afresh through the
// window's paint manager, on the window's thread: a gone window or control answers
// RPC_E_DISCONNECTED, a child number out of range E_INVALIDARG.
class AccessibleObject final : public IAccessible {
public:
    AccessibleObject(HWND hwnd, AccessibleTree::Path path);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    // What one call is about: the window itself (chain empty, item −1), a control (the
    // chain's last), or an item of the chain's last control.
    struct Target {
        PaintManager* manager = nullptr;
        AccessibleTree::Chain chain;
        int item = -1;
        bool IsWindow() const { return chain.empty(); }
    };

    ~AccessibleObject() = default;
    // This object's own control chain and children; fails when the window or control is gone.
    HRESULT Self(PaintManager*& manager, AccessibleTree::Chain& chain,
                 std::vector<AccessibleTree::Child>& children) const;
    HRESULT Locate(const VARIANT& child, Target& target) const;
    HRESULT Text(const VARIANT& child, BSTR* out, std::wstring (*read)(const Target&, HWND)) const;
    // The object of a container child, or a child number for a simple one.
    void Describe(PaintManager& manager, const std::vector<AccessibleTree::Child>& children,
                  size_t index, VARIANT* out) const;
    RECT ScreenRect(const Target& target) const;

    std::atomic<ULONG> m_references{1};
    HWND m_hwnd;
    AccessibleTree::Path m_path;
};

// The answer to WM_GETOBJECT: the client area's accessibility object for OBJID_CLIENT, 0 (the
// default handling) for every other object id.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam);

} // namespace OrvixUI
