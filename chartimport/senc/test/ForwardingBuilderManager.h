/*
 * Passes each builder manager call with its arguments to a held manager and hands back that
 * manager's result, so a test replaces a single step of otherwise real work. Output parameters go
 * through by reference and are filled by the held manager itself.
 */
#pragma once
// For tests: the toolkit's builder manager with one operation changed. Every operation goes to
// the real manager; a test overrides the one it changes.

#include <string>
#include <utility>
#include <vector>

#include "chartimport/senc/SENCBuilderManager.h"

namespace sorna::test {

class ForwardingBuilderManager : public util::SDKComponentImpl<ISENCBuilderManager> {
public:
    // `real` must not be null, since the operations use it without a check.
    explicit ForwardingBuilderManager(ISENCBuilderManagerSP real) : real_(std::move(real)) {}

    WideString GetCertificateFolder() override { return real_->GetCertificateFolder(); }
    // An override in a derived class is seen only by callers that go through this object. Calls
    // that the real manager makes to its own operations stay inside it and do not come back here.
    sdk::SDKResult BuildFromSources(bool navStick, const std::vector<std::string>& sources, const std::string& name,
                                    SENCBuilderEventsListener* listener, WideString& databaseFolder) override
    {
        return real_->BuildFromSources(navStick, sources, name, listener, databaseFolder);
    }
    sdk::SDKResult BuildFromSource(const std::string& name, const std::string& source, SENCBuilderEventsListener* listener) override
    {
        return real_->BuildFromSource(name, source, listener);
    }
    sdk::SDKResult RebuildDatabase(const std::string& name, const std::string& text, SENCBuilderEventsListener* listener) override
    {
        return real_->RebuildDatabase(name, text, listener);
    }
    sdk::SDKResult InstallSencDatabase(const std::string& source, const std::string& name, SENCBuilderEventsListener* listener) override
    {
        return real_->InstallSencDatabase(source, name, listener);
    }
    sdk::SDKResult ValidateDatabase(const std::string& folder, bool installed, SENCValidationEventsListener* listener) override
    {
        return real_->ValidateDatabase(folder, installed, listener);
    }
    sdk::SDKResult ReadMediaInfo(const std::string& folder, std::string& navStickName, std::string& encRoot, std::string& sencName,
                                 std::string& sencFolder) override
    {
        return real_->ReadMediaInfo(folder, navStickName, encRoot, sencName, sencFolder);
    }
    sdk::SDKResult GetDatabaseName(const std::string& folder, std::string& name) override { return real_->GetDatabaseName(folder, name); }
    // The parameter is a reference to exactly two characters, so there is no room for a terminator
    // and a two-letter string literal, which has three, does not fit.
    std::string DatabaseNameForDataServer(const char (&code)[2], bool navStick) override
    {
        return real_->DatabaseNameForDataServer(code, navStick);
    }
    sdk::SDKResult ForgetDatabase(const std::string& name) override { return real_->ForgetDatabase(name); }
    bool IsAvailable() override { return real_->IsAvailable(); }

private:
    ISENCBuilderManagerSP real_;
};

}  // namespace sorna::test
