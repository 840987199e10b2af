#pragma once

#include "core/content/Database.h"
#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

namespace zev::test {

// A scratch directory holding the database fixtures, a data store whose tree
// is one of them, read as it is (the content tests need no datamodel), and an
// empty database. Suites add the services that read the tree once it is final.
class ContentTree : public LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        // The checksums look at an empty directory: the fixture's records.json
        // is a tree of records, not the player's.
        services.start(only({SERVICE_CHECKSUM}));
        copyTree(ORBISCA_TEST_DIR "/fixtures/database", ".");
        services.start(only({SERVICE_DATA_STORE, SERVICE_DATABASE}));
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
        services.rebuild(SERVICE_LOG);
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

    // A fresh database over the tree as it is now.
    void loadDatabase()
    {
        services.rebuild(SERVICE_DATABASE);
        database->load();
    }

    static void set(const char* path, json_t* value) { json_object_set_branch(dataStore->data, path, value); }
};

} // namespace zev::test
