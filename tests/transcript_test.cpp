// SPDX-FileCopyrightText: 2026 The Vaultmere authors
// SPDX-License-Identifier: MIT
// The real program on piped input: every transcript file, and the properties
// of whole games that are easier to count than to read.
#include "transcript.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;
using transcript::Outcome;

namespace {

const std::string dir = VAULTMERE_TRANSCRIPTS;

// Every NAME that has a NAME.in or a NAME.screen: one without the other
// is a case that would otherwise pass by not running.
std::vector<std::string> transcriptNames()
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(fs::u8path(dir))) {
        const fs::path file = entry.path().filename();
        if (file.extension() == ".in" || file.extension() == ".screen")
            names.insert(file.stem().u8string());
    }
    return {names.begin(), names.end()};
}

// Where two texts part, line by line, for a failure message that fits a screen.
std::string firstDifference(const std::string &expected, const std::string &actual)
{
    std::istringstream e(expected), a(actual);
    std::string el, al;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(e, el));
        const bool moreActual = static_cast<bool>(std::getline(a, al));
        if (!more && !moreActual)
            return "the same line for line; they differ in the last line end";
        if (!more || !moreActual || el != al)
            return "first difference at line " + std::to_string(line) + ":\n  expected: " +
                   (more ? el : "(end)") + "\n  actual:   " + (moreActual ? al : "(end)");
    }
}

class Transcript : public testing::TestWithParam<std::string> {};

// NAME.in is piped into the game; NAME.screen is what must come out. With
// VAULTMERE_RECORD=1 the run is written to NAME.screen instead, for review.
TEST_P(Transcript, MatchesTheRun)
{
    const std::string base = dir + "/" + GetParam();
    const bool record = std::getenv("VAULTMERE_RECORD") && *std::getenv("VAULTMERE_RECORD") == '1';
    ASSERT_TRUE(fs::exists(fs::u8path(base + ".in"))) << base << ".screen has no " << GetParam() << ".in";
    ASSERT_TRUE(record || fs::exists(fs::u8path(base + ".screen")))
        << base << ".in has no " << GetParam() << ".screen: record it with VAULTMERE_RECORD=1";
    const transcript::Expected expected = transcript::parse(transcript::readFile(base + ".screen"));
    const Outcome run = transcript::play(transcript::readFile(base + ".in"), expected.conditions);
    const std::string rendered = transcript::render(run);

    if (record) {
        transcript::writeFile(base + ".screen", expected.notes + rendered);
        GTEST_SKIP() << "recorded " << base << ".screen";
    }
    EXPECT_EQ(0, run.status);
    EXPECT_TRUE(expected.out == run.out) << "standard output: " << firstDifference(expected.out, run.out);
    EXPECT_TRUE(expected.err == run.err) << "standard error: " << firstDifference(expected.err, run.err);
    EXPECT_TRUE(expected.all == run.all) << "both streams: " << firstDifference(expected.all, run.all);
    EXPECT_EQ(expected.pauses, run.pauses);
    EXPECT_TRUE(expected.lines == rendered) << "the transcript: " << firstDifference(expected.lines, rendered);
}

INSTANTIATE_TEST_SUITE_P(Files, Transcript, testing::ValuesIn(transcriptNames()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The words of a game that opens the lowest free cases and refuses every offer.
std::string refusedGame(int pick)
{
    std::string input = "1\n" + std::to_string(pick) + "\n";
    int next = 1;
    for (int openings : {6, 5, 4, 3, 2, 1, 1, 1}) {
        for (int k = 0; k < openings; ++k, ++next) {
            if (next == pick)
                ++next;
            input += std::to_string(next) + "\n";
        }
        input += "N\n";
    }
    return input + "3\n";
}

std::size_t count(const std::string &text, const std::string &what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const std::string farewell = "Thank you for playing Vaultmere, from the Vaultmere authors.\n\n";

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Menu, LeadingDigitsDecide)
{
    const struct {
        const char *word;
        const char *shows;
    } words[] = {{"1", "Select a briefcase"}, {"+1", "Select a briefcase"}, {"01", "Select a briefcase"},
                 {"1abc", "Select a briefcase"}, {"2x", "The idea for the game"},
                 {"+2", "The idea for the game"}};
    for (const auto &w : words) {
        const Outcome run = transcript::play(std::string(w.word) + "\n", {"26"});
        EXPECT_NE(std::string::npos, run.out.find(w.shows)) << w.word;
        EXPECT_EQ("", run.err) << w.word;
    }
}

TEST(WholeGame, RefusingEveryOfferMakesTheFullSchedule)
{
    const Outcome run = transcript::play(refusedGame(7), {"26"});
    ASSERT_EQ(0, run.status);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(23u, count(run.out, "You have chosen briefcase number "));
    EXPECT_EQ(8u, count(run.out, "It looks like we are getting a call from the dealer."));
    EXPECT_EQ(8u, count(run.out, "NO DEAL!"));
    EXPECT_EQ(1u, count(run.out, "briefcase 7 that you chose at the\n"));
    EXPECT_EQ(0u, count(run.out, "Briefcase 24:  "));

    long dots = 0, calls = 0;
    for (const transcript::Pause &p : run.pauses) {
        dots += p.micros == 150000;
        calls += p.micros == 250000;
        // Each pause follows a whole line that has already reached the stream.
        ASSERT_GT(p.at, 0);
        EXPECT_EQ('\n', run.all[static_cast<std::size_t>(p.at) - 1]) << "pause at " << p.at;
    }
    EXPECT_EQ(115, dots);
    EXPECT_EQ(48, calls);
    EXPECT_EQ(163u, run.pauses.size());

    // The two cases left are never opened: cases 25 and 26 stay on the last board.
    const std::size_t lastBoard = run.out.rfind(" Unopend Briefcases\n");
    EXPECT_NE(std::string::npos, run.out.find(" [    25    ]  [    26    ] \n", lastBoard));
}

TEST(WholeGame, RevealUsesTheStreamsDefaultFormat)
{
    // With draws of remainder 0 case 26 holds $0.01 and case 25 $1,000,000;
    // with remainder 25, case 13 holds $750 and case 25 $750,000.
    const struct {
        const char *draws;
        int pick;
        const char *amount;
    } reveals[] = {{"26", 26, "0.01"}, {"26", 25, "1e+06"}, {"25", 13, "750"}, {"25", 25, "750000"}};
    for (const auto &r : reveals) {
        const Outcome run = transcript::play(refusedGame(r.pick), {r.draws});
        const std::string a = r.amount;
        EXPECT_TRUE(endsWith(run.out, "The briefcase contains $" + a + ".\nCongratulations on your winnings of $" +
                                           a + "!\n\n\nGAME MENU\n(1) Start Game\n(2) About\n(3) Quit\n\n"
                                               "Please enter your choice: \n" + farewell))
            << r.pick << " should hold " << a;
    }
}

TEST(WholeGame, TheShuffleReseedsFromTheClockBeforeEveryDraw)
{
    const Outcome run = transcript::play("1\n3\n", {"52", "1234567"});
    std::vector<std::string> calls;
    for (const std::string &c : run.calls)
        if (c.rfind("usleep", 0) != 0)
            calls.push_back(c);
    std::vector<std::string> expected;
    for (int draw = 0; draw < 26; ++draw)
        expected.insert(expected.end(), {"time 1234567", "srand 1234567", "rand 52"});
    EXPECT_EQ(expected, calls);
}

TEST(WholeGame, EveryGameStartsAfresh)
{
    // Three games in one run, each dealt the same way, play out the same.
    // D, d and dx all take the deal.
    const std::string game = "1\n5\n1\n2\n3\n4\n6\n7\n";
    const Outcome run = transcript::play(game + "D\n" + game + "d\n" + game + "dx\n3\n", {"26"});
    ASSERT_EQ(0, run.status);
    const std::string menu = "\n\nGAME MENU\n";
    const std::size_t first = run.out.find(menu), second = run.out.find(menu, first + 1);
    const std::size_t third = run.out.find(menu, second + 1), fourth = run.out.find(menu, third + 1);
    ASSERT_NE(std::string::npos, fourth);
    const std::string one = run.out.substr(first, second - first);
    EXPECT_EQ(one, run.out.substr(second, third - second));
    EXPECT_EQ(one, run.out.substr(third, fourth - third));
    EXPECT_EQ(3u, count(run.out, "You will be taking home $"));
}

TEST(EndOfInput, EndsTheProgramAtEveryQuestion)
{
    const struct {
        const char *question;
        std::string input;
    } ends[] = {
        {"menu", ""},
        {"menu, after a refused word", "quit"},
        {"pick", "1\n"},
        {"pick, after a refused word", "1\nzero"},
        {"opening", "1\n5\n"},
        {"opening, after a refused case", "1\n5\n5\n"},
        {"offer", "1\n5\n1\n2\n3\n4\n6\n7\n"},
        {"offer, in the last round", refusedGame(5).substr(0, refusedGame(5).size() - 4)},
        {"menu, after a whole game", refusedGame(5).substr(0, refusedGame(5).size() - 2)},
    };
    // What starting the game costs (more under an emulator, much more on a
    // busy machine) is measured as the slowest of a few runs that quit at
    // once. A game that ends at its input's end takes about as long, one that
    // spins never ends: the bound sits far above the noise of either.
    using ms = std::chrono::milliseconds;
    const auto timed = [](const std::string &input) {
        const auto start = std::chrono::steady_clock::now();
        Outcome run = transcript::play(input, {"26"});
        return std::make_pair(run, std::chrono::duration_cast<ms>(std::chrono::steady_clock::now() - start));
    };
    ms quitting{0};
    for (int i = 0; i < 3; ++i)
        quitting = std::max(quitting, timed("3\n").second);
    const ms bound = 10 * quitting + std::chrono::seconds(5);
    for (const auto &e : ends) {
        const auto [run, took] = timed(e.input);
        EXPECT_LT(took.count(), bound.count()) << "ms, at the " << e.question << " question (a run that quits took "
                                               << quitting.count() << " ms at most)";
        EXPECT_EQ(0, run.status) << e.question;
        EXPECT_TRUE(endsWith(run.out, " \n" + farewell) || endsWith(run.out, "\t\n" + farewell))
            << "at the " << e.question << " question:\n"
            << run.out.substr(run.out.size() > 300 ? run.out.size() - 300 : 0);
    }
}

TEST(Input, AnOverlongWordIsOneAnswer)
{
    const std::string complaint = "What you entered could not be processed.\nI will now show you the menu again.\n"
                                  "Please enter the number of the choice that you would like.\n";
    const std::string about = "The idea for the game came around when I was thinking of the algorithm";
    // A word is cut at 4096 characters: one of 4096 ending in 3 is 3, and
    // quits; one of 4097 is cut before its 3, and the 3 after it quits. The
    // words after an overlong one are still read, on its line too, and so is
    // a last word with no line end after it: those 2s show About.
    const std::string zeros(4095, '0');
    const struct {
        const char *what;
        std::string input;
        std::string err;
        bool about;
    } words[] = {
        {"letters", std::string(10000, 'a') + " 3\n", complaint, false},
        {"digits", std::string(10000, '9') + "\n3\n", complaint, false},
        {"NUL bytes to the end", std::string(1 << 20, '\0'), complaint, false},
        {"bytes that are not text", std::string(9000, '\xff') + "\t3", complaint, false},
        {"4096 characters, the last a 3", zeros + "3 4\n", "", false},
        {"4097 characters, the last a 3", zeros + "03 3\n", complaint, false},
        {"letters, then 2 on their line", std::string(10000, 'a') + " 2\n", complaint, true},
        {"a 2 with no line end", "2", "", true},
    };
    for (const auto &w : words) {
        const Outcome run = transcript::play(w.input);
        EXPECT_EQ(0, run.status) << w.what;
        EXPECT_EQ(w.err, run.err) << w.what;
        EXPECT_EQ(w.about, run.out.find(about) != std::string::npos) << w.what;
        EXPECT_TRUE(endsWith(run.out, "Please enter your choice: \n" + farewell)) << w.what;
    }
}

const std::string cannotWrite = "vaultmere: cannot write to standard output\n";

// The shipped game, its input from a file of ones (a game started over and
// over if it played on blind) and its output into a pipe nobody reads.
struct BrokenPipe {
    int status = 0, signal = 0;
    std::string err;
    explicit BrokenPipe(bool ignoreSigpipe)
    {
        std::string ones;
        for (int i = 0; i < 100000; ++i)
            ones += "1\n";
        const transcript::ScratchDir dir;
        transcript::writeFile(dir.file("ones.in"), ones);
        int out[2];
        transcript::makePipe(out);
        close(out[0]);
        const int in = transcript::openFile(dir.file("ones.in"), O_RDONLY);
        const int errFd = transcript::openFile(dir.file("err"), O_WRONLY | O_CREAT | O_TRUNC);
        status = transcript::finish(transcript::start({in, out[1], errFd, ignoreSigpipe}), &signal);
        for (int fd : {in, out[1], errFd})
            close(fd);
        err = transcript::readOutput(dir.file("err"));
    }
};

TEST(Output, ABrokenPipeEndsTheGameAtTheNextQuestion)
{
    // With the signal ignored (and on Windows, which has none) every write
    // fails. The game says so once and stops: not one complaint of a game
    // played on blind follows.
    const BrokenPipe run(true);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(cannotWrite, run.err);
}

// Node, which runs the browser's game for the tests, ignores SIGPIPE.
#if !defined(_WIN32) && !defined(VAULTMERE_UNDER_NODE)
TEST(Output, ABrokenPipeWithTheSignalAtItsDefaultEndsTheGameSilently)
{
    // As any program in a pipeline: SIGPIPE ends it at its first write after
    // the reader has gone, with nothing on standard error.
    const BrokenPipe run(false);
    EXPECT_EQ(-1, run.status);
    EXPECT_EQ(SIGPIPE, run.signal);
    EXPECT_EQ("", run.err);
}
#endif

#ifndef _WIN32
TEST(Output, AFailedWriteIsNotASuccess)
{
    // Linux's device whose every write fails as a full disk's would.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this system (macOS has none)";
    const transcript::ScratchDir dir;
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC), out = open("/dev/full", O_WRONLY | O_CLOEXEC);
    const int errFd = transcript::openFile(dir.file("err"), O_WRONLY | O_CREAT | O_TRUNC);
    const int status = transcript::finish(transcript::start({in, out, errFd}));
    for (int fd : {in, out, errFd})
        close(fd);
    EXPECT_EQ(1, status);
    EXPECT_EQ(cannotWrite, transcript::readOutput(dir.file("err")));
}
#endif

#if defined(__linux__) && !defined(VAULTMERE_UNDER_NODE)
// Whether the process sleeps in a call, as a read of an empty pipe leaves it.
bool sleeping(transcript::Process process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    const std::size_t name = text.rfind(')');  // the state follows the program's name
    return name != std::string::npos && name + 2 < text.size() && text[name + 2] == 'S';
}
#endif

#if !defined(_WIN32) && !defined(VAULTMERE_UNDER_NODE)
TEST(Input, ANonBlockingInputIsWaitedFor)
{
    // Standard input as another program may leave it: non-blocking, and
    // nothing typed yet when the game asks, at its first question or at any
    // later one. (Windows has no such mode for a console or an anonymous
    // pipe; node keeps the game's input to itself.)
    int in[2], out[2];
    transcript::makePipe(in);
    transcript::makePipe(out);
    const auto nonBlocking = [&] { return fcntl(in[0], F_SETFL, fcntl(in[0], F_GETFL) | O_NONBLOCK); };
    ASSERT_EQ(0, nonBlocking());
    const transcript::Process game = transcript::start({in[0], out[1], out[1]});
    close(out[1]);
    const std::string prompt = "Please enter your choice: ";
    std::string screen;
    char buffer[4096];
    ssize_t n;
    const auto readUntil = [&](std::size_t prompts) {
        while (count(screen, prompt) < prompts && (n = read(out[0], buffer, sizeof buffer)) > 0)
            screen.append(buffer, static_cast<std::size_t>(n));
    };
    readUntil(1);
    ASSERT_TRUE(endsWith(screen, prompt)) << screen;
    // The input is still ours too: the game made it blocking before it asked.
    EXPECT_EQ(0, fcntl(in[0], F_GETFL) & O_NONBLOCK);

#ifdef __linux__
    // Made non-blocking again once the game sleeps in its read, where the
    // flag no longer matters to it: its next read, after About, must wait
    // all the same. (Only Linux's /proc tells that it sleeps there.)
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1); !sleeping(game);) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the game never waited at its first question";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(0, nonBlocking());
    ASSERT_EQ(2, write(in[1], "2\n", 2));
    readUntil(2);
    ASSERT_TRUE(endsWith(screen, prompt)) << "the game did not wait at its second question:\n" << screen;
    EXPECT_EQ(0, fcntl(in[0], F_GETFL) & O_NONBLOCK);
#else
    ASSERT_EQ(2, write(in[1], "2\n", 2));
#endif
    ASSERT_EQ(2, write(in[1], "3\n", 2));
    for (int fd : {in[0], in[1]})
        close(fd);
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        screen.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    EXPECT_EQ(0, transcript::finish(game));
    EXPECT_NE(std::string::npos, screen.find(prompt + "\nVaultmere, a game of briefcases")) << "About was not shown";
    EXPECT_TRUE(endsWith(screen, prompt + "\n" + farewell));
}
#endif

TEST(Arguments, AreIgnored)
{
    // The game takes no options: given any, it plays as without them, and
    // Quit ends it with status 0.
    const auto run = [](const std::vector<std::string> &arguments) {
        const transcript::ScratchDir dir;
        transcript::writeFile(dir.file("in"), "2\n3\n");
        const int in = transcript::openFile(dir.file("in"), O_RDONLY);
        const int out = transcript::openFile(dir.file("out"), O_WRONLY | O_CREAT | O_TRUNC);
        const int err = transcript::openFile(dir.file("err"), O_WRONLY | O_CREAT | O_TRUNC);
        std::vector<std::string> args{VAULTMERE_BIN};
        args.insert(args.end(), arguments.begin(), arguments.end());
        const int status = transcript::finish(transcript::start(args, transcript::environment(), {in, out, err}));
        for (int fd : {in, out, err})
            close(fd);
        return std::make_tuple(status, transcript::readOutput(dir.file("out")), transcript::readOutput(dir.file("err")));
    };
    const auto plain = run({});
    ASSERT_EQ(0, std::get<0>(plain));
    ASSERT_TRUE(endsWith(std::get<1>(plain), farewell));
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--help"}, {"-h", "--version", "two words"}, {"3"}}) {
        EXPECT_EQ(plain, run(arguments)) << arguments[0];
    }
}

}  // namespace
