#include "server/state/ClientLinks.h"

namespace {
class NoClients : public IClientLinks {
public:
    int ClientCount() const override { return 0; }
    bool IsUp(int) const override { return false; }
    QString FmcName(int) const override { return {}; }
    void SendXterm() override {}
};

std::unique_ptr<IClientLinks>& Installed()
{
    static std::unique_ptr<IClientLinks> links = std::make_unique<NoClients>();
    return links;
}
}  // namespace

IClientLinks& ClientLinks() { return *Installed(); }

std::unique_ptr<IClientLinks> SetClientLinks(std::unique_ptr<IClientLinks> links)
{
    std::unique_ptr<IClientLinks> previous = std::move(Installed());
    Installed() = links ? std::move(links) : std::make_unique<NoClients>();
    return previous;
}
