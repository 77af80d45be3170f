#pragma once
#include <QString>
#include <memory>

// The server's client connections as the simulator link sees them: which
// are up, which FMS master each names, and the stop message to all of them.
// The connection windows provide the real one; until then there are none.
class IClientLinks {
public:
    virtual ~IClientLinks() = default;
    virtual int ClientCount() const = 0;
    virtual bool IsUp(int index) const = 0;
    virtual QString FmcName(int index) const = 0;
    // Tells every client that is up that the server stops serving ("Xterm").
    virtual void SendXterm() = 0;
};

IClientLinks& ClientLinks();
// Installs the connections and returns the previous ones.
std::unique_ptr<IClientLinks> SetClientLinks(std::unique_ptr<IClientLinks> links);
