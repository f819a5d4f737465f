/*
 * Builds the two assignment kinds the custom-key page makes: picker values below
 * kFirstFunctionValue become key assignments and those from it up function assignments, so 499 is
 * a key and 500 a function.
 */
#include "app/ui/pages/KeyAssignments.h"

KeyAssignment PickerAssignment(int data, int key, int key2, const std::wstring& name) {
    KeyAssignment assignment;
    assignment.kind = data < kFirstFunctionValue ? kKindPickerKey : kKindPickerFunction;
    assignment.value = data;
    assignment.value2 = key;
    assignment.value3 = key2;
    assignment.text = name;
    return assignment;
}

KeyAssignment DisabledAssignment(const std::wstring& text) {
    KeyAssignment assignment;
    assignment.kind = kKindDisabled;
    assignment.text = text;
    return assignment;
}
