#pragma once

#include "interface/processes/ProcessWorld.h"
#include "support/GameFixture.h"
#include "support/Route.h"

#include <string>
#include <vector>

namespace zev {
class Menu;
}

namespace zev::test {

// One stay in a map of a campaign's replay: the map it must be, and its route.
struct ReplayStep {
    std::string name;
    std::string map;
    Route route;
};

// The whole game played as a player plays it, through the title, the main
// menu, the cut-scenes and every stay in a map, each map from a route of
// held controls. Every world starts from the same random numbers and star
// timing, so a route depends on its own map alone and replays bit for bit.
class ReplayRig : public GameFixture {
protected:
    // Each world is seeded with this.
    static constexpr unsigned worldSeed = 1;
    // How long the rig waits for a page, a menu row or a cut-scene to pass.
    static constexpr int patience = 2000;

    void SetUp() override;
    void TearDown() override;

    // The steps listed in `folder`/steps.txt, one route file name a line
    // ("Base.2" is Base.2.route and plays Base); false, with a failure, when
    // a list or a route cannot be read. With `last`, the list ends at that step.
    static bool loadSteps(const std::string& folder, std::vector<ReplayStep>& steps, const std::string& last = "");

    // From the title pictures, or the finish page and the credits, to the
    // main menu, each passed by the key of Jump.
    bool toMainMenu();
    // Down until the main menu highlights the row `token` in its folder, then Jump.
    bool pick(const char* token);
    // The same in any menu, such as a level select's.
    bool pickIn(const Menu* menu, const char* token);
    static bool hasRow(const Menu* menu, const char* token);
    // The title, then the menu's new game at the difficulty of `token`.
    bool startNewGame(const char* token);
    // From the finish page or the title to the training on a map, which
    // needs a campaign finished once.
    bool startTraining(const std::string& mapName);
    // Skips cut-scenes by the key of Jump until a world plays, or the game
    // state has ended; false when neither came.
    bool toNextWorld();
    // Plays the step's route in the world that has just started: false, with
    // a failure, when the world is another map or the route does not end
    // with the world fading out.
    bool playStep(const ReplayStep& step);
    // Lets the fading world end.
    bool leaveWorld();

    static ProcessWorld* world();
    static std::string where();
    // A press of the key bound to Jump, as a window sends it.
    void pressJumpKey();

    // Every world started so far.
    static int worldStarts;

private:
    static void seedWorld();

    ProcessWorld::StartHook previousHook = nullptr;
};

} // namespace zev::test
