/*
 * Chooses which artifact a drop carries, shows its picture and adds it to the collection.
 * ComputeWorth picks a number and may mark the drop as vanished; ReadyToLaunch then reads that
 * mark and stops the launch. A drop that lands also starts a link flight for show, while
 * CreditAtOnce adds the artifact without one.
 */
#include "Object/Artifact.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/ArtifactLink.h"
#include "Types/QuestNumber.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

std::array<std::string, Artifact::kArtifactCount> Artifact::DefaultSprites() {
    std::array<std::string, kArtifactCount> out;
    for (int32_t i = 0; i < kArtifactCount; ++i) {
        // Numbers below 10 get a leading zero: 3 gives artifact_03.svg, 11 gives artifact_11.svg.
        out[static_cast<size_t>(i)] =
            std::string("sprites/pickups/artifact_") + (i < 10 ? "0" : "") + std::to_string(i) + ".svg";
    }
    return out;
}

int32_t Artifact::GetMissingArtifactNum() {
    // The quests count every call, before the search, so a drop that finds nothing missing counts
    // too.
    for (int32_t quest : QuestNumber::kArtifactSpawned) {
        links->dm.AddQuestComplateCount(quest, 1);
    }
    missingArtifactNum.clear();
    for (int32_t i = 0; i < 4; ++i) {
        if (!links->dm.HasArtifact(i)) {
            missingArtifactNum.push_back(i);
        }
    }
    if (missingArtifactNum.empty()) {
        return kNoMissingArtifact;
    }
    links->gm.PlaySfx(links->gm.crystalTreeSound, 0.3f);
    // The pick is a place in the missing list, not an artifact number: with 1 and 3 missing, pick
    // 1 gives artifact 3.
    const auto pick = ctx().random.Range(0, static_cast<int32_t>(missingArtifactNum.size()));
    return missingArtifactNum[static_cast<size_t>(pick)];
}

void Artifact::ComputeWorth() {
    vanished = false;
    const int32_t missing = GetMissingArtifactNum();
    artifactNum = missing;
    ShowPicture();
    const bool inCave = links->gm.GetGlobalState() == StageState::CAVE;
    if (missing == kNoMissingArtifact && !inCave) {
        // Nothing left to find outside the cave: it never was.
        vanished = true;
    }
}

bool Artifact::ReadyToLaunch() {
    if (!vanished) {
        return true;
    }
    DropReward();
    Hide();
    return false;
}

void Artifact::SetCaveArtifact(int32_t newArtifactNum) {
    if (newArtifactNum < 0 || newArtifactNum >= kArtifactCount) {
        return;
    }
    artifactNum = newArtifactNum;
    ShowPicture();
}

void Artifact::ShowPicture() {
    // Without a sprite renderer only the picture is skipped; the artifact number stays set.
    if (sr != nullptr && artifactNum >= 0 && artifactNum < kArtifactCount) {
        sr->sprite = artifactSprites[static_cast<size_t>(artifactNum)];
    }
}

void Artifact::LandingStep() {
    // The same step as the spawner's artifact link: a link from the pool, started here.
    engine::Node* link = links->gm.SpawnFromPool("ArtifactLink", {0.0f, 0.0f}, 0.0f);
    if (ArtifactLink* artifactLink = link != nullptr ? link->GetComponent<ArtifactLink>() : nullptr) {
        // SetLink reads this node's position during the call and keeps no pointer to it, so the
        // pickup can be hidden below.
        artifactLink->SetLink(&node(), artifactNum);
    }
    links->dm.AddArtifact(artifactNum);
    Hide();
}

void Artifact::CreditAtOnce() {
    links->dm.AddArtifact(artifactNum);
}
