/*
 * Turns profiles and macros from the ProfileStore into XML exchange files and back. Writers read
 * the store, build an XmlDocument by adding elements and entering or leaving them as a cursor,
 * then save through a temporary file. Readers load the file, walk it the same way and store
 * everything inside one Atomically call. Numbers travel as decimal attributes read by ReadNumber,
 * which maps anything unreadable to 0. ExchangeCommands wraps each direction with the host's file
 * dialog and message boxes, turning every failure into false.
 */
#include "app/store/ExchangeFiles.h"

#include "app/core/FilePath.h"
#include "app/core/TextCodec.h"
#include "app/store/ProfileStore.h"
#include "app/store/XmlDocument.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

constexpr const wchar_t* kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Language texts of the messages shown here.
constexpr int kImportTitle = 26;
constexpr int kProfileTitle = 65;
constexpr int kExportProfileTitle = 152;
constexpr int kNoProfileSelected = 158;
constexpr int kTooManyProfiles = 295;
constexpr int kNotAProfile = 296;
constexpr int kProfileNotWritten = 297;
constexpr int kNotAMacro = 298;
constexpr int kMacroNotWritten = 299;
constexpr int kNoMacroSelected = 540;
constexpr int kExportMacroTitle = 549;

// Decimal like "%d" wrote it; anything else (absent, not a number, out of range) reads as 0.
int ReadNumber(const XmlDocument& doc, const wchar_t* name) {
    const std::wstring text = doc.GetAttribute(name);
    size_t at = 0;
    // Leading blanks and tabs are skipped and one sign is taken. Digits stop at the first other
    // character, so "12ab" reads 12 and an empty attribute reads 0.
    while (at < text.size() && (text[at] == L' ' || text[at] == L'\t')) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == L'-';
    at += (at < text.size() && (text[at] == L'-' || text[at] == L'+')) ? 1 : 0;
    long long value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        value = value * 10 + (text[at] - L'0');
        // Stops as soon as the magnitude passes 2147483648, which also keeps long long from
        // overflowing on long digit runs. 2147483648 itself is let through so that "-2147483648"
        // still yields INT32_MIN.
        if (value > 2147483648LL) {
            return 0;
        }
    }
    value = negative ? -value : value;
    // A positive magnitude of 2147483648 lands here outside int, so "2147483648" reads as 0.
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

void SetNumber(XmlDocument& doc, const wchar_t* name, int value) {
    doc.SetAttribute(name, std::to_wstring(value));
}

void WriteRecords(XmlDocument& doc, const std::vector<MacroRecord>& records) {
    // Each record becomes an item at the current level. Its index and ids are not written, because
    // ReadRecords numbers records by their position in the file.
    for (const MacroRecord& record : records) {
        doc.AddElement(L"item");
        doc.SetAttribute(L"desc", record.text);
        SetNumber(doc, L"type", record.type);
        SetNumber(doc, L"value", record.value);
        SetNumber(doc, L"delay_time", record.delayTime);
    }
}

// Reads the `item` children of the current `macroitems`, entering and leaving it.
std::vector<MacroRecord> ReadRecords(XmlDocument& doc) {
    std::vector<MacroRecord> records;
    // Without a child level there are no records, and the cursor is left where it was.
    if (!doc.EnterElement()) {
        return records;
    }
    while (doc.FindElement(L"item")) {
        MacroRecord record;
        // Indexes are renumbered 0, 1, 2… from file order, and ListMacroRecords later sorts by
        // them.
        record.index = static_cast<int>(records.size());
        record.text = doc.GetAttribute(L"desc");
        record.type = ReadNumber(doc, L"type");
        record.value = ReadNumber(doc, L"value");
        record.delayTime = ReadNumber(doc, L"delay_time");
        records.push_back(record);
    }
    doc.LeaveElement();
    return records;
}

bool SaveInPlace(const XmlDocument& doc, const std::wstring& path) {
    // Saves beside the target under a ".partial" suffix and renames over it, so an older file at
    // path stays whole until the new one is complete. The temporary file is removed on either
    // failure.
    const std::wstring temporary = path + L".partial";
    std::error_code error;
    if (!doc.SaveFile(temporary)) {
        std::filesystem::remove(PathFromWide(temporary), error);
        return false;
    }
    std::filesystem::rename(PathFromWide(temporary), PathFromWide(path), error);
    if (error) {
        std::filesystem::remove(PathFromWide(temporary), error);
        return false;
    }
    return true;
}

bool LoadRoot(XmlDocument& doc, const std::wstring& path, const wchar_t* root) {
    // Short-circuits, so the root is only looked for after a successful load. On success the
    // cursor is left inside the root, where callers look for its children.
    return doc.LoadFile(path) && doc.FindElement(root) && doc.EnterElement();
}

struct FileMacro {
    // The macro's id in the exporting database. It is used to map key assignments, and it is kept
    // as the id here only when an identical macro already exists.
    int fileId = 0;
    MacroInfo info;
    std::vector<MacroRecord> records;
};

struct ProfileFile {
    std::vector<FileMacro> macros;
    std::vector<KeyAssignment> assignments;
};

// The macros and the assignments are looked for separately, each from the start of the root.
bool ReadProfileFile(const std::wstring& path, ProfileFile& file) {
    XmlDocument macros;
    XmlDocument keys;
    // Loads the same file twice so that each document has its own cursor. A failure of either
    // makes the whole file unreadable.
    if (!LoadRoot(macros, path, L"profile") || !LoadRoot(keys, path, L"profile")) {
        return false;
    }
    while (macros.FindElement(L"macroinfo")) {
        FileMacro macro;
        macro.fileId = ReadNumber(macros, L"macro_id");
        macro.info.name = macros.GetAttribute(L"name");
        macro.info.playTimes = ReadNumber(macros, L"times");
        macro.info.delayType = ReadNumber(macros, L"type");
        macro.info.delayTime = ReadNumber(macros, L"delaytime");
        // A macroinfo with no children, or with no macroitems, still yields the macro, with no
        // records.
        if (macros.EnterElement()) {
            if (macros.FindElement(L"macroitems")) {
                macro.records = ReadRecords(macros);
            }
            macros.LeaveElement();
        }
        file.macros.push_back(macro);
    }
    keys.FindElement(L"profileinfo"); // its name is not used: the file's name is
    // Only items inside keyitems become assignments. A file without keyitems reads as a profile
    // with no keys, but it is still readable.
    if (keys.FindElement(L"keyitems") && keys.EnterElement()) {
        while (keys.FindElement(L"item")) {
            KeyAssignment a;
            a.layer = ReadNumber(keys, L"fn_layer");
            a.keyCode = ReadNumber(keys, L"key_code");
            a.layoutValue = ReadNumber(keys, L"layout_value");
            a.layoutText = keys.GetAttribute(L"layout_desc");
            a.kind = ReadNumber(keys, L"macro_type");
            a.value = ReadNumber(keys, L"macro_value");
            a.value2 = ReadNumber(keys, L"macro_value2");
            a.value3 = ReadNumber(keys, L"macro_value3");
            a.text = keys.GetAttribute(L"macro_desc");
            file.assignments.push_back(a);
        }
    }
    return true;
}

} // namespace

std::wstring NameFromFilePath(const std::wstring& path) {
    // Both separators count, so "a/b\c.xml" gives "c".
    const size_t slash = path.find_last_of(L"/\\");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t colon = name.find(L':'); // "C:name.xml"
    // A drive prefix with no folder, as in "C:name.xml", is dropped only when no separator was
    // found.
    if (slash == std::wstring::npos && colon != std::wstring::npos) {
        name.erase(0, colon + 1);
    }
    const size_t dot = name.find(L'.');
    // Cuts at the first full stop, so "a.b.xml" gives "a". A name with no stop (dot is npos) is
    // returned whole.
    if (dot != 0) {
        return name.substr(0, dot);
    }
    // A name starting with a stop loses only its last extension, so ".cfg.xml" gives ".cfg".
    // ".xml" has its only stop at 0 and stays ".xml".
    const size_t last = name.rfind(L'.');
    return last == 0 ? name : name.substr(0, last);
}

bool WriteProfileFile(ProfileStore& store, int profileId, const std::wstring& profileName,
                      const std::wstring& path) {
    // An empty key list cannot tell "no keys" from "nothing read": a profile the database does
    // not answer for (closed, or the profile deleted meanwhile) would replace an older file of
    // that name with an empty profile.
    std::wstring storedName;
    // Only the answer is used here; the name written is the caller's profileName.
    if (!store.GetProfileName(profileId, storedName)) {
        return false;
    }
    std::vector<KeyAssignment> assignments;
    // Only keys of fn layer 0 are listed, so assignments on other layers are not exported.
    store.ListKeyAssignments(profileId, 0, assignments);

    XmlDocument doc;
    doc.SetText(kDeclaration);
    // Layout: profile holds profileinfo, then keyitems with one item per key, then one macroinfo
    // per macro the keys use, each holding macroitems.
    doc.AddElement(L"profile");
    doc.EnterElement();
    doc.AddElement(L"profileinfo");
    doc.SetAttribute(L"name", profileName);
    doc.AddElement(L"keyitems");
    doc.EnterElement();
    std::vector<int> macroIds;
    for (const KeyAssignment& a : assignments) {
        doc.AddElement(L"item");
        SetNumber(doc, L"fn_layer", a.layer);
        SetNumber(doc, L"key_code", a.keyCode);
        SetNumber(doc, L"layout_value", a.layoutValue);
        doc.SetAttribute(L"layout_desc", a.layoutText);
        SetNumber(doc, L"macro_type", a.kind);
        SetNumber(doc, L"macro_value", a.value);
        SetNumber(doc, L"macro_value2", a.value2);
        SetNumber(doc, L"macro_value3", a.value3);
        doc.SetAttribute(L"macro_desc", a.text);
        // Each macro id is collected once, in the order its first key appears, so a macro bound to
        // several keys is written once.
        if (a.kind == kKindMacro &&
            std::find(macroIds.begin(), macroIds.end(), a.value) == macroIds.end()) {
            macroIds.push_back(a.value);
        }
    }
    // Returns to the profile level, so the macroinfo elements follow keyitems as its siblings.
    doc.LeaveElement();
    for (int macroId : macroIds) {
        MacroInfo info;
        if (!store.GetMacro(macroId, info)) {
            continue; // a key naming a deleted macro: the importer drops such keys
        }
        std::vector<MacroRecord> records;
        store.ListMacroRecords(macroId, records);
        doc.AddElement(L"macroinfo");
        doc.SetAttribute(L"name", info.name);
        // This database's id is written so that the importer can map the keys' macro_value onto
        // the macro.
        SetNumber(doc, L"macro_id", info.macroId);
        SetNumber(doc, L"times", info.playTimes);
        SetNumber(doc, L"type", info.delayType);
        SetNumber(doc, L"delaytime", info.delayTime);
        doc.EnterElement();
        doc.AddElement(L"macroitems");
        doc.EnterElement();
        WriteRecords(doc, records);
        doc.LeaveElement();
        doc.LeaveElement();
    }
    return SaveInPlace(doc, path);
}

bool WriteMacroFile(ProfileStore& store, int macroId, const std::wstring& path) {
    MacroInfo info;
    if (!store.GetMacro(macroId, info)) {
        return false;
    }
    std::vector<MacroRecord> records;
    store.ListMacroRecords(macroId, records);

    XmlDocument doc;
    doc.SetText(kDeclaration);
    // Unlike a profile file, macroinfo carries no id and macroitems is its sibling, not its child;
    // ImportMacroFile reads this layout.
    doc.AddElement(L"macro");
    doc.EnterElement();
    doc.AddElement(L"macroinfo");
    // The name is written, but ImportMacroFile names the macro after the file instead.
    doc.SetAttribute(L"name", info.name);
    SetNumber(doc, L"times", info.playTimes);
    SetNumber(doc, L"type", info.delayType);
    SetNumber(doc, L"delaytime", info.delayTime);
    doc.AddElement(L"macroitems");
    doc.EnterElement();
    WriteRecords(doc, records);
    return SaveInPlace(doc, path);
}

ImportResult ImportProfileFile(ProfileStore& store, const std::wstring& path,
                               ImportedProfile& imported) {
    ProfileFile file;
    // The whole file is parsed before the store is touched, so a parse failure stores nothing.
    if (!ReadProfileFile(path, file)) {
        return ImportResult::Unreadable;
    }
    ImportedProfile result;
    // The profile is named after the file, not after its profileinfo name.
    result.name = NameFromFilePath(path);
    bool overLimit = false;
    const bool stored = store.Atomically([&] {
        // The limit is checked inside the transaction, so the count and the inserts see the same
        // database. overLimit tells this refusal apart from a failed write once the lambda has
        // returned false.
        if (store.CountProfiles() >= kMaxProfiles) {
            overLimit = true;
            return false;
        }
        std::vector<MacroInfo> existing;
        store.ListMacros(existing);
        // File id -> id in this database. A macro listed twice in the file is stored once.
        std::map<int, int> macroIds;
        for (const FileMacro& macro : file.macros) {
            if (macroIds.contains(macro.fileId)) {
                continue;
            }
            // A file macro is reused instead of copied when this database has a macro with both
            // the same id and the same name, as when a profile goes back into the database it came
            // from.
            const bool present = std::any_of(existing.begin(), existing.end(), [&](auto& m) {
                return m.macroId == macro.fileId && m.name == macro.info.name;
            });
            if (present) {
                macroIds[macro.fileId] = macro.fileId;
                continue;
            }
            const int id = store.InsertMacro(macro.info);
            // InsertMacro signals failure with 0. Any failed write makes the lambda return false,
            // and nothing of the import is committed.
            if (id == 0 || !store.ReplaceMacroRecords(id, macro.records)) {
                return false;
            }
            macroIds[macro.fileId] = id;
            MacroInfo info = macro.info;
            info.macroId = id;
            // Only macros created here are reported, so the page adds these and not the reused
            // ones.
            result.newMacros.push_back(info);
        }
        ProfileRecord profile;
        profile.name = result.name;
        result.profileId = store.AddProfile(profile);
        if (result.profileId == 0) {
            return false;
        }
        for (KeyAssignment assignment : file.assignments) {
            assignment.profile = result.profileId;
            if (assignment.kind == kKindMacro) {
                const auto found = macroIds.find(assignment.value);
                if (found == macroIds.end()) {
                    continue; // its macro is not in the file: never bind a stranger
                }
                // Example: a key with macro_value 7, whose file macro was stored here as 12, is
                // saved with 12.
                assignment.value = found->second;
            }
            // Keys that SaveKeyAssignment would not store (no key code, or no values and not
            // disabled) are skipped first. It returns 0 for those too, which would otherwise abort
            // the import.
            if (ProfileStore::IsStoredAssignment(assignment) &&
                store.SaveKeyAssignment(assignment) == 0) {
                return false;
            }
        }
        return true;
    });
    if (!stored) {
        return overLimit ? ImportResult::ProfileLimit : ImportResult::NotStored;
    }
    // imported is assigned only after a committed import, so callers see it unchanged on failure.
    imported = result;
    return ImportResult::Imported;
}

ImportResult ImportMacroFile(ProfileStore& store, const std::wstring& path, MacroInfo& imported) {
    XmlDocument doc;
    if (!LoadRoot(doc, path, L"macro")) {
        return ImportResult::Unreadable;
    }
    MacroInfo info;
    info.name = NameFromFilePath(path);
    // A missing macroinfo leaves the playback fields at MacroInfo's defaults. A missing macroitems
    // gives a macro with no records.
    if (doc.FindElement(L"macroinfo")) {
        info.playTimes = ReadNumber(doc, L"times");
        info.delayType = ReadNumber(doc, L"type");
        info.delayTime = ReadNumber(doc, L"delaytime");
    }
    std::vector<MacroRecord> records;
    if (doc.FindElement(L"macroitems")) {
        records = ReadRecords(doc);
    }
    // The macro row and its records commit together, so a macro is never left without its records.
    const bool stored = store.Atomically([&] {
        info.macroId = store.InsertMacro(info);
        return info.macroId != 0 && store.ReplaceMacroRecords(info.macroId, records);
    });
    if (!stored) {
        return ImportResult::NotStored;
    }
    imported = info;
    return ImportResult::Imported;
}

bool ExchangeCommands::ExportProfile(int profileId) {
    // Ids at or below 0 mean nothing is selected. That message uses the plain box; the other
    // failures use the program's own.
    if (profileId <= 0) {
        m_host.ShowPlainMessage(kExportProfileTitle, kNoProfileSelected);
        return false;
    }
    std::wstring name;
    // The result is not checked here, because WriteProfileFile checks the profile itself and
    // refuses one the database no longer has.
    m_store.GetProfileName(profileId, name);
    std::wstring path;
    // A cancelled dialog returns false without a message.
    if (!m_host.ChooseSaveFile(kExportProfileFilter, path)) {
        return false;
    }
    if (!WriteProfileFile(m_store, profileId, name, path)) {
        m_host.ShowMessage(kExportProfileTitle, kProfileNotWritten);
        return false;
    }
    return true;
}

bool ExchangeCommands::ImportProfile(ImportedProfile& imported) {
    std::wstring path;
    if (!m_host.ChooseOpenFile(kImportProfileFilter, path)) {
        return false;
    }
    std::error_code error;
    // A path that is missing, is a folder or cannot be checked counts as unreadable before any
    // parsing. The error code only keeps is_regular_file from throwing.
    const ImportResult result = std::filesystem::is_regular_file(PathFromWide(path), error)
                                    ? ImportProfileFile(m_store, path, imported)
                                    : ImportResult::Unreadable;
    switch (result) {
    case ImportResult::Imported:
        return true;
    case ImportResult::ProfileLimit:
        m_host.ShowMessage(kProfileTitle, kTooManyProfiles);
        return false;
    case ImportResult::Unreadable:
    case ImportResult::NotStored:
        // Parse failures and refused writes share one message.
        m_host.ShowMessage(kImportTitle, kNotAProfile);
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool ExchangeCommands::ExportMacro(int macroId) {
    if (macroId <= 0) {
        m_host.ShowPlainMessage(kExportMacroTitle, kNoMacroSelected);
        return false;
    }
    std::wstring path;
    if (!m_host.ChooseSaveFile(kExportMacroFilter, path)) {
        return false;
    }
    if (!WriteMacroFile(m_store, macroId, path)) {
        m_host.ShowMessage(kExportMacroTitle, kMacroNotWritten);
        return false;
    }
    return true;
}

bool ExchangeCommands::ImportMacro(MacroInfo& imported) {
    std::wstring path;
    if (!m_host.ChooseOpenFile(kImportMacroFilter, path)) {
        return false;
    }
    std::error_code error;
    // Any result other than Imported, including a refused write, shows the same not-a-macro
    // message.
    if (!std::filesystem::is_regular_file(PathFromWide(path), error) ||
        ImportMacroFile(m_store, path, imported) != ImportResult::Imported) {
        m_host.ShowMessage(kImportTitle, kNotAMacro);
        return false;
    }
    return true;
}
