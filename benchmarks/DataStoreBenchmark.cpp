// The whole data load (directives, validation, class rules, links and
// defaults) against a plain json_load_file of the same files. The target is
// at most 3 times the plain parse.
//
// Usage: DataStoreBenchmark [--tree=DIR | --generated] [benchmark flags]
// DIR holds data/dm and data/base; by default it is the repository, so the
// shipped data is loaded. --generated loads a made-up tree of a few hundred
// records instead. Either way the load runs in a scratch working directory
// whose data/ links to the tree, so no log or player file lands in it.
#include "core/app/Log.h"
#include "core/data/DataStore.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jansson.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The generated tree has 15 sections of 30 records, giving 450 records in 45 record files of 10
// each, plus one empty media file per record.
constexpr int sectionCount = 15;
constexpr int recordsPerSection = 30;
constexpr int filesPerSection = 3;

// main fills loadedFiles and loadProblems before the benchmarks run, and the benchmarks leave
// their average seconds for main to print afterwards.
std::vector<std::string> loadedFiles;
int loadProblems = 0;
double loadSeconds = 0;
double parseSeconds = 0;

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream writes and closes at the end of this statement.
    std::ofstream(path) << text;
}

std::string sectionName(int section)
{
    // Kind0 to Kind14, used as model keys, rule keys and directory names.
    return "Kind" + std::to_string(section);
}

// A model node of each value type, as a content section would hold them.
std::string sectionModel(int section)
{
    std::string node = R"({"@attr": {"type": "object", "container": "multi", "traits": ["Named"]},)";
    node += R"("File": {"@attr": {"type": "filename"}},)";
    node += R"("Size": {"@attr": {"type": "integer", "min": 0, "max": 1000, "default": 16}},)";
    node += R"("Scale": {"@attr": {"type": "real", "min": 0, "max": 10, "default": 1}},)";
    node += R"("Loop": {"@attr": {"type": "boolean", "default": false}},)";
    node += R"("Tint": {"@attr": {"type": "color", "default": "#ffffff"}},)";
    node += R"("Mode": {"@attr": {"type": "enum", "enum": ["easy", "normal", "hard"], "default": "normal"}},)";
    node += R"("Tags": {"@attr": {"type": "string", "container": "array"}},)";
    node += R"("Frames": {"@attr": {"type": "object", "container": "multi"},)";
    node += R"("Start": {"@attr": {"type": "integer", "min": 0, "max": 99, "default": 0}},)";
    node += R"("End": {"@attr": {"type": "integer", "min": 0, "max": 99, "default": 0}}},)";
    node += R"("Parts": {"@attr": {"type": "object", "container": "multi"},)";
    node += R"("Count": {"@attr": {"type": "integer", "min": 0, "max": 9, "default": 1}}},)";
    // Each section links to the one before it, and Kind0 links to itself, so every link target is
    // a section already defined.
    const std::string previous = section > 0 ? sectionName(section - 1) : sectionName(0);
    node += R"("Other": {"@attr": {"type": "link", "data": "Data.)" + previous + R"(", "default": "R0"}}})";
    return node;
}

std::string record(int section, int index)
{
    const std::string name = "R" + std::to_string(index);
    std::string text = "\"" + name + "\": {";
    text += R"("Name": "Record )" + name + R"(", "File": "media/)" + sectionName(section) + "/" + name + R"(.png",)";
    text += R"("Size": )" + std::to_string(index) + R"(, "Scale": 1.5, "Loop": true, "Tint": "#a0b0c0",)";
    text += R"("Mode": "hard", "Tags": ["one", "two", "three"],)";
    text += R"("Frames": {"Walk": {"Start": 0, "End": 7}, "Jump": {"Start": 8, "End": 11}},)";
    text += R"("Parts": {"A": {"Count": 2}, "B": {}},)";
    // Because 7 and 30 share no factor, each record links to a different record of the previous
    // section. For example, R29 links to R23, since 203 % 30 = 23.
    text += R"("Other": "R)" + std::to_string((index * 7) % recordsPerSection) + "\"}";
    return text;
}

// data/dm with traits, a class rule and the model; data/base split into a
// directory of files per section, with a media file per record.
void generateTree(const fs::path& root)
{
    // Clearing first means that a rerun cannot mix old and new files.
    fs::remove_all(root);
    writeText(root / "data/dm/trait/named.json",
              R"({"Named": {"Name": {"@attr": {"type": "string", "maxlen": 64, "default": "none"}}}})");
    std::string rules = "{";
    std::string model = R"({"@attr": {"type": "object"}, "Data": {"@attr": {"type": "object"},)";
    // The main file names each section by the directory its records are written to.
    std::string main = R"({"Settings": "@silent ~settings.json", "Data": {)";
    for (int section = 0; section < sectionCount; ++section) {
        const std::string kind = sectionName(section);
        const std::string separator = section > 0 ? "," : "";
        rules +=
            separator + "\"" + kind + R"(": {"Path": "Data.)" + kind + R"(", "List": "Parts", "Objects": ["A", "B"]})";
        model += separator + "\"" + kind + "\": " + sectionModel(section);
        main += separator + "\"" + kind + R"(": "@dir )" + kind + "\"";
        for (int file = 0; file < filesPerSection; ++file) {
            std::string records = "{";
            // Records are dealt out in turn: file 0 gets R0, R3, ..., R27, and file 1 gets R1, R4,
            // ..., R28.
            for (int index = file; index < recordsPerSection; index += filesPerSection) {
                records += (index > file ? "," : "") + record(section, index);
                // An empty file at the path the record's File value names, so that path exists on
                // disk.
                writeText(root / "data/base/media" / kind / ("R" + std::to_string(index) + ".png"), "");
            }
            records += "}";
            writeText(root / "data/base/json" / kind / ("part" + std::to_string(file) + ".json"), records);
        }
    }
    // This closes the Data node and adds a Settings node beside it.
    model += R"(}, "Settings": {"@attr": {"type": "object"},)"
             R"("Volume": {"@attr": {"type": "integer", "min": 0, "max": 100, "default": 80}}}})";
    writeText(root / "data/dm/class/rules.json", rules + "}");
    writeText(root / "data/dm/model/main.json", model);
    writeText(root / "data/base/json/main.json", main + "}}");
}

// The files one load reads, in order, from its "Loading file" lines. The
// log's copy on standard output is silenced for that one load.
std::vector<std::string> filesReadByOneLoad()
{
    // Flushing before the redirect keeps earlier output off /dev/null, and flushing after the load
    // sends the load's own output there before standard output is restored.
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    // The debug level is needed for the "Loading file" lines to be written. Those lines are read
    // back from log.txt in the working directory, which main has moved to scratch/work.
    zev::logger = new zev::Log(zev::LOG_DBG);
    // The construction itself is the load; the object is not otherwise used.
    delete new zev::DataStore();
    delete zev::logger;
    zev::logger = nullptr;
    std::fflush(stdout);
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
    close(nowhere);

    std::vector<std::string> files;
    std::ifstream log("log.txt");
    const std::string marker = "Loading file: '";
    for (std::string line; std::getline(log, line);) {
        if (line.find("[ WARN ]") != std::string::npos || line.find("[ ERR  ]") != std::string::npos) {
            ++loadProblems;
        }
        const size_t at = line.find(marker);
        // For example, "Loading file: 'a/b.json'" yields a/b.json. Only lines ending in a quote
        // are taken, and only paths to regular files are kept.
        if (at != std::string::npos && line.back() == '\'') {
            const std::string path = line.substr(at + marker.size(), line.size() - at - marker.size() - 1);
            if (fs::is_regular_file(path)) {
                files.push_back(path);
            }
        }
    }
    return files;
}

void DataStoreLoad(benchmark::State& state)
{
    // This level differs from the debug level used for the file list; the same logger is deleted
    // after the loop.
    zev::logger = new zev::Log(zev::LOG_ERR + 1);
    double total = 0;
    // The benchmark loop is timed by hand so that main can print the per-iteration average and the
    // ratio.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        zev::DataStore* store = new zev::DataStore();
        benchmark::DoNotOptimize(store->data);
        delete store;
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    loadSeconds = total / static_cast<double>(state.iterations());
    delete zev::logger;
    zev::logger = nullptr;
}

void PlainParse(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The same files that one load reads, in the same order, so the two timings cover the same
        // input.
        for (const std::string& path : loadedFiles) {
            json_error_t error;
            json_t* value = json_load_file(path.c_str(), 0, &error);
            benchmark::DoNotOptimize(value);
            json_decref(value);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    parseSeconds = total / static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(loadedFiles.size());
}

BENCHMARK(DataStoreLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::string tree = ORBISCA_SOURCE_DIR;
    bool generated = false;
    std::vector<char*> args;
    // argv[0] stays in args, and only this program's own flags are removed before the library sees
    // the rest.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--tree=", 7) == 0) {
            tree = argv[i] + 7;
        } else if (std::strcmp(argv[i], "--generated") == 0) {
            generated = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    // Naming the directory by process id keeps concurrent runs apart.
    const fs::path scratch = fs::temp_directory_path() / ("orbisca-datastore-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    if (generated) {
        tree = (scratch / "tree").string();
        generateTree(tree);
    }
    std::error_code error;
    fs::create_directories(scratch / "work");
    // The link target is made absolute so it resolves from inside work. A failure is reported
    // through error instead of an exception.
    fs::create_directory_symlink(fs::absolute(fs::path(tree) / "data"), scratch / "work" / "data", error);
    if (error || !fs::is_directory(scratch / "work" / "data" / "dm")) {
        std::fprintf(stderr, "DataStoreBenchmark: no data/dm under '%s'\n", tree.c_str());
        fs::remove_all(scratch);
        return 1;
    }
    const fs::path previous = fs::current_path();
    // The working directory must be set before the file list is gathered, because the load and
    // log.txt use relative paths.
    fs::current_path(scratch / "work");
    loadedFiles = filesReadByOneLoad();

    // A copy of the count, since Initialize takes argc by pointer and may change it.
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("Tree: %s (%zu files read, %d WARN or ERR lines in one load)\n", generated ? "generated" : tree.c_str(),
                loadedFiles.size(), loadProblems);
    // The ratio falls back to 0 when no parse time was recorded.
    std::printf("DataStore load: %.3f ms, plain parse: %.3f ms, ratio: %.2f (target at most 3)\n", loadSeconds * 1000,
                parseSeconds * 1000, parseSeconds > 0 ? loadSeconds / parseSeconds : 0);
    // The previous directory is restored first so that the working directory is not inside the
    // tree being removed.
    fs::current_path(previous);
    fs::remove_all(scratch);
    return 0;
}
