#include "platform/hwrpc/HwFrames.h"
#include <QtEndian>
#include <cstring>

QString HwStatusText(HwStatus status)
{
    switch (status) {
        case HwStatus::Ok:
            return QStringLiteral("ok");
        case HwStatus::UnknownMember:
            return QStringLiteral("unknown member");
        case HwStatus::Overflow:
            return QStringLiteral("overflow");
        case HwStatus::PanelError:
            return QStringLiteral("panel error");
        case HwStatus::Refused:
            return QStringLiteral("refused");
    }
    return QStringLiteral("status %1").arg(static_cast<int>(status));
}

namespace {

constexpr char kRequestTag = 'C';
constexpr char kReplyTag = 'R';

void PutU16(QByteArray* out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out->append(b, 2);
}

void PutU32(QByteArray* out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out->append(b, 4);
}

void PutValue(QByteArray* out, const HwValue& value)
{
    out->append(static_cast<char>(value.index()));
    if (const auto* i16 = std::get_if<int16_t>(&value)) {
        PutU16(out, static_cast<uint16_t>(*i16));
    } else if (const auto* i32 = std::get_if<int32_t>(&value)) {
        PutU32(out, static_cast<uint32_t>(*i32));
    } else if (const auto* f = std::get_if<float>(&value)) {
        uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        PutU32(out, bits);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        QByteArray utf8 = text->toUtf8();
        utf8.truncate(HwFrames::kMaxPayload - 16);
        PutU16(out, static_cast<uint16_t>(utf8.size()));
        out->append(utf8);
    }
}

QByteArray Frame(const QByteArray& payload)
{
    QByteArray frame;
    PutU16(&frame, static_cast<uint16_t>(payload.size()));
    frame.append(payload);
    return frame;
}

class Cursor {
public:
    explicit Cursor(QByteArrayView bytes) : bytes_(bytes) {}
    bool Take(qsizetype n, const char** at)
    {
        if (bytes_.size() - pos_ < n)
            return false;
        *at = bytes_.data() + pos_;
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

bool TakeValue(Cursor* c, HwValue* value, QString* error)
{
    const char* p = nullptr;
    if (!c->Take(1, &p)) {
        *error = QStringLiteral("value type missing");
        return false;
    }
    switch (static_cast<uint8_t>(*p)) {
        case 0:
            *value = std::monostate{};
            return true;
        case 1:
            if (!c->Take(2, &p))
                break;
            *value = static_cast<int16_t>(qFromLittleEndian<uint16_t>(p));
            return true;
        case 2:
            if (!c->Take(4, &p))
                break;
            *value = static_cast<int32_t>(qFromLittleEndian<uint32_t>(p));
            return true;
        case 3: {
            if (!c->Take(4, &p))
                break;
            const uint32_t bits = qFromLittleEndian<uint32_t>(p);
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            *value = f;
            return true;
        }
        case 4: {
            if (!c->Take(2, &p))
                break;
            const uint16_t n = qFromLittleEndian<uint16_t>(p);
            if (!c->Take(n, &p))
                break;
            *value = QString::fromUtf8(p, n);
            return true;
        }
        default:
            *error = QStringLiteral("unknown value type %1").arg(static_cast<uint8_t>(*p));
            return false;
    }
    *error = QStringLiteral("value cut short");
    return false;
}

}  // namespace

namespace HwFrames {

QByteArray EncodeRequest(const HwRequest& request)
{
    QByteArray payload(1, kRequestTag);
    PutU32(&payload, request.member);
    PutValue(&payload, request.argument);
    return Frame(payload);
}

QByteArray EncodeReply(const HwReply& reply)
{
    QByteArray payload(1, kReplyTag);
    payload.append(static_cast<char>(reply.status));
    PutValue(&payload, reply.result);
    return Frame(payload);
}

bool DecodeRequest(QByteArrayView payload, HwRequest* request, QString* error)
{
    Cursor c(payload);
    const char* p = nullptr;
    if (!c.Take(1, &p) || *p != kRequestTag) {
        *error = QStringLiteral("not a request");
        return false;
    }
    if (!c.Take(4, &p)) {
        *error = QStringLiteral("member identifier cut short");
        return false;
    }
    request->member = qFromLittleEndian<uint32_t>(p);
    if (!TakeValue(&c, &request->argument, error))
        return false;
    if (!c.AtEnd()) {
        *error = QStringLiteral("bytes after the argument");
        return false;
    }
    return true;
}

bool DecodeReply(QByteArrayView payload, HwReply* reply, QString* error)
{
    Cursor c(payload);
    const char* p = nullptr;
    if (!c.Take(1, &p) || *p != kReplyTag) {
        *error = QStringLiteral("not a reply");
        return false;
    }
    if (!c.Take(1, &p) || static_cast<uint8_t>(*p) > static_cast<uint8_t>(HwStatus::Refused)) {
        *error = QStringLiteral("status missing or unknown");
        return false;
    }
    reply->status = static_cast<HwStatus>(*p);
    if (!TakeValue(&c, &reply->result, error))
        return false;
    if (!c.AtEnd()) {
        *error = QStringLiteral("bytes after the result");
        return false;
    }
    return true;
}

}  // namespace HwFrames
