// The browser tests' set-up: a headless engine with recorded sounds and events, a fresh shared
// state and memory store, and a list scene built from a small problem set and shown at once.
#pragma once

#include "browser/list.h"
#include "engine/geometry.h"
#include "tests/browser/documents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class MenuItem;
class Node;
class Scene;
}  // namespace engine

namespace browser_test {

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a list scene from `problems` (stored as json_text) and shows it at once.
    List* open(const std::vector<Problem>& problems);
    // The list scene on show, or null.
    static List* shownList();
    // Presses the top-most pressable button with `tag` by tapping its centre; false when none.
    static bool press(int tag);
    // The tags the driver could press now, ascending, joined with ",".
    static std::string pressable();
    // Driver events since the last call.
    static std::vector<std::string> events();
    // Advances game time in frames of 1/60 s.
    static void advance(float seconds);
    // Visible labels' texts in drawing order.
    static std::vector<std::string> texts(const engine::Node& root);
};

// The world position of a node's anchor point.
engine::Vec2 worldAnchor(const engine::Node& node);

}  // namespace browser_test
