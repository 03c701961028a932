// Finding a layout's nodes once: a complete layout gives every node, one that lacks a node (or the
// component asked of it) is reported in one line naming what is missing and the file.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "UI/LayoutParts.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "tests/support/SceneTestRig.h"

namespace {

// Carries no data: the tests only look at whether a node has this component and which instance it
// is.
struct Label : engine::Component {};

// The log lines written while it lives.
class LogCapture {
public:
    // The sink writes into `lines` by reference, so `lines` is declared first: it exists before
    // the sink is made and is destroyed after it.
    LogCapture() : sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(lines)) {
        engine::Logger().sinks().push_back(sink);
    }
    // Takes out this sink alone, compared by pointer. Left in the logger, it would go on writing
    // to a stream that is gone.
    ~LogCapture() { std::erase(engine::Logger().sinks(), sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Searches a copy of the text, so nothing is consumed and the same capture can be asked again.
    // No match gives an empty vector.
    std::vector<std::string> With(const std::string& text) const {
        std::vector<std::string> found;
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::ostringstream lines;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink;
};

// Panel
//   Title (Label)
//   List
//     Content
//   Grid
//     Content (Label)
//   Plain
void BuildPanel(engine::Scene& scene) {
    // The two "Content" nodes differ in their parent and in having a Label, so a lookup that
    // ignores the parent can be told from one that follows it.
    engine::Node& panel = scene.Root().AddChild("Panel");
    panel.AddComponent<Label>();
    panel.AddChild("Title").AddComponent<Label>();
    panel.AddChild("List").AddChild("Content");
    panel.AddChild("Grid").AddChild("Content").AddComponent<Label>();
    panel.AddChild("Plain");
}

TEST(LayoutParts, ReportsWhatALayoutLacksInOneLineNamingTheFile) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*find)(LayoutParts&);
        const char* missing;  // null: complete
    };
    const std::vector<Case> cases = {
        {"every node there",
         [](LayoutParts& f) {
             f.Node("Title");
             f.Get<Label>("Title");
             f.Node("List", "Content");
             f.Get<Label>("Grid", "Content");
             f.Own<Label>();
         },
         nullptr},
        {"a node missing", [](LayoutParts& f) { f.Node("Footer"); }, "Footer"},
        {"a node without its component", [](LayoutParts& f) { f.Get<Label>("Plain"); }, "Plain"},
        // The first "Content" has no label: the one under Grid is meant.
        {"a name used twice, under the wrong parent", [](LayoutParts& f) { f.Get<Label>("List", "Content"); },
         "List/Content"},
        {"two missing",
         [](LayoutParts& f) {
             f.Node("Title");
             f.Node("Footer");
             f.Get<Label>("Plain");
         },
         "Footer, Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneTestRig rig(BuildPanel);
        rig.Load();
        engine::Node* panel = rig.scene.Root().FindDescendant("Panel");
        ASSERT_NE(panel, nullptr);
        // Starts after the scene has loaded, so messages from loading are not captured.
        LogCapture log;
        LayoutParts find(*panel, "test panel", "ui/test.json");
        c.find(find);
        // Asked after all lookups of the case, and before the log is read, so a line written by
        // either the lookups or this call is counted.
        EXPECT_EQ(find.Complete(), c.missing == nullptr);
        const std::vector<std::string> lines = log.With("test panel");
        if (c.missing == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Two missing parts must still give one line. The assert also guards the index into
        // `lines` below.
        ASSERT_EQ(lines.size(), 1u);
        // The closing ";" pins the end of the list: the last case needs "ui/test.json lacks
        // Footer, Plain;", in the order asked, and an extra name after "Plain" would fail.
        EXPECT_NE(lines[0].find(std::string("ui/test.json lacks ") + c.missing + ";"), std::string::npos)
            << lines[0];
    }
}

TEST(LayoutParts, GivesTheNodesAndComponentsAsked) {
    engine::SceneTestRig rig(BuildPanel);
    rig.Load();
    engine::Node& panel = *rig.scene.Root().FindDescendant("Panel");
    engine::Node& grid = *panel.FindDescendant("Grid");
    LayoutParts find(panel, "test panel", "ui/test.json");
    // The expected node is searched from Grid down, so the Content under List, which comes first
    // in the panel, cannot be taken for it.
    EXPECT_EQ(find.Node("Grid", "Content"), grid.FindDescendant("Content"));
    EXPECT_EQ(find.Get<Label>("Grid", "Content"), grid.FindDescendant("Content")->GetComponent<Label>());
    EXPECT_EQ(find.Own<Label>(), panel.GetComponent<Label>());
    EXPECT_TRUE(find.Complete());
}

}  // namespace
