#pragma once

#include "app/store/ProfileRecords.h"

#include <string>

// The assignments the custom-key page makes, before the profile, layer and key are filled in.

// Picker values from here up are functions rather than keys, and are stored as their own kind.
inline constexpr int kFirstFunctionValue = 500;
inline constexpr int kKindPickerKey = 2;
inline constexpr int kKindPickerFunction = 12;

// A picker entry's values and name.
KeyAssignment PickerAssignment(int data, int key, int key2, const std::wstring& name);

// A key that does nothing; `text` is what its tip shows.
KeyAssignment DisabledAssignment(const std::wstring& text);
