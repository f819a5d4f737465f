/*
 * Tests the profile and macro exchange files. ExchangeCommands asks a fake host for paths and
 * shows messages through it, while WriteProfileFile, ImportProfileFile and ImportMacroFile are
 * called directly on the fixture's store. Exports are read back as text. Imports go into the same
 * store or into a second ProfileStore in a subfolder, and are compared field by field or queried
 * with Rows. The host records every message and every filter shown, so each test checks both what
 * was stored and what the user was told.
 */
#include "tests/store/StoreFixture.h"

#include "app/store/ExchangeFiles.h"

#include <fstream>
#include <iterator>

namespace {

// Messages as {title, text}; the plain Windows box's titles are negated.
using Messages = std::vector<std::pair<int, int>>;

// Stands in for the file dialogs and message boxes. A dialog returns chosenPath and records its
// filter's name; an empty chosenPath reads as a cancelled dialog.
struct FakeHost : ExchangeHost {
    bool ChooseSaveFile(const FileFilter& filter, std::wstring& path) override {
        filters.push_back(filter.name);
        path = chosenPath;
        return !chosenPath.empty();
    }
    bool ChooseOpenFile(const FileFilter& filter, std::wstring& path) override {
        // Opening uses the same path and records its filter too, so filters lists save and open
        // dialogs in call order.
        return ChooseSaveFile(filter, path);
    }
    void ShowMessage(int title, int text) override { messages.emplace_back(title, text); }
    // Negating the title keeps the plain box's messages in the same list, yet distinguishable.
    void ShowPlainMessage(int title, int text) override { messages.emplace_back(-title, text); }

    std::wstring chosenPath;
    std::vector<std::wstring> filters;
    Messages messages;
};

class ExchangeFilesTest : public StoreFixture {
protected:
    std::wstring FilePath(const std::string& name) const {
        // Converts the folder path to a wide string through its UTF-8 form.
        return Utf8ToWide((m_folder / name).string());
    }
    std::wstring WriteFile(const std::string& name, const std::string& text) const {
        // Binary mode writes the text byte for byte, with no newline translation. The temporary
        // stream closes the file before the path is returned.
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return FilePath(name);
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream file(m_folder / name, std::ios::binary);
        // Reads the whole file in binary, so the CRLF after the declaration arrives as written.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    int AddMacro(ProfileStore& store, const std::wstring& name, int records) {
        // Every macro gets play times 2, delay type 3 and delay time 40, which the round-trip
        // tests check after import.
        MacroInfo info{0, name, 0, 2, 3, 40};
        const int id = store.InsertMacro(info);
        std::vector<MacroRecord> list;
        for (int i = 0; i < records; ++i) {
            // Records alternate between types 2 and 3, so record i has value 65 + i and delay
            // 10·i. Their text holds & and <, which an XML file has to escape.
            list.push_back({0, id, 2 + i % 2, i, 65 + i, 10 * i, L"A & <" + std::to_wstring(i)});
        }
        store.AddMacroRecords(list);
        return id;
    }
    void Assign(ProfileStore& store, int profile, int keyCode, int kind, int value, int value2 = 0,
                int layer = 0) {
        KeyAssignment a;
        a.profile = profile;
        a.layer = layer;
        a.keyCode = keyCode;
        // Fields derived from the key code make every key's assignment differ: key 30 gets layout
        // value 60 and value3 -30.
        a.layoutValue = keyCode * 2;
        a.layoutText = L"layout " + std::to_wstring(keyCode);
        a.kind = kind;
        a.value = value;
        a.value2 = value2;
        a.value3 = -keyCode;
        // The quotes and the non-ASCII character exercise escaping and encoding in an attribute.
        a.text = L"\"quoted\" \u00E9 " + std::to_wstring(keyCode);
        store.SaveKeyAssignment(a);
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t count = 0;
        // Searching again from one past each match counts overlapping occurrences too.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++count;
        }
        return count;
    }

    FakeHost m_host;
};

// The expected start of every exported file, ending in CRLF.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

TEST_F(ExchangeFilesTest, ProfileRoundTripIntoAnotherDatabase) {
    ProfileRecord record;
    record.name = L"Game";
    const int profile = m_store.AddProfile(record);
    AddMacro(m_store, L"unused", 2);
    const int fire = AddMacro(m_store, L"Fire", 4);
    const int combo = AddMacro(m_store, L"Combo", 3);
    // Nine non-macro kinds: kind 1 carries value 0, the rest carry 100 + i, and value2 is i.
    const int kinds[] = {1, 2, 5, 6, 7, 8, 9, 10, 12};
    for (int i = 0; i < 9; ++i) {
        Assign(m_store, profile, 10 + i, kinds[i], kinds[i] == 1 ? 0 : 100 + i, i);
    }
    // Fire is used by two keys and Combo by one. The first macro is unused and must not be
    // exported.
    Assign(m_store, profile, 30, kKindMacro, fire);
    Assign(m_store, profile, 31, kKindMacro, combo);
    Assign(m_store, profile, 32, kKindMacro, fire);
    Assign(m_store, profile, 33, 2, 77, 0, 1); // layer 1 stays behind

    m_host.chosenPath = FilePath("Game.xml");
    ASSERT_TRUE(ExchangeCommands(m_host, m_store).ExportProfile(profile));
    EXPECT_EQ(m_host.filters, std::vector<std::wstring>{L"Profile (*.xml)"});
    const std::string text = ReadFile("Game.xml");
    EXPECT_EQ(text.rfind(kDeclaration, 0), 0u);
    EXPECT_EQ(Count(text, "<macroinfo"), 2u) << "a macro used by two keys is written once";
    // 12 key items on layer 0, plus 4 records of Fire and 3 of Combo. The unused macro's 2 records
    // and the layer 1 key are left out.
    EXPECT_EQ(Count(text, "<item"), 12u + 7u);

    const std::filesystem::path other = m_folder / "other";
    ProfileStore target;
    ASSERT_TRUE(target.Open(Utf8ToWide(other.string()), kKeyboard));
    AddMacro(target, L"local", 1); // takes id 1, so the imported ids differ from the file's
    FakeHost host;
    host.chosenPath = m_host.chosenPath;
    ImportedProfile profileImported;
    ASSERT_TRUE(ExchangeCommands(host, target).ImportProfile(profileImported));
    // Import shows a different filter name from export.
    EXPECT_EQ(host.filters, std::vector<std::wstring>{L"Custom Key (*.xml)"});
    EXPECT_TRUE(host.messages.empty());
    const int imported = profileImported.profileId;
    EXPECT_EQ(profileImported.name, L"Game");
    const std::vector<MacroInfo>& macroList = profileImported.newMacros;
    ASSERT_EQ(macroList.size(), 2u);
    EXPECT_EQ(macroList[0].name, L"Fire");
    EXPECT_EQ(macroList[1].name, L"Combo");

    std::vector<KeyAssignment> before, after;
    m_store.ListKeyAssignments(profile, 0, before);
    target.ListKeyAssignments(imported, 0, after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const KeyAssignment& b = before[i];
        const KeyAssignment& a = after[i];
        EXPECT_EQ(a.keyCode, b.keyCode);
        EXPECT_EQ(a.kind, b.kind) << b.keyCode;
        EXPECT_EQ(std::tie(a.layoutValue, a.layoutText, a.value2, a.value3, a.text),
                  std::tie(b.layoutValue, b.layoutText, b.value2, b.value3, b.text))
            << b.keyCode;
        // Macro keys are compared through the new ids, since the target numbered the macros
        // differently. Every other kind keeps its value.
        if (b.kind == kKindMacro) {
            const int expected = macroList[b.value == fire ? 0 : 1].macroId;
            EXPECT_EQ(a.value, expected) << b.keyCode;
        } else {
            EXPECT_EQ(a.value, b.value) << b.keyCode;
        }
    }
    std::vector<MacroRecord> original, copy;
    m_store.ListMacroRecords(fire, original);
    target.ListMacroRecords(macroList[0].macroId, copy);
    ASSERT_EQ(copy.size(), original.size());
    // Records must come back in order with every field; the macro id is not compared because it
    // changed.
    for (size_t i = 0; i < copy.size(); ++i) {
        EXPECT_EQ(
            std::tie(copy[i].index, copy[i].type, copy[i].value, copy[i].delayTime, copy[i].text),
            std::tie(original[i].index, original[i].type, original[i].value, original[i].delayTime,
                     original[i].text));
    }
    MacroInfo info;
    ASSERT_TRUE(target.GetMacro(macroList[0].macroId, info));
    EXPECT_EQ(std::tie(info.playTimes, info.delayType, info.delayTime), std::make_tuple(2, 3, 40));
}

TEST_F(ExchangeFilesTest, ImportIntoTheSameDatabaseReusesItsMacros) {
    ProfileRecord record;
    const int profile = m_store.AddProfile(record);
    const int macro = AddMacro(m_store, L"Fire", 2);
    Assign(m_store, profile, 30, kKindMacro, macro);
    // The profile is exported and imported into the same store, so a macro with the file's id and
    // name already exists there.
    ASSERT_TRUE(WriteProfileFile(m_store, profile, L"p", FilePath("p.xml")));
    ImportedProfile imported;
    ASSERT_EQ(ImportProfileFile(m_store, FilePath("p.xml"), imported), ImportResult::Imported);
    // No new macro is made, the key points at the existing one, and the store still has exactly
    // one macro.
    EXPECT_TRUE(imported.newMacros.empty());
    std::vector<MacroInfo> macros;
    EXPECT_EQ(m_store.ListMacros(macros), 1);
    KeyAssignment read;
    ASSERT_TRUE(m_store.GetKeyAssignment(imported.profileId, 0, 30, read));
    EXPECT_EQ(read.value, macro);
}

// A profile moved to another computer: both databases number their macros from 1, so the
// file's macro id is taken there by another macro. Only a macro with the file's id and name is
// the file's own; any other gets a new macro, and the keys run the file's macro.
TEST_F(ExchangeFilesTest, ImportFromAnotherComputerKeepsItsMacrosApart) {
    const std::filesystem::path source = m_folder / "source";
    ProfileStore laptop;
    ASSERT_TRUE(laptop.Open(Utf8ToWide(source.string()), kKeyboard));
    const int profile = laptop.AddProfile(ProfileRecord{});
    const int fire = AddMacro(laptop, L"Fire", 3);
    // The fresh laptop store numbers its first macro 1, as the local store does below.
    ASSERT_EQ(fire, 1);
    Assign(laptop, profile, 30, kKindMacro, fire);
    ASSERT_TRUE(WriteProfileFile(laptop, profile, L"Game", FilePath("Game.xml")));

    const int local = AddMacro(m_store, L"Local", 1);
    const int sameName = AddMacro(m_store, L"Fire", 2);
    ASSERT_EQ(local, fire) << "the local macro has the file's id";
    // Neither local macro matches both the file's id and name: one has the id, the other the name.
    ASSERT_NE(sameName, fire);
    ImportedProfile imported;
    ASSERT_EQ(ImportProfileFile(m_store, FilePath("Game.xml"), imported), ImportResult::Imported);

    ASSERT_EQ(imported.newMacros.size(), 1u);
    const int created = imported.newMacros[0].macroId;
    EXPECT_NE(created, local);
    EXPECT_NE(created, sameName);
    EXPECT_EQ(imported.newMacros[0].name, L"Fire");
    KeyAssignment key;
    ASSERT_TRUE(m_store.GetKeyAssignment(imported.profileId, 0, 30, key));
    EXPECT_EQ(key.value, created);
    std::vector<MacroRecord> records;
    // The new macro gets the file's three records, while the local macro keeps its one.
    EXPECT_EQ(m_store.ListMacroRecords(created, records), 3);
    EXPECT_EQ(m_store.ListMacroRecords(local, records), 1) << "the local macro is untouched";
    MacroInfo info;
    ASSERT_TRUE(m_store.GetMacro(local, info));
    EXPECT_EQ(info.name, L"Local");
}

TEST_F(ExchangeFilesTest, ImportedKeysBindOnlyToMacrosOfTheFile) {
    const int local = AddMacro(m_store, L"local", 1);
    // The file lists macro 7 twice, and key 10 names the local macro's id, which the file does not
    // carry. Key 15 has a non-numeric value.
    const std::wstring path = WriteFile(
        "keys.xml", kDeclaration +
                        "<profile><profileinfo name=\"ignored\"/><keyitems>"
                        "<item fn_layer=\"0\" key_code=\"10\" macro_type=\"3\" macro_value=\"" +
                        std::to_string(local) +
                        "\"/>"
                        "<item fn_layer=\"0\" key_code=\"11\" macro_type=\"3\" macro_value=\"7\"/>"
                        "<item fn_layer=\"0\" key_code=\"12\" macro_type=\"3\" macro_value=\"7\"/>"
                        "<item fn_layer=\"0\" key_code=\"13\" macro_type=\"2\" macro_value=\"0\"/>"
                        "<item fn_layer=\"0\" key_code=\"14\" macro_type=\"1\"/>"
                        "<item fn_layer=\"2\" key_code=\"15\" macro_type=\"2\" macro_value=\"x9\" "
                        "macro_value2=\"5\"/>"
                        "</keyitems>"
                        "<macroinfo name=\"Twice\" macro_id=\"7\" times=\"1\"><macroitems>"
                        "<item desc=\"a\" type=\"2\" value=\"65\"/></macroitems></macroinfo>"
                        "<macroinfo name=\"Twice\" macro_id=\"7\" times=\"1\"><macroitems>"
                        "<item desc=\"a\" type=\"2\" value=\"65\"/></macroitems></macroinfo>"
                        "</profile>");
    ImportedProfile imported;
    ASSERT_EQ(ImportProfileFile(m_store, path, imported), ImportResult::Imported);
    // The profile's name comes from the file name, not from profileinfo.
    EXPECT_EQ(imported.name, L"keys");
    ASSERT_EQ(imported.newMacros.size(), 1u) << "a macro listed twice is imported once";
    const int twice = imported.newMacros[0].macroId;
    std::vector<MacroRecord> records;
    EXPECT_EQ(m_store.ListMacroRecords(twice, records), 1);

    // Key 10 is dropped, and keys 11 and 12 share the one macro made for id 7. Kind 2 with value 0
    // on key 13 is dropped, key 14 keeps kind 1 with zeros, and key 15's x9 is stored as 0 with
    // value2 5 on layer 2.
    EXPECT_EQ(Rows("SELECT fn_layer, key_code, macro_type, macro_value, macro_value2 FROM "
                   "t_key_macro_data ORDER BY key_code"),
              (std::vector<std::string>{"0|11|3|" + std::to_string(twice) + "|0",
                                        "0|12|3|" + std::to_string(twice) + "|0", "0|14|1|0|0",
                                        "2|15|2|0|5"}))
        << "key 10 names a macro missing from the file, key 13 has no values";
}

// Each file the user picks that is not a profile or a macro is told, and nothing of it stored.
TEST_F(ExchangeFilesTest, UnusableFilesImportNothingAndAreTold) {
    // Four unusable inputs: the "missing" case points at a file that is never written, and the
    // others overwrite bad.xml in turn.
    const std::pair<const char*, std::string> cases[] = {
        {"not well formed", "<profile><keyitems></profile>"},
        {"wrong root", "<settings><macroinfo name=\"m\"/></settings>"},
        {"empty", ""},
        {"missing", ""},
    };
    for (const auto& [what, text] : cases) {
        m_host.messages.clear();
        m_host.chosenPath =
            std::string(what) == "missing" ? FilePath("missing.xml") : WriteFile("bad.xml", text);
        ImportedProfile profile;
        EXPECT_FALSE(ExchangeCommands(m_host, m_store).ImportProfile(profile)) << what;
        MacroInfo macro;
        EXPECT_FALSE(ExchangeCommands(m_host, m_store).ImportMacro(macro)) << what;
        // Each case shows one message for the profile import and one for the macro import; the
        // loop clears them before the next case.
        EXPECT_EQ(m_host.messages, (Messages{{26, 296}, {26, 298}})) << what;
    }
    // After all cases, no profile row and no macro row exists.
    EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM t_profile_data) + (SELECT count(*) FROM "
                   "t_macro_data)"),
              std::vector<std::string>{"0"});
}

TEST_F(ExchangeFilesTest, ImportStopsAtTheProfileLimit) {
    ASSERT_TRUE(m_store.Atomically([&] {
        for (int i = 0; i < kMaxProfiles; ++i) {
            m_store.AddProfile(ProfileRecord{});
        }
        return true;
    }));
    // Apart from the profile limit the file is importable and carries a macro, so the test also
    // shows that the refused import stores that macro nowhere.
    m_host.chosenPath = WriteFile(
        "full.xml", "<profile><keyitems/><macroinfo name=\"m\" macro_id=\"5\"/></profile>");
    ImportedProfile imported;
    EXPECT_FALSE(ExchangeCommands(m_host, m_store).ImportProfile(imported));
    EXPECT_EQ(m_host.messages, (Messages{{65, 295}}));
    EXPECT_EQ(m_store.CountProfiles(), kMaxProfiles);
    std::vector<MacroInfo> macros;
    EXPECT_EQ(m_store.ListMacros(macros), 0) << "nothing of the file is stored";
}

TEST_F(ExchangeFilesTest, AFailedImportStoresNothingAndListsNothing) {
    // Inserts into t_macrorecord with value 66 now fail, so the import breaks partway, on the
    // second record of macro "bad".
    ASSERT_TRUE(FailInsertsWhere("t_macrorecord", "value", 66));
    m_host.chosenPath = WriteFile(
        "Broken.xml", "<profile><keyitems><item key_code=\"4\" macro_type=\"2\" macro_value=\"1\"/>"
                      "</keyitems><macroinfo name=\"ok\" macro_id=\"1\"/>"
                      "<macroinfo name=\"bad\" macro_id=\"2\"><macroitems><item value=\"65\"/>"
                      "<item value=\"66\"/></macroitems></macroinfo></profile>");
    ImportedProfile imported;
    EXPECT_FALSE(ExchangeCommands(m_host, m_store).ImportProfile(imported));
    EXPECT_EQ(m_host.messages, (Messages{{26, 296}}));
    // The count over all four tables is 0: the profile, macro "ok", the first record and the key
    // are all gone too.
    EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM t_profile_data) + (SELECT count(*) FROM "
                   "t_macro_data) + (SELECT count(*) FROM t_macrorecord) + (SELECT count(*) FROM "
                   "t_key_macro_data)"),
              std::vector<std::string>{"0"});

    // A macro file whose only record has value 66 fails the same way.
    m_host.chosenPath = WriteFile("Solo.xml", "<macro><macroinfo/><macroitems><item value=\"66\"/>"
                                              "</macroitems></macro>");
    MacroInfo macro;
    EXPECT_FALSE(ExchangeCommands(m_host, m_store).ImportMacro(macro));
    // Messages were not cleared, so the new one follows the profile import's.
    EXPECT_EQ(m_host.messages, (Messages{{26, 296}, {26, 298}}));
    EXPECT_EQ(Rows("SELECT count(*) FROM t_macro_data"), std::vector<std::string>{"0"});
}

TEST_F(ExchangeFilesTest, MacroRoundTripAndLayout) {
    const int id = AddMacro(m_store, L"Original", 3);
    // The macro name Burst comes from the text before the first dot of the file name.
    m_host.chosenPath = FilePath("Burst.v2.xml");
    ASSERT_TRUE(ExchangeCommands(m_host, m_store).ExportMacro(id));
    const std::string text = ReadFile("Burst.v2.xml");
    EXPECT_EQ(text.rfind(kDeclaration, 0), 0u);
    // An exported macro carries no id.
    EXPECT_EQ(text.find("macro_id"), std::string::npos);
    // macroinfo may be written self-closing, so its end is taken as </macroinfo> if present and as
    // <macroinfo otherwise. Either way it must come before <macroitems>.
    EXPECT_LT(text.find("</macroinfo>") == std::string::npos ? text.find("<macroinfo")
                                                             : text.find("</macroinfo>"),
              text.find("<macroitems"))
        << "the events sit beside the macro's element, not inside it";

    MacroInfo imported;
    ASSERT_TRUE(ExchangeCommands(m_host, m_store).ImportMacro(imported));
    EXPECT_EQ(imported.name, L"Burst");
    MacroInfo info;
    ASSERT_TRUE(m_store.GetMacro(imported.macroId, info));
    EXPECT_EQ(info.name, L"Burst");
    // The settings come back from the file, and the link count starts at 0.
    EXPECT_EQ(std::tie(info.playTimes, info.delayType, info.delayTime, info.linkCount),
              std::make_tuple(2, 3, 40, 0));
    std::vector<MacroRecord> original, copy;
    m_store.ListMacroRecords(id, original);
    ASSERT_EQ(m_store.ListMacroRecords(info.macroId, copy), 3);
    EXPECT_EQ(copy[2].text, original[2].text);
    // Records keep their indexes and text, here record 2's text with & and <.
    EXPECT_EQ(copy[2].index, 2);
    // Export shows the singular filter and import the plural one.
    EXPECT_EQ(m_host.filters, (std::vector<std::wstring>{L"Macro (*.xml)", L"Macros (*.xml)"}));
}

TEST_F(ExchangeFilesTest, MacroFileInProfileLayoutImportsWithoutEvents) {
    MacroInfo info;
    // Here macroitems sits inside macroinfo, the layout a profile file uses. The macro's own
    // attributes are read, but the nested events are not.
    ASSERT_EQ(ImportMacroFile(m_store,
                              WriteFile("nested.xml", "<macro><macroinfo times=\"3\"><macroitems>"
                                                      "<item value=\"1\"/></macroitems>"
                                                      "</macroinfo></macro>"),
                              info),
              ImportResult::Imported);
    EXPECT_EQ(info.playTimes, 3);
    std::vector<MacroRecord> records;
    EXPECT_EQ(m_store.ListMacroRecords(info.macroId, records), 0);
}

TEST_F(ExchangeFilesTest, NamesComeFromTheFileName) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"/home/u/Game.Second.xml", L"Game"}, {L"C:\\Users\\u\\Game.xml", L"Game"},
        {L"C:\\Users\\u\\NoDot", L"NoDot"},    {L"C:NoFolder.xml", L"NoFolder"},
        {L"/x/.hidden.xml", L".hidden"},       {L"/x/\u914D\u7F6E.xml", L"\u914D\u7F6E"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(NameFromFilePath(path), name) << WideToUtf8(path);
    }
}

TEST_F(ExchangeFilesTest, ExportsReportNothingSelectedAndCancel) {
    ExchangeCommands commands(m_host, m_store);
    // 0 stands for no selection: each export shows a plain message box and opens no dialog.
    EXPECT_FALSE(commands.ExportProfile(0));
    EXPECT_FALSE(commands.ExportMacro(0));
    EXPECT_EQ(m_host.messages, (Messages{{-152, 158}, {-549, 540}}))
        << "plain message boxes: export profile, export macro";
    EXPECT_TRUE(m_host.filters.empty()) << "no dialog without a selection";
    m_host.messages.clear();
    // With a selection but no path chosen, the export fails as cancelled and tells the user
    // nothing.
    EXPECT_FALSE(commands.ExportProfile(1)) << "cancelled";
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(ExchangeFilesTest, AFailedExportIsReportedAndLeavesNoFile) {
    ProfileRecord record;
    const int profile = m_store.AddProfile(record);
    const int macro = AddMacro(m_store, L"m", 1);
    // The folder in the path does not exist, so writing fails for both exports.
    m_host.chosenPath = FilePath("missing-folder/out.xml");
    ExchangeCommands commands(m_host, m_store);
    EXPECT_FALSE(commands.ExportProfile(profile));
    EXPECT_FALSE(commands.ExportMacro(macro));
    // These failures use the non-plain box, with the same titles as the no-selection messages (152
    // and 549) but other texts.
    EXPECT_EQ(m_host.messages, (Messages{{152, 297}, {549, 299}}));

    // Over an existing file: replaced whole, with no temporary left beside it.
    m_host.chosenPath = WriteFile("out.xml", "old");
    EXPECT_TRUE(commands.ExportMacro(macro));
    EXPECT_NE(ReadFile("out.xml").find("<macro>"), std::string::npos);
    size_t files = 0;
    // Only regular files are counted; out.xml must be the only one, so no temporary remains beside
    // it.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(ExchangeFilesTest, AProfileTheDatabaseCannotReadLeavesAnOlderFileAlone) {
    const int kept = m_store.AddProfile(ProfileRecord{});
    const int deleted = m_store.AddProfile(ProfileRecord{});
    Assign(m_store, kept, 30, 2, 65);
    // Deleting the second profile leaves an id the database no longer has.
    ASSERT_TRUE(m_store.DeleteProfile(deleted));
    const std::pair<const char*, int> cases[] = {{"deleted meanwhile", deleted},
                                                 {"database closed", kept}};
    for (const auto& [what, profile] : cases) {
        // The deleted case runs first, with the store open. The store is then closed for the kept
        // profile, which exists but cannot be read.
        if (profile == kept) {
            ASSERT_TRUE(m_store.Close());
        }
        // A file already at the chosen path must survive a failed export unchanged.
        m_host.chosenPath = WriteFile("Game.xml", "older export");
        m_host.messages.clear();
        EXPECT_FALSE(ExchangeCommands(m_host, m_store).ExportProfile(profile)) << what;
        EXPECT_EQ(m_host.messages, (Messages{{152, 297}})) << what;
        EXPECT_EQ(ReadFile("Game.xml"), "older export") << what;
    }
}

} // namespace
