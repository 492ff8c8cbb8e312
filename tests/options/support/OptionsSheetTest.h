#pragma once
// Set-up of the tests of the whole options sheet: the collection tests'
// store and folders, default settings, no options changes pending, and the
// maker's site (which the What's New page reads when it is shown) on a
// closed loopback port, never the internet.
#include "app/AppSettings.h"
#include "app/SettingsStore.h"
#include "options/OptionsChanges.h"
#include "tests/collection/support/StoreTestSupport.h"

class OptionsSheetTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ResetSettingsStore();
        PendingOptionsChanges() = OptionsChanges();
        Settings().MakerSite = QStringLiteral("https://127.0.0.1:1");
    }
    void TearDown() override
    {
        ResetSettingsStore();
        StoreTest::TearDown();
    }
};
