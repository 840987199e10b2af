#pragma once

#include "core/app/Log.h"
#include "support/LogLines.h"
#include "support/Services.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zev::test {

// A scratch working directory with its own log; the log's lines are read
// back from log.txt to check messages word for word. Suites built on it add
// the services they need through `services`, which already holds the log.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::make_unique<ScratchDir>(std::string(info->test_suite_name()) + "_" + info->name());
        services.start(only({SERVICE_LOG}));
    }

    void TearDown() override
    {
        services.stop();
        scratch.reset();
    }

    static std::string logText() { return readFile("log.txt"); }

    static int countLines(const std::string& level, const std::string& text) { return countLogLines(level, text); }

    static bool logged(const std::string& level, const std::string& text) { return countLines(level, text) > 0; }

    // Lines at WARN or ERR; a clean run has none.
    static int problemLines() { return countLogProblems(); }

    std::unique_ptr<ScratchDir> scratch;
    Services services;
};

} // namespace zev::test
