/*
 * Tests two page helpers for key assignments. PickerAssignment must pass its values through
 * unchanged and give kind 2 below 500 and kind 12 from 500 up. With the store fixture, a disabled
 * assignment must be stored and read back as disabled. It must also be exported and then imported
 * as a new profile with that single row. Saving an empty assignment for the same key must remove
 * the stored row.
 */
#include "app/ui/pages/KeyAssignments.h"
#include "app/store/ExchangeFiles.h"
#include "tests/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PickerCase {
    int data;
    int kind;
};

class PickerKinds : public testing::TestWithParam<PickerCase> {};

TEST_P(PickerKinds, FunctionsFromFiveHundredUpAreTheirOwnKind) {
    const KeyAssignment assignment = PickerAssignment(GetParam().data, 7, 9, L"Name");
    EXPECT_EQ(assignment.kind, GetParam().kind);
    EXPECT_EQ(assignment.value, GetParam().data);
    EXPECT_EQ(assignment.value2, 7);
    EXPECT_EQ(assignment.value3, 9);
    EXPECT_EQ(assignment.text, L"Name");
}

// 499 and 500 sit on either side of the kind boundary.
INSTANTIATE_TEST_SUITE_P(Values, PickerKinds,
                         testing::Values(PickerCase{4, 2}, PickerCase{234, 2}, PickerCase{499, 2},
                                         PickerCase{500, 12}, PickerCase{501, 12}));

class DisabledKeyTest : public StoreFixture {
protected:
    // The page fills in the profile, layer 0 and the key before storing.
    KeyAssignment Disabled(int profile, int key) {
        KeyAssignment assignment = DisabledAssignment(L"Disabled");
        assignment.profile = profile;
        assignment.keyCode = key;
        return assignment;
    }
};

// A disabled key differs from the key's default although it carries no values, so it must be
// stored rather than taken for a reset, and it must come back from an exported profile.
TEST_F(DisabledKeyTest, IsStoredAndSurvivesExportAndImport) {
    ProfileRecord profile;
    profile.name = L"Profile 1";
    const int source = m_store.AddProfile(profile);
    ASSERT_NE(source, 0);
    // The store must count a disabled row as something to keep, even though it carries no values.
    ASSERT_TRUE(ProfileStore::IsStoredAssignment(Disabled(source, 6)));
    ASSERT_NE(m_store.SaveKeyAssignment(Disabled(source, 6)), 0);
    KeyAssignment stored;
    ASSERT_TRUE(m_store.GetKeyAssignment(source, 0, 6, stored));
    EXPECT_EQ(stored.kind, kKindDisabled);
    EXPECT_EQ(stored.text, L"Disabled");

    const std::wstring file = Folder() + L"/disabled.xml";
    ASSERT_TRUE(WriteProfileFile(m_store, source, profile.name, file));
    ImportedProfile imported;
    ASSERT_EQ(ImportProfileFile(m_store, file, imported), ImportResult::Imported);
    std::vector<KeyAssignment> rows;
    // The imported profile must have exactly one assignment on layer 0.
    ASSERT_EQ(m_store.ListKeyAssignments(imported.profileId, 0, rows), 1);
    EXPECT_EQ(rows[0].keyCode, 6);
    EXPECT_EQ(rows[0].kind, kKindDisabled);
    EXPECT_EQ(rows[0].text, L"Disabled");
}

TEST_F(DisabledKeyTest, AnEmptyAssignmentResetsTheKey) {
    ProfileRecord profile;
    profile.name = L"Profile 1";
    const int id = m_store.AddProfile(profile);
    ASSERT_NE(m_store.SaveKeyAssignment(Disabled(id, 6)), 0);
    // Apart from profile and key code, the assignment keeps its defaults, so saving it resets the
    // key and GetKeyAssignment then finds nothing.
    KeyAssignment reset;
    reset.profile = id;
    reset.keyCode = 6;
    m_store.SaveKeyAssignment(reset);
    KeyAssignment left;
    EXPECT_FALSE(m_store.GetKeyAssignment(id, 0, 6, left));
}

} // namespace
