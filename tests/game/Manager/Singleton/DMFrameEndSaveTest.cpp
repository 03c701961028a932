// A save asked for anywhere in a frame is written when that frame ends: after the data manager's own
// update, in a later update, a routine or a physics step alike, never left for the next frame.
#include <cstdint>

#include <gtest/gtest.h>

#include "SaveSystem/SaveSystem.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace {

// Asks for one save from the pass it is told, in the first frame after it is armed.
class SaveAsker : public engine::Component {
public:
    enum class Pass { Update, Routine, FixedUpdate };
    explicit SaveAsker(Pass pass) : pass(pass) {}
    int ExecutionOrder() const override { return 100; }  // after the data manager (-100)
    void Start() override {
        if (pass == Pass::Routine) {
            routines.Start(AskNextFrame());
        }
    }
    void Update() override { Ask(Pass::Update); }
    void FixedUpdate() override { Ask(Pass::FixedUpdate); }
    bool Asked() const { return asked; }

private:
    engine::Routine AskNextFrame() {
        co_await engine::Frames{1};
        Ask(Pass::Routine);
    }
    void Ask(Pass from) {
        if (from == pass && !asked) {
            asked = true;
            SaveSystem::SaveGameDataToJson();
        }
    }
    Pass pass;
    bool asked = false;
};

TEST(DMFrameEndSave, ASaveAskedForDuringAFrameIsWrittenWhenThatFrameEnds) {
    for (const SaveAsker::Pass pass :
         {SaveAsker::Pass::Update, SaveAsker::Pass::Routine, SaveAsker::Pass::FixedUpdate}) {
        SCOPED_TRACE(static_cast<int>(pass));
        test::GameHarness game;
        ASSERT_TRUE(game.Started());
        game.Advance(0.5);
        ASSERT_FALSE(SaveSystem::IsSavePending());
        const std::uint64_t before = SaveSystem::SavesWritten();
        const SaveAsker& asker =
            game.engine().GetScene().Root().AddChild("SaveAsker").AddComponent<SaveAsker>(pass);
        for (int frame = 0; frame < 10 && !asker.Asked(); ++frame) {
            game.Step();
        }
        ASSERT_TRUE(asker.Asked());
        EXPECT_FALSE(SaveSystem::IsSavePending());  // the frame that asked has ended
        EXPECT_EQ(SaveSystem::SavesWritten(), before + 1);
    }
}

}  // namespace
