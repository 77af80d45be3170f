#include "common/joysticks/StickItems.h"
#include "common/link/CommandReply.h"

namespace StickItems {

std::vector<Link::CommandItem> Read(const QString& text, QChar decimal)
{
    return Link::ReadCommandItems(text, decimal, true).Items;
}

}  // namespace StickItems
