#include "core/catalogue/insert_values.h"
#include "core/catalogue/kana_folding.h"
#include "core/catalogue/postgres_database.h"
#include "core/catalogue/server_dialect.h"

#include "devtools/temp_folder.h"
#include "support/catalogue_engines.h"

#include <gtest/gtest.h>

namespace ft::catalogue {
namespace {

TEST(ServerDialectTest, StatementsAreAdaptedToTheServer)
{
    struct Case {
        const char* designed;
        const char* server;
    };
    const Case cases[] = {
        {"INSERT INTO ZTEN VALUES (\"T\"\"1'\", 3, 0, 0)",
         "INSERT INTO ZTEN VALUES ('T\"1''', 3, 0, 0)"},
        {"SELECT * FROM MAP WHERE MAPNAME like 'a\"b%'",
         "SELECT MAPNAME,FILENO,SCALE,OYA,KO,KUBUN FROM MAP WHERE MAPNAME #~# 'a\"b%'"},
        {"SELECT * FROM CHIBAN WHERE OOAZA='like [x] \"y\"'",
         "SELECT OOAZA,KOAZA,CHIBAN,MODE,SNAME,KNAME,OYA,KO,MAGO,FILENO FROM CHIBAN WHERE "
         "OOAZA='like [x] \"y\"'"},
        {"CREATE TABLE T ([COUNTER] INTEGER)", "CREATE TABLE T (COUNTER INTEGER)"},
        {"SELECT COUNT(*) FROM FILE", "SELECT COUNT(*) FROM FILE"},
        {"SELECT * FROM OTHER", "SELECT * FROM OTHER"},
        {"SELECT rowid,FILENO FROM FILE ORDER BY rowid",
         "SELECT rowid,FILENO FROM FILE ORDER BY rowid"},
        {"SELECT 'unclosed", "SELECT 'unclosed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerStatement(c.designed), c.server) << c.designed;
}

TEST(ServerDialectTest, TheShownConnectionTextHasNoPassword)
{
    for (const char* connection :
         {"postgresql://ann:secret@host/findtavla", "host=h password=secret dbname=d",
          "service=findtavla password='se cret'"}) {
        const std::string shown = ConnectionTextWithoutPassword(connection);
        EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("se cret"), std::string::npos) << shown;
    }
    EXPECT_NE(ConnectionTextWithoutPassword("host=h dbname=d").find("dbname='d'"),
              std::string::npos);
    EXPECT_EQ(ConnectionTextWithoutPassword("host='unclosed password=x"),
              "(an unreadable connection text)");
}

class ServerEngineTest : public ::testing::Test {
protected:
    void SetUp() override { FT_SKIP_WITHOUT_SERVER(test::Engine::Server); }
    test::TempFolder m_folder;
};

// Every kana character alone and before each mark, and the marks alone,
// fold on the server as FoldKana folds them.
TEST_F(ServerEngineTest, TheServersKanaFoldingIsFoldKana)
{
    test::EngineCatalogue db(test::Engine::Server, m_folder.path());
    std::vector<std::string> samples;
    const auto utf8Of = [](char32_t code) {
        std::string text;
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
        return text;
    };
    const std::string marks[] = {"ﾞ", "ﾟ", "゛", "゜", ""};
    for (const auto& range : {std::pair{0x3041, 0x30FF}, std::pair{0xFF61, 0xFF9F}})
        for (char32_t code = range.first; code <= static_cast<char32_t>(range.second); ++code)
            for (const std::string& mark : marks)
                samples.push_back(utf8Of(code) + mark);
    samples.push_back("ﾊﾟｰｸ ﾔﾏﾀﾞ ﾀﾛｳ abcＡ漢字");
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < samples.size(); ++i)
        sql += (i == 0 ? "" : ", ") + std::string("FOLDKANA('") + samples[i] + "')";
    const ResultTable folded = db->GetTable(sql);
    ASSERT_EQ(folded.ColumnCount(), static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(folded.Fields(static_cast<int>(i)), FoldKana(samples[i])) << samples[i];
}

// like folds ASCII letters only and takes no escape character, as the
// embedded engine's does.
TEST_F(ServerEngineTest, LikeFoldsAsciiOnlyAndHasNoEscape)
{
    test::EngineCatalogue db(test::Engine::Server, m_folder.path());
    struct Case {
        const char* value;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Abc", "aBC", true},   {"Ａｂｃ", "ａｂｃ", false}, {"ÄB", "äb", false},
        {"a\\b", "a\\b", true}, {"a%b", "a\\%b", false},     {"x_y", "x_y", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            db->HasRows(std::string("SELECT 1 WHERE '") + c.value + "' like '" + c.pattern + "'"),
            c.matches)
            << c.value << " like " << c.pattern;
}

// A server that reads backslashes in literals as escapes would let a value
// end its own quotes: such a connection is refused before anything runs.
TEST_F(ServerEngineTest, ANonConformingServerIsRefused)
{
    const std::string schema = test::uniqueSchemaName();
    const std::string connection =
        test::testServer() + " options='-c standard_conforming_strings=off'";
    try {
        PostgresDatabase db(connection, schema);
        FAIL() << "not refused";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find("standard_conforming_strings"), std::string::npos);
    }
}

// A role that may only read searches, and a write is refused with the
// sentence that names the role's want of rights.
TEST_F(ServerEngineTest, AReadOnlyRoleSearchesAndIsToldItMayNotWrite)
{
    test::EngineCatalogue owner(test::Engine::Server, m_folder.path());
    owner->ExecSQL("INSERT INTO FILE VALUES ('/d/a.txt', '2020/01/01 00:00:00', 1, '', '', 9, 1)");
    const std::string role = "reader_" + owner.schema();
    owner->ExecSQL("CREATE ROLE " + role + " LOGIN");
    owner->ExecSQL("GRANT USAGE ON SCHEMA " + owner.schema() + " TO " + role);
    owner->ExecSQL("GRANT SELECT ON ALL TABLES IN SCHEMA " + owner.schema() + " TO " + role);
    {
        PostgresDatabase reader(test::testServer() + " user=" + role, owner.schema());
        EXPECT_EQ(reader.GetTable("SELECT * FROM FILE").Count(), 1);
        try {
            reader.ExecSQL("DELETE FROM FILE;");
            FAIL() << "not refused";
        } catch (const CatalogueError& error) {
            EXPECT_NE(error.message().text().indexOf(QStringLiteral("may not be written")), -1);
        }
    }
    owner->ExecSQL("DROP OWNED BY " + role);
    owner->ExecSQL("DROP ROLE " + role);
}

// A connection the server ends midway: the failure says the server was
// lost, and what the open transaction wrote is not there.
TEST_F(ServerEngineTest, AServerLostMidTransactionKeepsNothingOfIt)
{
    test::EngineCatalogue watcher(test::Engine::Server, m_folder.path());
    PostgresDatabase writer(test::testServer(), watcher.schema());
    writer.BeginTransaction(true);
    writer.ExecSQL("INSERT INTO FILE VALUES ('/d/a.txt', '', 1, '', '', 9, 1)");
    const std::string pid = writer.GetTable("SELECT pg_backend_pid()").Fields(0);
    watcher->ExecSQL("SELECT pg_terminate_backend(" + pid + ")");
    try {
        // An INSERT goes ahead without waiting; what waits next reports it.
        writer.ExecSQL("INSERT INTO FILE VALUES ('/d/b.txt', '', 2, '', '', 9, 1)");
        writer.Commit();
        FAIL() << "not reported";
    } catch (const CatalogueError& error) {
        EXPECT_NE(error.message().text().indexOf(QStringLiteral("was lost")), -1);
    }
    EXPECT_FALSE(writer.InTransaction());
    EXPECT_EQ(watcher->GetTable("SELECT * FROM FILE").Count(), 0);
}

} // namespace
} // namespace ft::catalogue

namespace ft::catalogue {
namespace {

TEST(InsertValuesTest, PlainInsertsAreReadBackAndTheRestIsNot)
{
    using Values = std::vector<std::optional<std::string>>;
    const std::optional<std::string> null;
    struct Case {
        const char* statement;
        std::optional<Values> values;
    };
    const Case cases[] = {
        {"INSERT INTO MAP VALUES ('a''b\\c', 3,-4, +05, 007, NULL ); ",
         Values{"a'b\\c", "3", "-4", "5", "7", null}},
        {"insert into ZTEN values ('', 0)", Values{"", "0"}},
        {"INSERT INTO FILE (PATH) VALUES ('a')", std::nullopt},
        {"INSERT INTO FILE VALUES (1.5)", std::nullopt},
        {"INSERT INTO FILE VALUES (1+2)", std::nullopt},
        {"INSERT INTO FILE VALUES ('unclosed)", std::nullopt},
        {"INSERT INTO FILE VALUES (99999999999999999999)", std::nullopt},
        {"INSERT INTO FILE VALUES ('a'); DELETE FROM FILE", std::nullopt},
        {"INSERT INTO OOAZA SELECT DISTINCT OOAZA FROM CHIBAN", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<InsertValues> read = ReadInsertValues(c.statement);
        ASSERT_EQ(read.has_value(), c.values.has_value()) << c.statement;
        if (read) {
            EXPECT_EQ(read->values, *c.values) << c.statement;
        }
    }
}

// INSERTs of a transaction go ahead without waiting; they must store what
// the same statement run alone stores, and a failure among them must still
// reach the caller, naming its statement, and leave nothing behind.
class SentAheadTest : public ::testing::Test {
protected:
    void SetUp() override { FT_SKIP_WITHOUT_SERVER(test::Engine::Server); }
    test::TempFolder m_folder;
};

TEST_F(SentAheadTest, ValuesSentAheadAreStoredAsTheStatementAloneStoresThem)
{
    test::EngineCatalogue db(test::Engine::Server, m_folder.path());
    const char* const rows[] = {
        "INSERT INTO FILE VALUES ('/d/a''b\\\\c.hed', '2020/01/02 03:04:05', 7, '測量', '', 9, "
        "-1)",
        "INSERT INTO FILE VALUES (\"/d/\"\"q\"\".hed\", '', 8, 007, NULL, '12', 0)",
    };
    const std::string read = "SELECT PATH, TIME, FILENO, CREATER, CHIKU, KEI, SOKU, "
                             "CHIKU IS NULL FROM FILE WHERE FILENO = ";
    const std::int64_t changesBefore = db->TotalChanges();
    for (const char* row : rows) {
        db->ExecSQL(row); // outside a transaction: run as written
        db->BeginTransaction();
        db->ExecSQL(row); // sent ahead with bound values
        db->Commit();
        const ResultTable stored = db->GetTable(read + "7 OR FILENO = 8 ORDER BY rowid");
        ASSERT_EQ(stored.Count(), 2) << row;
        ResultTable alone = stored;
        ResultTable ahead = stored;
        ahead.Next();
        for (int column = 0; column < stored.ColumnCount(); ++column) {
            EXPECT_EQ(alone.Fields(column), ahead.Fields(column)) << row;
            EXPECT_EQ(alone.Kind(column), ahead.Kind(column)) << row;
        }
        db->ExecSQL("DELETE FROM FILE");
    }
    // Two rows and their deletion per statement, those sent ahead included.
    EXPECT_EQ(db->TotalChanges() - changesBefore, 8);
}

TEST_F(SentAheadTest, AFailureAmongRowsSentAheadIsRaisedAndKeepsNothing)
{
    test::EngineCatalogue db(test::Engine::Server, m_folder.path());
    // Past the pipeline's depth, so the failure is read before Commit asks.
    const std::size_t rows = ServerPipeline::kDepth + 10;
    const std::string bad = "INSERT INTO MAP VALUES ('m', 'not a number', 0, 0, 0, 0)";
    db->BeginTransaction();
    for (std::size_t i = 0; i < rows; ++i)
        db->ExecSQL(i == 5 ? bad : "INSERT INTO MAP VALUES ('m', 1, 0, 0, 0, 0)");
    try {
        db->Commit();
        FAIL() << "not reported";
    } catch (const CatalogueError& error) {
        EXPECT_NE(std::string(error.what()).find(bad), std::string::npos) << error.what();
    }
    db->Rollback();
    EXPECT_EQ(db->GetTable("SELECT COUNT(*) FROM MAP").Fields(0), "0");
    // The connection and its prepared statements serve the next transaction.
    db->BeginTransaction();
    db->ExecSQL("INSERT INTO MAP VALUES ('m', 1, 0, 0, 0, 0)");
    db->Commit();
    EXPECT_EQ(db->GetTable("SELECT COUNT(*) FROM MAP").Fields(0), "1");
}

} // namespace
} // namespace ft::catalogue

namespace ft::catalogue {
namespace {

// A cursor reads rows as the server sends them; what else runs on the
// connection meanwhile neither loses its rows nor waits for a cursor
// dropped halfway, and a server lost midway is said as such.
class StreamedCursorTest : public ::testing::Test {
protected:
    void SetUp() override { FT_SKIP_WITHOUT_SERVER(test::Engine::Server); }
    test::TempFolder m_folder;
};

TEST_F(StreamedCursorTest, StatementsBetweenRowsLeaveTheCursorItsRows)
{
    test::EngineCatalogue db(test::Engine::Server, m_folder.path());
    ResultCursor rows = db->OpenCursor("SELECT generate_series(1, 5000)");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Integer(0), 1);
    db->ExecSQL("INSERT INTO ZTEN VALUES ('a', 1, 0, 0)");
    EXPECT_EQ(db->GetTable("SELECT COUNT(*) FROM ZTEN").Fields(0), "1");
    std::int64_t last = 1;
    while (rows.Step())
        EXPECT_EQ(rows.Integer(0), ++last);
    EXPECT_EQ(last, 5000);
    {
        ResultCursor dropped = db->OpenCursor("SELECT generate_series(1, 100000)");
        ASSERT_TRUE(dropped.Step());
    }
    db->BeginTransaction();
    EXPECT_TRUE(db->InTransaction());
    ResultCursor none = db->OpenCursor("SELECT * FROM MAP");
    EXPECT_EQ(none.ColumnCount(), 6);
    EXPECT_FALSE(none.Step());
    db->Commit();
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(StreamedCursorTest, AServerLostMidSearchIsSaidAsSuch)
{
    test::EngineCatalogue watcher(test::Engine::Server, m_folder.path());
    PostgresDatabase searcher(test::testServer(), watcher.schema());
    const std::string pid = searcher.GetTable("SELECT pg_backend_pid()").Fields(0);
    ResultCursor rows = searcher.OpenCursor("SELECT generate_series(1, 50000000)");
    ASSERT_TRUE(rows.Step());
    watcher->ExecSQL("SELECT pg_terminate_backend(" + pid + ")");
    try {
        while (rows.Step()) {
        }
        FAIL() << "the end of the rows was reported instead";
    } catch (const CatalogueError& error) {
        EXPECT_NE(error.message().text().indexOf(QStringLiteral("was lost")), -1);
    }
}

} // namespace
} // namespace ft::catalogue
