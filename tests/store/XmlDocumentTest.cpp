/*
 * Tests an XML document that keeps a cursor on one element: FindElement searches forward among the
 * siblings at the cursor's level, EnterElement and LeaveElement step down into the current element
 * and back out, and GetAttribute, SetAttribute and AddElement act at the cursor. Other tests parse
 * text and files in several encodings, check that saving writes the declared encoding and escapes
 * special characters, and check that malformed documents are refused. The fixture gives each test
 * its own folder in the temp directory, made in SetUp and removed in TearDown. The plain test
 * CodePageNames checks the code-page name parser on its own.
 */
#include "app/store/XmlDocument.h"
#include "app/core/CodePage.h"
#include "app/core/TextCodec.h"
#include "app/store/XmlEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

class XmlDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test alone, not its suite; create_directories also
        // succeeds when the folder is already there.
        m_folder = std::filesystem::temp_directory_path() / (std::string("xmldoc-") + info->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::wstring PathOf(const std::string& name) const {
        return Utf8ToWide((m_folder / name).string());
    }
    // Binary mode keeps every byte as given, with no line-ending translation. The wide path is
    // returned so that it can go straight to LoadFile.
    std::wstring Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return PathOf(name);
    }
    // Reads the raw bytes back, so tests can look at the exact encoding and line endings SaveFile
    // produced.
    std::string Read(const std::string& name) const {
        std::ifstream file(m_folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_folder;
};

// Two a elements lie around one b, so a forward search for a must skip b, and a search for b from
// the second a has nothing ahead of it.
const std::wstring kSiblings = L"<list><a id=\"1\"/><b id=\"2\"/><a id=\"3\"/></list>";

// Trace: after EnterElement nothing is current at the inner level, so the first search lands on id
// 1 and the second on id 3. The third search finds nothing ahead, and b at the second position is
// already behind the cursor.
TEST_F(XmlDocumentTest, FindElementMovesForwardAndNeverWraps) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(kSiblings));
    ASSERT_TRUE(doc.FindElement(L"list"));
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"1");
    EXPECT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"3");
    EXPECT_FALSE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"3") << "a failed search leaves the cursor in place";
    EXPECT_FALSE(doc.FindElement(L"b")) << "b lies behind the current element";
}

// The search for a starts after b, so it passes over id 1 and lands on id 3.
TEST_F(XmlDocumentTest, SearchAfterAnotherNameStartsBehindIt) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(kSiblings));
    ASSERT_TRUE(doc.FindElement(L"list") && doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(L"b"));
    ASSERT_TRUE(doc.FindElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"id"), L"3");
}

// EnterElement needs a current element, and LeaveElement makes the parent current again. A search
// after leaving therefore goes on among the parent's siblings.
TEST_F(XmlDocumentTest, EnterAndLeaveFollowTheTree) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(L"<r><p><c n=\"x\"/></p><q/></r>"));
    EXPECT_FALSE(doc.EnterElement()) << "nothing current after parsing";
    EXPECT_FALSE(doc.LeaveElement()) << "already at the document level";
    ASSERT_TRUE(doc.FindElement(L"r") && doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(L"p") && doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(L"c"));
    EXPECT_EQ(doc.GetAttribute(L"n"), L"x");
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_TRUE(doc.FindElement(L"q")) << "p is current again, so the search goes on after it";
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_FALSE(doc.LeaveElement());
}

TEST_F(XmlDocumentTest, MissingAttributeOrNoCurrentElementReadsEmpty) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(L"<r a=\"1\"/>"));
    EXPECT_EQ(doc.GetAttribute(L"a"), L"");
    ASSERT_TRUE(doc.FindElement(L"r"));
    EXPECT_EQ(doc.GetAttribute(L"missing"), L"");
    EXPECT_EQ(doc.GetAttribute(L"a"), L"1");
}

// Covers the five predefined entities plus decimal and hex character references; the last
// reference is above 0xFF and must still decode to that one code point.
TEST_F(XmlDocumentTest, AttributeReferencesAreDecoded) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(L"<r v=\"&lt;&amp;&gt;&quot;&apos;&#65;&#x42;&#x20AC;\"/>"));
    ASSERT_TRUE(doc.FindElement(L"r"));
    EXPECT_EQ(doc.GetAttribute(L"v"), L"<&>\"'AB\u20AC");
}

TEST_F(XmlDocumentTest, EscapedValuesSurviveSaveAndLoad) {
    const std::wstring value = L"Tom & \"Jerry\" <fast> 'n' loud \u00E9";
    XmlDocument doc;
    // The result is not checked: a declaration with no root is refused (see the no-root case
    // below), yet the saved file still starts with this declaration, and AddElement adds the root.
    doc.SetText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    ASSERT_TRUE(doc.AddElement(L"macro"));
    ASSERT_TRUE(doc.SetAttribute(L"name", value));
    EXPECT_EQ(doc.GetAttribute(L"name"), value);
    ASSERT_TRUE(doc.SaveFile(PathOf("macro.xml")));

    const std::string bytes = Read("macro.xml");
    // rfind from position 0 is a prefix test; the declaration was set with LF but must be written
    // with CR LF.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u) << bytes;
    for (const char* reference : {"&amp;", "&quot;", "&lt;", "&gt;"}) {
        EXPECT_NE(bytes.find(reference), std::string::npos) << reference << " in " << bytes;
    }
    XmlDocument read;
    ASSERT_TRUE(read.LoadFile(PathOf("macro.xml")));
    ASSERT_TRUE(read.FindElement(L"macro"));
    EXPECT_EQ(read.GetAttribute(L"name"), value);
}

TEST_F(XmlDocumentTest, RejectsDocumentsWithoutExactlyOneWellFormedRoot) {
    const std::pair<const char*, std::wstring> cases[] = {
        {"two roots", L"<a/><b/>"},
        {"no root", L"<?xml version=\"1.0\"?>"},
        {"empty", L""},
        {"end tag without start", L"<a></b></a>"},
        {"start tag never closed", L"<a><b></a>"},
        {"unclosed root", L"<a>"},
    };
    for (const auto& [what, text] : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.SetText(text)) << what;
    }
    XmlDocument file;
    // LoadFile follows the same single-root rule as SetText, and a file that does not exist also
    // fails.
    EXPECT_FALSE(file.LoadFile(Write("two.xml", "<a/>\n<a/>\n")));
    EXPECT_FALSE(file.LoadFile(PathOf("absent.xml")));
}

// The read-back proves the order: FindElement only moves forward, so finding a, b, c and d in turn
// means they lie in that order.
TEST_F(XmlDocumentTest, AddElementInsertsAfterTheCurrentOne) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(L"<r><a/><c/></r>"));
    ASSERT_TRUE(doc.FindElement(L"r") && doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(L"a"));
    ASSERT_TRUE(doc.AddElement(L"b"));
    ASSERT_TRUE(doc.LeaveElement());
    ASSERT_TRUE(doc.EnterElement());
    // After LeaveElement and EnterElement no child is current.
    ASSERT_TRUE(doc.AddElement(L"d")) << "nothing current: appended at the end";
    ASSERT_TRUE(doc.SaveFile(PathOf("order.xml")));

    XmlDocument read;
    ASSERT_TRUE(read.LoadFile(PathOf("order.xml")));
    ASSERT_TRUE(read.FindElement(L"r") && read.EnterElement());
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
        EXPECT_TRUE(read.FindElement(name)) << name;
    }
}

struct EncodingCase {
    const char* what;
    std::string bytes;
};

// Every case writes the same element to the same file through a different route (mark,
// declaration, or neither) and expects the same attribute text back. The single-byte cases write
// the accented letters directly as bytes.
TEST_F(XmlDocumentTest, LoadsEveryEncoding) {
    const std::wstring name = L"Caf\u00E9 \u00C5";
    const std::wstring body = L"<r name=\"" + name + L"\"/>";
    const std::string utf8 = WideToUtf8(body);
    const EncodingCase cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + utf8},
        {"UTF-8 undeclared", utf8},
        {"UTF-16 LE mark", "\xFF\xFE" + WideToUtf16(body, ByteOrder::LittleEndian)},
        {"UTF-16 BE mark", "\xFE\xFF" + WideToUtf16(body, ByteOrder::BigEndian)},
        {"UTF-16 LE mark and declaration",
         "\xFF\xFE" + WideToUtf16(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body,
                                  ByteOrder::LittleEndian)},
        {"windows-1252 declared",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r name=\"Caf\xE9 \xC5\"/>"},
        {"ISO-8859-1 declared",
         "<?xml version='1.0' encoding='ISO-8859-1'?><r name=\"Caf\xE9 \xC5\"/>"},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(Write("enc.xml", c.bytes))) << c.what;
        ASSERT_TRUE(doc.FindElement(L"r")) << c.what;
        EXPECT_EQ(doc.GetAttribute(L"name"), name) << c.what;
    }
}

// Keeps two answers apart: whether the text has a code-page name's form, and which number it
// names. A well-formed name whose number does not fit in an unsigned gives no code page;
// 4294967295 is the largest value that fits, and one more is refused.
TEST(XmlEncodingTest, CodePageNames) {
    struct NameCase {
        const char* name;
        bool isCodePageName;
        std::optional<unsigned> codePage;
    };
    const NameCase cases[] = {
        {"windows-1252", true, 1252u},
        {"CP850", true, 850u},
        {"ibm037", true, 37u},
        {"Shift_JIS", true, 932u},
        {"windows-4294967295", true, 4294967295u},
        // Too large for any code page: refused rather than wrapped into another one.
        {"windows-4294967296", true, std::nullopt},
        {"windows-1234567890123456789012345678901234567890", true, std::nullopt},
        {"cp99999999999999999999", true, std::nullopt},
        {"windows-", false, std::nullopt},
        {"windows-12a", false, std::nullopt},
        {"utf-8", false, std::nullopt},
        {"klingon", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const CodePageName read = ReadCodePageName(c.name);
        EXPECT_EQ(read.isCodePageName, c.isCodePageName) << c.name;
        EXPECT_EQ(read.codePage, c.codePage) << c.name;
    }
}

TEST_F(XmlDocumentTest, ADeclaredCodePageNoCodePageCanHaveMakesTheFileUnreadable) {
    // A declared number that no code page can have makes the load fail outright.
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(
        Write("huge.xml", "<?xml version=\"1.0\" encoding=\"windows-"
                          "1234567890123456789012345678901234567890\"?><r name=\"a\"/>")));
    // An unknown but possible code page still reads as the bytes allow.
    EXPECT_TRUE(doc.LoadFile(
        Write("unknown.xml", "<?xml version=\"1.0\" encoding=\"cp99999\"?><r name=\"a\"/>")));
    EXPECT_TRUE(doc.FindElement(L"r"));
}

// Bytes with no mark or declaration that are not valid UTF-8 are read in the system code page. The
// expected text only holds for 1252, so the test is skipped on other systems.
TEST_F(XmlDocumentTest, UndeclaredInvalidUtf8ReadsAsSystemCodePage) {
    if (SystemCodePage() != 1252) {
        GTEST_SKIP() << "expects the Western European system code page";
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(Write("ansi.xml", "<r name=\"Caf\xE9\"/>")));
    ASSERT_TRUE(doc.FindElement(L"r"));
    EXPECT_EQ(doc.GetAttribute(L"name"), L"Caf\u00E9");
}

// Each case sets only a declaration, adds one element with one attribute, and saves. The value's
// bytes in that encoding must appear in the file, and reading it back must give the value again.
// In the ISO-8859-1 case the first character is followed directly by the closing quote, because
// the second one is dropped. UTF-16 is expected in little-endian order.
TEST_F(XmlDocumentTest, SavesInTheDeclaredEncoding) {
    const std::wstring value = L"\u00E9\u20AC";
    struct Case {
        const char* encoding;
        std::string expected;
    };
    const Case cases[] = {
        {"UTF-8", "\xC3\xA9\xE2\x82\xAC"},
        {"windows-1252", "\xE9\x80"},
        {"ISO-8859-1", "\xE9\"/>"}, // the euro sign has no place there and is lost
        {"UTF-16", WideToUtf16(value, ByteOrder::LittleEndian)},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        doc.SetText(
            Utf8ToWide(std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>"));
        ASSERT_TRUE(doc.AddElement(L"r") && doc.SetAttribute(L"v", value)) << c.encoding;
        ASSERT_TRUE(doc.SaveFile(PathOf("out.xml"))) << c.encoding;
        const std::string bytes = Read("out.xml");
        EXPECT_NE(bytes.find(c.expected), std::string::npos) << c.encoding;

        XmlDocument read;
        ASSERT_TRUE(read.LoadFile(PathOf("out.xml"))) << c.encoding;
        ASSERT_TRUE(read.FindElement(L"r"));
        const std::wstring back = read.GetAttribute(L"v");
        EXPECT_EQ(back, std::string(c.encoding) == "ISO-8859-1" ? L"\u00E9" : value) << c.encoding;
    }
}

TEST_F(XmlDocumentTest, SaveFailsWhenTheFolderIsMissing) {
    XmlDocument doc;
    ASSERT_TRUE(doc.SetText(L"<r/>"));
    // SaveFile does not create a missing folder.
    EXPECT_FALSE(doc.SaveFile(PathOf("missing/out.xml")));
}

} // namespace
