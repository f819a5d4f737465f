/*
 * Turns a window's controls into an accessibility tree that is found again at every call rather
 * than kept. ChildrenOf lists one level (the owning control's accessible items, then its area
 * children, then its ordinary children), and StepOf names a control child by its id and how many
 * earlier siblings share that id. Resolve follows a path of such steps from the window down to
 * rebuild the chain of controls, and FindPath goes the other way with a depth-first search. The
 * per-node queries read the chain's last control, and StateOf and ClientRectOf also consult its
 * ancestors.
 */
#include "toolkit/core/AccessibleTree.h"

#include "toolkit/core/MControl.h"
#include "toolkit/core/MDialog.h"
#include "toolkit/core/MPanel.h"
#include "toolkit/core/PaintManager.h"

#include <mutex>
#include <string>

namespace OrvixUI::AccessibleTree {

namespace {

// Children 1 and 2 of a control are its scroll bars, which sit outside the scrolled content.
bool IsScrollBar(const MControl* control) {
    // Only the id is checked, so any child with id 1 or 2 is treated as a scroll bar here,
    // whatever its class.
    return control->GetControlID() == 1 || control->GetControlID() == 2;
}

// A panel's built-in scroll bars are part of the tree only while they show: most panels
// never scroll, and a reader should not meet two hidden bars in every one of them.
bool IsHiddenPanelBar(MControl* parent, MControl* child) {
    // Only panels drop hidden bars; every other parent keeps all of its children, hidden or not.
    const auto* panel = dynamic_cast<MPanel*>(parent);
    return panel && !child->IsVisible() && IsScrollBar(child);
}

// A null control stands for the window: the manager's area controls first, then its top-level
// controls. Only the ordinary child list is read under the control lock; the area list is copied
// before the lock is taken.
std::vector<MControl*> ControlChildren(PaintManager& manager, MControl* control) {
    std::vector<MControl*> all;
    if (!control) {
        all = manager.GetAreaControls();
        std::lock_guard guard(manager.GetControlLock());
        all.insert(all.end(), manager.GetControls().begin(), manager.GetControls().end());
        return all;
    }
    all = control->GetAreaControls();
    std::lock_guard guard(control->GetControlLock());
    for (MControl* child : control->GetControls()) {
        if (!IsHiddenPanelBar(control, child)) {
            all.push_back(child);
        }
    }
    return all;
}

// Pre-order search in the same child order as ChildrenOf. Chain and path grow and shrink together,
// so on success they hold the route to wanted and on failure they are back as they were. Item
// entries have no control and are skipped.
bool Search(PaintManager& manager, MControl* wanted, Chain& chain, Path& path) {
    const std::vector<Child> children = ChildrenOf(manager, chain);
    for (size_t i = 0; i < children.size(); ++i) {
        MControl* control = children[i].control;
        if (!control) {
            continue;
        }
        chain.push_back(control);
        path.push_back(StepOf(children, i));
        if (control == wanted || Search(manager, wanted, chain, path)) {
            return true;
        }
        chain.pop_back();
        path.pop_back();
    }
    return false;
}

// The roles whose default action is reported as "Click".
bool IsClickedRole(DWORD role) {
    switch (role) {
    case ROLE_SYSTEM_PUSHBUTTON:
    case ROLE_SYSTEM_CHECKBUTTON:
    case ROLE_SYSTEM_RADIOBUTTON:
    case ROLE_SYSTEM_COMBOBOX:
    case ROLE_SYSTEM_PAGETAB:
    case ROLE_SYSTEM_LISTITEM:
    case ROLE_SYSTEM_MENUITEM:
    case ROLE_SYSTEM_LINK:
        return true;
    default:
        return false;
    }
}

} // namespace

// Null for a dead window, a call from a thread other than the window's, a window that is not an
// MDialog, or a manager that is not initialized or paints a different window.
PaintManager* ManagerOf(HWND hwnd) {
    if (!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
        return nullptr;
    }
    auto* dialog = dynamic_cast<MDialog*>(MWindow::FromHandle(hwnd));
    if (!dialog) {
        return nullptr;
    }
    PaintManager& manager = dialog->GetPaintManager();
    return manager.IsInitialized() && manager.GetPaintWnd() == hwnd ? &manager : nullptr;
}

// Each level's children are listed afresh and the first control whose step matches is taken.
// Example: path {5,0},{0,1} means the first id-5 child of the window, then the second id-0 child
// inside it. On any miss the chain is cleared, so callers never see a partial chain.
bool Resolve(PaintManager& manager, const Path& path, Chain& chain) {
    chain.clear();
    for (const Step& step : path) {
        const std::vector<Child> children = ChildrenOf(manager, chain);
        MControl* found = nullptr;
        for (size_t i = 0; i < children.size() && !found; ++i) {
            if (children[i].control && StepOf(children, i) == step) {
                found = children[i].control;
            }
        }
        if (!found) {
            chain.clear();
            return false;
        }
        chain.push_back(found);
    }
    return true;
}

// A null control gives false with an empty path; a top-level control gets a one-step path.
bool FindPath(PaintManager& manager, MControl* control, Path& path) {
    Chain chain;
    path.clear();
    return control && Search(manager, control, chain, path);
}

// Items come first with indices 0..n-1 and item -1 marks control children, so child k of the
// object is entry k here. A window (empty chain) has no items, and a count of zero or less adds
// none.
std::vector<Child> ChildrenOf(PaintManager& manager, const Chain& chain) {
    MControl* control = chain.empty() ? nullptr : chain.back();
    std::vector<Child> children;
    const int items = control ? control->GetAccessibleItemCount() : 0;
    for (int i = 0; i < items; ++i) {
        children.push_back(Child{nullptr, i});
    }
    for (MControl* child : ControlChildren(manager, control)) {
        children.push_back(Child{child, -1});
    }
    return children;
}

// children[index] must be a control. Only earlier control entries count toward nth. Example: [item
// 0, area id 0, caption id 0, button id 7] gives the caption {0,1} and the button {7,0}.
Step StepOf(const std::vector<Child>& children, size_t index) {
    const UINT id = children[index].control->GetControlID();
    int nth = 0;
    for (size_t i = 0; i < index; ++i) {
        if (children[i].control && children[i].control->GetControlID() == id) {
            ++nth;
        }
    }
    return Step{id, nth};
}

bool IsContainer(PaintManager& manager, MControl* control) {
    return !ChildrenOf(manager, Chain{control}).empty();
}

DWORD RoleOf(MControl* control, int item) {
    return item < 0 ? control->GetAccessibleRole() : control->GetAccessibleItemRole(item);
}

std::wstring NameOf(MControl* control, int item) {
    return item < 0 ? control->GetAccessibleName() : control->GetAccessibleItemName(item);
}

std::wstring ValueOf(MControl* control, int item) {
    return item < 0 ? control->GetAccessibleValue() : std::wstring();
}

// The chain must not be empty. For a control, only its ancestors' visibility is checked. For an
// item, the owning control's visibility is checked too, and a disabled owner marks the item
// unavailable.
DWORD StateOf(const Chain& chain, int item) {
    MControl* control = chain.back();
    DWORD state = item < 0 ? control->GetAccessibleState() : control->GetAccessibleItemState(item);
    if (item >= 0 && !control->IsEnabled()) {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    const size_t hiddenFrom = item < 0 ? chain.size() - 1 : chain.size();
    for (size_t i = 0; i < hiddenFrom; ++i) {
        if (!chain[i]->IsVisible()) {
            state |= STATE_SYSTEM_INVISIBLE;
        }
    }
    return state;
}

RECT ClientRectOf(const Chain& chain, int item) {
    MControl* control = chain.back();
    RECT rect = item < 0 ? control->GetRect() : control->GetAccessibleItemRect(item);
    // Each panel draws its content shifted by its scroll offset, which is what it adds to a
    // window point to map it into that content.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        if (IsScrollBar(chain[i])) {
            continue;
        }
        // Starting from {0,0} turns the parent's point mapping into its bare offset. Example: a
        // panel scrolled by {0,40} moves a child's top from 100 to 60. The top-level control
        // (index 0) is never shifted.
        POINT offset = {0, 0};
        chain[i - 1]->OnMousePointChange(offset);
        OffsetRect(&rect, -offset.x, -offset.y);
    }
    return rect;
}

std::wstring DescriptionOf(MControl* control, int item) {
    return item < 0 ? L"id=" + std::to_wstring(control->GetControlID())
                    : L"item=" + std::to_wstring(item);
}

std::wstring DefaultActionOf(MControl* control, int item) {
    return IsClickedRole(RoleOf(control, item)) ? L"Click" : L"";
}

} // namespace OrvixUI::AccessibleTree
