// The validation program against databases the SENC builder made: the result code it prints
// and exits with, the problems it names, and that it starts without the cell reader.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fstream>

#include "chartimport/senc/test/SencFixture.h"
#include "outside/sqlite/Connection.h"

namespace sorna::test {

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

ProgramRun RunValidation(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(SENCVALIDATE_PROGRAM, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

ProgramRun RunValidation(const fs::path& database) { return RunValidation({QString::fromStdString(database.string())}); }

}  // namespace

using SencValidateProgram = SencFixture;

TEST_F(SencValidateProgram, GivesTheValidationsResultAndNamesEachProblem)
{
    ASSERT_EQ(Build(false, {ExchangeSet().string()}).code, sdk::SDK_OK);
    const fs::path database = Geodatabase() / "S63-PRIMAR";

    const ProgramRun valid = RunValidation(database);
    EXPECT_EQ(valid.exitCode, 0) << valid.err;
    EXPECT_EQ(valid.out, "0000000000\n");
    EXPECT_EQ(valid.err, "");

    // A cell of the root catalogue gone from the store.
    {
        korvan::sql::Connection store(database / "chart.sqlite", korvan::sql::OpenOptions{});
        store.Exec("DELETE FROM dataset WHERE cell = 'KV500002'");
    }
    const ProgramRun missingCell = RunValidation(database);
    EXPECT_EQ(missingCell.exitCode, 1);
    EXPECT_EQ(missingCell.out, "0x80000015\n");
    EXPECT_NE(missingCell.err.find("the cell KV500002 is missing"), std::string::npos) << missingCell.err;

    // The store overwritten: SQLite's own finding is named.
    {
        std::fstream store(database / "chart.sqlite", std::ios::in | std::ios::out | std::ios::binary);
        store.seekp(0);
        store << "garbage, not a database";
    }
    const ProgramRun damaged = RunValidation(database);
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_EQ(damaged.out, "0x80000015\n");
    EXPECT_FALSE(damaged.err.empty());

    const ProgramRun missing = RunValidation(Home() / "none");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "0x80000011\n");
    EXPECT_EQ(RunValidation(QStringList{}).exitCode, 2);
}

TEST(SencValidateProgramStart, LoadsNoCellReader)
{
    // The dynamic loader lists what the program would load, and runs nothing.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
    const ProgramRun listed = RunValidation({}, environment);
    ASSERT_EQ(listed.exitCode, 0);
    EXPECT_NE(listed.out.find("libsqlite3"), std::string::npos) << listed.out;
    EXPECT_EQ(listed.out.find("libgdal"), std::string::npos) << listed.out;
}

}  // namespace sorna::test
