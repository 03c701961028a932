#include "UI/IconUI.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/UIManager.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Node.h"

namespace {
constexpr int32_t kDisplayJuice = 3;
constexpr int32_t kDisplayCookie = 4;
}  // namespace

void IconUI::OnObjectSpawn() {
    delayedCalls.Cancel("Hide");
}

void IconUI::UpTrigger(IconType it, int64_t cnt) {
    iconType = it;
    count = cnt;
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    UIManager* ui = gm != nullptr ? gm->uIManager : nullptr;
    if (gm != nullptr) {
        gm->PlayPopSound();
    }
    if (dm != nullptr) {
        switch (it) {
            case IconType::GOLD:
                dm->AddEarnedGoldByOtter(cnt);
                dm->AddTwig(cnt);
                if (ui != nullptr) {
                    ui->DisplayGold();
                }
                if (gm != nullptr) {
                    gm->PlayGoldSound();
                }
                break;
            case IconType::JUICE:
                dm->AddJuice(1);
                if (ui != nullptr) {
                    ui->DisplayExcludeGold(kDisplayJuice, 1);
                }
                break;
            case IconType::COOKIE:
                dm->AddCookie(1);
                if (ui != nullptr) {
                    ui->DisplayExcludeGold(kDisplayCookie, 1);
                }
                break;
            case IconType::AXE:
                axeNum = engine::SatToInt32(cnt - 1);
                dm->AddEarnedAxeByOtter();
                dm->AddAxe(axeNum, 1);
                break;
        }
    }
    delayedCalls.Cancel("Hide");
    delayedCalls.Invoke("Hide", kLifeSeconds, [this] { node().SetActive(false); });
}
