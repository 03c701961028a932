#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/IPooledObject.h"
#include "Object/Gem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/game/Object/PickupRig.h"

namespace {

// A pooled object that counts what the pool tells it.
class Counting : public engine::Component, public IPooledObject {
public:
    void OnObjectSpawn() override { ++spawns; }
    void OnRecycledInFlight() override { ++recycled; }
    int spawns = 0;
    int recycled = 0;
};

PickupRig::Options CountingPool(int size) {
    PickupRig::Options options;
    options.pools = {{"Thing", size, true}, {"Loose", 1, false}};
    options.templates = [](std::string_view, engine::Node& node) {
        node.AddComponent<Counting>();
        return true;
    };
    return options;
}

}  // namespace

TEST(ObjectPooler, HandsOutRoundRobinAndNeverGrows) {
    PickupRig rig(CountingPool(3));
    ObjectPooler& pool = rig.pooler();
    EXPECT_EQ(pool.CreatedCount(), 4);
    std::vector<engine::Node*> handed;
    for (int i = 0; i < 7; ++i) {
        handed.push_back(rig.Spawn("Thing", {static_cast<float>(i), 1.0f}));
        ASSERT_NE(handed.back(), nullptr);
    }
    // The fourth request reuses the oldest, still visible; and so on in rotation.
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_EQ(handed[3], handed[0]);
    EXPECT_EQ(handed[4], handed[1]);
    EXPECT_EQ(handed[6], handed[0]);
    EXPECT_EQ(pool.CreatedCount(), 4);
    EXPECT_EQ(pool.PoolSize("Thing"), 3);
    // Placed where asked, shown, and told to spawn on every hand-out.
    EXPECT_TRUE(handed[6]->ActiveSelf());
    EXPECT_FLOAT_EQ(handed[6]->transform.Position().x, 6.0f);
    auto* first = handed[0]->GetComponent<Counting>();
    EXPECT_EQ(first->spawns, 3);
    // Handed out again while still shown: told so each time it was recycled in flight.
    EXPECT_EQ(first->recycled, 2);
    EXPECT_EQ(pool.RecycledInFlightCount(), 4);
}

TEST(ObjectPooler, HiddenObjectsAreNotInFlightAndCopiesLiveWhereTheListSays) {
    PickupRig rig(CountingPool(2));
    engine::Node* a = rig.Spawn("Thing");
    a->SetActive(false);  // returned to the pool by hiding
    rig.Spawn("Thing");
    engine::Node* again = rig.Spawn("Thing");
    ASSERT_EQ(again, a);
    EXPECT_EQ(a->GetComponent<Counting>()->recycled, 0);
    EXPECT_EQ(a->Parent(), &rig.pooler().node());
    engine::Node* loose = rig.Spawn("Loose");
    EXPECT_EQ(loose->Parent(), &rig.rig.scene.Root());
}

TEST(ObjectPooler, UnknownTagGivesNothing) {
    PickupRig rig(CountingPool(1));
    EXPECT_EQ(rig.Spawn("Nope"), nullptr);
    EXPECT_EQ(rig.Spawn("Nope"), nullptr);
    EXPECT_EQ(rig.gm().pooledObj, nullptr);
}

TEST(ObjectPooler, PoolListFromText) {
    std::vector<std::string> problems;
    const auto pools = ObjectPooler::ParsePools(
        R"([{"tag":"Gem","size":40},{"tag":"Apple","size":2,"hasParent":false},{"size":3},)"
        R"({"tag":"Big","size":100000},{"tag":"Neg","size":-4},{"tag":"Bad","size":"x"}])",
        problems);
    ASSERT_EQ(pools.size(), 4u);
    EXPECT_EQ(pools[0].tag, "Gem");
    EXPECT_EQ(pools[0].size, 40);
    EXPECT_TRUE(pools[0].hasParent);
    EXPECT_FALSE(pools[1].hasParent);
    EXPECT_EQ(pools[2].size, ObjectPooler::kMaxPoolSize);
    EXPECT_EQ(pools[3].size, 0);
    EXPECT_EQ(problems.size(), 4u);

    problems.clear();
    EXPECT_TRUE(ObjectPooler::ParsePools("{not json", problems).empty());
    EXPECT_EQ(problems.size(), 1u);
}

TEST(ObjectPooler, ShippedPoolListHoldsEveryTagOfThePlayLoop) {
    const auto pools = ObjectPooler::LoadPools(std::filesystem::path(LUMBRITH_CONTENT_DIR) / "pools.json");
    std::vector<std::string> tags;
    for (const Pool& pool : pools) {
        EXPECT_GT(pool.size, 0) << pool.tag;
        tags.push_back(pool.tag);
    }
    for (const char* tag : {"Target", "Apple", "Gem", "DarkGem", "Gold", "Artifact", "Slash", "DoubleSlash",
                            "Lightning", "ELightning", "CoinLink", "ArtifactLink", "NumberUI", "IconUI"}) {
        EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << tag;
    }
}

TEST(ObjectPooler, ReusedPickupStartsClean) {
    PickupRig::Options options;
    options.pools = {{"Gem", 1, true}, {"CoinLink", 1, true}};
    options.ground = false;
    PickupRig rig(options);
    engine::Node* gem = rig.Spawn("Gem", {0.0f, 3.0f});
    ASSERT_NE(gem, nullptr);
    rig.Step(0.5);
    auto* pickup = gem->GetComponent<Gem>();
    auto* sprite = gem->GetComponent<engine::SpriteRenderer>();
    auto* body = gem->GetComponent<engine::Rigidbody2D>();
    // Left mid-air, half shrunk and faded, falling.
    gem->transform.localScale = {0.5f, 0.5f};
    sprite->color.a = 0.2f;
    pickup->clashed = true;
    gem->tag = "Untagged";
    EXPECT_LT(body->Velocity().y, 0.0f);

    ASSERT_EQ(rig.Spawn("Gem", {1.0f, 2.0f}), gem);
    EXPECT_FALSE(pickup->clashed);
    EXPECT_EQ(gem->tag, "Gem");
    EXPECT_EQ(gem->transform.localScale, (engine::Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(sprite->color.a, pickup->defaultColor.a);
    EXPECT_EQ(body->Velocity(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(gem->transform.Position().x, 1.0f);
    EXPECT_TRUE(pickup->CarriesReward());
    // The new launch pushes it up and out again.
    rig.Step(0.05);
    EXPECT_GT(body->Velocity().y, 0.0f);
}

// A handle names one life of a pooled object: it resolves until the pool hands that copy out again,
// and never to the copy's next life.
TEST(ObjectPooler, HandlesNameOneLifeOfACopy) {
    PickupRig rig(CountingPool(2));
    ObjectPooler& pool = rig.pooler();
    const PoolHandle first = pool.InstantiateFromPool("Thing", {1.0f, 0.0f}, 0.0f);
    const PoolHandle second = pool.InstantiateFromPool("Thing", {2.0f, 0.0f}, 0.0f);
    ASSERT_TRUE(first.Valid());
    ASSERT_TRUE(second.Valid());
    engine::Node* a = pool.Resolve(first);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(pool.Resolve(second), a);
    a->SetActive(false);  // back in the pool, not handed out yet: still this life
    EXPECT_EQ(pool.Resolve(first), a);
    const PoolHandle again = pool.InstantiateFromPool("Thing", {3.0f, 0.0f}, 0.0f);
    EXPECT_EQ(pool.Resolve(again), a);  // the same copy ...
    EXPECT_NE(again, first);            // ... in a new life
    EXPECT_EQ(pool.Resolve(first), nullptr);
    EXPECT_NE(pool.Resolve(second), nullptr);
    // Nothing handed out, or a slot this pool never had.
    const PoolHandle none = pool.InstantiateFromPool("Nope", {0.0f, 0.0f}, 0.0f);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(pool.Resolve(none), nullptr);
    EXPECT_EQ(pool.Resolve(PoolHandle{99, 1}), nullptr);
}
