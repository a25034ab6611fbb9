#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzTargets.h"

using namespace tl;
namespace fs = std::filesystem;

namespace {

// outcomes.txt: one kept input a line, its file name and the outcome its
// reader must give ("refused", "read 16x16" ...); blank and "#" lines are
// notes.
std::map<std::string, std::string> recordedOutcomes(const fs::path& manifest) {
    std::map<std::string, std::string> outcomes;
    std::ifstream in(manifest);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string file, outcome;
        words >> file >> std::ws;
        std::getline(words, outcome);
        outcomes[file] = outcome;
    }
    return outcomes;
}

std::string targetOf(const std::string& file) { return file.substr(0, file.find('-')); }

}  // namespace

// Every input a fuzz run found troublesome (scripts/fuzz.sh keeps them as
// "<target>-<kind>-<hash>"), and small inputs that reach each reader's
// deepest checks, are read again by the reader their fuzz target drives,
// with the fuzz targets' limits: each must give its recorded outcome.
TEST(FuzzRegressions, EveryKeptInputGivesItsRecordedOutcome) {
    const fs::path folder = TESSELINK_FUZZ_REGRESSIONS;
    const std::map<std::string, std::string> outcomes = recordedOutcomes(folder / "outcomes.txt");
    ASSERT_FALSE(outcomes.empty()) << "no outcomes recorded in " << (folder / "outcomes.txt");
    for (const auto& [file, outcome] : outcomes) {
        std::ifstream in(folder / file, std::ios::binary);
        ASSERT_TRUE(in) << "outcomes.txt names " << file << ", which is not in " << folder;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(readFuzzInput(targetOf(file), bytes), outcome) << file;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md" || name == "outcomes.txt") continue;
        EXPECT_TRUE(outcomes.contains(name)) << name << " has no recorded outcome: add \"" << name << " <outcome>\" to "
                                             << "outcomes.txt once its reader handles it";
    }
}

TEST(FuzzRegressions, EveryFuzzTargetKeepsAnInput) {
    const std::map<std::string, std::string> outcomes =
        recordedOutcomes(fs::path(TESSELINK_FUZZ_REGRESSIONS) / "outcomes.txt");
    for (const std::string& target : fuzzTargetNames()) {
        const bool kept = std::any_of(outcomes.begin(), outcomes.end(),
                                      [&](const auto& recorded) { return targetOf(recorded.first) == target; });
        EXPECT_TRUE(kept) << "no kept input for fuzz_" << target;
    }
}
