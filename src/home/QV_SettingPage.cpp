#include "home/QV_SettingPage.h"

#include "platform/core/StaticReset.h"

int QV_SettingPage::QualitySettingNum = 2;

namespace {
const bool kResetRegistered = eng::StaticReset::Add([] { QV_SettingPage::QualitySettingNum = 2; });
}

void QV_SettingPage::InitPrefSetting() { (void)kResetRegistered; }
