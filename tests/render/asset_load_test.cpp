// Every file of the asset folder loads the way the game loads it: pictures decode, fonts open
// and set Korean text, sounds decode (effects and music alike).
#include "engine/resources.h"
#include "engine/sdl/sdl_image.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> assetFiles(const std::string& extension) {
    std::vector<std::string> files;
    fs::path root(PELLANDO_ASSET_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink))
        if (entry.path().extension() == extension) files.push_back(fs::relative(entry.path(), root).string());
    return files;
}

class Assets : public ::testing::Test {
protected:
    void SetUp() override { engine::setAssetRoot(PELLANDO_ASSET_DIR); }
};

TEST_F(Assets, EveryPictureDecodes) {
    auto pictures = assetFiles(".png");
    EXPECT_GT(pictures.size(), 20u) << "the asset folder holds too few pictures";
    for (const std::string& file : pictures) {
        auto image = engine::loadImage(file);
        ASSERT_TRUE(image) << file;
        EXPECT_GT(image->size().width, 0) << file;
        EXPECT_GT(image->size().height, 0) << file;
    }
}

// The software renderer clips exactly only to rectangles (see the clip regions).
TEST_F(Assets, TheMasksTheGameClipsWithAreOpaqueRectangles) {
    for (const char* file : {"solve_mask.png", "thumbnail_mask.png"}) {
        auto image = std::dynamic_pointer_cast<const engine::sdl::SdlImage>(engine::loadImage(file));
        ASSERT_TRUE(image) << file;
        auto area = image->opaqueArea(0);
        ASSERT_TRUE(area) << file << " has no opaque pixel";
        EXPECT_TRUE(area->isRectangle) << file;
    }
}

TEST_F(Assets, TheThreeGameFontsSetKoreanText) {
    for (const char* font : {"fonts/bongothic_bold.ttf", "fonts/bongothic-Medium.ttf", "fonts/bongothic-Normal.ttf"})
        EXPECT_GT(engine::measureText(font, 20, "문제").width, 20) << font;
}

TEST_F(Assets, EverySoundDecodes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    auto sounds = assetFiles(".mp3");
    EXPECT_GE(sounds.size(), 15u) << "five effects and ten music tracks";
    for (const std::string& file : sounds) {
        Mix_Chunk* chunk = Mix_LoadWAV(engine::assetPath(file).c_str());
        ASSERT_TRUE(chunk) << file << ": " << Mix_GetError();
        double seconds = chunk->alen / bytesPerSecond;
        Mix_FreeChunk(chunk);
        EXPECT_GT(seconds, 0.05) << file;
        if (file.starts_with("sound/background/")) {
            EXPECT_GE(seconds, 30) << file << " is a music loop";
            Mix_Music* music = Mix_LoadMUS(engine::assetPath(file).c_str());
            ASSERT_TRUE(music) << file << ": " << Mix_GetError();
            Mix_FreeMusic(music);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
