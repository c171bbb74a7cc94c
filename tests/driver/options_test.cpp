// The game's command line: every option in both spellings, and the mistakes it refuses.
#include "driver/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name in front, since the parser expects a main-style argument list whose first
// entry is not an option. The vector is taken by value, so the insertion leaves the caller's list
// alone.
std::optional<driver::Options> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "pellando");
    return driver::parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
    std::string error;
    // Values come both as the next argument and after an equals sign. The lone "-" must be taken
    // as the value of --script, although it starts like an option.
    auto o = parse({"--headless", "--script", "-", "--server=http://127.0.0.1:9/", "--problems", "p.json", "--store",
                    "s.db", "--seed", "42", "--scale=0.5", "--assets", "assets", "--verbose"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->verbose);
    EXPECT_EQ(o->script, "-");
    EXPECT_EQ(o->server, "http://127.0.0.1:9/");
    EXPECT_EQ(o->problems, "p.json");
    EXPECT_EQ(o->store, "s.db");
    EXPECT_EQ(o->seed, 42);
    EXPECT_FLOAT_EQ(o->scale, 0.5f);
    EXPECT_EQ(o->assets, "assets");
    EXPECT_TRUE(driver::engineOptions(*o).headless);

    // An empty command line is valid and means a run with a window. The seed then stays unset,
    // which is different from a seed of 0.
    auto window = parse({}, error);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->headless);
    EXPECT_FALSE(window->verbose);
    EXPECT_FALSE(window->seed);
}

// --headless and --script depend on each other, so either one alone is refused.
TEST(Options, RefusesMistakesWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* why;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--headless"}, "--headless needs --script"},
        {{"--script", "a.txt"}, "--script runs only with --headless"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--scale", "0"}, "--scale needs a positive number"},
        {{"--headless=yes", "--script", "-"}, "--headless takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.why;
        // Looks for the reason inside the message, so the message may say more around it.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}
