#pragma once
#include <QChar>
#include <QString>
#include <QStringView>
#include <vector>

#include "common/link/CommandItem.h"

namespace Link {

// The client's answer to a data record: "p" and one more character, then
// command items. The pending command goes as "p " + its item; the joystick
// reply is "p" + the last digit of the client's port, followed by the items
// that joystick polling appends ("p3" alone, or "p3A 5 1234 ").

// "p " + the pending item.
QString WriteCommandReply(const QString& pendingItem);
// "p" + the last digit of the port: the joystick reply with no items yet.
QString JoystickReplyPrefix(int clientPort);
// The prefix followed by the items.
QString WriteJoystickReply(int clientPort, const std::vector<CommandItem>& items, QChar decimalSeparator);

// The server takes a text whose first character is "p" as a command reply.
bool IsCommandReply(const QString& text);

struct CommandReplyItems {
    std::vector<CommandItem> Items;
    bool Complete = false;  // the whole text was read
};

// The items after the first two characters, in order. Reading stops at the
// first item that lacks a blank after its kind, code or value, and at an item
// whose code is not a 16-bit whole number or whose value is not a number
// within the single range (regional rules with the given separator); the
// items before it stay, the rest of the text is dropped and Complete is false.
CommandReplyItems ReadCommandReply(const QString& text, QChar decimalSeparator);

// The items alone, as ReadCommandReply reads them after its two characters.
// With skipEmptyValues an item without a value ("A 13  ") is passed over
// instead of ending the text (the server's own sticks send such items).
CommandReplyItems ReadCommandItems(QStringView items, QChar decimalSeparator, bool skipEmptyValues = false);

}  // namespace Link
