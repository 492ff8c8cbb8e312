#pragma once
// The test's own update key, put in for the update check and taken out
// again, with the signing of the scripts the test's site serves.
#include "platform/ScriptSignature.h"
#include "scrapers/update/UpdateCheck.h"
#include "tests/support/LoopbackServer.h"

#include <string>

struct TestUpdateKey {
    UpdateKeyPair keys = MakeUpdateKeyPair();
    TestUpdateKey() { SetUpdateCheckPublicKey(keys.publicKey); }
    ~TestUpdateKey() { SetUpdateCheckPublicKey(QByteArray()); }
    TestUpdateKey(const TestUpdateKey&) = delete;
    TestUpdateKey& operator=(const TestUpdateKey&) = delete;

    std::string Sign(const std::string& script) const
    {
        return SignScript(QByteArray::fromStdString(script), keys.privateKeyPem).toStdString();
    }
    // The script and its signature at the maker's site's update address.
    void Serve(LoopbackServer& site, const std::string& script) const
    {
        site.reply("/autoupdate/autoupdate.script", CannedReply::Text(script, "text/plain"));
        site.reply("/autoupdate/autoupdate.script.sig", CannedReply::Text(Sign(script), "text/plain"));
    }
};
