#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace OrvixUI {

class MControl;
class PaintManager;

// How the accessibility objects of a window find their controls again at every call: a
// control is named by its path of ids from the window down, each step the id and how many
// earlier siblings share it (areas and captions often all have id 0). Nothing here keeps a
// pointer between calls, so a client that holds an object after its control is gone finds
// nothing instead of freed memory.
namespace AccessibleTree {

struct Step {
    UINT id = 0;
    int nth = 0;
    bool operator==(const Step&) const = default;
};
using Path = std::vector<Step>;

// A child in the tree: a control, or item `item` of the parent's own control.
struct Child {
    MControl* control = nullptr;
    int item = -1;
};

// The controls from the window down to one control, top-level control first; empty for the
// window itself.
using Chain = std::vector<MControl*>;

// The paint manager of a live toolkit window, asked from the window's own thread; else null.
PaintManager* ManagerOf(HWND hwnd);
// Follows the path; false when it leads nowhere now.
bool Resolve(PaintManager& manager, const Path& path, Chain& chain);
// Searches the window's tree for the control; false when it is not there.
bool FindPath(PaintManager& manager, MControl* control, Path& path);
// The children of the chain's last control (of the window for an empty chain): its items,
// its area children, then its ordinary children.
std::vector<Child> ChildrenOf(PaintManager& manager, const Chain& chain);
// The step that names children[index] among its siblings.
Step StepOf(const std::vector<Child>& children, size_t index);
// A control with children or items is an object of its own in the tree.
bool IsContainer(PaintManager& manager, MControl* control);

// Role, name, value and state as the tree reports them for the chain's last control, or for
// its item (item -1: the control itself). The state adds invisible when an ancestor is hidden.
DWORD RoleOf(MControl* control, int item);
std::wstring NameOf(MControl* control, int item);
std::wstring ValueOf(MControl* control, int item);
DWORD StateOf(const Chain& chain, int item);
// Where the control or item is in the window's client area, after the scrolling of the
// panels it lies in.
RECT ClientRectOf(const Chain& chain, int item);
// "id=12" for a control, "item=3" for an item.
std::wstring DescriptionOf(MControl* control, int item);
// "Click" for what is pressed to use it, else empty.
std::wstring DefaultActionOf(MControl* control, int item);

} // namespace AccessibleTree

} // namespace OrvixUI
