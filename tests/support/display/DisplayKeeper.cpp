// Linked into every test that needs a display (label "graphics"), so no test
// can forget it.
#include "support/TestSupport.h"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace zev::test {

namespace {

// SFML closes the X display when its last GL resource goes and opens it again
// for the next one; under a busy Xvfb that reconnect now and then fails and
// aborts the whole test binary. One context held for the run keeps it open.
class DisplayKeeper : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (hasDisplay()) {
            context = std::make_unique<sf::Context>();
        }
    }

    void TearDown() override { context.reset(); }

private:
    std::unique_ptr<sf::Context> context;
};

::testing::Environment* const displayKeeper = ::testing::AddGlobalTestEnvironment(new DisplayKeeper());

} // namespace

} // namespace zev::test
