#pragma once
// A private assets folder for language tests: the shipped English table plus whatever table
// files a test writes, so that broken and partial tables can be tried without touching assets/.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace language_test {

class TableFolder {
public:
    explicit TableFolder(testing_support::TestWorld& tw) : root_(tw.dataDir() / "assets") {
        const auto shipped = tw.world().app().assetsPath / "QVProjectText";
        std::filesystem::create_directories(root_ / "QVProjectText");
        std::filesystem::copy_file(shipped / "GameText_EN.txt", root_ / "QVProjectText/GameText_EN.txt");
        tw.world().app().assetsPath = root_;
        eng::Resources::Refresh();
    }
    void Write(const std::string& code, const std::string& content) {
        std::ofstream(root_ / "QVProjectText" / ("GameText_" + code + ".txt"), std::ios::binary) << content;
        eng::Resources::Refresh();
    }

private:
    std::filesystem::path root_;
};

}  // namespace language_test
