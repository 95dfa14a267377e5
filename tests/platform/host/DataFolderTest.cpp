#include "platform/host/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestWorld.h"

using eng::PrepareDataFolder;

struct DataFolderFault {
    const char* name;
    const char* file;    // made as a file first, under the test's folder
    const char* folder;  // the data folder asked for, under the test's folder
    const char* says;
};
inline void PrintTo(const DataFolderFault& c, std::ostream* os) { *os << c.name; }

class PrepareDataFolderFault : public testing::TestWithParam<DataFolderFault> {};

TEST_P(PrepareDataFolderFault, RefusesWithTheReason) {
    const DataFolderFault& c = GetParam();
    testing_support::TestWorld tw;
    std::ofstream(tw.dataDir() / c.file) << "not a folder";
    std::string error;
    EXPECT_FALSE(PrepareDataFolder(tw.dataDir() / c.folder, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Faults, PrepareDataFolderFault,
                         testing::Values(DataFolderFault{"FileInItsPlace", "data", "data", "a file that is not a folder is in its place"},
                                         DataFolderFault{"FileAsItsParent", "parent", "parent/data", "it cannot be created"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing folder is made with its parents, and the proof of writing leaves nothing behind.
TEST(PrepareDataFolder, MakesAMissingFolderAndLeavesItEmpty) {
    testing_support::TestWorld tw;
    const auto folder = tw.dataDir() / "one" / "two";
    std::string error;
    ASSERT_TRUE(PrepareDataFolder(folder, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(PrepareDataFolder(folder, &error)) << "an existing folder is fine: " << error;
}
