#include "server/state/SimConnection.h"

SimConnection& Connection()
{
    static SimConnection connection;
    return connection;
}
