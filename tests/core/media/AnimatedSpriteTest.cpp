/*
 * Checks that a sprite built on a model plays each named animation over its frame range at its
 * rate, keeps going when the same name is replayed, loops over the whole sheet when it has no
 * model, reports unplayable animations once, survives a missing sheet, and draws shared frame
 * sprites with its own look. SetUp writes the strip image, registers it as sheet "Walker" and
 * builds a model of seven animations from JSON. Each test then drives time through run, which
 * advances the frame timer in 20 ms steps and updates the sprite.
 */
#include "core/media/AnimatedSprite.h"

#include "core/app/FrameTimer.h"
#include "core/app/Screen.h"
#include "core/content/DataModel.h"
#include "core/content/DataSheet.h"
#include "core/content/Database.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

namespace zev {
namespace {

// A sheet "Walker" of 8 frames, 33 by 20 pixels, at 0.1 s a frame, and a
// model of it. Frames advance by the game step, driven by made-up frame times.
class AnimatedSpriteTest : public test::LogCapture {
protected:
    void SetUp() override
    {
        LogCapture::SetUp();
        // Without a display no service starts and model stays nullptr, so the delete in TearDown
        // does nothing.
        if (!test::hasDisplay()) {
            return;
        }
        services.start(
            test::only({test::SERVICE_DATABASE, test::SERVICE_SCREEN, test::SERVICE_FRAME_TIMER}).createLayers());
        ASSERT_TRUE(test::writeStrip("data/base/gfx/walker.png", 264, 20, 8));
        addSheet("Walker", R"({"Filename": "data/base/gfx/walker.png", "Frames": 8, "Rate": 0.1})");
        // Wave gives Loop as a string so that only a JSON boolean is seen to loop; Broken,
        // Backward and Beyond are the three that cannot play.
        model = makeModel(R"({"Type": "player", "Sheet": "Walker", "Animation": {
            "Idle": {"Start": 0, "End": 1, "Loop": true},
            "Run": {"Start": 2, "End": -1, "Loop": true, "Rate": 0.05},
            "Jump": {"Start": 3, "End": 5, "Loop": false, "Rate": 0.2},
            "Wave": {"Start": 1, "End": 3, "Loop": "true", "Rate": 0.1},
            "Broken": {"Start": 6, "End": 2, "Loop": true, "Rate": -1},
            "Backward": {"Start": 5, "End": 2, "Loop": false},
            "Beyond": {"Start": 9, "End": -1, "Loop": false}}})");
    }

    void TearDown() override
    {
        delete model;
        LogCapture::TearDown();
    }

    void addSheet(const char* name, const char* json)
    {
        // The parsed entry is released as soon as the record is built, unlike the model entries,
        // which makeModel keeps alive.
        json_t* entry = json_loads(json, 0, nullptr);
        DataSheet* record = new DataSheet(entry);
        record->setName(name);
        // The database holds the record from here on; the fixture never deletes it.
        database->sheets.push_back(record);
        json_decref(entry);
    }

    // The entry stays alive with the model, which borrows its "Animation".
    DataModel* makeModel(const char* json)
    {
        entries.push_back(json_loads(json, 0, nullptr));
        return new DataModel(entries.back());
    }

    // Game time in frames of 20 ms, clear of the frame boundaries checked below.
    static void run(AnimatedSprite& sprite, float seconds)
    {
        // The 0.5 rounds the step count rather than truncating it, so a quotient such as 0.14f /
        // 0.02f that lands just under 7 still gives 7 steps.
        for (int i = static_cast<int>(seconds / 0.02f + 0.5f); i > 0; --i) {
            frameTimer->advance(20000);
            sprite.update();
        }
    }

    DataModel* model = nullptr;
    std::vector<json_t*> entries;

public:
    // This runs after TearDown has deleted the model, so the model never outlives the entry whose
    // "Animation" it borrows.
    ~AnimatedSpriteTest() override
    {
        for (json_t* entry : entries) {
            json_decref(entry);
        }
    }
};

TEST_F(AnimatedSpriteTest, AnimationsPlayTheirRangeAtTheirRate)
{
    ORBISCA_REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        float seconds;
        int frame;
        bool playing;
    };
    // Traces: Idle at the sheet's 0.1 s after 0.26 s has made two advances, 0→1→0. Run at 0.05 s
    // after 0.26 s has made five advances, 2→7, and after 0.34 s six, wrapping to 2. Jump at 0.2 s
    // after 0.26 s has made one advance, 3→4. Wave's string Loop leaves it stopped on End 3 after
    // 20 advances.
    const Case cases[] = {
        {"Idle", 0.14f, 1, true }, // the sheet's rate when the animation has none
        {"Idle", 0.26f, 0, true }, // looped back to its start
        {"Run",  0.26f, 7, true }, // End -1 is the sheet's last frame
        {"Run",  0.34f, 2, true },
        {"Jump", 0.26f, 4, true },
        {"Jump", 2.0f,  5, false}, // without Loop it stays on its End
        {"Wave", 2.0f,  3, false}, // only JSON true loops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.seconds));
        // A fresh sprite for each case, so no frame or elapsed time carries over from the case
        // before.
        AnimatedSprite sprite(model);
        sprite.play(c.name);
        run(sprite, c.seconds);
        EXPECT_EQ(c.frame, sprite.animator.frame);
        EXPECT_EQ(c.playing, sprite.animator.isPlaying());
    }
}

TEST_F(AnimatedSpriteTest, ReplayingTheSameNameKeepsTheAnimationGoing)
{
    ORBISCA_REQUIRE_DISPLAY();
    AnimatedSprite sprite(model);
    sprite.play("Run");
    run(sprite, 0.14f);
    // 0.14 s at Run's 0.05 s rate is 2.8 frame times, so two advances from Start 2.
    EXPECT_EQ(4, sprite.animator.frame);
    for (int i = 0; i < 7; ++i) {
        sprite.play("Run");
        run(sprite, 0.02f);
    }
    // Seven more 20 ms steps make 0.28 s in all, or five advances to 7. Had each replay restarted
    // the animation, the frame would have stayed at 2, since 20 ms is under one frame time.
    EXPECT_EQ(7, sprite.animator.frame);
    // An unknown name changes neither the animation nor its frame.
    sprite.play("Unknown");
    EXPECT_STREQ("Run", sprite.animation);
    EXPECT_EQ(7, sprite.animator.frame);
    sprite.play("Idle");
    // Switching away first makes the replay restart at Run's Start.
    sprite.play("Run");
    EXPECT_EQ(2, sprite.animator.frame);
}

TEST_F(AnimatedSpriteTest, ASheetSpriteIgnoresNamesAndLoopsOverAllFrames)
{
    ORBISCA_REQUIRE_DISPLAY();
    AnimatedSprite sprite(database->getSheet("Walker"));
    sprite.play("Run");
    // A sprite made from a sheet alone has no animation names, so play leaves its name empty.
    EXPECT_STREQ("", sprite.animation);
    run(sprite, 0.26f);
    // All 8 frames at the sheet's 0.1 s: 0.26 s gives two advances. Another 0.6 s makes 0.86 s,
    // eight advances, which wraps to 0.
    EXPECT_EQ(2, sprite.animator.frame);
    run(sprite, 0.6f);
    EXPECT_EQ(0, sprite.animator.frame);
}

// A backwards range, a start past the sheet and a negative rate would stall
// the animator or flicker: the model says so once when it is built, and the
// animation shows its first frame (a non-looping one stopped there).
TEST_F(AnimatedSpriteTest, AnAnimationThatCannotPlayIsReportedOnceAndShowsItsFirstFrame)
{
    ORBISCA_REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        const char* message;
        int frame;
        bool playing;
    };
    const Case cases[] = {
        {"Broken",   "Animation 'Broken' of sheet 'Walker' cannot play as written: Start 6, End 2, Rate -1",  6, true },
        {"Backward", "Animation 'Backward' of sheet 'Walker' cannot play as written: Start 5, End 2, Rate 0", 5, false},
        {"Beyond",   "Animation 'Beyond' of sheet 'Walker' cannot play as written: Start 9, End -1, Rate 0",  7, false},
    };
    // One sprite serves every case; playing Idle between replays makes each play of a broken name
    // start it afresh.
    AnimatedSprite sprite(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The line is already in the log before any play, because the model was built in SetUp.
        EXPECT_EQ(1, countLines("ERR", c.message));
        for (int replay = 0; replay < 2; ++replay) {
            sprite.play(c.name);
            // Thirty 20 ms steps (0.6 s) are each checked, so a frame that moved even once, or a
            // change in playing, would show.
            for (int frame = 0; frame < 30; ++frame) {
                run(sprite, 0.02f);
                ASSERT_EQ(c.frame, sprite.animator.frame) << "after frame " << frame;
                ASSERT_EQ(c.playing, sprite.animator.isPlaying()) << "after frame " << frame;
            }
            sprite.play("Idle");
        }
        EXPECT_EQ(1, countLines("ERR", c.message)) << "reported when the model is built, not when played";
    }
    // Only the three broken animations are reported; the other four produce no problem line.
    EXPECT_EQ(3, problemLines());
}

TEST_F(AnimatedSpriteTest, ModelReadsItsBodyKindAndSurvivesAMissingSheet)
{
    ORBISCA_REQUIRE_DISPLAY();
    // "player" maps to BODY_PLAYER, while the unknown "wizard" below maps to BODY_NONE.
    EXPECT_EQ(BODY_PLAYER, model->type);
    EXPECT_EQ(database->getSheet("Walker"), model->sheet);
    DataModel* orphan = makeModel(R"({"Type": "wizard", "Sheet": "Nowhere", "Animation": {"Idle": {"Start": 0}}})");
    EXPECT_EQ(BODY_NONE, orphan->type);
    EXPECT_EQ(nullptr, orphan->sheet);
    EXPECT_TRUE(logged("ERR", "Object 'Nowhere' is not found"));
    // With a null sheet, play, update, setSize and draw must each return without drawing, and the
    // frame stays 0.
    AnimatedSprite sprite(orphan);
    sprite.play("Idle");
    run(sprite, 0.5f);
    sprite.setSize(sf::Vector2f(10, 10));
    sprite.draw(sf::Vector2f(0, 0));
    EXPECT_EQ(0, sprite.animator.frame);
    // The orphan is deleted here, before the destructor frees the entry it borrows.
    delete orphan;
}

// The frame sprites belong to the sheet record: each draw sets everything it needs.
TEST_F(AnimatedSpriteTest, SpritesOfOneSheetShareFramesAndDrawWithTheirOwnLook)
{
    ORBISCA_REQUIRE_DISPLAY();
    screen->clear();
    AnimatedSprite red(model);
    AnimatedSprite plain(database->getSheet("Walker"));
    // Both sprites point at the same sheet record, so they share its frame sprites.
    ASSERT_EQ(red.sheet, plain.sheet);
    red.setColor(sf::Color::Red);
    red.setScale(2.0f);
    red.rotation = 90.0f;
    plain.setSize(sf::Vector2f(66, 10));
    // 66 by 10 over a 33 by 20 frame gives the scale (2, 0.5).
    EXPECT_EQ(sf::Vector2f(2.0f, 0.5f), plain.scale);

    red.draw(sf::Vector2f(100, 100));
    // Frame 0 is the shared sprite object, so it keeps whatever the last draw set on it.
    const sf::Sprite* frame = red.sheet->getFrame(0);
    EXPECT_EQ(sf::Color::Red, frame->getColor());
    EXPECT_EQ(sf::Vector2f(100, 100), frame->getPosition());
    plain.draw(sf::Vector2f(200, 50));
    // plain's draw must reset colour, scale, rotation and position; otherwise red's red tint,
    // scale 2 and 90° would leak into it.
    EXPECT_EQ(sf::Color::White, frame->getColor());
    EXPECT_EQ(sf::Vector2f(2.0f, 0.5f), frame->getScale());
    EXPECT_EQ(0.0f, frame->getRotation());
    EXPECT_EQ(sf::Vector2f(200, 50), frame->getPosition());

    screen->getLayer(Screen::worldLayer)->display();
    const sf::Image pixels = screen->getLayer(Screen::worldLayer)->getTexture().copyToImage();
    // SFML multiplies the sprite colour into the texture, so red's pixel keeps only the red
    // channel of the grey that plain shows: (50, 50, 50) becomes (50, 0, 0).
    EXPECT_EQ(sf::Color(50, 0, 0), pixels.getPixel(100, 100));
    EXPECT_EQ(sf::Color(50, 50, 50), pixels.getPixel(200, 50));
}

} // namespace
} // namespace zev
