#pragma once

#include "core/data/DataStore.h"
#include "core/util/JsonTree.h"
#include "support/LogCapture.h"

#include <jansson.h>

#include <cstdlib>
#include <string>

namespace zev::test {

// A scratch directory holding one fixture tree of tests/fixtures/datamodel,
// and the DataStore service loaded from it.
class DatamodelFixture : public LogCapture {
protected:
    static void copyFixture(const std::string& name)
    {
        copyTree(std::string(ORBISCA_TEST_DIR) + "/fixtures/datamodel/" + name, ".");
    }

    DataStore* loadFixture(const std::string& name)
    {
        copyFixture(name);
        return buildStore();
    }

    // The DataStore, built afresh over what the working directory holds now.
    DataStore* buildStore()
    {
        if (services.has(SERVICE_DATA_STORE)) {
            services.rebuild(SERVICE_DATA_STORE);
        } else {
            services.start(only({SERVICE_CHECKSUM, SERVICE_DATA_STORE}));
        }
        store = dataStore;
        return store;
    }

    static json_t* parse(const char* text)
    {
        json_error_t error;
        json_t* value = json_loads(text, JSON_DECODE_ANY, &error);
        EXPECT_NE(value, nullptr) << text << ": " << error.text;
        return value;
    }

    static std::string dump(const json_t* value)
    {
        if (value == nullptr) {
            return "(none)";
        }
        char* text = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
        std::string result = text != nullptr ? text : "";
        std::free(text);
        return result;
    }

    DataStore* store = nullptr;
};

} // namespace zev::test
