// The developer console: text commands through the engine, its "[e]"/"[eP]"/"[r]" lines, bad input, leaving,
// argument parsing, and a recorded transcript replayed through the real talvane-console binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/gettext/GetText.hpp"
#include "console/Console.hpp"
#include "console/ProgramFolder.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "storage/InstanceLock.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {
namespace {

using nlohmann::json;

// A final newline adds no empty line, and a last line without one still counts. Empty text gives
// an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// Runs a Console inside the test process. Rule, Setting and Score are process-wide singletons, so
// they are reset before and after each test to keep one test's game from reaching the next.
class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetText::reset();
        Rule::resetInstance();
        Setting::resetInstance();
        Score::resetInstance();
    }
    void TearDown() override {
        // The console goes before the singletons are dropped, so no live console is left behind
        // while they are reset.
        mConsole.reset();
        Rule::resetInstance();
        Setting::resetInstance();
        Score::resetInstance();
        SharedObject::setLocation(":memory:");
    }

    // Has to be called before run(), which uses mConsole unchecked. Language "ja" shows texts as
    // they stand in the source, which is why the tests can look for Japanese strings, and the
    // fixed AI seed keeps the choices of the computer seats repeatable.
    Console& console(bool json = false) {
        Console::Options o;
        o.storePath = ":memory:";
        o.lang = "ja";
        o.aiSeed = 5;
        o.json = json;
        o.catalogueDir = TALVANE_ASSET_DIR;
        mConsole = std::make_unique<Console>(o);
        return *mConsole;
    }

    // Runs one line and answers what it printed.
    std::string run(const std::string& line) {
        std::ostringstream out;
        EXPECT_TRUE(mConsole->runLine(line, out));
        return out.str();
    }

    // The reply of a --json line.
    static json reply(const std::string& printed) {
        // Takes the first "[r] " line and parses what follows its four-character mark. Broken JSON
        // throws, which BadInputGetsTheEngineRefusal relies on; a missing line is recorded as a
        // failure and answered with a null value, so the caller goes on.
        for (const auto& l : lines(printed)) {
            if (l.rfind("[r] ", 0) == 0) return json::parse(l.substr(4));
        }
        ADD_FAILURE() << "no [r] line in " << printed;
        return json();
    }

    std::unique_ptr<Console> mConsole;
};

TEST_F(ConsoleTest, PlaysAWholeGameFromTextCommands) {
    // JSON mode prints the "[r] " record besides the "[e]" and "[eP]" lines, so the test can check
    // the texts and steer by the data.
    console(true);
    EXPECT_NE(run("init").find("[e] Talvane ver 1.0\n[eP] カードを配ってください\n"), std::string::npos);
    const std::string dealt = run("new 12345");
    EXPECT_NE(dealt.find("[e] カード配り完了！ seed:12345\n"), std::string::npos);
    EXPECT_EQ(reply(dealt)["recvData"]["seed"], 12345);
    EXPECT_NE(run("discard7").find("[e] 7出し完了:\n"), std::string::npos);
    // The opening seat comes from the deal. From here on, state and current mirror the engine and
    // are refreshed from each reply.
    int32_t current = reply(run("start"))["recvData"]["startPlayerId"];

    // Computer seats play "auto" (and Joker steps run) until the human's turn; the human then plays a card
    // the engine allows.
    std::string state = "wait_discard";
    bool humanPlayed = false;
    // The limit of 300 turns makes a game that never reaches the human fail at the humanPlayed
    // check instead of hanging.
    for (int32_t turn = 0; turn < 300 && !humanPlayed && state != "game_complete"; ++turn) {
        // A Joker step is answered here even when current is 0, because the state then asks for
        // discard_jb or discard_jra and not for an ordinary discard.
        if (state != "wait_discard" || current != 0) {
            const std::string line = state == "wait_discard_jb" ? "discard_jb"
                                     : state == "wait_discard_jra"
                                         ? "discard_jra"
                                         : "discard " + std::to_string(current) + " auto";
            json r = reply(run(line));
            ASSERT_EQ(r["result"], true) << line;
            state = r["engineState"];
            // The next seat is read only when the engine waits for an ordinary discard again;
            // during Joker steps the old value stays and is not used to build the line.
            if (state == "wait_discard") current = r["recvData"]["gameInfo"]["nextPlayerId"];
            continue;
        }
        // Seat 0 is the human. Each card in hand is put to the engine with cE, and the first one
        // it accepts is played; if it accepts none, "pass" stays chosen and is sent instead.
        json me = reply(run("gpi 0"));
        std::string chosen = "pass";
        for (const auto& card : me["recvData"]["players"][0]["cards"]) {
            if (reply(run("cE " + card.get<std::string>()))["recvData"]["canExecute"] == true) {
                chosen = card;
                break;
            }
        }
        const std::string played = run("discard 0 " + chosen);
        EXPECT_NE(played.find("[e] Discard OK, id: 0 cards: " + chosen + "\n"), std::string::npos) << played;
        humanPlayed = true;
    }
    // Fails if the game completed, or the turns ran out, before seat 0 had its move.
    EXPECT_TRUE(humanPlayed);
    const std::string skipped = run("gSkip");
    EXPECT_NE(skipped.find("[e] ゲーム終了\n"), std::string::npos);
    json r = reply(skipped);
    EXPECT_EQ(r["cmd"], "gSkip");
    EXPECT_EQ(r["engineState"], "game_complete");
    EXPECT_EQ(r["recvData"]["gameInfo"]["isGameComplete"], true);
    // Score was reset and the store lives in memory, so this 1 can only come from the game just
    // finished.
    EXPECT_EQ(reply(run("getSc compNum"))["recvData"]["value"], 1);
}

// A refused command such as "bogus x y" has to answer with the same five keys as an accepted one,
// so a reader of the replies needs no special case for errors.
TEST_F(ConsoleTest, JsonLinesCarryTheWholeRecord) {
    console(true);
    for (const char* line : {"init", "new 7", "bogus x y", "gcso", "discard7", "start", "cP", "gpi"}) {
        const json r = reply(run(line));
        for (const char* key : {"cmd", "params", "result", "engineState", "recvData"})
            EXPECT_TRUE(r.contains(key)) << key << " missing for " << line;
        EXPECT_TRUE(r["params"].is_array());
    }
    // A second "new" is taken even though a game is running. params returns the typed strings "7"
    // and "8", while recvData holds what the engine made of them: the 8 comes back as jokerNum 1.
    const json r = reply(run("new 7 8"));
    EXPECT_EQ(r["params"], json::array({"7", "8"}));
    EXPECT_EQ(r["recvData"]["jokerNum"], 1);
    EXPECT_TRUE(reply(run("gcso"))["recvData"]["suits"] == json::array({0, 2, 3, 1}));
}

TEST_F(ConsoleTest, BadInputGetsTheEngineRefusal) {
    console(true);
    struct Case {
        std::string line;
        std::string expected;  // a line the output must hold
    };
    // The order matters, since all lines go to one console and each finds the state left by those
    // before it. The discard is refused because nothing was initialised, the first init succeeds,
    // and the second is refused because the engine has moved on to wait_new. The "new 1\r" line
    // shows that a carriage return from a Windows-style line end does not spoil the seed.
    const std::vector<Case> cases = {
        {"discard 0 S08", "[e] command error. state:wait_init enable state:wait_discard"},
        {"new", "[e] Initしてください"},
        {"bogus", "[e] コマンドエラー！"},
        {"turn", "[e] コマンドエラー！"},
        {" ", "[e] コマンドエラー！"},
        {"init", "[e] Talvane ver 1.0"},
        {"init", "[e] command error. state:wait_new enable state:wait_init"},
        {"setR nPass", "[e] パラメータ異常"},
        {"setR foo 1", "[e] 設定失敗。ルールがありません:foo"},
        {"setR nPass 3", "[e] 設定失敗。ルールがありません:nPass"},
        {"\xff\xfe \xc3", "[e] コマンドエラー！"},
        {"new 1\r", "[e] カード配り完了！ seed:1"},
        {"discard7", "[e] 7出し完了:"},
        {"start", "[eP] "},
        {"discard 9 S08", "[e] NG,順番が違う"},
        {"cE S08 S09 S10", "\"result\":false"},
        {"gSc", "\"result\":false"},
    };
    for (const Case& c : cases) {
        const std::string out = run(c.line);
        EXPECT_NE(out.find(c.expected), std::string::npos) << "for " << c.line << ": " << out;
        // Every reply line stays JSON, even with invalid UTF-8 in the command.
        EXPECT_NO_THROW(reply(out)) << c.line;
    }
    // A megabyte on one line is cut to the console's longest line and answered like any other unknown name.
    const std::string huge(1 << 20, 'x');
    const std::string out = run(huge);
    EXPECT_NE(out.find("[e] コマンドエラー！"), std::string::npos);
    // The reply may repeat the command, so its size is bounded by the longest line plus 1024 bytes
    // for everything around it, far below the 1048576 bytes sent.
    EXPECT_LT(out.size(), Console::MAX_LINE + 1024);
    // The same length again, this time inside a parameter of a known command: it must be refused,
    // not crash or be accepted.
    const std::string cards = run("cE " + std::string(1 << 20, 'S'));
    EXPECT_EQ(reply(cards)["result"], false);
}

TEST_F(ConsoleTest, QuitAndEndOfInputFinishWithZero) {
    console();
    // The empty line prints nothing when read by run(), unlike the single blank given to runLine
    // in BadInputGetsTheEngineRefusal, which is answered as an unknown command.
    std::istringstream script("init\n\nquit\nnew 5\n");
    std::ostringstream out;
    EXPECT_EQ(mConsole->run(script, out), 0);
    EXPECT_EQ(out.str(), "[e] Talvane ver 1.0\n[eP] カードを配ってください\n") << "nothing runs after quit";
    // A last line without a newline is still carried out. The prompt is the one shown after init,
    // because the same console and its engine state live on after quit.
    std::istringstream noQuit("bogus");
    std::ostringstream out2;
    EXPECT_EQ(mConsole->run(noQuit, out2), 0);
    EXPECT_EQ(out2.str(), "[e] コマンドエラー！\n[eP] カードを配ってください\n");
    std::istringstream empty;
    std::ostringstream out3;
    EXPECT_EQ(mConsole->run(empty, out3), 0);
    EXPECT_EQ(out3.str(), "");
}

TEST(ConsoleArgsTest, MalformedFlagsAreRefusedWithAReason) {
    // A flag at the end of the list and a flag with an empty value get different reasons.
    // 4294967296 is 2^32, one more than a 32-bit seed can hold, and "12x" shows that the whole
    // text has to be a number, not just its start.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--store"}, "--store needs a value"},
        {{"--store", ""}, "--store needs a file"},
        {{"--lang"}, "--lang needs a value"},
        {{"--ai-seed"}, "--ai-seed needs a value"},
        {{"--ai-seed", "-1"}, "--ai-seed needs a number from 0 to 4294967295"},
        {{"--ai-seed", "abc"}, "--ai-seed needs a number from 0 to 4294967295"},
        {{"--ai-seed", "4294967296"}, "--ai-seed needs a number from 0 to 4294967295"},
        {{"--ai-seed", ""}, "--ai-seed needs a number from 0 to 4294967295"},
        {{"--ai-seed", "12x"}, "--ai-seed needs a number from 0 to 4294967295"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--json", "extra"}, "unknown option extra"},
    };
    for (const auto& [args, reason] : bad) {
        std::string error;
        EXPECT_FALSE(Console::parseArgs(args, error).has_value()) << args.front();
        EXPECT_EQ(error, reason);
    }
    std::string error;
    auto o = Console::parseArgs({"--store", "/tmp/x.db", "--lang", "en", "--ai-seed", "4294967295", "--json"},
                                error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->storePath, "/tmp/x.db");
    EXPECT_EQ(o->lang, "en");
    EXPECT_EQ(o->aiSeed, 4294967295u);
    EXPECT_TRUE(o->json);
    EXPECT_FALSE(o->readOnly);
    auto none = Console::parseArgs({}, error);
    ASSERT_TRUE(none.has_value());
    // With no flag the seed is absent, which keeps it apart from a seed of 0 given on purpose.
    EXPECT_FALSE(none->aiSeed.has_value());
    EXPECT_FALSE(none->json);
    EXPECT_TRUE(Console::parseArgs({"--read-only"}, error)->readOnly);
}

// The stores file is always an absolute path, or there is none: a relative or missing home is refused.
TEST(ConsoleArgsTest, StorePathsAreAbsoluteOrRefused) {
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied at once, since the pointers from getenv may not outlive the setenv and
    // unsetenv calls below. An unset variable is kept as empty text.
    const std::string savedHome = oldHome ? oldHome : "", savedXdg = oldXdg ? oldXdg : "";
    struct Case {
        const char* home;  // null: unset
        const char* xdg;
        std::string expected;  // empty: refused
    };
    // XDG_DATA_HOME wins if it is absolute. A relative one is ignored and the path is built from
    // HOME, as the third case shows; if HOME is no absolute path either, there is no path at all.
    const Case cases[] = {
        {"/home/p", nullptr, "/home/p/.local/share/veskaro/talvane/talvane.db"},
        {"/home/p", "/data/x", "/data/x/veskaro/talvane/talvane.db"},
        {"/home/p", "rel", "/home/p/.local/share/veskaro/talvane/talvane.db"},
        {"rel", nullptr, ""},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        // Fresh options for each case: a storePath left from the case before would count as given
        // by the user and hide the lookup.
        Console::Options o;
        std::string error;
        const bool ok = Console::resolveStorePath(o, error);
        EXPECT_EQ(ok ? o.storePath : "", c.expected) << (c.home ? c.home : "(unset)");
        if (!ok) {
            // The refusal has to name --store, the flag with which the user can still choose a
            // file.
            EXPECT_NE(error.find("--store"), std::string::npos) << error;
        }
    }
    // The environment belongs to the whole test process, so it is put back for the tests that
    // follow.
    savedHome.empty() ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);

    // A path given by the user may be relative; it is joined to the current folder and need not
    // exist yet.
    Console::Options relative;
    relative.storePath = "some/stores.db";
    std::string error;
    ASSERT_TRUE(Console::resolveStorePath(relative, error));
    EXPECT_EQ(relative.storePath, (std::filesystem::current_path() / "some/stores.db").string());
}

// A console (or the game) holding the stores file: a second writer stops with status 1 and a reason; a
// read-only console still answers.
TEST(ConsoleInstanceTest, ASecondWriterIsRefusedAndAReaderStillRuns) {
    const std::filesystem::path binary = std::filesystem::path(TALVANE_BINARY_DIR) / "talvane-console";
    const std::filesystem::path tmp = std::filesystem::path(::testing::TempDir()) / "talvane-instance";
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    const std::string store = (tmp / "talvane.db").string();
    // Pipes input into the real binary and returns its exit status with stdout and stderr
    // together. The input carries a backslash and an n, which the shell's printf turns into a
    // newline. The status of a pipeline is that of its last command, here the console. The output
    // file is overwritten by each run.
    auto run = [&](const std::string& flags, const std::string& input) {
        const std::string command = "printf '" + input + "' | " + binary.string() + " --store " + store +
                                    " " + flags + " > " + (tmp / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(tmp / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        return std::make_pair(WEXITSTATUS(status), text.str());
    };
    // Puts 37 into the file and exits, so the later runs have a known value to find.
    ASSERT_EQ(run("", "setSc compNum 37\\n").first, 0);
    {
        // The test process itself plays the first instance and holds the lock until the end of
        // this block.
        InstanceLock holder;
        std::string error;
        ASSERT_TRUE(holder.acquire(store, error)) << error;
        const auto [status, out] = run("", "getSc compNum\\n");
        EXPECT_EQ(status, 1);
        EXPECT_NE(out.find("already running"), std::string::npos) << out;
        // The refusal must come before any command is run, so no engine line may appear in the
        // output.
        EXPECT_EQ(out.find("[e]"), std::string::npos) << "nothing ran: " << out;
        // The reader sees the stored 37, and its attempt to set 1 is answered with a message that
        // saving failed, yet the exit status stays 0.
        const auto [readStatus, read] = run("--read-only --lang ja", "getSc compNum\\nsetSc compNum 1\\n");
        EXPECT_EQ(readStatus, 0);
        EXPECT_NE(read.find("Get Score: compNum:37"), std::string::npos) << read;
        EXPECT_NE(read.find("ただし保存できませんでした:compNum"), std::string::npos) << read;
    }
    // With the lock released a normal console starts again, and the value is still 37, so the
    // reader's 1 never reached the file.
    const auto [status, out] = run("--lang ja", "getSc compNum\\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Get Score: compNum:37"), std::string::npos) << out;
    // This --store comes after the one the helper adds, and its empty value is refused. Bad
    // arguments end with status 2, a held lock with 1.
    const auto [emptyStatus, emptyOut] = run("--store ''", "");
    EXPECT_EQ(emptyStatus, 2);
    std::filesystem::remove_all(tmp);
}

TEST(ConsoleParamsTest, QuotesHoldBlanksAndUnquotedTextSplitsAsTyped) {
    using V = std::vector<std::string>;
    const std::vector<std::pair<std::string, V>> good = {
        {"0 S06", {"0", "S06"}},
        {"0  S06 ", {"0", "", "S06", ""}},  // single blanks, as before quotes existed
        {"0 \"D06 C08\"", {"0", "D06 C08"}},
        {"\"S06 S08\"", {"S06 S08"}},
        {"\"\" x", {"", "x"}},
        {"\"a \\\"b\\\" \\\\\" \"\"", {"a \"b\" \\", ""}},
        {"\"a\\b\"", {"a\\b"}},             // a backslash before anything else stays
        {"S06\"x\" y", {"S06\"x\"", "y"}},  // a quote inside a parameter is only text
        {"\"D06 C08\" ", {"D06 C08", ""}},
    };
    for (const auto& [text, want] : good) {
        std::string error;
        auto got = Console::splitParams(text, error);
        ASSERT_TRUE(got.has_value()) << text << ": " << error;
        EXPECT_EQ(*got, want) << text;
    }
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"0 \"D06 C08", "parameter 2: the quote is not closed"},
        {"\"x\\\"", "parameter 1: the quote is not closed"},
        {"0 \"D06\"C08", "parameter 2: a closing quote must end the parameter"},
    };
    for (const auto& [text, reason] : bad) {
        std::string error;
        EXPECT_FALSE(Console::splitParams(text, error).has_value()) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

TEST_F(ConsoleTest, ALineWithAnOpenQuoteIsNotSent) {
    console(true);
    run("init");
    // The exact match shows that the console refuses the line itself with a "[c]" text and, even
    // in JSON mode, prints no "[r] " record.
    EXPECT_EQ(run("new \"5"), "[c] parameter 1: the quote is not closed\n");
    // The engine still waits for "new" after the refused line, and the quotes are gone from the
    // parameter it receives.
    EXPECT_EQ(reply(run("new \"5\""))["params"], json::array({"5"}));
}

// Record and replay: a command script run through the real binary gives the stored transcript line for line.
// Without --lang the language is the environment's messages locale (LC_ALL, LC_MESSAGES, LANG, the first set
// one deciding); --lang wins over it.
TEST_F(ConsoleTest, TheEnvironmentChoosesTheLanguageUnlessLangIsGiven) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(n);
    }
    struct Case {
        const char* lcAll;  // null: unset
        const char* lang;
        std::string flag;
        std::string expected;
    };
    const Case cases[] = {
        {nullptr, "ja_JP.UTF-8", "", "ja"},   {nullptr, "en_US.UTF-8", "", "en"},
        {nullptr, "C.UTF-8", "", "en"},       {nullptr, nullptr, "", "en"},
        {"C", "ja_JP.UTF-8", "", "en"},       {nullptr, "en_US.UTF-8", "ja", "ja"},
        {nullptr, "ja_JP.UTF-8", "en", "en"},
    };
    for (const Case& c : cases) {
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        Console::Options o;
        o.storePath = ":memory:";
        o.lang = c.flag;
        o.catalogueDir = TALVANE_ASSET_DIR;
        mConsole = std::make_unique<Console>(o);
        EXPECT_EQ(GetText::language(), c.expected) << (c.lang ? c.lang : "(unset)") << " --lang " << c.flag;
    }
    for (int i = 0; i < 3; ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(ConsoleProgramFolderTest, IsTheFolderOfTheRunningProgram) {
    const std::filesystem::path tests = std::filesystem::canonical(TALVANE_BINARY_DIR) / "tests";
    EXPECT_EQ(ProgramFolder::executableFolder(), tests.string() + "/");
}

TEST(ConsoleTranscriptTest, ReplaysTheRecordedGame) {
    const std::filesystem::path dir = std::filesystem::path(TALVANE_SOURCE_DIR) / "tests/console/transcripts";
    const std::filesystem::path binary = std::filesystem::path(TALVANE_BINARY_DIR) / "talvane-console";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    const std::filesystem::path tmp = std::filesystem::path(::testing::TempDir()) / "talvane-transcript";
    struct Transcript {
        const char* name;
        const char* flags;
    };
    const Transcript transcripts[] = {
        {"game", "--lang ja --ai-seed 20240"},
        // A Joker group played by hand through a quoted parameter, with the replies.
        {"joker-group", "--lang ja --ai-seed 1 --json"},
    };
    for (const Transcript& t : transcripts) {
        SCOPED_TRACE(t.name);
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
        const std::string command = binary.string() + " --store " + (tmp / "store.db").string() + " " +
                                    t.flags + " < " + (dir / (std::string(t.name) + ".cmds")).string() +
                                    " > " + (tmp / "out.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto read = [](const std::filesystem::path& p) {
            std::ifstream in(p);
            std::stringstream s;
            s << in.rdbuf();
            return lines(s.str());
        };
        const auto got = read(tmp / "out.txt");
        const auto want = read(dir / (std::string(t.name) + ".expected"));
        ASSERT_FALSE(want.empty());
        for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
            ASSERT_EQ(i < got.size() ? got[i] : "<end>", i < want.size() ? want[i] : "<end>")
                << "line " << i + 1;
        }
    }
    std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace talvane
