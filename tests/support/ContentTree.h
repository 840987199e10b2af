#pragma once

#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

namespace zev::test {

// A scratch directory holding the database fixtures, and a data store whose
// tree is one of them, read as it is: the content tests need no datamodel.
class ContentTree : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        copyTree(ORBISCA_TEST_DIR "/fixtures/database", ".");
        dataStore = new DataStore();
    }

    void TearDown() override
    {
        delete database;
        database = nullptr;
        delete dataStore;
        dataStore = nullptr;
        LogCapture::TearDown();
    }

    // The tree of a fixture file; the log starts afresh so that only what
    // follows is checked.
    json_t* useTree(const std::string& file)
    {
        json_error_t error;
        json_t* tree = json_load_file(file.c_str(), 0, &error);
        EXPECT_NE(nullptr, tree) << file << ": " << error.text;
        json_decref(dataStore->data);
        dataStore->data = tree != nullptr ? tree : json_object();
        delete logger;
        logger = new Log(LOG_DBG);
        return dataStore->data;
    }

    // Joins another fixture file into the tree, as a later data file would be.
    void mergeTree(const std::string& file)
    {
        json_error_t error;
        json_t* more = json_load_file(file.c_str(), 0, &error);
        ASSERT_NE(nullptr, more) << file << ": " << error.text;
        json_object_merge(dataStore->data, more);
        json_decref(more);
    }

    void loadDatabase()
    {
        database = new Database();
        database->load();
    }

    static void set(const char* path, json_t* value) { json_object_set_branch(dataStore->data, path, value); }
};

} // namespace zev::test
