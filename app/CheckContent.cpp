#include "CheckContent.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AxeCheck.h"
#include "Manager/GMTuning.h"
#include "Manager/InfinityCores.h"
#include "PayoutCheck.h"
#include "PictureCheck.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "TranslationCheck.h"
#include "UI/ChallengeOffer.h"
#include "UI/ForestOffer.h"
#include "UI/GiftLooks.h"
#include "UI/UpgradePanelTuning.h"

int RunCheckContent(int argc, char** argv) {
    CLI::App app{
        "Checks the designers' content: every table under tables/, the pictures they name, the tuning "
        "file and the translations.",
        "lumbrith check-content"};
    std::string contentDir = LUMBRITH_CONTENT_DIR;
    app.add_option("--content", contentDir, "content folder to check (holds tables/ and tuning/)");
    std::string sourceDir = (std::filesystem::path(LUMBRITH_CONTENT_DIR).parent_path() / "game").string();
    app.add_option("--sources", sourceDir, "game code whose translation keys must be in the table");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    const std::filesystem::path dir(contentDir);
    const ContentTables tables = ContentTables::Load(dir);
    std::vector<ContentProblem> problems = tables.problems;

    // Values the loader accepts but the game could never pay out as written.
    const std::vector<ContentProblem> reward = PayoutCheck::UnreachableOverLimitReward(tables, dir);
    problems.insert(problems.end(), reward.begin(), reward.end());
    const std::vector<ContentProblem> goldRates = PayoutCheck::RoundedPlaceGoldRates(tables, dir);
    problems.insert(problems.end(), goldRates.begin(), goldRates.end());

    // The game manager's tuning values are content too; its own loader knows their ranges.
    const auto tuningFile = GMTuning::FilePath(dir);
    const GMTuningLoad tuning = GMTuning::Load(tuningFile, tuningFile.string());
    problems.insert(problems.end(), tuning.problems.begin(), tuning.problems.end());

    // The upgrade panel's figures.
    const auto upgradeFile = UpgradePanelTuning::FilePath(dir);
    const UpgradePanelTuningLoad upgrade = UpgradePanelTuning::Load(upgradeFile, upgradeFile.string());
    problems.insert(problems.end(), upgrade.problems.begin(), upgrade.problems.end());

    // The axe panel's tuning file and its row layouts.
    const std::vector<ContentProblem> axes = AxeCheck::Problems(dir);
    problems.insert(problems.end(), axes.begin(), axes.end());

    // The challenge entries' prices and grade locks.
    const ChallengeOfferLoad challengeOffer =
        ChallengeOffer::Load(ChallengeOffer::FilePath(dir), ChallengeOffer::FilePath(dir).string());
    problems.insert(problems.end(), challengeOffer.problems.begin(), challengeOffer.problems.end());

    // The forest's pass prices and the passes a free offer gives.
    const ForestOfferLoad forestOffer =
        ForestOffer::Load(ForestOffer::FilePath(dir), ForestOffer::FilePath(dir).string());
    problems.insert(problems.end(), forestOffer.problems.begin(), forestOffer.problems.end());
    // The infinity run's length and the golem's core thresholds and moments.
    const auto infinityFile = InfinityCores::FilePath(dir);
    const InfinityCoresLoad infinityCores = InfinityCores::Load(infinityFile, infinityFile.string());
    problems.insert(problems.end(), infinityCores.problems.begin(), infinityCores.problems.end());

    // The gift panel's slot frames and name colours, one per axe tier.
    const GiftLooksLoad giftLooks = GiftLooks::Load(dir);
    problems.insert(problems.end(), giftLooks.problems.begin(), giftLooks.problems.end());

    // Every text key the code and the layouts use must be a row of the translation table.
    const TranslationCheck::Result translations = TranslationCheck::Run(dir, sourceDir);
    problems.insert(problems.end(), translations.problems.begin(), translations.problems.end());

    // Every picture a table names is drawn somewhere; none may use the loader's broken dashing.
    const std::vector<ContentProblem> missing = PictureCheck::MissingPictures(dir);
    problems.insert(problems.end(), missing.begin(), missing.end());
    const std::vector<ContentProblem> dashed = PictureCheck::DashedStrokes(dir);
    problems.insert(problems.end(), dashed.begin(), dashed.end());

    for (const auto& problem : problems)
        std::printf("%s\n", problem.ToString().c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "check-content: %zu problem%s in %s\n", problems.size(),
                     problems.size() == 1 ? "" : "s", contentDir.c_str());
        return 1;
    }
    std::printf(
        "content ok: %zu upgrades, %zu trees, %zu endless trees, %zu forest monsters, %zu cave monsters, "
        "%zu cave maps, "
        "%zu places, %zu hero skins, %zu otter skins, %zu axes, %zu quests, %zu achievements, %zu coupons, "
        "tuning, %zu translation keys\n",
        tables.upgradeDatas.size(), tables.targetDatas.size(), tables.endlessTargetDatas.size(),
        tables.forestTargetDatas.size(), tables.caveTargetDatas.size(), tables.caveMapDatas.size(),
        tables.placeDatas.size(), tables.HewlingDatas.size(), tables.otterDatas.size(),
        tables.axeDatas.size(), tables.questDatas.size(), tables.archieveInitDatas.size(),
        tables.codeDatas.size(), translations.rowCount);
    return 0;
}
