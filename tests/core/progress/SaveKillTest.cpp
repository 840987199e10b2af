// The game killed at random moments while it saves: a child process runs the
// save path in a loop (the save game and the records writing save.json,
// records.json and checksum.json, as the game does inside frames) until this
// process kills it with SIGKILL. Each next start must load the last whole
// save or the one being written, never a reset one.
//
// ORBISCA_SAVE_KILLS sets the number of kills (50 here, 1000 from
// scripts/fuzz); ORBISCA_SAVE_KILL_SEED the random seed of the kill times.
#include "core/progress/ArcadeIds.h"
#include "core/util/Utility.h"
#include "support/SaveGameFixture.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

using namespace zev;

namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

constexpr int defaultKills = 50;
constexpr unsigned defaultSeed = 17;
// A child that is never killed stops by itself.
constexpr int mostSaves = 100000;
constexpr int firstSaveTimeoutMs = 20000;

int environmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// What a start of the game finds.
struct StartState {
    bool saveExists = false;
    bool defaultCache = true;
    int deaths = 0;
    int score = 0;
};

class SaveKillTest : public test::SaveGameFixture {
protected:
    // Every generation n saves n deaths, then a high score of n, then reports n.
    [[noreturn]] void saveUntilKilled(int reports)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        startGame(false);
        progress->load();
        for (int n = 0; n < mostSaves; ++n) {
            progress->addDeath();
            records->submitScore(ARCADE_SNAKE, progress->deaths);
            const int generation = progress->deaths;
            if (write(reports, &generation, sizeof(generation)) != static_cast<ssize_t>(sizeof(generation))) {
                break;
            }
        }
        _exit(0);
    }

    StartState startAndLook()
    {
        StartState state;
        state.saveExists = fileExists("save.json");
        startGame(false);
        state.defaultCache = progress->isDefaultCache();
        state.deaths = static_cast<int>(json_integer_value(tree("Data.Game.Cache.Stats.Deaths")));
        state.score = records->highScore(ARCADE_SNAKE);
        stopGame();
        return state;
    }

    static bool writeWasCut()
    {
        return fileExists("save.json.tmp") || fileExists("records.json.tmp") || fileExists("checksum.json.tmp");
    }

    // The last generation the child reported, or -1 when none.
    static int lastReport(int reports)
    {
        int last = -1;
        int generation = 0;
        while (read(reports, &generation, sizeof(generation)) == static_cast<ssize_t>(sizeof(generation))) {
            last = generation;
        }
        return last;
    }

    static bool waitForReport(int reports)
    {
        pollfd ready = {reports, POLLIN, 0};
        return poll(&ready, 1, firstSaveTimeoutMs) == 1;
    }
};

TEST_F(SaveKillTest, EveryStartAfterAKillFindsAWholeSave)
{
    const int kills = environmentNumber("ORBISCA_SAVE_KILLS", defaultKills);
    const unsigned seed = static_cast<unsigned>(environmentNumber("ORBISCA_SAVE_KILL_SEED", defaultSeed));
    std::mt19937 random(seed);
    // From the child's start to its first finished save; kills fall in twice that.
    Microseconds typical(0);
    StartState before;
    int cutWrites = 0;
    int newerLoads = 0;

    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::fflush(nullptr);
        const Clock::time_point started = Clock::now();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            saveUntilKilled(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        if (typical.count() == 0) {
            const bool saved = waitForReport(pipeEnds[0]);
            typical = std::chrono::duration_cast<Microseconds>(Clock::now() - started);
            if (!saved) {
                ::kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                FAIL() << "the child never saved";
            }
        }
        std::uniform_int_distribution<long> delay(0, 2 * typical.count());
        std::this_thread::sleep_until(started + Microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int report = lastReport(pipeEnds[0]);
        close(pipeEnds[0]);
        cutWrites += writeWasCut() ? 1 : 0;

        const StartState after = startAndLook();
        const int oldDeaths = report >= 0 ? report : before.deaths;
        const int oldScore = report >= 0 ? report : before.score;
        SCOPED_TRACE("kill " + std::to_string(kill) + ", last report " + std::to_string(report));
        if (before.saveExists) {
            ASSERT_TRUE(after.saveExists) << "the save is gone";
        }
        if (after.saveExists) {
            ASSERT_FALSE(after.defaultCache) << "the save was reset";
        }
        ASSERT_GE(after.deaths, oldDeaths) << "an older save came back";
        ASSERT_LE(after.deaths, oldDeaths + 1) << "a save that was never written";
        ASSERT_GE(after.score, std::max(oldScore, before.score)) << "the records were reset or went back";
        ASSERT_LE(after.score, after.deaths) << "records newer than the save they follow";
        newerLoads += after.deaths == oldDeaths + 1 ? 1 : 0;
        before = after;
    }
    EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'save.json'"), 0);
    EXPECT_EQ(countLines("ERR", "Checksum mismatch: 'records.json'"), 0);
    std::printf(
        "%d kills (seed %u): %d cut a write, %d next starts loaded the save being written, "
        "%d saves in all, none lost\n",
        kills, seed, cutWrites, newerLoads, before.deaths);
}

} // namespace
