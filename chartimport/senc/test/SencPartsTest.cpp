// The listeners, the builder manager's names and the geodatabase helpers on their own.

#include <gtest/gtest.h>

#include <filesystem>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "chartimport/senc/SENCListeners.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace sorna {

namespace {

// Drives the SENC listeners by hand, without a builder behind them, and checks what a polling
// caller would see: a progress snapshot, a queue of messages and a cancel flag handed back through
// the callbacks. Taking the messages drains the queue, so a second take returns only what has
// arrived since. The later tests derive database names from data server codes, find databases
// through their root catalogues and convert toolkit times to date numbers. Tests that touch the
// disk create a temporary program folder first, and the facade is constructed after it.
std::vector<CompilationMessage> Taken(SencJobRecord& listener)
{
    std::vector<CompilationMessage> messages;
    listener.TakeMessages(messages);
    return messages;
}

// The callback takes its numbers by pointer, so locals that outlive the call are enough. Step
// count 4 and 50 percent are fixed, which is why a progress snapshot after this helper ends in 4,
// 50.
sdk::SDKResult Stage(SENCBuilderEventsListener& listener, int32_t stage, int32_t step, bool& cancel)
{
    const int32_t count = 4, percent = 50;
    return listener.OnStage(&stage, &step, &count, &percent, &cancel);
}

}  // namespace

TEST(SencListeners, StagesProgressMessagesAndCancel)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    SencProgress progress;
    listener->GetProgress(progress);
    // The fields are file index, file count, stage, step, step count and percent. The step count
    // of a new listener is 1, not 0.
    EXPECT_EQ(progress, (SencProgress{0, 0, 0, 0, 1, 0}));
    const int32_t index = 2, count = 3;
    listener->SetFilePosition(&index, &count);

    // Starts as true so that the check below proves the listener writes false, rather than leaving
    // the flag alone.
    bool cancel = true;
    EXPECT_EQ(Stage(*listener, 0, 1, cancel), sdk::SDK_OK);  // stage 0 is where it starts: no message
    EXPECT_FALSE(cancel);
    Stage(*listener, 3, 1, cancel);
    Stage(*listener, 3, 2, cancel);  // the same stage again: one message
    // A stage number without a name is still reported, as "Unknown stage", and counts as a change
    // of stage.
    Stage(*listener, 99, 1, cancel);
    // Going back to stage 0 does queue a message, because the last stage was 99. The rule is a
    // change of stage, not the number itself.
    Stage(*listener, 0, 1, cancel);
    const sdk::SDKResult code = sdk::SDK_E_SOURCE;
    const sdk::SDKString empty;
    // An empty text does not suppress the message. The failing code alone makes it an error.
    listener->OnBuilderMessage(&code, &empty);
    const bool error = true;
    const sdk::SDKString text = NarrowToWide("bad cell");
    listener->OnConverterMessage(&error, &text);
    // A null first argument is accepted, and the message is then queued with code 0 and no error.
    listener->OnMakeSencMessage(nullptr, &text);
    const auto messages = Taken(*listener);
    // Three stage changes (3, 99, 0) and one message from each of the three other callbacks make
    // six. The assertion ends the test before a shorter list is indexed.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0], (CompilationMessage{SencMessageKind::Stage, 0, false, NarrowToWide("Processing source ENC database")}));
    EXPECT_EQ(messages[1].text, NarrowToWide("Unknown stage"));
    EXPECT_EQ(messages[2].text, NarrowToWide("Reading source ENC database CATALOG.031"));
    EXPECT_EQ(messages[3], (CompilationMessage{SencMessageKind::Builder, code, true, {}}));
    EXPECT_EQ(messages[4], (CompilationMessage{SencMessageKind::Converter, 0, true, text}));
    EXPECT_EQ(messages[5], (CompilationMessage{SencMessageKind::MakeSenc, 0, false, text}));
    EXPECT_TRUE(Taken(*listener).empty());
    listener->GetProgress(progress);
    // The snapshot holds the file position set at the start and the last stage call: stage 0, step
    // 1 of 4, 50 percent. Taking messages does not reset it.
    EXPECT_EQ(progress, (SencProgress{2, 3, 0, 1, 4, 50}));

    // Cancelling only sets a request. The caller learns of it from the flag the next callback
    // writes.
    listener->Cancel();
    Stage(*listener, 0, 1, cancel);
    EXPECT_TRUE(cancel);

    sdk::SDKRefPtr<SENCValidationEventsListener> validation(new SENCValidationEventsListener);
    // Validation counts as file 1 of 1 in stage 4, and the percentage is cut off, not rounded:
    // 12.9 becomes 12.
    validation->OnProgress(0, 12.9, &cancel);
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(Taken(*validation).empty());
    validation->GetProgress(progress);
    EXPECT_EQ(progress, (SencProgress{1, 1, 4, 0, 0, 12}));
    validation->OnProgress(2, 0, &cancel);
    EXPECT_EQ(Taken(*validation).size(), 1u);
}

TEST(SencListeners, QueueKeepsTheNewestMessagesAndCountsTheDropped)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    // The codes run from 0 to the limit plus 4. The five oldest, 0 to 4, are pushed out, so the
    // first message left has code 5.
    for (int32_t i = 0; i < int32_t(kMaxQueuedMessages) + 5; ++i) {
        const sdk::SDKString cell = NarrowToWide(std::to_string(i));
        listener->OnBuilderMessage(&i, &cell);
    }
    EXPECT_EQ(listener->DroppedMessages(), 5u);
    const auto messages = Taken(*listener);
    ASSERT_EQ(messages.size(), kMaxQueuedMessages);
    EXPECT_EQ(messages.front().code, 5);
}

TEST(SencListeners, AnswerTheirInterfaceAndCountReferences)
{
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    void* out = nullptr;
    EXPECT_EQ(listener->QueryInterface(sdk::MakeInterfaceId("ISENCBuilderCallback"), &out), sdk::SDK_OK);
    // The pointer handed out must be the one for the interface's base class, which can differ from
    // the address of the whole object.
    EXPECT_EQ(out, static_cast<sdk::gdb::senc::ISENCBuilderCallback*>(listener.get()));
    // The successful query took a reference of its own, which is given back here. The 1 left
    // belongs to the smart pointer.
    EXPECT_EQ(listener->Release(), 1);
    EXPECT_EQ(listener->QueryInterface(sdk::MakeInterfaceId("IValidation"), &out), sdk::SDK_E_NOT_IMPLEMENTED);
    // A refused query clears the out pointer, which still held the address from the query before.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(listener->QueryInterface(sdk::MakeInterfaceId("ISDKComponent"), nullptr), sdk::SDK_E_POINTER);
}

TEST(SencBuilderManager, DatabaseNamesOfDataServers)
{
    korvan::test::TempProgramFolder folder;
    NavtorS63Manager facade(WideString{});
    // The lines below go through the builder pointer, so the test stops here if the facade is not
    // available.
    ASSERT_TRUE(facade.m_bAvailable);
    struct Case {
        // Two characters with no room for a terminator, so the code cannot be handled as an
        // ordinary C string.
        char code[2];
        const char* navStick;
        const char* exchangeSet;
    };
    for (const Case& c : {Case{{'6', 'N'}, "NAVSTICK_NAVTOR", "S63-NAVTOR"}, Case{{'P', 'M'}, "NAVSTICK_PRIMAR", "S63-PRIMAR"},
                          Case{{'G', 'B'}, "NAVSTICK_AVCS", "S63-AVCS"}, Case{{'?', '?'}, "S57", "S57"},
                          Case{{'X', 'Y'}, "XY", "S63-XY"}, Case{{'X', 0}, "X", "S63-X"}, Case{{0, 0}, "", "S63-"}}) {
        EXPECT_EQ(facade.m_spBuilder->DatabaseNameForDataServer(c.code, true), c.navStick);
        EXPECT_EQ(facade.m_spBuilder->DatabaseNameForDataServer(c.code, false), c.exchangeSet);
    }
    // Without a configuration there is no database folder to build into.
    sdk::SDKRefPtr<SENCBuilderEventsListener> listener(new SENCBuilderEventsListener);
    WideString built;
    EXPECT_EQ(facade.m_spBuilder->BuildFromSources(false, {"/nowhere"}, "S63-X", listener.get(), built), sdk::SDK_E_ARGUMENT);
    EXPECT_EQ(facade.m_spBuilder->ForgetDatabase(""), sdk::SDK_E_ARGUMENT);
    std::string navStick, encRoot, sencName, sencFolder;
    EXPECT_EQ(facade.m_spBuilder->ReadMediaInfo("", navStick, encRoot, sencName, sencFolder), sdk::SDK_E_ARGUMENT);
}

TEST(NavtorGeodatabase, ManualUpdateFolders)
{
    // Turns an empty result into the word "none", so that paths and refusals can be compared
    // alike.
    const auto of = [](const char* folder) {
        const auto manual = ManualUpdateFolderOf(NarrowToWide(folder));
        return manual ? WideToNarrow(*manual) : std::string("none");
    };
    EXPECT_EQ(of("/data/geodatabase/S63-PRIMAR"), "/data/manualupdate/S63-PRIMAR/");
    // Only the parent folder is exchanged for "manualupdate". A database that is itself called
    // "geodatabase" keeps its name.
    EXPECT_EQ(of("/data/geodatabase/geodatabase"), "/data/manualupdate/geodatabase/");
    EXPECT_EQ(of("/data/geodatabase/WorldUpdate"), "none");
    EXPECT_EQ(of("/data/senc/S63-PRIMAR"), "none");
}

TEST(NavtorGeodatabase, InstalledDatabasesByExactNameFirstListedWins)
{
    korvan::test::TempProgramFolder folder;
    // The configuration tells the toolkit where the databases are, so it is written before any
    // lookup.
    sdk::WriteToolkitConfiguration(folder.path());
    const auto root = folder.path() / "geodatabase";
    // Leaf folder and catalogue name differ on purpose: a database is found by the name in its
    // root catalogue, not by its folder. The lambda returns nothing because a failing ASSERT_TRUE
    // leaves it with a plain return.
    const auto add = [&](const char* leaf, const char* name, std::optional<sdk::SDKTime> compiled) {
        std::filesystem::create_directories(root / leaf);
        ASSERT_TRUE(sdk::gdb::WriteRootCatalog(root / leaf, {name, compiled, false, {}}));
    };
    add("a", "S57-HARBOUR", 86400000);  // 1970-01-02
    add("b", "S57-HARBOUR", 0);
    add("c", "S57-X", std::nullopt);
    add("d", "S63-PRIMAR", 0);
    EXPECT_EQ(FindInstalledDatabasePath("S57-HARBOUR"), (root / "a").string());
    // 86400000 milliseconds are one day, so the date number is 25569 + 1. The copy in "b" would
    // have given 25569.
    EXPECT_EQ(GetCompilationDateByName("S57-HARBOUR"), 25570.0);
    EXPECT_EQ(FindInstalledDatabasePath("s57-harbour"), "");
    // A database without a compilation time gives 0, the same answer as a folder that does not
    // exist.
    EXPECT_EQ(GetCompilationDateByName("S57-X"), 0);
    EXPECT_EQ(GetCompilationDateAt(NarrowToWide((root / "none").string())), 0);

    NavtorS63Manager facade(WideString{});
    std::vector<std::string> names;
    EXPECT_TRUE(facade.ListDatabases(names));
    // Only S57 databases are listed, with the prefix "S57-" taken off. Duplicates stay, unlike in
    // the lookup by name, where the first one wins.
    EXPECT_EQ(names, (std::vector<std::string>{"HARBOUR", "HARBOUR"}));  // "S57-X" is too short
    EXPECT_TRUE(facade.DeleteDatabaseAt((root / "c").string()));
    EXPECT_FALSE(std::filesystem::exists(root / "c"));
    // The instance is shared by the whole process, so it is released while this test's temporary
    // folder still exists.
    NavtorGeodatabase::Instance().Release();
}

TEST(NavtorGeodatabase, ToolkitTimesAsDateTimes)
{
    // The result counts days from 1899-12-30, so milliseconds are divided by 86400000 and 25569 is
    // added. Noon adds 0.5.
    EXPECT_EQ(SDKTimeToDateTime(0), 25569.0);             // 1970-01-01
    EXPECT_EQ(SDKTimeToDateTime(43200000), 25569.5);      // noon
    EXPECT_EQ(SDKTimeToDateTime(-1), 0);                  // no valid time: not set
    EXPECT_EQ(SDKTimeToDateTime(INT64_MAX), 0);
}

}  // namespace sorna
