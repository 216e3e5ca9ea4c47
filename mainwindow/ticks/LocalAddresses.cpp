/*
 * Looks up this computer's host name through Qt and returns its addresses as texts, unless another
 * lookup service is installed.
 */
#include "mainwindow/ticks/LocalAddresses.h"

#include <QHostAddress>
#include <QHostInfo>

#include "platform/vcl/Service.h"

namespace korvan::mainwindow {
namespace {

class NameServiceAddresses final : public LocalAddressLookup {
public:
    std::optional<std::vector<std::string>> Addresses() override
    {
        // This lookup blocks the calling thread until the name service answers or fails.
        const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
        if (info.error() != QHostInfo::NoError) return std::nullopt;
        std::vector<std::string> addresses;
        for (const QHostAddress& address : info.addresses()) addresses.push_back(address.toString().toStdString());
        return addresses;
    }
};

}  // namespace

LocalAddressLookup& LocalAddressLookupService()
{
    // Static, so the returned reference stays valid between calls.
    static NameServiceAddresses nameService;
    return vcl::CurrentService<LocalAddressLookup>(nameService);
}

}  // namespace korvan::mainwindow
