// The generator is deterministic: painting and synthesising again gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, which the
// caller's emptiness check catches.
std::string contents(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(asset_generator, makes_the_same_files_on_every_run) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps runs that happen at the same time from writing into
    // one folder.
    const fs::path dir =
        fs::temp_directory_path() / ("przesuwanka-assets-rerun-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string command = std::string("\"" GENERATOR "\" \"") + dir.string() + "\" \"" +
                                dir.string() + "\" \"" LIBERATION_DIR "\" \"" DEJAVU_DIR "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char *file : {"cgr.png", "s3.wav", "s5.wav", "s7.wav"}) {
        const std::string again = contents(dir / file);
        EXPECT_FALSE(again.empty()) << file;
        // The fresh output is compared with the files in GAME_DIR, so the shipped files must equal
        // a new run byte for byte.
        EXPECT_TRUE(again == contents(fs::path(GAME_DIR) / file)) << file << " differs";
    }
    // A failing generator run stops at the assertion above, so in that case the folder is left
    // behind.
    fs::remove_all(dir);
}

}  // namespace
