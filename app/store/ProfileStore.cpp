/*
 * Keeps a keyboard's profiles, key assignments, macros, lighting and music layer in one SQLite
 * file per keyboard, opened by Open under folder\db and given its tables by CreateSchema. Every
 * statement goes through Prepare, which binds int and text parameters by position, and then
 * through Run, Insert, Query or Count. Insert and the Add methods return the new row id, and 0 on
 * any failure. Atomically wraps several statements in one transaction; nested calls join the
 * outermost one, which alone commits. The Read functions map SELECT * columns by position, so they
 * depend on the column order in kSchema.
 */
#include "app/store/ProfileStore.h"

#include "app/core/FilePath.h"
#include "app/core/TextCodec.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Creation order and text are part of the file format.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS t_configdata(config_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, key TEXT, value TEXT);",
    "CREATE TABLE IF NOT EXISTS t_profile_data(profile INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT, status INTEGER, app TEXT, type INTEGER);",
    "CREATE INDEX IF NOT EXISTS profileindex ON t_profile_data(profile);",
    "CREATE TABLE IF NOT EXISTS t_key_macro_data(key_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, fn_layer INTEGER, key_code INTEGER, layout_value INTEGER, "
    "layout_desc TEXT, macro_type INTEGER, macro_value INTEGER, macro_value2 INTEGER, "
    "macro_value3 INTEGER, macro_desc TEXT);",
    "CREATE INDEX IF NOT EXISTS keyindex ON t_key_macro_data(key_id);",
    "CREATE TABLE IF NOT EXISTS t_key_otherdata(macro_value INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_desc TEXT, param TEXT, type INTEGER);",
    "CREATE INDEX IF NOT EXISTS otheridindex ON t_key_otherdata(macro_value);",
    "CREATE TABLE IF NOT EXISTS t_macro_data(macro_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "play_times INTEGER, delay_type INTEGER, delay_time INTEGER, link_count INTEGER, "
    "name TEXT);",
    "CREATE INDEX IF NOT EXISTS macroidindex ON t_macro_data(macro_id);",
    "CREATE TABLE IF NOT EXISTS t_macrorecord(record_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "macro_id INTEGER, type INTEGER, record_index INTEGER, desc TEXT, value INTEGER, "
    "delay_time INTEGER);",
    "CREATE INDEX IF NOT EXISTS macrorecordindex ON t_macrorecord(record_id);",
    "CREATE TABLE IF NOT EXISTS t_light_data(light_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, name TEXT, mode INTEGER, brightness INTEGER, speed INTEGER, "
    "direction INTEGER, colorful INTEGER, colorindex INTEGER, color_value INTEGER, "
    "config_func INTEGER, reserved INTEGER, status INTEGER);",
    "CREATE INDEX IF NOT EXISTS lightindex ON t_light_data(light_id);",
    "CREATE TABLE IF NOT EXISTS t_key_light_data(keylight_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT, profile INTEGER, light_id INTEGER, key_code INTEGER, key_rgb INTEGER);",
    "CREATE INDEX IF NOT EXISTS keylightindex ON t_key_light_data(keylight_id);",
    "CREATE TABLE IF NOT EXISTS t_musiclayer_data(layer_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "profile INTEGER, name TEXT, deviceindex INTEGER, foremode INTEGER, "
    "fore_amplitude INTEGER, backmode INTEGER, backb_right INTEGER, sel INTEGER);",
    "CREATE INDEX IF NOT EXISTS musiclayerindex ON t_musiclayer_data(layer_id);",
};

// Shared by AddMacro and InsertMacro. The parameters follow the column list, so play_times comes
// first and the name last.
constexpr const char* kInsertMacro = "INSERT INTO t_macro_data(play_times, delay_type, "
                                     "delay_time, link_count, name) VALUES (?, ?, ?, ?, ?);";
constexpr const char* kInsertMacroRecord =
    "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) "
    "VALUES (?, ?, ?, ?, ?, ?);";
constexpr const char* kInsertKeyLight =
    "INSERT INTO t_key_light_data(profile, light_id, key_code, key_rgb) VALUES (?, ?, ?, ?);";
constexpr const char* kInsertConfig =
    "INSERT INTO t_configdata(profile, key, value) VALUES (?, ?, ?);";

// Written under profile 1 when the default profiles are created.
constexpr std::pair<const wchar_t*, const wchar_t*> kDefaultConfig[] = {
    {L"version", L"1.0.1"},     {L"keyboard_layout", L"1"}, {L"fn_layer", L"0"},
    {L"lightmode", L"1"},       {L"sleep_light", L"1"},     {L"userlight", L"0"},
    {L"customlight_run", L"0"}, {L"gamemode", L"0"},        {L"disable_alttab", L"0"},
    {L"disable_altf4", L"0"},   {L"disable_win", L"0"},
};

// The table's columns run profile, name, status, app, type; status (column 2) is passed last here.
ProfileRecord ReadProfile(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetText(1), row.GetText(3), row.GetInt(4), row.GetInt(2)};
}

KeyAssignment ReadAssignment(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetInt(1),  row.GetInt(2),  row.GetInt(3),
            row.GetInt(4), row.GetText(5), row.GetInt(6),  row.GetInt(7),
            row.GetInt(8), row.GetInt(9),  row.GetText(10)};
}

// The columns run id, play_times, delay_type, delay_time, link_count, name. Here the name (5) and
// link_count (4) are passed before the three playback values.
MacroInfo ReadMacro(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetText(5), row.GetInt(4),
            row.GetInt(1), row.GetInt(2),  row.GetInt(3)};
}

// desc (column 4) is passed last, after value and delay_time.
MacroRecord ReadMacroRecord(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetInt(1), row.GetInt(2), row.GetInt(3),
            row.GetInt(5), row.GetInt(6), row.GetText(4)};
}

LightSetting ReadLightSetting(const SQLiteStatement& row) {
    return {row.GetInt(0),  row.GetInt(1),  row.GetText(2), row.GetInt(3), row.GetInt(4),
            row.GetInt(5),  row.GetInt(6),  row.GetInt(7),  row.GetInt(8), row.GetInt(9),
            row.GetInt(10), row.GetInt(11), row.GetInt(12)};
}

KeyLight ReadKeyLight(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetInt(1), row.GetInt(2), row.GetInt(3), row.GetInt(4)};
}

MusicLayer ReadMusicLayer(const SQLiteStatement& row) {
    return {row.GetInt(0), row.GetInt(1), row.GetText(2), row.GetInt(3), row.GetInt(4),
            row.GetInt(5), row.GetInt(6), row.GetInt(7),  row.GetInt(8)};
}

// Compares the part before the first full stop, upper-cased in ASCII, with the device names
// Windows reserves. "nul.kbd" and "Com3" match; "CONSOLE" and "COM10" do not.
bool IsReservedDeviceName(std::wstring_view name) {
    std::wstring upper;
    for (wchar_t c : name.substr(0, name.find(L'.'))) {
        upper += (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    for (const wchar_t* reserved : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (upper == reserved) {
            return true;
        }
    }
    return upper.size() == 4 && (upper.starts_with(L"COM") || upper.starts_with(L"LPT")) &&
           upper[3] >= L'0' && upper[3] <= L'9';
}

} // namespace

// One store for the program, created on first use; its destructor closes the database.
ProfileStore& ProfileStore::Instance() {
    static ProfileStore store;
    return store;
}

ProfileStore::~ProfileStore() { Close(); }

// The name becomes part of the database path. It is therefore rejected when empty, when it
// contains "..", when it is a reserved device name, or when it holds a control character, DEL or a
// character Windows forbids in file names.
bool ProfileStore::IsValidKeyboardName(std::wstring_view keyboardName) {
    if (keyboardName.empty() || keyboardName.find(L"..") != std::wstring_view::npos ||
        IsReservedDeviceName(keyboardName)) {
        return false;
    }
    for (wchar_t c : keyboardName) {
        if (c < 0x20 || c == 0x7F ||
            std::wstring_view(L"/\\:*?\"<>|").find(c) != std::wstring_view::npos) {
            return false;
        }
    }
    return true;
}

std::wstring ProfileStore::DatabasePath(const std::wstring& folder,
                                        std::wstring_view keyboardName) {
    // An invalid name gives an empty path, which Open and DeleteDatabaseFile treat as failure.
    if (!IsValidKeyboardName(keyboardName)) {
        return {};
    }
#ifdef _WIN32
    constexpr wchar_t kSeparator = L'\\';
#else
    constexpr wchar_t kSeparator = L'/';
#endif
    std::wstring path = folder;
    // A separator is added only when the folder lacks one: "C:\App" and "C:\App\" both give
    // "C:\App\db\K1_data_v1.db" for "K1". An empty folder gives the relative "db\K1_data_v1.db".
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
        path += kSeparator;
    }
    return path + L"db" + kSeparator + std::wstring(keyboardName) + L"_data_v1.db";
}

bool ProfileStore::Open(const std::wstring& folder, std::wstring_view keyboardName) {
    // Open holds m_lock while CreateSchema takes it again, so the lock is re-entered by the same
    // thread here and in the nested Atomically, Run and Query calls.
    std::lock_guard lock(m_lock);
    const std::wstring path = DatabasePath(folder, keyboardName);
    if (path.empty()) {
        m_opened = false;
        return false;
    }
    // The path is compared and stored as UTF-8, the form SQLite takes file names in.
    const std::string utf8 = WideToUtf8(path);
    // Opening the file that is already open keeps the connection as it is.
    if (m_db.IsOpen() && utf8 == m_path) {
        m_opened = true;
        return true;
    }
    // If the connection will not close, the store is marked closed and the old file stays in use.
    if (!m_db.Close()) {
        m_opened = false;
        return false;
    }
    // m_path must be set before CreateSchema, because OpenLocked opens whatever m_path holds.
    m_path = utf8;
    std::error_code ignored;
    // The db folder is created if missing. A failure here is not reported by itself, but it makes
    // the open in CreateSchema fail.
    std::filesystem::create_directories(PathFromWide(path).parent_path(), ignored);
    m_opened = CreateSchema();
    return m_opened;
}

bool ProfileStore::CreateSchema() {
    std::lock_guard lock(m_lock);
    // Returns early when a connection exists, so this opens and builds tables only on a closed
    // store; Open closes first for that reason.
    if (m_db.IsOpen()) {
        return true;
    }
    if (!OpenLocked(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX)) {
        return false;
    }
    // Also run on existing files: a file whose creation was cut short by a crash gets its
    // tables here instead of failing every operation from then on.
    if (!EnsureSchema()) {
        // The connection is closed when the tables cannot be made, so IsOpen reports false instead
        // of leaving a half-built file in use.
        m_db.Close();
        return false;
    }
    return true;
}

// An empty path, as before any successful Open, opens nothing.
bool ProfileStore::OpenLocked(int flags) { return !m_path.empty() && m_db.OpenFile(m_path, flags); }

bool ProfileStore::EnsureSchema() {
    // Every statement uses IF NOT EXISTS, so on a complete file nothing changes. They run in one
    // transaction, so a partial schema is never committed.
    return Atomically([this] {
        for (const char* statement : kSchema) {
            if (m_db.Execute(statement) != SQLITE_OK) {
                return false;
            }
        }
        return true;
    });
}

bool ProfileStore::Close() {
    std::lock_guard lock(m_lock);
    // m_opened is cleared even when the connection fails to close.
    m_opened = false;
    return m_db.Close();
}

bool ProfileStore::DeleteDatabaseFile(const std::wstring& folder, std::wstring_view keyboardName) {
    std::lock_guard lock(m_lock);
    const std::wstring path = DatabasePath(folder, keyboardName);
    if (path.empty()) {
        return false;
    }
    // The connection is closed only when this is the file it has open; another keyboard's file is
    // deleted without touching the connection.
    if (m_db.IsOpen() && WideToUtf8(path) == m_path && !Close()) {
        return false;
    }
    std::error_code error;
    std::filesystem::remove(PathFromWide(path), error);
    // A journal left by an interrupted transaction belongs to the deleted file and must not
    // be played back into the next one.
    std::filesystem::remove(PathFromWide(path + L"-journal"), error);
    // Success means the file is gone, so a file that never existed also counts as deleted. The
    // removal errors themselves are not returned.
    return !std::filesystem::exists(PathFromWide(path), error);
}

bool ProfileStore::IsOpen() const {
    std::lock_guard lock(m_lock);
    // Both conditions are needed, because the connection can still be open with m_opened false,
    // for example after Open was given an invalid name.
    return m_opened && m_db.IsOpen();
}

bool ProfileStore::Atomically(const std::function<bool()>& body) {
    std::lock_guard lock(m_lock);
    // Inside another Atomically call the body simply runs. Its failure is returned to the outer
    // body, whose result decides whether anything commits.
    if (m_transactionDepth > 0) {
        return body();
    }
    SQLiteAutoTransaction transaction(m_db);
    // When no transaction could be started, the body is not run at all.
    if (!transaction.IsActive()) {
        return false;
    }
    // The depth is raised only around the body, so calls made from inside it join this transaction
    // instead of starting their own.
    ++m_transactionDepth;
    const bool done = body();
    --m_transactionDepth;
    // Commit is attempted only when the body succeeded; a false from either reaches the caller.
    return done && transaction.Commit();
}

bool ProfileStore::Prepare(SQLiteStatement& statement, std::string_view sql,
                           std::initializer_list<Param> params) {
    if (m_db.Prepare(statement, sql) != SQLITE_OK) {
        return false;
    }
    // SQLite numbers parameters from 1, in the order the initializer list gives them. An int
    // alternative binds as an integer, and the other alternative as text.
    int index = 1;
    for (const Param& param : params) {
        const int result = std::holds_alternative<int>(param)
                               ? statement.BindInt(index, std::get<int>(param))
                               : statement.BindText(index, std::get<std::wstring_view>(param));
        if (result != SQLITE_OK) {
            return false;
        }
        ++index;
    }
    return true;
}

bool ProfileStore::Run(std::string_view sql, std::initializer_list<Param> params) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    return Prepare(statement, sql, params) && IsStepSuccess(statement.Step());
}

int ProfileStore::Insert(std::string_view sql, std::initializer_list<Param> params) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    // Anything other than SQLITE_DONE, including a returned row, counts as failure.
    if (!Prepare(statement, sql, params) || statement.Step() != SQLITE_DONE) {
        return 0;
    }
    const int64_t id = m_db.LastInsertId();
    // Ids that do not fit in int become 0, the value every caller reads as failure.
    return id > 0 && id <= INT32_MAX ? static_cast<int>(id) : 0;
}

bool ProfileStore::Query(std::string_view sql, std::initializer_list<Param> params,
                         const RowReader& onRow) {
    std::lock_guard lock(m_lock);
    SQLiteStatement statement;
    if (!Prepare(statement, sql, params)) {
        return false;
    }
    for (;;) {
        const int result = statement.Step();
        if (result == SQLITE_ROW) {
            // Rows are handed over as they are stepped. On an error after some rows, those rows
            // have already reached onRow and the result is false.
            onRow(statement);
        } else {
            return result == SQLITE_DONE;
        }
    }
}

int ProfileStore::Count(std::string_view sql, std::initializer_list<Param> params) {
    int count = 0;
    // Keeps the first column of the last row. A failed query leaves 0, so a count of 0 can also
    // come from a failed query.
    Query(sql, params, [&](const SQLiteStatement& row) { count = row.GetInt(0); });
    return count;
}

// Profiles.

int ProfileStore::AddProfile(const ProfileRecord& record) {
    // New profiles start inactive (status 0) with type 0; the record's status and type are not
    // written.
    return Insert("INSERT INTO t_profile_data(name, status, app, type) VALUES (?, ?, ?, ?);",
                  {record.name, 0, record.app, 0});
}

bool ProfileStore::DeleteProfile(int profileId) {
    return Run("DELETE FROM t_profile_data WHERE profile = ?", {profileId});
}

bool ProfileStore::RenameProfile(int profileId, std::wstring_view name) {
    return Run("UPDATE t_profile_data SET name = ? WHERE profile = ?", {name, profileId});
}

bool ProfileStore::GetProfileName(int profileId, std::wstring& name) {
    // name is cleared first, so it is empty when the profile is not found. Only the first matching
    // row is kept.
    name.clear();
    bool found = false;
    Query("SELECT name FROM t_profile_data WHERE profile = ?", {profileId},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  name = row.GetText(0);
                  found = true;
              }
          });
    return found;
}

int ProfileStore::ListProfiles(std::vector<ProfileRecord>& list) {
    list.clear();
    Query("SELECT * FROM t_profile_data", {},
          [&](const SQLiteStatement& row) { list.push_back(ReadProfile(row)); });
    return static_cast<int>(list.size());
}

int ProfileStore::CountProfiles() { return Count("SELECT count(*) FROM t_profile_data", {}); }

bool ProfileStore::SetActiveProfile(int profileId) {
    return Atomically([&] {
        // Clears every status and then sets one, in one transaction, so at most one profile ends
        // up active. An unknown id leaves none active, and the call still succeeds.
        return Run("UPDATE t_profile_data SET status = ?", {0}) &&
               Run("UPDATE t_profile_data SET status = ? WHERE profile = ?", {1, profileId});
    });
}

int ProfileStore::GetActiveProfile() {
    int id = 0;
    Query("SELECT profile FROM t_profile_data WHERE status = ?", {1},
          [&](const SQLiteStatement& row) {
              // Returns 0 when no profile is active; with several active, the first row returned
              // wins.
              if (id == 0) {
                  id = row.GetInt(0);
              }
          });
    return id;
}

// Key assignments.

bool ProfileStore::IsStoredAssignment(const KeyAssignment& r) {
    // A disabled key carries no values, yet differs from the key's default.
    return r.keyCode != 0 && (r.value != 0 || r.value2 != 0 || r.kind == kKindDisabled);
}

int ProfileStore::SaveKeyAssignment(const KeyAssignment& r) {
    // A key code of 0 names no key and is refused before any write.
    if (r.keyCode == 0) {
        return 0;
    }
    int id = 0;
    const bool saved = Atomically([&] {
        // The delete runs on every save, so a stored row is replaced, and an assignment that is
        // not stored resets the key to its default.
        if (!Run("DELETE FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and "
                 "key_code = ?",
                 {r.profile, r.layer, r.keyCode})) {
            return false;
        }
        if (!IsStoredAssignment(r)) {
            // This reset path returns 0 just like a failure. Callers that must tell them apart
            // check IsStoredAssignment first, as ImportProfileFile does.
            return true;
        }
        id = Insert("INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, "
                    "layout_desc, macro_type, macro_value, macro_value2, macro_value3, "
                    "macro_desc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                    {r.profile, r.layer, r.keyCode, r.layoutValue, r.layoutText, r.kind, r.value,
                     r.value2, r.value3, r.text});
        return id != 0;
    });
    // A commit that failed took the inserted row with it.
    return saved ? id : 0;
}

bool ProfileStore::GetKeyAssignment(int profile, int layer, int keyCode, KeyAssignment& record) {
    bool found = false;
    // Lookup uses the same profile, layer and key-code triple that SaveKeyAssignment replaces, so
    // at most one row is expected; the first is kept.
    Query("SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ? and key_code = ?",
          {profile, layer, keyCode}, [&](const SQLiteStatement& row) {
              if (!found) {
                  record = ReadAssignment(row);
                  found = true;
              }
          });
    return found;
}

int ProfileStore::ListKeyAssignments(int profile, int layer, std::vector<KeyAssignment>& list) {
    list.clear();
    Query("SELECT * FROM t_key_macro_data WHERE profile = ? and fn_layer = ?", {profile, layer},
          [&](const SQLiteStatement& row) { list.push_back(ReadAssignment(row)); });
    return static_cast<int>(list.size());
}

bool ProfileStore::DeleteProfileAssignments(int profile) {
    return Run("DELETE FROM t_key_macro_data WHERE profile = ?", {profile});
}

int ProfileStore::AddKeyOtherData(std::wstring_view text, std::wstring_view param, int type) {
    return Insert("INSERT INTO t_key_otherdata(macro_desc, param, type) VALUES (?, ?, ?);",
                  {text, param, type});
}

bool ProfileStore::GetKeyOtherData(int id, std::wstring& text, std::wstring& param, int& type) {
    bool found = false;
    // macro_value is this table's primary key, so id selects at most one row.
    Query("SELECT macro_desc, param, type FROM t_key_otherdata WHERE macro_value = ?", {id},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  text = row.GetText(0);
                  param = row.GetText(1);
                  type = row.GetInt(2);
                  found = true;
              }
          });
    return found;
}

// Macros.

int ProfileStore::AddMacro(std::wstring_view name) {
    // A macro added by name starts with play_times 1, delay_type 1, delay_time 0 and link_count 0.
    return Insert(kInsertMacro, {1, 1, 0, 0, name});
}

int ProfileStore::InsertMacro(const MacroInfo& info) {
    return Insert(kInsertMacro,
                  {info.playTimes, info.delayType, info.delayTime, info.linkCount, info.name});
}

bool ProfileStore::RenameMacro(int macroId, std::wstring_view name) {
    return Run("UPDATE t_macro_data SET name = ? WHERE macro_id = ?", {name, macroId});
}

bool ProfileStore::UpdateMacroPlayback(const MacroInfo& info) {
    return Run("UPDATE t_macro_data SET play_times = ?, delay_type = ?, delay_time = ? WHERE "
               "macro_id = ?",
               {info.playTimes, info.delayType, info.delayTime, info.macroId});
}

bool ProfileStore::DeleteMacro(int macroId) {
    return Atomically([&] {
        // Removes the macro, its records and every macro-kind key assignment pointing at it in one
        // transaction, so no key stays bound to the removed id.
        return Run("DELETE FROM t_macro_data WHERE macro_id = ?", {macroId}) &&
               Run("DELETE FROM t_macrorecord WHERE macro_id = ?", {macroId}) &&
               Run("DELETE FROM t_key_macro_data WHERE macro_type = ? and macro_value = ?",
                   {kKindMacro, macroId});
    });
}

bool ProfileStore::GetMacroPlayTimes(int macroId, int& times) {
    bool found = false;
    Query("SELECT play_times FROM t_macro_data WHERE macro_id = ?", {macroId},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  times = row.GetInt(0);
                  found = true;
              }
          });
    return found;
}

bool ProfileStore::GetMacro(int macroId, MacroInfo& info) {
    bool found = false;
    Query("SELECT * FROM t_macro_data WHERE macro_id = ?", {macroId},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  info = ReadMacro(row);
                  found = true;
              }
          });
    return found;
}

int ProfileStore::ListMacros(std::vector<MacroInfo>& list) {
    list.clear();
    // The macro table has no profile column, so every macro in the database is listed.
    Query("SELECT * FROM t_macro_data", {},
          [&](const SQLiteStatement& row) { list.push_back(ReadMacro(row)); });
    return static_cast<int>(list.size());
}

int ProfileStore::AddMacroRecord(const MacroRecord& r) {
    return Insert(kInsertMacroRecord, {r.macroId, r.type, r.index, r.text, r.value, r.delayTime});
}

bool ProfileStore::AddMacroRecords(const std::vector<MacroRecord>& list) {
    return Atomically([&] {
        for (const MacroRecord& record : list) {
            // Records are stored with their own macroId and index, and one failed insert makes the
            // whole list fail.
            if (AddMacroRecord(record) == 0) {
                return false;
            }
        }
        return true;
    });
}

bool ProfileStore::ReplaceMacroRecords(int macroId, const std::vector<MacroRecord>& list) {
    return Atomically([&] {
        if (!DeleteMacroRecords(macroId)) {
            return false;
        }
        for (MacroRecord record : list) {
            // Each copy is bound to macroId whatever it held, so records read from a file or taken
            // from another macro can be passed as they are. Their indexes are kept.
            record.macroId = macroId;
            if (AddMacroRecord(record) == 0) {
                return false;
            }
        }
        return true;
    });
}

int ProfileStore::ListMacroRecords(int macroId, std::vector<MacroRecord>& list) {
    list.clear();
    // Sorted by record_index, so the list follows the stored index order and not the insertion
    // order.
    Query("SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC", {macroId},
          [&](const SQLiteStatement& row) { list.push_back(ReadMacroRecord(row)); });
    return static_cast<int>(list.size());
}

bool ProfileStore::DeleteMacroRecords(int macroId) {
    return Run("DELETE FROM t_macrorecord WHERE macro_id = ?", {macroId});
}

int ProfileStore::CountMacroActions(int macroId) {
    int count = 0;
    Query("SELECT * FROM t_macrorecord WHERE macro_id = ? ORDER BY record_index ASC", {macroId},
          [&](const SQLiteStatement& row) { count += row.GetInt(2) != 1 ? 1 : 0; });
    return count;
}

// Lighting.

int ProfileStore::CountLightSettings(int profile) {
    return Count("select count(*) FROM t_light_data WHERE profile = ?", {profile});
}

int ProfileStore::AddLightSetting(const LightSetting& r) {
    // modeAttribute is stored in the config_func column.
    return Insert("INSERT INTO t_light_data(profile, name, mode, brightness, speed, direction, "
                  "colorful, colorindex, color_value, config_func, reserved, status) VALUES "
                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                  {r.profile, r.name, r.mode, r.brightness, r.speed, r.direction, r.colorful,
                   r.colorIndex, r.colorValue, r.modeAttribute, r.reserved, r.status});
}

bool ProfileStore::UpdateLightSetting(int profile, int mode, const LightSetting& r) {
    // Rows are found by profile and mode, not by light_id. The name, mode and status are left as
    // they are.
    return Run("UPDATE t_light_data SET brightness = ?, speed = ?, direction = ?, colorful = ?, "
               "colorindex = ?, color_value = ?, config_func = ?, reserved = ? WHERE profile = ? "
               "and mode = ?",
               {r.brightness, r.speed, r.direction, r.colorful, r.colorIndex, r.colorValue,
                r.modeAttribute, r.reserved, profile, mode});
}

// Entering the lighting tab names the mode that is already the active one: a synced
// transaction on the user-interface thread would change nothing.
bool ProfileStore::SetActiveLightMode(int profile, int mode) {
    std::vector<std::pair<int, int>> active;
    // Reads the active rows across all profiles. Only when exactly one is active, and it is this
    // profile and mode, does the call return without writing.
    Query("SELECT profile, mode FROM t_light_data WHERE status = ?", {1},
          [&](const SQLiteStatement& row) { active.emplace_back(row.GetInt(0), row.GetInt(1)); });
    if (active == std::vector<std::pair<int, int>>{{profile, mode}}) {
        return true;
    }
    return Atomically([&] {
        // Otherwise the light rows of every profile are cleared before the one is set, so at most
        // one light row is active in the whole database. A profile and mode with no row leaves
        // none active.
        return Run("UPDATE t_light_data SET status = ?", {0}) &&
               Run("UPDATE t_light_data SET status = ? WHERE profile = ? and mode = ?",
                   {1, profile, mode});
    });
}

int ProfileStore::GetActiveLightMode(int profile) {
    // Returns 0 when the profile has no active row.
    int mode = 0;
    bool found = false;
    Query("SELECT mode FROM t_light_data WHERE profile = ? and status = ?", {profile, 1},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  mode = row.GetInt(0);
                  found = true;
              }
          });
    return mode;
}

bool ProfileStore::GetLightSetting(int profile, int mode, LightSetting& record) {
    bool found = false;
    Query("SELECT * FROM t_light_data WHERE profile = ? AND mode = ?", {profile, mode},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  record = ReadLightSetting(row);
                  found = true;
              }
          });
    return found;
}

int ProfileStore::ListLightSettings(int profile, std::vector<LightSetting>& list) {
    list.clear();
    Query("SELECT * FROM t_light_data WHERE profile = ?", {profile},
          [&](const SQLiteStatement& row) { list.push_back(ReadLightSetting(row)); });
    return static_cast<int>(list.size());
}

int ProfileStore::AddKeyLights(const std::vector<KeyLight>& list) {
    const bool stored = Atomically([&] {
        for (const KeyLight& light : list) {
            if (Insert(kInsertKeyLight,
                       {light.profile, light.lightId, light.keyCode, light.color}) == 0) {
                return false;
            }
        }
        return true;
    });
    // Returns the count on success and 0 on failure, so an empty list also returns 0;
    // ReplaceCustomKeyLights checks for an empty list itself.
    return stored ? static_cast<int>(list.size()) : 0;
}

bool ProfileStore::DeleteCustomKeyLights() {
    // Only the kCustomKeyLightSet set is cleared; the other light sets keep their key colours.
    return Run("DELETE FROM t_key_light_data WHERE light_id = ?", {kCustomKeyLightSet});
}

bool ProfileStore::ReplaceCustomKeyLights(const std::vector<KeyLight>& list) {
    return Atomically([&] {
        return DeleteCustomKeyLights() &&
               (list.empty() || AddKeyLights(list) == static_cast<int>(list.size()));
    });
}

int ProfileStore::ListKeyLights(int lightId, std::vector<KeyLight>& list) {
    list.clear();
    // Lists a light set across every profile.
    Query("SELECT * FROM t_key_light_data WHERE light_id = ?", {lightId},
          [&](const SQLiteStatement& row) { list.push_back(ReadKeyLight(row)); });
    return static_cast<int>(list.size());
}

// Music layer.

int ProfileStore::CountMusicLayers() {
    // Music layer rows are all written under profile 1 by AddMusicLayer.
    return Count("select count(*) FROM t_musiclayer_data WHERE profile = ?", {1});
}

int ProfileStore::AddMusicLayer(std::wstring_view name, int foreMode) {
    // An amplitude of 300 and a background brightness of 100 match MusicControls' defaults. The
    // device index, background mode and selection start at 0.
    return Insert("INSERT INTO t_musiclayer_data(profile, name, deviceindex, foremode, "
                  "fore_amplitude, backmode, backb_right, sel) VALUES (?, ?, ?, ?, ?, ?, ?, ?);",
                  {1, name, 0, foreMode, 300, 0, 100, 0});
}

bool ProfileStore::GetMusicLayer(int layerId, MusicLayer& layer) {
    bool found = false;
    Query("SELECT * FROM t_musiclayer_data WHERE layer_id = ?", {layerId},
          [&](const SQLiteStatement& row) {
              if (!found) {
                  layer = ReadMusicLayer(row);
                  found = true;
              }
          });
    return found;
}

bool ProfileStore::UpdateMusicLayer(const MusicLayer& layer) {
    return Run("UPDATE t_musiclayer_data SET deviceindex= ?, foremode= ?, fore_amplitude = ?, "
               "backmode= ?, backb_right= ? WHERE layer_id = ?",
               {layer.deviceIndex, layer.foreMode, layer.foreAmplitude, layer.backMode,
                layer.backBrightness, layer.layerId});
}

bool ProfileStore::SelectMusicLayer() {
    return Atomically([&] {
        // Clears the selection on every profile-1 layer and then selects layer_id 1, so the first
        // layer created becomes the selected one.
        return Run("UPDATE t_musiclayer_data SET sel = ? WHERE profile = ?", {0, 1}) &&
               Run("UPDATE t_musiclayer_data SET sel = ? WHERE profile = ? AND layer_id = ?",
                   {1, 1, 1});
    });
}

int ProfileStore::GetSelectedMusicLayer() {
    int id = 0;
    Query("SELECT layer_id FROM t_musiclayer_data WHERE profile = ? AND sel = ?", {1, 1},
          [&](const SQLiteStatement& row) {
              // Returns 0 when no layer is selected.
              if (id == 0) {
                  id = row.GetInt(0);
              }
          });
    return id;
}

// Defaults.

bool ProfileStore::WriteDefaultConfig() {
    return Atomically([&] {
        // One row per pair, all under profile 1. When called from CreateDefaultProfiles it joins
        // that transaction, so a failed pair cancels the profiles too.
        for (const auto& [key, value] : kDefaultConfig) {
            if (Insert(kInsertConfig, {1, key, value}) == 0) {
                return false;
            }
        }
        return true;
    });
}

bool ProfileStore::CreateDefaultProfiles(std::wstring_view namePrefix) {
    return Atomically([&] {
        // Any existing profile means the database was set up already, so nothing is added and the
        // call succeeds.
        if (Count("SELECT count(*) FROM t_profile_data", {}) > 0) {
            return true;
        }
        int first = 0;
        for (int number = 1; number <= 3; ++number) {
            ProfileRecord record;
            // Example: the prefix "Profile" gives "Profile 1", "Profile 2" and "Profile 3".
            record.name = std::wstring(namePrefix) + L" " + std::to_wstring(number);
            const int id = AddProfile(record);
            // The config rows are written right after the first profile, inside the same
            // transaction.
            if (id == 0 || (number == 1 && !WriteDefaultConfig())) {
                return false;
            }
            first = first == 0 ? id : first;
        }
        // The first of the three becomes the active profile.
        return SetActiveProfile(first);
    });
}

bool ProfileStore::CreateDefaultLightSettings(const LightDefaults& defaults) {
    return Atomically([&] {
        // Here light rows are made for profile 1 only, and any row there means they were made
        // already.
        if (CountLightSettings(1) > 0) {
            return true;
        }
        for (const LightModeDefault& entry : defaults.modes) {
            LightSetting setting;
            setting.profile = 1;
            setting.name = entry.name;
            setting.mode = entry.mode;
            setting.brightness = defaults.brightness;
            setting.speed = defaults.speed;
            setting.colorful = 1;
            // Each mode starts colourful with colour value 255 and the description's brightness
            // and speed. The other fields keep LightSetting's defaults.
            setting.colorValue = 255;
            setting.modeAttribute = entry.attribute;
            if (AddLightSetting(setting) == 0) {
                return false;
            }
        }
        // With no modes there is nothing to activate. Otherwise the description's default mode
        // becomes the active one, and a default mode with no row leaves no light row active.
        return defaults.modes.empty() || SetActiveLightMode(1, defaults.mode);
    });
}

bool ProfileStore::CreateDefaultMusicLayer(std::wstring_view name, int foreMode) {
    return Atomically([&] {
        // One layer is added and selected only when profile 1 has none.
        if (CountMusicLayers() > 0) {
            return true;
        }
        return AddMusicLayer(name, foreMode) != 0 && SelectMusicLayer();
    });
}
