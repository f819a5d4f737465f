/*
 * Exercises the SQLite-backed profile store end to end through a shared fixture whose m_store is
 * already open on a database file in a test folder. Tests write through the store's methods and
 * then read back either through the store or through the fixture's Rows, which returns each result
 * row as its columns joined with '|', or through Exec for raw SQL. FailInsertsWhere installs a
 * trigger that makes inserts carrying one column value fail, so tests can check that multi-row
 * writes roll back as a whole. Two tests run a writer thread against a reader on the same store
 * and count reads that see a mixed set.
 */
#include "app/store/DescriptionLightDefaults.h"
#include "tests/store/StoreFixture.h"

#include <atomic>
#include <thread>

namespace {

using ProfileStoreTest = StoreFixture;

// Builds a layer-0 key assignment, since layer is left at its default and
// GetKeyAssignment(profile, 0, key) finds it; value3, layoutValue and the two texts are fixed,
// with non-ASCII characters so each save also checks that wide text round-trips.
KeyAssignment Assignment(int profile, int keyCode, int kind, int value, int value2 = 0) {
    KeyAssignment a;
    a.profile = profile;
    a.keyCode = keyCode;
    a.kind = kind;
    a.value = value;
    a.value2 = value2;
    a.value3 = 7;
    a.layoutValue = 5;
    a.layoutText = L"layout \u00E9";
    a.text = L"text \u4E2D";
    return a;
}

// Each record's index is its position in values, with type 2, delay 10 and text "k"; passing
// macroId 0 lets a test check that ReplaceMacroRecords stamps its own macro id on the rows.
std::vector<MacroRecord> Records(int macroId, const std::vector<int>& values) {
    std::vector<MacroRecord> list;
    for (size_t i = 0; i < values.size(); ++i) {
        list.push_back({0, macroId, 2, static_cast<int>(i), values[i], 10, L"k"});
    }
    return list;
}

// Compares the schema with sqlite_master row by row, so column order, index names and statement
// text must all match exactly, and so must the order in which the tables were created.
TEST_F(ProfileStoreTest, SchemaIsTheFileFormat) {
    const std::vector<std::string> expected = {
        "table|t_configdata|CREATE TABLE t_configdata(config_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, profile INTEGER, key TEXT, value TEXT)",
        "table|t_profile_data|CREATE TABLE t_profile_data(profile INTEGER PRIMARY KEY "
        "AUTOINCREMENT, name TEXT, status INTEGER, app TEXT, type INTEGER)",
        "index|profileindex|CREATE INDEX profileindex ON t_profile_data(profile)",
        "table|t_key_macro_data|CREATE TABLE t_key_macro_data(key_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, profile INTEGER, fn_layer INTEGER, key_code INTEGER, layout_value "
        "INTEGER, layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, macro_value2 "
        "INTEGER, macro_value3 INTEGER, macro_desc TEXT)",
        "index|keyindex|CREATE INDEX keyindex ON t_key_macro_data(key_id)",
        "table|t_key_otherdata|CREATE TABLE t_key_otherdata(macro_value INTEGER PRIMARY KEY "
        "AUTOINCREMENT, macro_desc TEXT, param TEXT, type INTEGER)",
        "index|otheridindex|CREATE INDEX otheridindex ON t_key_otherdata(macro_value)",
        "table|t_macro_data|CREATE TABLE t_macro_data(macro_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, play_times INTEGER, delay_type INTEGER, delay_time INTEGER, link_count "
        "INTEGER, name TEXT)",
        "index|macroidindex|CREATE INDEX macroidindex ON t_macro_data(macro_id)",
        "table|t_macrorecord|CREATE TABLE t_macrorecord(record_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value "
        "INTEGER, delay_time INTEGER)",
        "index|macrorecordindex|CREATE INDEX macrorecordindex ON t_macrorecord(record_id)",
        "table|t_light_data|CREATE TABLE t_light_data(light_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, profile INTEGER, name TEXT, mode INTEGER, brightness INTEGER, speed "
        "INTEGER, direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value INTEGER, "
        "config_func INTEGER, reserved INTEGER, status INTEGER)",
        "index|lightindex|CREATE INDEX lightindex ON t_light_data(light_id)",
        "table|t_key_light_data|CREATE TABLE t_key_light_data(keylight_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, profile INTEGER, light_id INTEGER, key_code INTEGER, key_rgb INTEGER)",
        "index|keylightindex|CREATE INDEX keylightindex ON t_key_light_data(keylight_id)",
        "table|t_musiclayer_data|CREATE TABLE t_musiclayer_data(layer_id INTEGER PRIMARY KEY "
        "AUTOINCREMENT, profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, "
        "fore_amplitude INTEGER, backmode INTEGER, backb_right INTEGER, sel INTEGER)",
        "index|musiclayerindex|CREATE INDEX musiclayerindex ON t_musiclayer_data(layer_id)",
    };
    // sqlite_sequence is left out because SQLite makes it for the AUTOINCREMENT tables and it is
    // not one of the store's own statements.
    const std::string query = "SELECT type, name, sql FROM sqlite_master WHERE name <> "
                              "'sqlite_sequence' ORDER BY rowid";
    EXPECT_EQ(Rows(query), expected);

    // Opening the file again re-runs the creation statements, which must leave it as it is.
    ASSERT_TRUE(m_store.Close());
    // Reopening with the same folder and keyboard name must find the existing file and leave every
    // statement unchanged, not add or alter objects.
    ASSERT_TRUE(m_store.Open(Folder(), kKeyboard));
    EXPECT_EQ(Rows(query), expected);
}

// Each light mode entry gives name, mode number and attribute; the attribute lands in config_func,
// so 0x200 reads back as 512 and 0x400 as 1024, and only the row whose mode equals lights.mode (2)
// gets status 1.
TEST_F(ProfileStoreTest, NewDatabaseHoldsExactlyTheDefaults) {
    LightDefaults lights;
    lights.modes = {{L"301", 1, 0x1}, {L"302", 2, 0x200}, {L"303", 5, 0x400}};
    lights.brightness = 4;
    lights.speed = 3;
    lights.mode = 2;
    // Running every creator twice checks that each one first looks for existing rows; a duplicate
    // would show up as a fourth profile or a second music layer below.
    for (int pass = 0; pass < 2; ++pass) { // the second pass finds the rows and adds nothing
        ASSERT_TRUE(m_store.CreateDefaultProfiles(L"Profile"));
        ASSERT_TRUE(m_store.CreateDefaultLightSettings(lights));
        ASSERT_TRUE(m_store.CreateDefaultMusicLayer(L"Music 1", 17));
    }
    // Only profile 1 is marked active and every profile has an empty app and type 0.
    EXPECT_EQ(
        Rows("SELECT * FROM t_profile_data"),
        (std::vector<std::string>{"1|Profile 1|1||0", "2|Profile 2|0||0", "3|Profile 3|0||0"}));
    // All configuration rows belong to profile 1 and are numbered 1 to 11 in insertion order.
    EXPECT_EQ(Rows("SELECT * FROM t_configdata"),
              (std::vector<std::string>{
                  "1|1|version|1.0.1", "2|1|keyboard_layout|1", "3|1|fn_layer|0", "4|1|lightmode|1",
                  "5|1|sleep_light|1", "6|1|userlight|0", "7|1|customlight_run|0", "8|1|gamemode|0",
                  "9|1|disable_alttab|0", "10|1|disable_altf4|0", "11|1|disable_win|0"}));
    EXPECT_EQ(Rows("SELECT * FROM t_light_data"),
              (std::vector<std::string>{"1|1|301|1|4|3|0|1|0|255|1|0|0",
                                        "2|1|302|2|4|3|0|1|0|255|512|0|1",
                                        "3|1|303|5|4|3|0|1|0|255|1024|0|0"}));
    // The second CreateDefaultMusicLayer argument lands in foremode (17); amplitude 300, back
    // brightness 100 and sel 1 come from the store itself.
    EXPECT_EQ(Rows("SELECT * FROM t_musiclayer_data"),
              std::vector<std::string>{"1|1|Music 1|0|17|300|0|100|1"});
    // The defaults must create no key, macro or per-key light rows.
    for (const char* table : {"t_key_macro_data", "t_key_otherdata", "t_macro_data",
                              "t_macrorecord", "t_key_light_data"}) {
        EXPECT_EQ(Rows(std::string("SELECT count(*) FROM ") + table), std::vector<std::string>{"0"})
            << table;
    }
    // The active light mode reads back as the mode number (2), not as its row id.
    EXPECT_EQ(m_store.GetActiveProfile(), 1);
    EXPECT_EQ(m_store.GetActiveLightMode(1), 2);
    EXPECT_EQ(m_store.GetSelectedMusicLayer(), 1);
}

// Profile ids come from AUTOINCREMENT, so on an empty table the first two adds get 1 and 2.
TEST_F(ProfileStoreTest, ProfilesKeepIdsAndOneActiveMark) {
    ProfileRecord record;
    record.name = L"\u914D\u7F6E one";
    const int first = m_store.AddProfile(record);
    const int second = m_store.AddProfile(record);
    ASSERT_EQ(first, 1);
    ASSERT_EQ(second, 2);
    EXPECT_TRUE(m_store.RenameProfile(second, L"renamed"));
    std::wstring name = L"stale";
    EXPECT_TRUE(m_store.GetProfileName(second, name));
    EXPECT_EQ(name, L"renamed");
    // A failed lookup must clear the output name before returning false, so callers never keep a
    // stale name.
    EXPECT_FALSE(m_store.GetProfileName(99, name));
    EXPECT_EQ(name, L"") << "emptied first";

    // Added profiles start inactive, so with no status 1 row the active profile reads as 0.
    EXPECT_EQ(m_store.GetActiveProfile(), 0);
    EXPECT_TRUE(m_store.SetActiveProfile(first));
    EXPECT_TRUE(m_store.SetActiveProfile(second));
    // Marking profile 2 must clear profile 1's mark; exactly one row may carry status 1.
    EXPECT_EQ(Rows("SELECT profile FROM t_profile_data WHERE status = 1"),
              std::vector<std::string>{"2"});

    std::vector<ProfileRecord> list(3);
    // The count returned is the number of stored profiles, not the size the caller gave the list.
    ASSERT_EQ(m_store.ListProfiles(list), 2);
    EXPECT_EQ(list[0].name, L"\u914D\u7F6E one");
    EXPECT_EQ(list[1].status, 1);

    EXPECT_TRUE(m_store.DeleteProfile(first));
    EXPECT_TRUE(m_store.DeleteProfile(second));
    // With both rows deleted, AUTOINCREMENT still hands out 3 rather than reusing 1.
    EXPECT_EQ(m_store.AddProfile(record), 3) << "ids are never reused";
}

// One key on one profile and layer, saved five times in a row; each case reads back what the
// previous saves left.
TEST_F(ProfileStoreTest, SavingAnAssignmentReplacesTheKeysRow) {
    struct Case {
        const char* what;
        KeyAssignment saved;
        bool stored;
    };
    const Case cases[] = {
        {"key", Assignment(1, 30, 2, 65), true},
        {"modifiers only", Assignment(1, 30, 7, 0, 3), true},
        {"disabled key keeps its row", Assignment(1, 30, kKindDisabled, 0, 0), true},
        {"empty assignment resets", Assignment(1, 30, 0, 0, 0), false},
        {"resetting again is harmless", Assignment(1, 30, 0, 0, 0), false},
    };
    // A save with kind 0 and zero values removes the row and returns 0, while the disabled kind is
    // stored like any other assignment; repeating the reset must also return 0 without error.
    for (const Case& c : cases) {
        const int id = m_store.SaveKeyAssignment(c.saved);
        KeyAssignment read;
        const bool found = m_store.GetKeyAssignment(1, 0, 30, read);
        EXPECT_EQ(found, c.stored) << c.what;
        // The returned id is positive exactly when a row now exists, and then equals that row's
        // key_id.
        EXPECT_EQ(id > 0, c.stored) << c.what;
        if (found) {
            EXPECT_EQ(read.keyId, id) << c.what;
            EXPECT_EQ(read.kind, c.saved.kind) << c.what;
            EXPECT_EQ(read.value2, c.saved.value2) << c.what;
            EXPECT_EQ(read.layoutText, c.saved.layoutText) << c.what;
            EXPECT_EQ(read.text, c.saved.text) << c.what;
        }
        // Saving replaces the key's row rather than adding one, so the table never holds more than
        // one row here.
        EXPECT_LE(Rows("SELECT * FROM t_key_macro_data").size(), 1u) << c.what;
    }
}

// Key code 0 is refused for both a value and a reset; the first row must stay byte for byte the
// same.
TEST_F(ProfileStoreTest, KeyCodeZeroChangesNothing) {
    ASSERT_GT(m_store.SaveKeyAssignment(Assignment(1, 30, 2, 65)), 0);
    const auto before = Rows("SELECT * FROM t_key_macro_data");
    EXPECT_EQ(m_store.SaveKeyAssignment(Assignment(1, 0, 2, 66)), 0);
    EXPECT_EQ(m_store.SaveKeyAssignment(Assignment(1, 0, 0, 0)), 0);
    EXPECT_EQ(Rows("SELECT * FROM t_key_macro_data"), before);
}

// The save deletes the old row and inserts the new one; the trigger fails the insert, and the old
// row with value 65 must survive, so both steps share one transaction.
TEST_F(ProfileStoreTest, FailedInsertKeepsThePreviousAssignment) {
    ASSERT_GT(m_store.SaveKeyAssignment(Assignment(1, 30, 2, 65)), 0);
    ASSERT_TRUE(FailInsertsWhere("t_key_macro_data", "macro_value", 999));
    EXPECT_EQ(m_store.SaveKeyAssignment(Assignment(1, 30, 2, 999)), 0);
    KeyAssignment read;
    ASSERT_TRUE(m_store.GetKeyAssignment(1, 0, 30, read));
    EXPECT_EQ(read.value, 65);
}

// The insert succeeds inside the transaction and only the commit fails: the row id the insert
// gave belongs to a row that no longer exists, and a caller keeping it would bind to nothing
// (or, once the id is handed out again, to another key's row).
TEST_F(ProfileStoreTest, FailedCommitReportsNoRowAndKeepsThePreviousAssignment) {
    // While the reader object holds the database file the save must return 0, and the table must
    // still show only the first row with its original key_id and value.
    const int kept = m_store.SaveKeyAssignment(Assignment(1, 30, 2, 65));
    ASSERT_GT(kept, 0);
    {
        ReaderOfTheFile reader(DatabaseFile());
        ASSERT_TRUE(reader.IsReading());
        // The reader is scoped so the file is released before the next save, which shows the store
        // recovers after a failed commit.
        EXPECT_EQ(m_store.SaveKeyAssignment(Assignment(1, 30, 2, 66)), 0);
    }
    EXPECT_EQ(Rows("SELECT key_id, key_code, macro_value FROM t_key_macro_data"),
              std::vector<std::string>{std::to_string(kept) + "|30|65"});
    EXPECT_GT(m_store.SaveKeyAssignment(Assignment(1, 31, 2, 67)), 0) << "the store still works";
}

// Only layer 0 is edited by this program, yet an imported profile keeps the layers its file
// names; editing one layer must leave the same key on the others alone.
TEST_F(ProfileStoreTest, SavingAKeyLeavesTheSameKeyOnAnotherLayer) {
    // The layer-1 row is saved first; its expected text is
    // profile|fn_layer|key_code|macro_value|key_id, so a replaced row with a new id would also
    // fail the check.
    KeyAssignment other = Assignment(1, 30, 2, 70);
    other.layer = 1;
    const int otherId = m_store.SaveKeyAssignment(other);
    ASSERT_GT(otherId, 0);
    const std::string otherRow = "1|1|30|70|" + std::to_string(otherId);
    const std::string query =
        "SELECT profile, fn_layer, key_code, macro_value, key_id FROM t_key_macro_data WHERE "
        "fn_layer = 1";

    struct Step {
        const char* what;
        KeyAssignment saved;
    };
    const Step steps[] = {
        {"assign layer 0", Assignment(1, 30, 2, 65)},
        {"reassign layer 0", Assignment(1, 30, 5, 1)},
        {"disable on layer 0", Assignment(1, 30, kKindDisabled, 0)},
        {"reset layer 0", Assignment(1, 30, 0, 0)},
    };
    // Return values are ignored here; only the layer-1 row matters, and it must stay unchanged
    // through assign, reassign, disable and reset on layer 0.
    for (const Step& step : steps) {
        m_store.SaveKeyAssignment(step.saved);
        EXPECT_EQ(Rows(query), std::vector<std::string>{otherRow}) << step.what;
    }
    KeyAssignment read;
    EXPECT_FALSE(m_store.GetKeyAssignment(1, 0, 30, read));
    ASSERT_TRUE(m_store.GetKeyAssignment(1, 1, 30, read));
    EXPECT_EQ(read.keyId, otherId);
}

// Four rows across two profiles and two layers; only profile 1, layer 0 holds two of them,
// returned in save order with values 65 then 66.
TEST_F(ProfileStoreTest, ListsAssignmentsOfOneProfileAndLayer) {
    m_store.SaveKeyAssignment(Assignment(1, 30, 2, 65));
    m_store.SaveKeyAssignment(Assignment(1, 31, 2, 66));
    m_store.SaveKeyAssignment(Assignment(2, 30, 2, 67));
    KeyAssignment layer1 = Assignment(1, 32, 2, 68);
    layer1.layer = 1;
    m_store.SaveKeyAssignment(layer1);
    std::vector<KeyAssignment> list;
    ASSERT_EQ(m_store.ListKeyAssignments(1, 0, list), 2);
    EXPECT_EQ(list[0].value, 65);
    EXPECT_EQ(list[1].value, 66);
    // Deleting profile 1's assignments leaves profile 2's row in place.
    EXPECT_TRUE(m_store.DeleteProfileAssignments(1));
    EXPECT_EQ(m_store.ListKeyAssignments(1, 0, list), 0);
    EXPECT_EQ(m_store.ListKeyAssignments(2, 0, list), 1);
}

// With a single row, id + 1 does not exist; the failed lookup must leave every output as the
// caller set it.
TEST_F(ProfileStoreTest, KeyOtherDataReportsWhetherItWasFound) {
    const int id = m_store.AddKeyOtherData(L"Notepad", L"C:\\notepad.exe", 8);
    ASSERT_GT(id, 0);
    std::wstring text = L"unchanged", param = L"unchanged";
    int type = -1;
    EXPECT_FALSE(m_store.GetKeyOtherData(id + 1, text, param, type));
    EXPECT_EQ(text, L"unchanged");
    EXPECT_EQ(type, -1);
    EXPECT_TRUE(m_store.GetKeyOtherData(id, text, param, type));
    EXPECT_EQ(text, L"Notepad");
    EXPECT_EQ(param, L"C:\\notepad.exe");
    EXPECT_EQ(type, 8);
}

// A new macro starts with play times 1 and delay type 1; the update then writes the three playback
// fields from info, which GetMacro filled.
TEST_F(ProfileStoreTest, MacroOperations) {
    const int id = m_store.AddMacro(L"Macro 1");
    ASSERT_GT(id, 0);
    MacroInfo info;
    ASSERT_TRUE(m_store.GetMacro(id, info));
    EXPECT_EQ(info.name, L"Macro 1");
    EXPECT_EQ(info.playTimes, 1);
    EXPECT_EQ(info.delayType, 1);
    info.playTimes = 4;
    info.delayType = 3;
    info.delayTime = 25;
    EXPECT_TRUE(m_store.UpdateMacroPlayback(info));
    EXPECT_TRUE(m_store.RenameMacro(id, L"Fire"));
    int times = 0;
    EXPECT_TRUE(m_store.GetMacroPlayTimes(id, times));
    EXPECT_EQ(times, 4);
    // Lookups for a missing macro return false.
    EXPECT_FALSE(m_store.GetMacroPlayTimes(id + 1, times));
    std::vector<MacroInfo> macros;
    ASSERT_EQ(m_store.ListMacros(macros), 1);
    EXPECT_EQ(macros[0].name, L"Fire");
    EXPECT_EQ(macros[0].delayTime, 25);
}

// Records are added out of order (2, 0, 3, 1) and must come back sorted by record_index, with
// value 100 + index.
TEST_F(ProfileStoreTest, RecordsComeBackInIndexOrder) {
    const int id = m_store.AddMacro(L"m");
    for (int index : {2, 0, 3, 1}) {
        ASSERT_GT(m_store.AddMacroRecord({0, id, index == 3 ? 1 : 2, index, 100 + index, 5, L"e"}),
                  0);
    }
    std::vector<MacroRecord> list;
    ASSERT_EQ(m_store.ListMacroRecords(id, list), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].index, i);
        EXPECT_EQ(list[i].value, 100 + i);
    }
    // Only index 3 has type 1, so four records give three actions.
    EXPECT_EQ(m_store.CountMacroActions(id), 3) << "kind 1 rows are not actions";
}

// The trigger fails the row whose value is 999 partway through each batch; neither the add nor the
// replace may leave any of its rows, and the original three stay with the last value 3.
TEST_F(ProfileStoreTest, BulkRecordWritesAreAllOrNothing) {
    const int id = m_store.AddMacro(L"m");
    ASSERT_TRUE(m_store.AddMacroRecords(Records(id, {1, 2, 3})));
    ASSERT_TRUE(FailInsertsWhere("t_macrorecord", "value", 999));
    EXPECT_FALSE(m_store.AddMacroRecords(Records(id, {4, 999, 5})));
    EXPECT_FALSE(m_store.ReplaceMacroRecords(id, Records(id, {6, 7, 999})));
    std::vector<MacroRecord> list;
    ASSERT_EQ(m_store.ListMacroRecords(id, list), 3);
    EXPECT_EQ(list[2].value, 3);
    // Records built with macro id 0 are stored under the id passed to ReplaceMacroRecords.
    EXPECT_TRUE(m_store.ReplaceMacroRecords(id, Records(0, {8, 9})));
    ASSERT_EQ(m_store.ListMacroRecords(id, list), 2);
    EXPECT_EQ(list[0].macroId, id);
    EXPECT_EQ(list[1].value, 9);
}

// Deleting a macro must remove its records and every key of kind kKindMacro whose value is its id,
// in every profile, while the other macro and its key stay.
TEST_F(ProfileStoreTest, DeletingAMacroRemovesItsRecordsAndTheKeysThatRunIt) {
    const int doomed = m_store.AddMacro(L"doomed");
    const int kept = m_store.AddMacro(L"kept");
    m_store.AddMacroRecords(Records(doomed, {1, 2}));
    m_store.AddMacroRecords(Records(kept, {3}));
    m_store.SaveKeyAssignment(Assignment(1, 30, kKindMacro, doomed));
    m_store.SaveKeyAssignment(Assignment(2, 31, kKindMacro, doomed));
    m_store.SaveKeyAssignment(Assignment(2, 32, kKindMacro, kept));
    m_store.SaveKeyAssignment(Assignment(1, 33, 2, doomed)); // a key code that equals the id

    ASSERT_TRUE(m_store.DeleteMacro(doomed));
    MacroInfo info;
    EXPECT_FALSE(m_store.GetMacro(doomed, info));
    std::vector<MacroRecord> records;
    EXPECT_EQ(m_store.ListMacroRecords(doomed, records), 0);
    EXPECT_EQ(m_store.ListMacroRecords(kept, records), 1);
    // Key 33 survives because its kind is 2, so keys are matched on kind and value together, not
    // on value alone; rows are sorted by key_code, giving 32 then 33.
    EXPECT_EQ(Rows("SELECT profile, key_code FROM t_key_macro_data ORDER BY key_code"),
              (std::vector<std::string>{"2|32", "1|33"}));
}

// Two modes in each of two profiles; each add must return a new row id.
TEST_F(ProfileStoreTest, OneActiveLightModeInTheWholeFile) {
    LightSetting setting;
    for (int profile : {1, 2}) {
        for (int mode : {1, 2}) {
            setting.profile = profile;
            setting.mode = mode;
            setting.name = std::to_wstring(300 + mode);
            ASSERT_GT(m_store.AddLightSetting(setting), 0);
        }
    }
    EXPECT_EQ(m_store.CountLightSettings(1), 2);
    EXPECT_EQ(m_store.GetActiveLightMode(1), 0) << "no row active yet";
    // Activating profile 1, mode 2 must clear profile 2's mark as well, so only one light row in
    // the whole file has status 1.
    ASSERT_TRUE(m_store.SetActiveLightMode(2, 1));
    ASSERT_TRUE(m_store.SetActiveLightMode(1, 2));
    EXPECT_EQ(Rows("SELECT profile, mode FROM t_light_data WHERE status = 1"),
              std::vector<std::string>{"1|2"});
    EXPECT_EQ(m_store.GetActiveLightMode(2), 0);
    // Naming the active mode again still leaves it the only one.
    ASSERT_TRUE(Exec("UPDATE t_light_data SET status = 1 WHERE profile = 2 AND mode = 1"));
    ASSERT_TRUE(m_store.SetActiveLightMode(1, 2));
    EXPECT_EQ(Rows("SELECT profile, mode FROM t_light_data WHERE status = 1"),
              std::vector<std::string>{"1|2"});

    setting.brightness = 3;
    setting.speed = 0x21;
    setting.colorValue = 0x00FF8040;
    setting.modeAttribute = 0x400;
    // speed 0x21, colour 0x00FF8040 and attribute 0x400 must round-trip unchanged through the
    // integer columns.
    ASSERT_TRUE(m_store.UpdateLightSetting(1, 2, setting));
    LightSetting read;
    ASSERT_TRUE(m_store.GetLightSetting(1, 2, read));
    EXPECT_EQ(read.speed, 0x21);
    EXPECT_EQ(read.colorValue, 0x00FF8040);
    EXPECT_EQ(read.modeAttribute, 0x400);
    EXPECT_EQ(read.name, L"302");
    EXPECT_EQ(read.status, 1);
    std::vector<LightSetting> list;
    EXPECT_EQ(m_store.ListLightSettings(2, list), 2);
}

// The custom set has 104 keys; the first and second versions differ only in colour, blue then
// green.
TEST_F(ProfileStoreTest, CustomColourSetIsReplacedWhole) {
    std::vector<KeyLight> first, second;
    for (int key = 1; key <= 104; ++key) {
        first.push_back({0, 1, kCustomKeyLightSet, key, 0x0000FF});
        second.push_back({0, 2, kCustomKeyLightSet, key, 0x00FF00});
    }
    // A row in set 129 is added beforehand to check that replacing the custom set leaves other
    // sets alone.
    ASSERT_EQ(m_store.AddKeyLights({{0, 1, 129, 5, 1}}), 1);
    ASSERT_TRUE(m_store.ReplaceCustomKeyLights(first));
    // The trigger fails the very last key (code 104), so the replace rolls back after 103 good
    // inserts and every key still reads blue.
    ASSERT_TRUE(FailInsertsWhere("t_key_light_data", "key_code", 104));
    EXPECT_FALSE(m_store.ReplaceCustomKeyLights(second));
    std::vector<KeyLight> read;
    ASSERT_EQ(m_store.ListKeyLights(kCustomKeyLightSet, read), 104);
    EXPECT_EQ(read[103].color, 0x0000FF);
    EXPECT_EQ(m_store.ListKeyLights(129, read), 1) << "other sets are left alone";
    // After the delete, the custom set lists no rows.
    EXPECT_TRUE(m_store.DeleteCustomKeyLights());
    EXPECT_EQ(m_store.ListKeyLights(kCustomKeyLightSet, read), 0);
}

// Two layers on profile 1 with fore mode 1; ids are 1 and 2 in insertion order.
TEST_F(ProfileStoreTest, MusicLayerUpdatesItsOwnRow) {
    ASSERT_EQ(m_store.AddMusicLayer(L"one", 1), 1);
    ASSERT_EQ(m_store.AddMusicLayer(L"two", 1), 2);
    MusicLayer layer;
    ASSERT_TRUE(m_store.GetMusicLayer(2, layer));
    layer.deviceIndex = 3;
    layer.foreMode = 17;
    layer.foreAmplitude = 150;
    layer.backMode = 2;
    layer.backBrightness = 40;
    // The update writes the five changed fields to row 2 only; row 1 keeps amplitude 300 and back
    // brightness 100.
    ASSERT_TRUE(m_store.UpdateMusicLayer(layer));
    EXPECT_EQ(Rows("SELECT * FROM t_musiclayer_data"),
              (std::vector<std::string>{"1|1|one|0|1|300|0|100|0", "2|1|two|3|17|150|2|40|0"}));
    EXPECT_EQ(m_store.CountMusicLayers(), 2);
    // Added layers start with sel 0, so nothing is selected; SelectMusicLayer with no arguments
    // makes layer 1 the selected one.
    EXPECT_EQ(m_store.GetSelectedMusicLayer(), 0);
    EXPECT_TRUE(m_store.SelectMusicLayer());
    EXPECT_EQ(m_store.GetSelectedMusicLayer(), 1);
}

// Each refused name holds a separator, a parent-directory part, a drive or share prefix, a
// reserved device name in any case, a control character or '?', or is empty; note that "x..y" is
// refused as well.
TEST_F(ProfileStoreTest, KeyboardNamesCannotLeaveTheDatabaseFolder) {
    const wchar_t* refused[] = {
        L"",     L"..",   L"../evil", L"..\\evil", L"a/b",  L"a\\b", L"C:evil", L"\\\\host\\share",
        L"/abs", L"x..y", L"NUL",     L"com1",     L"a\tb", L"a?b"};
    // Each refused name must fail Open, leave the store closed and make DatabasePath return an
    // empty string.
    for (const wchar_t* name : refused) {
        ProfileStore store;
        EXPECT_FALSE(store.Open(Folder(), name)) << WideToUtf8(name);
        EXPECT_FALSE(store.IsOpen()) << WideToUtf8(name);
        EXPECT_EQ(ProfileStore::DatabasePath(Folder(), name), L"") << WideToUtf8(name);
    }
    // Counting files under the whole test folder proves that no refused name created a file
    // anywhere in it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1u) << "only the fixture's own database";
    // An accepted name may contain spaces, dots and hyphens and maps to
    // <folder>/db/<name>_data_v1.db, using either separator.
    const std::wstring path = ProfileStore::DatabasePath(L"data", L"M614-RGB v2.0");
    EXPECT_TRUE(path == L"data/db/M614-RGB v2.0_data_v1.db" ||
                path == L"data\\db\\M614-RGB v2.0_data_v1.db")
        << WideToUtf8(path);
}

// After Close, each call must fail: adds return 0, setters return false and counts return 0.
TEST_F(ProfileStoreTest, ClosedStoreFailsEveryOperation) {
    ASSERT_TRUE(m_store.Close());
    EXPECT_FALSE(m_store.IsOpen());
    ProfileRecord record;
    EXPECT_EQ(m_store.AddProfile(record), 0);
    EXPECT_EQ(m_store.AddMacro(L"m"), 0);
    EXPECT_EQ(m_store.SaveKeyAssignment(Assignment(1, 30, 2, 65)), 0);
    EXPECT_FALSE(m_store.SetActiveProfile(1));
    EXPECT_EQ(m_store.CountLightSettings(1), 0);
    // The list starts with one element and must come back empty, so list calls clear the output
    // even when they fail.
    std::vector<MacroInfo> macros(1);
    EXPECT_EQ(m_store.ListMacros(macros), 0);
    EXPECT_TRUE(macros.empty());
}

// The file is deleted while m_store still has it open; the next Open must create an empty
// database, because Open itself adds no default profiles.
TEST_F(ProfileStoreTest, ResetDeletesTheFileAndOpenCreatesAFreshOne) {
    ASSERT_TRUE(m_store.CreateDefaultProfiles(L"P"));
    ASSERT_TRUE(m_store.DeleteDatabaseFile(Folder(), kKeyboard));
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
    ASSERT_TRUE(m_store.Open(Folder(), kKeyboard));
    std::vector<ProfileRecord> list;
    EXPECT_EQ(m_store.ListProfiles(list), 0);
}

// The writer thread replaces 20 records with one generation value per pass while this thread lists
// them on the same store.
TEST_F(ProfileStoreTest, ReadersNeverSeeHalfAReplacedSet) {
    const int id = m_store.AddMacro(L"m");
    ASSERT_TRUE(m_store.ReplaceMacroRecords(id, Records(id, std::vector<int>(20, 0))));
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        for (int generation = 1; generation <= 20; ++generation) {
            m_store.ReplaceMacroRecords(id, Records(id, std::vector<int>(20, generation)));
        }
        stop = true;
    });
    int torn = 0;
    std::vector<MacroRecord> list;
    while (!stop) {
        m_store.ListMacroRecords(id, list);
        // A read counts as torn when it has the wrong size or its first and last values differ;
        // the size check comes first, so front() is never called on an empty list.
        torn += list.size() != 20 || list.front().value != list.back().value ? 1 : 0;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

} // namespace

namespace {

// The default mode 4 matches the third entry, "303", so the third row is the one expected to be
// active.
DeviceDescription DescriptionWithModes() {
    DeviceDescription description;
    // The layout's own order, not the modes' numbers, is the rows' order.
    description.lightModes = {{L"305", 9, 0x100}, {L"301", 1, 0x41}, {L"303", 4, 0x200}};
    description.defaultBrightness = 3;
    description.defaultSpeed = 2;
    description.defaultLightMode = 4;
    return description;
}

} // namespace

// DescriptionLightDefaults turns the description into LightDefaults: rows follow the layout's
// order, brightness 3 and speed 2 fill every row, and attributes 0x100, 0x41 and 0x200 read back
// as 256, 65 and 512.
TEST_F(ProfileStoreTest, NewDatabaseLightRowsFollowTheLayoutsModes) {
    ASSERT_TRUE(
        m_store.CreateDefaultLightSettings(DescriptionLightDefaults(DescriptionWithModes())));
    EXPECT_EQ(Rows("SELECT * FROM t_light_data"),
              (std::vector<std::string>{"1|1|305|9|3|2|0|1|0|255|256|0|0",
                                        "2|1|301|1|3|2|0|1|0|255|65|0|0",
                                        "3|1|303|4|3|2|0|1|0|255|512|0|1"}));
    // The active mode is reported as mode number 4, although its row id is 3.
    EXPECT_EQ(m_store.GetActiveLightMode(1), 4);
}

// The trigger fails the mode-4 row, which is the third insert, after two rows have already gone
// in.
TEST_F(ProfileStoreTest, DefaultLightRowsAreAllOrNothing) {
    ASSERT_TRUE(FailInsertsWhere("t_light_data", "mode", 4));
    EXPECT_FALSE(
        m_store.CreateDefaultLightSettings(DescriptionLightDefaults(DescriptionWithModes())));
    EXPECT_EQ(Rows("SELECT count(*) FROM t_light_data"), std::vector<std::string>{"0"})
        << "a half-made table would keep the next start from making it whole";
    // Dropping the trigger by its name lets the same call succeed and create all three rows, since
    // the failed attempt left nothing behind.
    ASSERT_TRUE(Exec("DROP TRIGGER fail_t_light_data"));
    ASSERT_TRUE(
        m_store.CreateDefaultLightSettings(DescriptionLightDefaults(DescriptionWithModes())));
    EXPECT_EQ(Rows("SELECT count(*) FROM t_light_data"), std::vector<std::string>{"3"});
}

// The worker reads the painted set for task 8 while the page stores the next one.
TEST_F(ProfileStoreTest, WorkerNeverReadsHalfAReplacedColourSet) {
    // Builds the full 104-key custom set in a single colour, so a mixed read shows up as differing
    // first and last colours.
    const auto set = [](int colour) {
        std::vector<KeyLight> keys;
        for (int key = 1; key <= 104; ++key) {
            keys.push_back({0, 1, kCustomKeyLightSet, key, colour});
        }
        return keys;
    };
    ASSERT_TRUE(m_store.ReplaceCustomKeyLights(set(0)));
    std::atomic<bool> stop = false;
    // The page thread writes colours 1 to 30 while this thread keeps listing; the same
    // short-circuit check guards front() against an empty list.
    std::thread page([&] {
        for (int colour = 1; colour <= 30; ++colour) {
            m_store.ReplaceCustomKeyLights(set(colour));
        }
        stop = true;
    });
    int torn = 0;
    std::vector<KeyLight> read;
    while (!stop) {
        m_store.ListKeyLights(kCustomKeyLightSet, read);
        torn += read.size() != 104 || read.front().color != read.back().color ? 1 : 0;
    }
    page.join();
    EXPECT_EQ(torn, 0);
}
