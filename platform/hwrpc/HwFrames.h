#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include "platform/hwrpc/HwValue.h"

// The wire form of the hardware interface between the client and a driver:
// each frame is a 16-bit little-endian payload length and the payload.
// Request payload: 'C', the member's 32-bit identifier, a value. Reply
// payload: 'R', a status byte, a value. Value: a type byte (0 none, 1 16-bit,
// 2 32-bit, 3 single float, 4 text) and its little-endian bytes; a text is a
// 16-bit length and UTF-8. The client greets each connection with a reply:
// Ok, or Refused with the reason.
namespace HwFrames {

inline constexpr int kMaxPayload = 512;

QByteArray EncodeRequest(const HwRequest& request);
QByteArray EncodeReply(const HwReply& reply);

// False with the reason for a payload that is not exactly one request or reply.
bool DecodeRequest(QByteArrayView payload, HwRequest* request, QString* error);
bool DecodeReply(QByteArrayView payload, HwReply* reply, QString* error);

}  // namespace HwFrames
