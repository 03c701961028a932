// Every sound the game names is on disk and loads: the game manager's and the hero's clips after a real
// boot, the clips the target tables name, and every file through the mixer's own decoder.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/GameHarness.h"

namespace {

using Clips = std::vector<const engine::AudioClip*>;

// Pairs a clip pointer with the name printed on failure, since the pointer alone would not tell
// which sound is missing.
struct ClipCase {
    const char* field;
    const engine::AudioClip* clip;
};

// Points at the live vector inside the game or the hero, so the harness has to outlive the table.
struct ArrayCase {
    const char* field;
    const Clips* clips;
    size_t atLeast;
};

TEST(Sounds, BootedGameHasEveryClipItNames) {
    test::GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Advance(0.5);
    const GM* gm = GM::inst;
    // These stop the test on null, because the tables below read members through both pointers.
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->p, nullptr);
    const Player& p = *gm->p;

    const ClipCase singles[] = {
        {"bgmAudioClip", gm->bgmAudioClip},
        {"challengeBgmAudioClip", gm->challengeBgmAudioClip},
        {"forestBgmAudioClip", gm->forestBgmAudioClip},
        {"caveBgmAudioClip", gm->caveBgmAudioClip},
        {"infinityBgmAudioClip", gm->infinityBgmAudioClip},
        {"popAppleSound", gm->popAppleSound},
        {"popGoldSound", gm->popGoldSound},
        {"itemInSound", gm->itemInSound},
        {"juiceUseSound", gm->juiceUseSound},
        {"cookieUseSound", gm->cookieUseSound},
        {"changeAxeSound", gm->changeAxeSound},
        {"upgradeSound", gm->upgradeSound},
        {"successSound", gm->successSound},
        {"failSound", gm->failSound},
        {"toggleSound", gm->toggleSound},
        {"confirmSound", gm->confirmSound},
        {"cancelSound", gm->cancelSound},
        {"openBoxSound", gm->openBoxSound},
        {"errorSound", gm->errorSound},
        {"buySound", gm->buySound},
        {"goldSound", gm->goldSound},
        {"gemSound", gm->gemSound},
        {"goldTreeSound", gm->goldTreeSound},
        {"crystalTreeSound", gm->crystalTreeSound},
        {"popSound", gm->popSound},
        {"golemCoreSound", gm->golemCoreSound},
        {"golemRedcoreSound", gm->golemRedcoreSound},
        {"spinSound", gm->spinSound},
        {"foundArtifactSound", gm->foundArtifactSound},
        {"groundSound", gm->groundSound},
        {"swingSound", p.sounds.swingSound},
        {"cSwingSound", p.sounds.cSwingSound},
        {"criticalHitSound", p.sounds.criticalHitSound},
        {"crySound", p.sounds.crySound},
        {"loreSound", p.sounds.loreSound},
        {"doubleSwing", p.sounds.doubleSwing},
    };
    // A missing clip is reported and skipped instead of ending the test, so one run lists every
    // absent clip and Length() is not called through a null pointer.
    for (const ClipCase& c : singles) {
        if (c.clip == nullptr) {
            ADD_FAILURE() << "no clip for " << c.field;
            continue;
        }
        // Both bounds are exclusive: a clip of exactly 0.02 or 25.0 fails too.
        EXPECT_GT(c.clip->Length(), 0.02) << c.field;
        EXPECT_LT(c.clip->Length(), 25.0) << c.field;
    }
    // The countdown plays numberSound 2, 1, 0; the random pickers want more than one to choose from.
    const ArrayCase arrays[] = {
        {"lightnings", &gm->lightnings, 2},    {"numberSound", &gm->numberSound, 3},
        {"cutSounds", &gm->cutSounds, 2},      {"swingHitSound", &p.sounds.swingHitSound, 2},
        {"hurtSound", &p.sounds.hurtSound, 2},
    };
    // Null entries count towards the size, so a list of three with one null passes the first check
    // and is caught by the inner loop.
    for (const ArrayCase& a : arrays) {
        EXPECT_GE(a.clips->size(), a.atLeast) << a.field;
        for (const engine::AudioClip* clip : *a.clips) {
            EXPECT_NE(clip, nullptr) << a.field;
        }
    }
    // Music loops long enough not to grate when they repeat.
    for (const engine::AudioClip* music :
         {gm->bgmAudioClip, gm->challengeBgmAudioClip, gm->forestBgmAudioClip, gm->caveBgmAudioClip,
          gm->infinityBgmAudioClip}) {
        // A null clip passes here because the table above has already reported it. The name is
        // read only when the check fails, and that needs a non-null clip.
        EXPECT_TRUE(music == nullptr || music->Length() > 8.0) << music->Name();
    }

    // Rows name their clips by path under the content folder.
    const DM* dm = DM::inst;
    ASSERT_NE(dm, nullptr);
    std::set<std::string> named;
    // Gathers the six clip fields of one row. An empty field means the row names no clip and is
    // skipped; the set folds together paths shared by several rows, so each file is loaded once.
    const auto collect = [&named](const TargetData& t) {
        for (const std::string* clip :
             {&t.hitClip, &t.attackClip, &t.stageAwayClip, &t.deadClip, &t.inClip, &t.coreClip}) {
            if (!clip->empty()) {
                named.insert(*clip);
            }
        }
    };
    for (const auto* rows :
         {&dm->targetDatas, &dm->endlessTargetDatas, &dm->forestTargetDatas, &dm->caveTargetDatas}) {
        for (const TargetData& t : *rows) {
            collect(t);
        }
    }
    collect(dm->goldTreeData);
    collect(dm->crystalTreeData);
    collect(dm->infinityTowerData);
    // With nothing collected the loop below would pass without testing a single file.
    EXPECT_FALSE(named.empty());
    engine::Audio& audio = game.engine().GetAudio();
    for (const std::string& clip : named) {
        // error() is asked for only after a failed load.
        const auto loaded = audio.LoadClip((gm->contentDir / clip).string());
        EXPECT_TRUE(loaded) << clip << ": " << (loaded ? "" : loaded.error());
    }
}

// Headless runs only read the headers; the mixer must also decode every file.
TEST(Sounds, MixerDecodesEveryFile) {
    // Has to come before Create, since SDL consults this variable when it opens its audio driver.
    // The last argument replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = engine::Audio::Create(false);
    // Without a real mixer there is no decoding to test, so the test is skipped rather than
    // failed.
    if (audio->IsSilent()) {
        GTEST_SKIP() << "no dummy audio driver";
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(LUMBRITH_CONTENT_DIR) / "sounds")) {
        const auto ext = entry.path().extension();
        // The comparison respects letter case, so a file ending in ".WAV" would be neither decoded
        // nor counted. Folders met during the recursive walk normally drop out here too.
        if (ext != ".wav" && ext != ".ogg") {
            continue;
        }
        ++files;
        const auto clip = audio->LoadClip(entry.path().string());
        // Ends the test at the first file that does not load, because the next line dereferences
        // the result.
        ASSERT_TRUE(clip) << entry.path() << ": " << clip.error();
        EXPECT_NE((*clip)->Chunk(), nullptr) << entry.path();
    }
    // Guards against a walk that finds few or no sounds and so proves nothing; 41 files is the
    // least that passes.
    EXPECT_GT(files, 40);
}

}  // namespace
