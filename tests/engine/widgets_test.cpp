// Node kinds that take their size from files: sprites from images, labels and text fields from
// the font; the text field's limit and which field takes typing; colour layers and their touch
// hold; who owns a stencil.
#include "engine/clipping_node.h"
#include "engine/color_layer.h"
#include "engine/draw_order.h"
#include "engine/label.h"
#include "engine/painter.h"
#include "engine/sprite.h"
#include "engine/text_field.h"
#include "engine/touch.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const char* const kFont = "fonts/bongothic-Normal.ttf";

// Writes each painting call as a line.
struct RecordingPainter : Painter {
    std::string calls;
    static std::string color(Color4 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
    }
    void image(const Image&, const Affine& world, Size size, Color4 tint) override {
        calls +=
            "image " + std::to_string(int(world.tx)) + " " + std::to_string(int(size.width)) + " " + color(tint) + "\n";
    }
    void text(const std::string&, float, const std::string& text, Color4 c, const Affine&, Size) override {
        calls += "text " + text + " " + color(c) + "\n";
    }
    void rect(const Affine&, Size size, Color4 c) override {
        calls += "rect " + std::to_string(int(size.width)) + " " + color(c) + "\n";
    }
    void beginClip(const Node&, const Affine&) override { calls += "clip\n"; }
    void endClip() override { calls += "end\n"; }
};

}  // namespace

TEST(Widgets, SpriteTakesTheImageSizeAndAMissingImageGivesAnEmptySprite) {
    std::unique_ptr<Sprite> sprite(Sprite::create(enginetest::fixtureImage(37, 21)));
    EXPECT_EQ(sprite->getContentSize(), (Size{37, 21}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    std::unique_ptr<Sprite> again(Sprite::create(enginetest::fixtureImage(37, 21)));
    EXPECT_EQ(again->image(), sprite->image());  // one decoded image, shared

    std::unique_ptr<Sprite> missing(Sprite::create("no/such/file.png"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), (Size{0, 0}));
}

TEST(Widgets, LabelIsMeasuredInItsFontAndRemeasuredOnChange) {
    std::unique_ptr<Label> label(Label::createWithTTF("12", kFont, 25));
    Size two = label->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(two.height, 0);
    label->setString("12345");
    EXPECT_GT(label->getContentSize().width, two.width);
}

TEST(Widgets, TextFieldLimitCountsCharactersNotBytes) {
    std::unique_ptr<TextField> field(TextField::create("#문제번호 입력", kFont, 30));
    EXPECT_GT(field->getContentSize().width, 0);  // the placeholder's size while empty
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"12", "12"}, {"12345", "123"}, {"문제번호", "문제번"}, {"", ""}};
    for (const Case& c : cases) {
        field->setString(c.typed);
        EXPECT_EQ(field->getString(), c.kept) << c.typed;
    }
    field->setString("1");
    field->insertText("문제번");
    EXPECT_EQ(field->getString(), "1문제");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "1문");
}

TEST(Widgets, TypingGoesToTheTopMostTextFieldThatIsShown) {
    Node root;
    auto* below = TextField::create("", kFont, 30);
    auto* above = TextField::create("", kFont, 30);
    auto* inHiddenPanel = TextField::create("", kFont, 30);
    auto* panel = new Node;
    root.addChild(above, 2);
    root.addChild(below, 1);
    root.addChild(panel, 3);
    panel->addChild(inHiddenPanel);
    panel->setVisible(false);
    EXPECT_EQ(topVisibleTextField(root), above);
    above->setVisible(false);
    EXPECT_EQ(topVisibleTextField(root), below);
    below->setVisible(false);
    EXPECT_EQ(topVisibleTextField(root), nullptr);
}

TEST(Widgets, ColorLayerTakesColourAndSizeAndRefusesUnusableSizes) {
    ColorLayer layer;
    ASSERT_TRUE(layer.initWithColor({0, 0, 0, 180}, 480, 950));
    EXPECT_EQ(layer.getOpacity(), 180);
    EXPECT_EQ(layer.getContentSize(), (Size{480, 950}));
    layer.setPosition(10, 10);
    EXPECT_EQ(layer.getBoundingBox().x, 10);
    EXPECT_FALSE(layer.initWithColor({0, 0, 0, 180}, -1, 950));
}

TEST(Widgets, ClippingNodeOwnsAStencilInNoTreeAndAChildStencilOnlyAsAChild) {
    int deaths = 0;
    {
        ClippingNode clip(new enginetest::Counted(&deaths));
        clip.setStencil(new enginetest::Counted(&deaths));  // the first one goes
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
    {
        ClippingNode clip(nullptr);
        auto* stencil = new enginetest::Counted(&deaths);
        clip.addChild(stencil);
        clip.setStencil(stencil);
    }
    EXPECT_EQ(deaths, 3);  // once, as a child
    {
        auto scene = enginetest::showFreshScene();
        auto* clip = ClippingNode::create();
        scene->addChild(clip);
        auto* stencil = new enginetest::Counted(&deaths);
        clip->addChild(stencil);
        clip->setStencil(stencil);
        stencil->removeFromParent();
        EXPECT_EQ(clip->getStencil(), nullptr);
        enginetest::frames(1);
        EXPECT_EQ(deaths, 4);
        clip->removeFromParent();
        enginetest::frames(1);
        EXPECT_EQ(deaths, 4);
    }
}

TEST(Widgets, ColorLayerWithTouchOnHoldsBackTouchesFromWhatIsUnderIt) {
    auto scene = enginetest::showFreshScene();
    int under = 0;
    auto* below = new Node;
    scene->addChild(below);
    auto listener = std::make_shared<TouchListener>();
    listener->onTouchBegan = [&](Touch&) { return ++under, false; };
    scene->touchDispatch().addListener(listener, below);
    auto* dialog = new ColorLayer;
    dialog->initWithColor({0, 0, 0, 180}, 480, 950);
    scene->addChild(dialog);

    enginetest::tap({100, 100});  // touch handling off: it takes nothing
    dialog->setTouchEnabled(true);
    enginetest::tap({100, 100});
    dialog->setVisible(false);
    enginetest::tap({100, 100});
    EXPECT_EQ(under, 2);
}

TEST(Widgets, NodesPaintThemselvesWithTheirColourAndDisplayedOpacity) {
    Node root;
    root.setOpacity(128);
    root.setCascadeOpacityEnabled(true);
    auto* layer = new ColorLayer;
    layer->initWithColor({10, 20, 30, 255}, 480, 950);
    root.addChild(layer);
    Sprite* sprite = Sprite::create(enginetest::fixtureImage(37, 21));
    sprite->setPosition(100, 100);
    root.addChild(sprite);
    Label* label = Label::createWithTTF("7", kFont, 25);
    label->setTextColor({255, 0, 0, 255});
    label->setColor({255, 255, 0});  // a node colour tints the text colour
    root.addChild(label);
    Sprite* hidden = Sprite::create(enginetest::fixtureImage(37, 21));
    hidden->setVisible(false);
    root.addChild(hidden);

    RecordingPainter painter;
    for (const DrawStep& step : drawSequence(root))
        if (step.kind == DrawStep::Kind::Draw) step.node->draw(painter, step);
    EXPECT_EQ(painter.calls,
              "rect 480 10,20,30,128\n"
              "image 81 37 255,255,255,128\n"
              "text 7 255,0,0,128\n");
}
