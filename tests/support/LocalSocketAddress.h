#pragma once
#include <sys/socket.h>
#include <sys/un.h>
#include <QFile>
#include <QString>
#include <cstring>

// The address of the local (Unix domain) socket at `path`, to bind or
// connect to. A path too long for the address (107 bytes) does not fit:
// Fits() is false and nothing is copied.
class LocalSocketAddress {
public:
    explicit LocalSocketAddress(const QString& path)
    {
        address_.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        fits_ = !name.isEmpty() && static_cast<size_t>(name.size()) < sizeof address_.sun_path;
        if (fits_)
            std::memcpy(address_.sun_path, name.constData(), static_cast<size_t>(name.size()));
    }
    bool Fits() const { return fits_; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    static constexpr socklen_t Size() { return sizeof(sockaddr_un); }

private:
    sockaddr_un address_{};
    bool fits_ = false;
};
